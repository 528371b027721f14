// However the desktop takes the window or the display away, the program ends as the device's
// hibernate request ends it, with its settings saved. Xlib's own handlers end the process at the
// first protocol error ("BadWindow" once another client destroyed the window) or when the
// connection is lost; these replace them. A window destroyed from outside is a hibernate
// request (its later protocol errors are expected and dropped); a lost connection hibernates the
// program on the spot, since Xlib cannot go on. X11 only: other video drivers keep SDL's ways.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/backend/sdl/sdl_state.h"
#include "platform/device/device_state.h"

namespace {

// The SendEvent request's number in the X protocol (Xproto.h's X_SendEvent, a header whose BOOL
// clashes with the device's).
constexpr unsigned char kXSendEvent = 25;

Display* g_xdisplay = nullptr;
Window g_xwindow = 0;
bool g_window_gone = false;
bool g_display_lost = false;  // from then on nothing may reach Xlib
bool g_error_reported = false;

void PushHibernate() {
  BackendEvent hibernate;
  hibernate.kind = BackendEventKind::kHibernate;
  SdlState().pending.push_back(hibernate);
}

void WindowGone() {
  if (g_window_gone) return;
  g_window_gone = true;
  std::fputs("device: the desktop destroyed the window; saving and ending\n", stderr);
  PushHibernate();
}

int OnXError(Display*, XErrorEvent* error) {
  // SDL wakes its wait by sending an event to the window, even from inside that wait; the last
  // wake can reach the server after the window was destroyed at the end of a run. Harmless.
  if (error->error_code == BadWindow && error->request_code == kXSendEvent) return 0;
  if (g_xwindow != 0 && error->resourceid == g_xwindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    WindowGone();
    return 0;
  }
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

void SdlInstallXHandlers() {
  // Before SDL opens the display: SDL keeps the handler it finds as the one to call from its
  // own and to put back when it closes the display, so these stay in place throughout.
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

void SdlWatchDisplay() {
  g_xdisplay = nullptr;
  g_xwindow = 0;
  g_window_gone = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SdlState().window || !SDL_GetWindowWMInfo(SdlState().window, &info) ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  g_xdisplay = info.info.x11.display;
  g_xwindow = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see the window's DestroyNotify
}

bool SdlWindowGone() {
  return g_window_gone;
}

void SdlDisplayDrain() {
  // The errors of destroying a window that was gone already arrive while the handler is ours.
  if (g_xdisplay && !g_display_lost) XSync(g_xdisplay, False);
  g_xdisplay = nullptr;
  g_xwindow = 0;
}

bool SdlDisplayLost() {
  return g_display_lost;
}

unsigned long SdlXWindow() {
  return g_xwindow;
}

void* SdlXDisplay() {
  return g_display_lost ? nullptr : g_xdisplay;
}

void SdlSystemEvent(const SDL_Event& event) {
  if (event.type == SDL_APP_TERMINATING) {
    PushHibernate();
    return;
  }
  const SDL_SysWMmsg* msg = event.syswm.msg;
  if (event.type != SDL_SYSWMEVENT || !msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = msg->msg.x11.event;
  if (x.type == DestroyNotify && g_xwindow != 0 && x.xdestroywindow.window == g_xwindow) {
    WindowGone();
  }
}
