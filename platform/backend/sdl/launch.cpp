// Opening an address in the desktop's browser: xdg-open, started without a shell. The address
// was checked by the caller (an http or https address, no spaces or control characters).
#include "platform/backend/sdl/sdl_state.h"
#include "platform/process/spawn.h"

BackendSupport SdlOpenUrl(const std::string& url) {
  return ProcessStartDetached({"xdg-open", url}) > 0 ? BackendSupport::kDone
                                                     : BackendSupport::kFailed;
}
