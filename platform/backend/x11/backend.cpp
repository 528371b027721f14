// The desktop backend: a plain X11 window (Xlib, with the shared-memory image extension), so that
// the process loads only what a window needs and waiting for input sleeps in poll() on the
// display connection: an idle program uses no CPU. Fills the device's backend table; the rest of
// the device layer and the program know nothing of X11.
#include <X11/XKBlib.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/backend/wake_pipe.h"
#include "platform/backend/x11/x11_state.h"

namespace {

const char kUseInstead[] = "; use --headless, or run under xvfb-run";

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

X11Atoms InternAtoms(Display* display) {
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "_NET_WM_PING",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_FULLSCREEN",
                         "_NET_WM_ICON",
                         "_NET_WM_PID",
                         "UTF8_STRING",
                         "CLIPBOARD",
                         "TARGETS",
                         "TEXT"};
  Atom atoms[sizeof names / sizeof names[0]] = {};
  XInternAtoms(display, const_cast<char**>(names), sizeof names / sizeof names[0], False, atoms);
  X11Atoms a;
  a.wm_protocols = atoms[0];
  a.wm_delete_window = atoms[1];
  a.net_wm_ping = atoms[2];
  a.net_wm_state = atoms[3];
  a.net_wm_state_fullscreen = atoms[4];
  a.net_wm_icon = atoms[5];
  a.net_wm_pid = atoms[6];
  a.utf8_string = atoms[7];
  a.clipboard = atoms[8];
  a.targets = atoms[9];
  a.text = atoms[10];
  return a;
}

void CloseDisplay(X11Desktop& s) {
  if (s.display && !X11DisplayLost()) XCloseDisplay(s.display);
  s = X11Desktop();
}

bool Open(DeviceOptions* options, std::string* error) {
  if (!Named("DISPLAY")) {
    *error = std::string(Named("WAYLAND_DISPLAY")
                             ? "no X display to open a window on (DISPLAY is unset; the desktop "
                               "window needs X11 or Xwayland)"
                             : "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                               "unset)") +
             kUseInstead;
    return false;
  }
  X11Desktop& s = X11State();
  s = X11Desktop();
  X11InstallHandlers();
  s.display = XOpenDisplay(nullptr);
  if (!s.display) {
    *error =
        std::string("cannot open the display \"") + std::getenv("DISPLAY") + "\"" + kUseInstead;
    return false;
  }
  if (!WakePipeOpen()) {
    CloseDisplay(s);
    *error = std::string("cannot make the window's wake-up pipe") + kUseInstead;
    return false;
  }
  s.screen = DefaultScreen(s.display);
  s.root = RootWindow(s.display, s.screen);
  s.visual = DefaultVisual(s.display, s.screen);
  s.depth = DefaultDepth(s.display, s.screen);
  s.atoms = InternAtoms(s.display);
  s.server_shares = XShmQueryExtension(s.display);
  // A held key repeats as presses alone, not as releases and presses.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(s.display, True, &detectable);
  std::string window_error;
  if (!X11ScreenOpen(options, &window_error)) {
    X11ScreenClose();
    CloseDisplay(s);
    *error = window_error + kUseInstead;
    return false;
  }
  X11WatchWindow();
  return true;
}

void Close() {
  X11Desktop& s = X11State();
  if (!s.display) return;
  // The normal size is kept, and a maximized window starts maximized again (over that size).
  if (s.window && s.shown) {
    bool maximized = X11WindowGone() ? s.maximized : X11WmMaximized();
    X11PlaceWrite({s.normal_width, s.normal_height, s.zoom, maximized});
  }
  if (!X11DisplayLost()) {
    X11CloseInputMethod();
    X11ScreenClose();
    X11DisplayDrain();
  }
  CloseDisplay(s);
}

void Present(const Surface& screen, const RECT& changed) {
  if (X11WindowGone()) return;  // nothing left to show it in
  X11ScreenPresent(screen, changed);
}

// The next event from the server, translated; false when none is queued.
bool TakeQueued(X11Desktop& s) {
  if (X11DisplayLost() || XPending(s.display) == 0) return false;
  XEvent event;
  XNextEvent(s.display, &event);
  // The input method takes the events it needs (the parts of a composed character).
  if (!XFilterEvent(&event, None)) X11TranslateEvent(&event);
  return true;
}

BackendWait Wait(int timeout_ms, BackendEvent* event) {
  X11Desktop& s = X11State();
  const long long start = X11NowMs();
  for (;;) {
    if (!s.pending.empty()) {
      *event = std::move(s.pending.front());
      s.pending.pop_front();
      return BackendWait::kEvent;
    }
    if (TakeQueued(s)) continue;
    if (s.shown && !s.im_tried) X11OpenInputMethod();  // the first frame is out
    int due = X11ScreenFlush();  // a frame held back until the display is ready for it
    int wait_ms = -1;            // -1: until an event comes
    if (timeout_ms >= 0) {
      long long elapsed = X11NowMs() - start;
      wait_ms = elapsed >= timeout_ms ? 0 : static_cast<int>(timeout_ms - elapsed);
    }
    if (due >= 0 && (wait_ms < 0 || due < wait_ms)) wait_ms = due;
    if (!X11DisplayLost()) XFlush(s.display);
    if (TakeQueued(s)) continue;  // what came in while flushing
    pollfd fds[2] = {{WakePipeReadEnd(), POLLIN, 0},
                     {X11DisplayLost() ? -1 : ConnectionNumber(s.display), POLLIN, 0}};
    int ready = poll(fds, 2, wait_ms);
    if (ready < 0 && errno != EINTR) return BackendWait::kTimeout;
    if (ready > 0 && (fds[0].revents & POLLIN) && WakePipeDrain()) return BackendWait::kTimeout;
    if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      // Reads what arrived; a connection that has gone ends in the I/O error handler.
      if (!X11DisplayLost()) XEventsQueued(s.display, QueuedAfterReading);
      continue;
    }
    if (timeout_ms >= 0 && X11NowMs() - start >= timeout_ms) return BackendWait::kTimeout;
  }
}

// Raised and focused. A window manager does it on request, also for a window that is minimized
// or on another workspace; without one only the input focus gives the keyboard.
BackendSupport RaiseWindow() {
  X11Desktop& s = X11State();
  if (!s.window || X11WindowGone()) return BackendSupport::kFailed;
  if (X11WmBringToFront()) return BackendSupport::kDone;
  XMapRaised(s.display, s.window);
  XSetInputFocus(s.display, s.window, RevertToParent, CurrentTime);
  XFlush(s.display);
  return BackendSupport::kDone;
}

const Backend kDesktop = {
    "x11",
    Open,
    Close,
    Present,
    Wait,
    WakePipeWake,
    X11SetClipboardText,
    X11GetClipboardText,
    X11OpenUrl,
    RaiseWindow,
    X11WmOutOfSight,
    X11SetCaption,
    X11SetFullScreen,
    X11FullScreen,
};

}  // namespace

X11Desktop& X11State() {
  static X11Desktop g_state;
  return g_state;
}

long long X11NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool X11AwaitWindowEvent(Window window, int type, int timeout_ms, XEvent* event) {
  X11Desktop& s = X11State();
  const long long end = X11NowMs() + timeout_ms;
  while (!X11DisplayLost() && !X11WindowGone()) {
    if (XCheckTypedWindowEvent(s.display, window, type, event)) return true;
    const long long left = end - X11NowMs();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(s.display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
    XEventsQueued(s.display, QueuedAfterReading);
  }
  return false;
}

const Backend* BackendDesktop() {
  return &kDesktop;
}
