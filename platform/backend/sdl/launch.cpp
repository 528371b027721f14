// Opening an address in the desktop's browser (SDL hands it to xdg-open without a shell).
#include "platform/backend/sdl/sdl_state.h"

BackendSupport SdlOpenUrl(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0 ? BackendSupport::kDone : BackendSupport::kFailed;
}
