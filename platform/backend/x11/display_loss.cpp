// However the desktop takes the window or the display away, the program ends as the device's
// hibernate request ends it, with its settings saved. Xlib's own handlers end the process at the
// first protocol error ("BadWindow" once another client destroyed the window) or when the
// connection is lost; these replace them. A window destroyed from outside is a hibernate
// request (its later protocol errors are expected and dropped); a lost connection hibernates the
// program on the spot, since Xlib cannot go on.
#include <cstdio>

#include "platform/backend/x11/x11_state.h"
#include "platform/device/device_state.h"

namespace {

bool g_window_gone = false;
bool g_display_lost = false;  // from then on nothing may reach Xlib
bool g_error_reported = false;

void WindowGone() {
  if (g_window_gone) return;
  g_window_gone = true;
  std::fputs("device: the desktop destroyed the window; saving and ending\n", stderr);
  BackendEvent hibernate;
  hibernate.kind = BackendEventKind::kHibernate;
  X11State().pending.push_back(hibernate);
}

int OnXError(Display*, XErrorEvent* error) {
  const Window window = X11State().window;
  if (window != 0 && error->resourceid == window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    WindowGone();
    return 0;
  }
  if (g_window_gone && error->error_code == BadWindow) return 0;  // the rest of a lost window
  if (!g_error_reported) {
    g_error_reported = true;
    std::fprintf(stderr, "device: the X server refused a request (error %d); going on\n",
                 static_cast<int>(error->error_code));
  }
  return 0;
}

int OnXIOError(Display*) {
  std::fputs("device: the connection to the display was lost; saving and ending\n", stderr);
  g_display_lost = true;
  g_window_gone = true;
  DeviceEndAtOnce();  // never comes back into Xlib
}

}  // namespace

void X11InstallHandlers() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  g_window_gone = false;
  g_display_lost = false;
}

void X11WatchWindow() {
  g_window_gone = false;
}

bool X11WindowGone() {
  return g_window_gone;
}

void X11DisplayDrain() {
  // The errors of destroying a window that was gone already arrive while the handler is ours.
  X11Desktop& s = X11State();
  if (s.display && !g_display_lost) XSync(s.display, False);
}

bool X11DisplayLost() {
  return g_display_lost;
}

void X11WindowDestroyed(Window window) {
  if (window != 0 && window == X11State().window) WindowGone();
}
