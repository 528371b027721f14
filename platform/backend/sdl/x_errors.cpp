// SDL wakes its own wait for events by sending an event to the window over a second display
// connection, and does so even from inside that wait. The last of those can still be on its way
// to the X server when the window is destroyed at the end of a run; the server then answers
// BadWindow, which Xlib's default handler would turn into an exit with code 1 after the
// settings were saved. That one error is harmless and is let go; every other goes on to the
// handler that was there before.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

// sdl_state.h declares it; its device types do not mix with Xlib's.
void SdlTolerateLateWakes();

namespace {

using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction g_previous = nullptr;
bool g_installed = false;

int TolerateLateWake(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void SdlTolerateLateWakes() {
  if (g_installed) return;
  g_installed = true;
  g_previous = XSetErrorHandler(TolerateLateWake);
}
