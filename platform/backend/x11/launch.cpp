// Opening an address in the desktop's browser: xdg-open, started without a shell. The address
// was checked by the caller (an http or https address, no spaces or control characters).
#include "platform/backend/x11/x11_state.h"
#include "platform/process/spawn.h"

BackendSupport X11OpenUrl(const std::string& url) {
  return ProcessStartDetached({"xdg-open", url}) > 0 ? BackendSupport::kDone
                                                     : BackendSupport::kFailed;
}
