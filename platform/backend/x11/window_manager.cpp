// The desktop window under an X window manager, spoken to as the EWMH and ICCCM conventions ask:
// the icon name beside the window name, bringing the window back from minimized and from another
// workspace with a fresh user timestamp, its maximized and full-screen states, its frame before it
// is first shown, and the work area a new window fits in. Without a window manager each of these
// does nothing or answers as a bare X server would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

#include "platform/backend/x11/x11_state.h"

namespace {

constexpr long kSourceApplication = 1;  // the source of a request, for the window manager
constexpr unsigned long kAllDesktops = 0xFFFFFFFF;
// For the frame of a new window: a window manager answers at once, but on a loaded machine it
// may not run for a while, and a window settled without its frame would come out too large. The
// wait only bounds one that says it answers and never does.
constexpr auto kFrameWait = std::chrono::seconds(5);
constexpr unsigned long kFrameLargest = 512;  // pixels on one side
constexpr auto kFrameRequestAgain = std::chrono::milliseconds(100);
constexpr auto kStateWait = std::chrono::seconds(1);  // for a full-screen request to be taken

struct XWindowOf {
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;
};

// The desktop window; false once the window or display has gone.
bool Connection(XWindowOf* x) {
  const X11Desktop& s = X11State();
  if (!s.display || !s.window || X11WindowGone() || X11DisplayLost()) return false;
  x->display = s.display;
  x->window = s.window;
  x->root = s.root;
  return true;
}

Atom AtomOf(const XWindowOf& x, const char* name) {
  return XInternAtom(x.display, name, False);
}

// A property of 32-bit items (longs in Xlib's hands, taken as 32 bits); empty when it is not
// there.
std::vector<unsigned long> Words(const XWindowOf& x, Window window, const char* name, Atom type) {
  std::vector<unsigned long> words;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.display, window, AtomOf(x, name), 0, 4096, False, type, &actual, &format,
                         &count, &rest, &data) == Success &&
      data && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) words.push_back(items[i] & 0xFFFFFFFFul);
  }
  if (data) XFree(data);
  return words;
}

