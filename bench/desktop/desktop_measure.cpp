// Measuring programs on a private Xvfb for the desktop benchmarks (desktop_measure.h).
#include "bench/desktop/desktop_measure.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <fstream>
#include <thread>
#include <vector>

// Times a program from outside, through the X server and /proc, without its cooperation. Poll
// repeats a check such as FindMapped followed by WindowShows until it holds, and MsSince turns the
// start point into a figure on the steady clock, which clock adjustments don't move.
// ContextSwitches gives a running total, so a caller takes it twice and subtracts.
// MedianKeyToRedrawMs sends real key events and waits in AwaitDamage for the server's report,
// sharing the display connection and its event queue with the other X calls.
double MsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// The check runs before the deadline is looked at, so even a zero timeout tests once. A slow check
// can overrun the timeout, as it is never interrupted.
bool Poll(const std::function<bool()>& done, std::chrono::seconds timeout) {
  auto end = BenchClock::now() + timeout;
  while (!done()) {
    if (BenchClock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

namespace {

// A window's title: _NET_WM_NAME (UTF-8) where it has one, else WM_NAME.
std::string TitleOf(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A property of
  // another type returns no data, which leaves title empty for the WM_NAME fallback.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count,
                         &rest, &data) == Success &&
      data && format == 8) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  char* name = nullptr;
  if (title.empty() && XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

}  // namespace

unsigned long FindMapped(const XvfbServer& xvfb, const std::string& title) {
  Display* display = xvfb.Display();
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  // Only direct children of the root are examined, bottom of the stack first, so the lowest match
  // wins.
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable &&
        TitleOf(display, children[i]).find(title) != std::string::npos)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

bool WindowShows(const XvfbServer& xvfb, unsigned long window, bool (*test)(unsigned long),
                 int count) {
  Display* display = xvfb.Display();
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  int seen = 0;
  // count is in samples, not pixels: a 100 x 100 window offers 50 x 50 = 2500. Both loops stop
  // once enough have passed.
  for (int y = 0; y < attributes.height && seen < count; y += 2)
    for (int x = 0; x < attributes.width && seen < count; x += 2)
      seen += test(XGetPixel(image, x, y));
  XDestroyImage(image);
  return seen >= count;
}

// Reads blue from the low byte, then green and red: 0x4040E0 passes, 0x5050FF does not.
bool IsPureBlue(unsigned long p) {
  return (p & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) <= 0x40 && ((p >> 16) & 0xFF) <= 0x40;
}

bool IsDark(unsigned long p) {
  return (p & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && ((p >> 16) & 0xFF) < 0x40;
}

long long ContextSwitches(int pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  long long total = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream status(tasks + "/" + entry->d_name + "/status");
    for (std::string line; std::getline(status, line);) {
      // Matching at position 0 keeps the first name from also matching inside
      // "nonvoluntary_ctxt_switches:".
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        total += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
  }
  closedir(dir);
  return total;
}

namespace {

// Waits up to timeout_ms for a DamageNotify of the damage object; true when one came.
bool AwaitDamage(Display* display, int damage_event, std::chrono::milliseconds timeout) {
  auto end = BenchClock::now() + timeout;
  for (;;) {
    // Xlib may already have read events into its own queue, where poll on the socket can't see
    // them, so the queue is emptied before each wait. Other events are discarded.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event + XDamageNotify) return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - BenchClock::now());
    if (left.count() <= 0) return false;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

double MedianKeyToRedrawMs(const XvfbServer& xvfb, unsigned long window,
                           const std::vector<std::string>& keys, int presses) {
  Display* display = xvfb.Display();
  int damage_event = 0, damage_error = 0, xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
      !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor))
    return -1;
  // XTest keys go to whichever window has the focus.
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  std::vector<double> times;
  for (int i = 0; i < presses; ++i) {
    // keys must not be empty, because the index is taken modulo its size.
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keys[i % keys.size()].c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the last redraw has settled
    // With XDamageReportNonEmpty the server reports only when the damage goes from empty to
    // non-empty, so it must be cleared before each press. XSync then brings in any older report
    // and the loop drops it; left queued, it would end the next timing at once.
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    auto start = BenchClock::now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    // A press with no redraw within two seconds adds no time, so the median covers only those
    // answered.
    if (AwaitDamage(display, damage_event, std::chrono::milliseconds(2000)))
      times.push_back(MsSince(start));
  }
  XDamageDestroy(display, damage);
  XSync(display, False);
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  // For an even number this is the upper middle: of 20 times, the 11th smallest.
  return times[times.size() / 2];
}
