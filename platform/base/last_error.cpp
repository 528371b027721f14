// The last-error code of the one thread the device runs. No dependencies.
#include "platform/winbase.h"

namespace {
DWORD g_last_error = ERROR_SUCCESS;
}

DWORD GetLastError() {
  return g_last_error;
}
void SetLastError(DWORD error) {
  g_last_error = error;
}
