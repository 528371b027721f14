// The desktop backend: a real window through SDL2 (video only, so that waiting for input sleeps
// in the display connection and an idle program uses no CPU). Fills the device's backend table;
// the rest of the device layer and the program know nothing of SDL.
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/sdl_state.h"

namespace {

const char kUseInstead[] = "; use --headless, or run under xvfb-run";

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL's messages may run over lines; the device's failure is one line.
std::string OneLine(const char* text) {
  std::string line(text ? text : "");
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

std::string DisplayName() {
  const char* name = Named("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
  return std::string("\"") + name + "\"";
}

// SDL asks the session's message bus for an input method as the video starts. Without a session
// bus (none named) the bus library would first try to launch one, a whole process on the way to
// the first frame, and no input method would be on a bus just launched anyway: while the window
// opens, the bus is named as one that cannot be reached, and then left unnamed again, so that
// the programs the reader starts see the environment it was given.
class NoBusLaunch {
 public:
  NoBusLaunch() : set(!Named(kBus)) {
    if (set) setenv(kBus, "unix:path=/proc/self/no-session-bus", 1);
  }
  ~NoBusLaunch() {
    if (set) unsetenv(kBus);
  }
  NoBusLaunch(const NoBusLaunch&) = delete;
  NoBusLaunch& operator=(const NoBusLaunch&) = delete;

 private:
  static constexpr const char* kBus = "DBUS_SESSION_BUS_ADDRESS";
  bool set;
};

bool Open(DeviceOptions* options, std::string* error) {
  NoBusLaunch no_bus_launch;
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
    *error = std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)") +
             kUseInstead;
    return false;
  }
  SdlState() = SdlDesktop();
  // Only the display that is named: trying the other kind would print its own complaints.
  if (!Named("SDL_VIDEODRIVER")) {
    if (!Named("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!Named("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // interrupts are the device's to handle
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // the close button is the device's
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // a tap on a window in the back acts too
  if (Named("DISPLAY")) SdlInstallXHandlers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = "cannot open the display " + DisplayName() + " (" + OneLine(SDL_GetError()) + ")" +
             kUseInstead;
    return false;
  }
  // With no usable display SDL falls back to drivers that show nothing; only on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
      !(requested && !std::strcmp(requested, driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "cannot open the display " + DisplayName() + kUseInstead;
    return false;
  }
  std::string window_error;
  if (!SdlScreenOpen(options, &window_error)) {
    SdlScreenClose();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = OneLine(window_error.c_str()) + kUseInstead;
    return false;
  }
  SdlWatchDisplay();
  Uint32 wake = SDL_RegisterEvents(1);
  SdlState().wake_event = wake == static_cast<Uint32>(-1) ? 0 : wake;
  SDL_StartTextInput();
  return true;
}

void Close() {
  SdlDesktop& s = SdlState();
  // The normal size is kept, and a maximized window starts maximized again (over that size).
  if (s.window && s.shown) {
    bool maximized = SdlWindowGone() ? s.maximized : SdlWmMaximized();
    SdlPlaceWrite({s.normal_width, s.normal_height, s.zoom, maximized});
  }
  if (SdlWindowGone() && !SdlDisplayLost()) {
    // SDL would hide the window first and wait for its unmapping, which a window that another
    // client destroyed never reports (under a window manager): it is left to the process's end.
    SdlDisplayDrain();
    SdlState() = SdlDesktop();
    return;
  }
  SdlScreenClose();
  SdlDisplayDrain();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SdlState() = SdlDesktop();
}

void Present(const Surface& screen, const RECT& changed) {
  if (SdlWindowGone()) return;  // nothing left to show it in
  SdlScreenPresent(screen, changed);
}

BackendWait Wait(int timeout_ms, BackendEvent* event) {
  SdlDesktop& s = SdlState();
  Uint64 start = SDL_GetTicks64();
  for (;;) {
    if (!s.pending.empty()) {
      *event = std::move(s.pending.front());
      s.pending.pop_front();
      return BackendWait::kEvent;
    }
    int due = SdlScreenFlush();  // a frame held back until the display is ready for it
    int wait_ms = -1;            // -1: until an event comes
    if (timeout_ms >= 0) {
      Uint64 elapsed = SDL_GetTicks64() - start;
      wait_ms = elapsed >= static_cast<Uint64>(timeout_ms)
                    ? 0
                    : static_cast<int>(static_cast<Uint64>(timeout_ms) - elapsed);
    }
    if (due >= 0 && (wait_ms < 0 || due < wait_ms)) wait_ms = due;
    SDL_Event e;
    if (wait_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait_ms)) {
      if (e.type == s.wake_event) return BackendWait::kTimeout;
      SdlTranslateEvent(e);
      continue;
    }
    if (timeout_ms >= 0 && SDL_GetTicks64() - start >= static_cast<Uint64>(timeout_ms)) {
      return BackendWait::kTimeout;
    }
  }
}

// Raised and focused. A window manager does it on request, also for a window that is minimized
// or on another workspace; without one only the input focus gives the keyboard.
BackendSupport RaiseWindow() {
  SDL_Window* window = SdlState().window;
  if (!window || SdlWindowGone()) return BackendSupport::kFailed;
  if (SdlWmBringToFront()) return BackendSupport::kDone;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  return BackendSupport::kDone;
}

void Wake() {
  Uint32 type = SdlState().wake_event;
  if (type == 0) return;
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  SDL_PushEvent(&e);
}

const Backend kDesktop = {
    "sdl",
    Open,
    Close,
    Present,
    Wait,
    Wake,
    SdlSetClipboardText,
    SdlGetClipboardText,
    SdlOpenUrl,
    RaiseWindow,
    SdlWmOutOfSight,
    SdlSetCaption,
    SdlSetFullScreen,
    SdlFullScreen,
};

}  // namespace

SdlDesktop& SdlState() {
  static SdlDesktop g_state;
  return g_state;
}

const Backend* BackendDesktop() {
  return &kDesktop;
}
