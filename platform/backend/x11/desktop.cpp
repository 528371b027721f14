// The desktop additions on the desktop window: the caption it shows while the program's main
// window is in front, and full screen. Under a window manager full screen is the manager's (the
// window over the whole display; leaving it there is leaving it here too); with none, the window
// itself goes over the display and comes back to its place and size. Either way the screen size
// follows through the window's new size.
#include <X11/Xatom.h>

#include "platform/backend/x11/x11_state.h"

namespace {

void OwnFullScreen(X11Desktop& s, bool on) {
  s.own_full_screen = on;  // before the new size comes: it is no normal size to keep
  if (on) {
    Window child = 0;
    XTranslateCoordinates(s.display, s.window, s.root, 0, 0, &s.windowed_x, &s.windowed_y, &child);
    s.windowed_window_w = s.window_w;
    s.windowed_window_h = s.window_h;
    XMoveResizeWindow(s.display, s.window, 0, 0,
                      static_cast<unsigned>(DisplayWidth(s.display, s.screen)),
                      static_cast<unsigned>(DisplayHeight(s.display, s.screen)));
    XRaiseWindow(s.display, s.window);
  } else {
    XMoveResizeWindow(s.display, s.window, s.windowed_x, s.windowed_y,
                      static_cast<unsigned>(s.windowed_window_w),
                      static_cast<unsigned>(s.windowed_window_h));
  }
  XFlush(s.display);
}

}  // namespace

BackendSupport X11SetCaption(const std::u16string& caption) {
  X11Desktop& s = X11State();
  s.desktop_caption = caption;
  if (s.window && s.shown) X11FollowTitle();
  return BackendSupport::kDone;
}

bool X11FullScreen() {
  const X11Desktop& s = X11State();
  return s.window && (s.own_full_screen || X11WmFullScreen());
}

BackendSupport X11SetFullScreen(bool on, SIZE* screen) {
  X11Desktop& s = X11State();
  *screen = SIZE{0, 0};  // the new size comes from the window
  if (!s.window || X11WindowGone()) return BackendSupport::kFailed;
  if (on == X11FullScreen()) return BackendSupport::kDone;
  if (on && !s.shown && X11WmManaged()) {
    // Not mapped yet: the window manager reads the state when it maps the window.
    XChangeProperty(s.display, s.window, s.atoms.net_wm_state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&s.atoms.net_wm_state_fullscreen), 1);
    return BackendSupport::kDone;
  }
  if (s.own_full_screen || (on && !X11WmManaged())) {
    OwnFullScreen(s, on);
    return BackendSupport::kDone;
  }
  return X11WmRequestFullScreen(on) ? BackendSupport::kDone : BackendSupport::kFailed;
}
