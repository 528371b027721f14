// The desktop additions on the desktop window: the caption it shows while the program's main
// window is in front, and full screen. Under a window manager full screen is the manager's (the
// window over the whole display; leaving it there is leaving it here too); with none, the window
// itself goes borderless over the display and comes back to its place and size. Either way the
// screen size follows through the window's new size.
#include <algorithm>

#include "platform/backend/sdl/sdl_state.h"

namespace {

void OwnFullScreen(SdlDesktop& s, bool on) {
  s.own_full_screen = on;  // before the new size comes: it is no normal size to keep
  if (on) {
    SDL_GetWindowPosition(s.window, &s.windowed_x, &s.windowed_y);
    SDL_GetWindowSize(s.window, &s.windowed_window_w, &s.windowed_window_h);
    SDL_Rect display{};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &display);
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    SDL_SetWindowPosition(s.window, display.x, display.y);
    SDL_SetWindowSize(s.window, display.w, display.h);
  } else {
    SDL_SetWindowBordered(s.window, SDL_TRUE);
    SDL_SetWindowSize(s.window, s.windowed_window_w, s.windowed_window_h);
    SDL_SetWindowPosition(s.window, s.windowed_x, s.windowed_y);
  }
}

}  // namespace

BackendSupport SdlSetCaption(const std::u16string& caption) {
  SdlDesktop& s = SdlState();
  s.desktop_caption = caption;
  if (s.window && s.shown) SdlFollowTitle();
  return BackendSupport::kDone;
}

bool SdlFullScreen() {
  const SdlDesktop& s = SdlState();
  return s.window && (s.own_full_screen || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) ||
                      SdlWmFullScreen());
}

BackendSupport SdlSetFullScreen(bool on, SIZE* screen) {
  SdlDesktop& s = SdlState();
  *screen = SIZE{0, 0};  // the new size comes from the window
  if (!s.window) return BackendSupport::kFailed;
  if (on == SdlFullScreen()) return BackendSupport::kDone;
  if (s.own_full_screen || (on && !SdlWmManaged())) {
    OwnFullScreen(s, on);
    return BackendSupport::kDone;
  }
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    return BackendSupport::kFailed;
  }
  return BackendSupport::kDone;
}