// A window manager that keeps the EWMH conventions runs: its check window names itself.
bool ManagerRuns(const XWindowOf& x) {
  std::vector<unsigned long> check = Words(x, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  std::vector<unsigned long> again = Words(x, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !again.empty() && again[0] == check[0];
}

// Whether a window's list of atoms (a property of type ATOM) holds the atom of that name.
bool ListHolds(const XWindowOf& x, Window window, const char* list, const char* name) {
  const Atom wanted = AtomOf(x, name);
  const std::vector<unsigned long> atoms = Words(x, window, list, XA_ATOM);
  return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

bool Supports(const XWindowOf& x, const char* name) {
  return ListHolds(x, x.root, "_NET_SUPPORTED", name);
}

bool HasState(const XWindowOf& x, const char* state) {
  return ListHolds(x, x.window, "_NET_WM_STATE", state);
}

bool Iconic(const XWindowOf& x) {
  std::vector<unsigned long> state = Words(x, x.window, "WM_STATE", AtomOf(x, "WM_STATE"));
  return !state.empty() && state[0] == IconicState;
}

// The desktop the window is on and the current one, when it is on one desktop only.
bool OnAnotherDesktop(const XWindowOf& x, unsigned long* current) {
  std::vector<unsigned long> now = Words(x, x.root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
  std::vector<unsigned long> mine = Words(x, x.window, "_NET_WM_DESKTOP", XA_CARDINAL);
  if (now.empty() || mine.empty() || mine[0] == kAllDesktops) return false;
  *current = now[0];
  return mine[0] != now[0];
}

void SendToRoot(const XWindowOf& x, const char* message, std::initializer_list<long> data) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = x.window;
  event.xclient.message_type = AtomOf(x, message);
  event.xclient.format = 32;
  int i = 0;
  for (long value : data) event.xclient.data.l[i++] = value;
  XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The server's time now: a request made for the user at this moment carries it, so that a window
// manager's focus-stealing rule sees it as newer than anything the user did before. Taken from
// the PropertyNotify of an empty append to a window of this client's own that is never shown.
Window g_clock_window = 0;
Display* g_clock_display = nullptr;

Time ServerTime(const XWindowOf& x) {
  if (g_clock_display != x.display || g_clock_window == 0) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    g_clock_window = XCreateWindow(x.display, x.root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                                   CopyFromParent, CWEventMask, &attributes);
    g_clock_display = x.display;
  }
  XChangeProperty(x.display, g_clock_window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(x.display, g_clock_window, PropertyChangeMask, &event);
  return event.xproperty.time;
}

// A name of the window both ways: the UTF-8 property and the older text one, which
// Xutf8TextListToTextProperty makes a compound text where Latin-1 cannot hold it (whatever the
// program's locale).
void SetNames(const char* utf8_property, void (*set_old)(Display*, Window, XTextProperty*),
              const std::string& utf8) {
  XWindowOf x;
  if (!Connection(&x)) return;
  const auto* text = reinterpret_cast<const unsigned char*>(utf8.c_str());
  XChangeProperty(x.display, x.window, AtomOf(x, utf8_property), AtomOf(x, "UTF8_STRING"), 8,
                  PropModeReplace, text, static_cast<int>(utf8.size()));
  // The older name, for window managers and task bars that read only it.
  XTextProperty property{};
  char* list[] = {const_cast<char*>(utf8.c_str())};
  if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &property) >= Success) {
    set_old(x.display, x.window, &property);
    XFree(property.value);
  }
}

}  // namespace

void X11WmSetIconName(const std::string& utf8) {
  SetNames("_NET_WM_ICON_NAME", XSetWMIconName, utf8);
}

void X11WmSetName(const std::string& utf8) {
  SetNames("_NET_WM_NAME", XSetWMName, utf8);
}

bool X11WmBringToFront() {
  XWindowOf x;
  if (!Connection(&x) || !ManagerRuns(x) || !Supports(x, "_NET_ACTIVE_WINDOW")) return false;
  // A client that maps its iconic window asks for it back in its normal state.
  if (Iconic(x)) XMapWindow(x.display, x.window);
  unsigned long current = 0;
  if (Supports(x, "_NET_WM_DESKTOP") && OnAnotherDesktop(x, &current)) {
    SendToRoot(x, "_NET_WM_DESKTOP", {static_cast<long>(current), kSourceApplication});
  }
  std::vector<unsigned long> active = Words(x, x.root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  long time = static_cast<long>(ServerTime(x));
  SendToRoot(x, "_NET_ACTIVE_WINDOW",
             {kSourceApplication, time, active.empty() ? 0 : static_cast<long>(active[0])});
  XFlush(x.display);
  return true;
}

bool X11WmOutOfSight() {
  XWindowOf x;
  if (!Connection(&x)) return false;
  unsigned long current = 0;
  return Iconic(x) || HasState(x, "_NET_WM_STATE_HIDDEN") || OnAnotherDesktop(x, &current);
}

bool X11WmManaged() {
  XWindowOf x;
  return Connection(&x) && ManagerRuns(x);
}

bool X11WmMaximized() {
  XWindowOf x;
  if (!Connection(&x) || !ManagerRuns(x)) return false;
  const std::vector<unsigned long> states = Words(x, x.window, "_NET_WM_STATE", XA_ATOM);
  auto holds = [&](const char* name) {
    return std::find(states.begin(), states.end(), AtomOf(x, name)) != states.end();
  };
  return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool X11WmRequestFullScreen(bool on) {
  XWindowOf x;
  if (!Connection(&x) || !ManagerRuns(x)) return false;
  constexpr long kRemove = 0, kAdd = 1;
  SendToRoot(x, "_NET_WM_STATE",
             {on ? kAdd : kRemove, static_cast<long>(AtomOf(x, "_NET_WM_STATE_FULLSCREEN")), 0,
              kSourceApplication});
  // The state is the window manager's to give: its answer is waited for, so that asking right
  // after reads the new state.
  auto end = std::chrono::steady_clock::now() + kStateWait;
  do {
    XSync(x.display, False);
    if (HasState(x, "_NET_WM_STATE_FULLSCREEN") == on) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

void X11WmUsableArea(int* width, int* height) {
  const X11Desktop& s = X11State();
  *width = DisplayWidth(s.display, s.screen);
  *height = DisplayHeight(s.display, s.screen);
  XWindowOf x{s.display, s.window, s.root};
  if (!s.display || X11DisplayLost() || !ManagerRuns(x)) return;
  // The work area of the current desktop: x, y, width, height for each desktop in turn.
  const std::vector<unsigned long> area = Words(x, x.root, "_NET_WORKAREA", XA_CARDINAL);
  const std::vector<unsigned long> now = Words(x, x.root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
  const size_t at = 4 * (now.empty() ? 0 : now[0]);
  if (area.size() >= at + 4 && area[at + 2] > 0 && area[at + 3] > 0) {
    *width = std::min(*width, static_cast<int>(area[at + 2]));
    *height = std::min(*height, static_cast<int>(area[at + 3]));
  }
}

Time X11WmServerTime() {
  XWindowOf x;
  return Connection(&x) ? ServerTime(x) : CurrentTime;
}

bool X11WmFullScreen() {
  XWindowOf x;
  return Connection(&x) && ManagerRuns(x) && HasState(x, "_NET_WM_STATE_FULLSCREEN");
}

X11Frame X11WmFrameExtents() {
  X11Frame frame;
  XWindowOf x;
  if (!Connection(&x) || !ManagerRuns(x)) return frame;
  std::vector<unsigned long> extents = Words(x, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() < 4 && Supports(x, "_NET_REQUEST_FRAME_EXTENTS")) {
    // The window manager sets the property on the window that is not shown yet. One that has
    // only just started (a session starting its programs at once) may have named itself before it
    // takes requests, and a request sent then reaches nobody: it is asked again now and then.
    auto end = std::chrono::steady_clock::now() + kFrameWait;
    auto next_request = std::chrono::steady_clock::now();
    do {
      if (std::chrono::steady_clock::now() >= next_request) {
        SendToRoot(x, "_NET_REQUEST_FRAME_EXTENTS", {});
        next_request += kFrameRequestAgain;
      }
      XSync(x.display, False);
      extents = Words(x, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
      if (extents.size() >= 4) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
  }
  // A frame wider than any window manager draws is a bad property: it counts as none.
  if (extents.size() >= 4 &&
      std::all_of(extents.begin(), extents.begin() + 4,
                  [](unsigned long side) { return side <= kFrameLargest; })) {
    frame.left = static_cast<int>(extents[0]);
    frame.right = static_cast<int>(extents[1]);
    frame.top = static_cast<int>(extents[2]);
    frame.bottom = static_cast<int>(extents[3]);
  }
  return frame;
}

void X11WmClose() {
  XWindowOf x;
  if (g_clock_window != 0 && Connection(&x) && x.display == g_clock_display) {
    XDestroyWindow(x.display, g_clock_window);
  }
  g_clock_window = 0;
  g_clock_display = nullptr;
}
