// The desktop additions on the desktop window: the caption it shows while the program's main
// window is in front, and full screen (the window manager's, over the whole display; the screen
// size follows through the window's new size, and leaving gives the window back its earlier
// size and place).
#include "platform/backend/sdl/sdl_state.h"

BackendSupport SdlSetCaption(const std::u16string& caption) {
  SdlDesktop& s = SdlState();
  s.desktop_caption = caption;
  if (s.window && s.shown) SdlFollowTitle();
  return BackendSupport::kDone;
}

bool SdlFullScreen() {
  const SdlDesktop& s = SdlState();
  return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

BackendSupport SdlSetFullScreen(bool on) {
  SdlDesktop& s = SdlState();
  if (!s.window) return BackendSupport::kFailed;
  if (on == SdlFullScreen()) return BackendSupport::kDone;
  if (on) {
    s.windowed_width = s.screen_width;
    s.windowed_height = s.screen_height;
  }
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    return BackendSupport::kFailed;
  }
  return BackendSupport::kDone;
}
