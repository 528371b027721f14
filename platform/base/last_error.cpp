// The last-error code of the one thread the device runs. No dependencies.
#include "platform/winbase.h"

namespace {
DWORD last_error = ERROR_SUCCESS;
}

DWORD GetLastError() {
  return last_error;
}
void SetLastError(DWORD error) {
  last_error = error;
}
