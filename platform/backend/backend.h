// The one interface between the device and what shows its screen and gives it input: a table of
// functions that each backend fills (platform/backend/headless/, platform/backend/x11/, with the
// same file names in each). The device and the windows know nothing of any backend beyond this;
// nothing above platform/ knows which backend runs. A capability a backend lacks answers
// kUnsupported, never a silent success.
#pragma once

#include <string>

#include "platform/device.h"
#include "platform/draw_target.h"
#include "platform/wintypes.h"

enum class BackendEventKind {
  kNone,
  kPointerDown,  // the stylus or the left button: x, y in screen pixels
  kPointerMove,
  kPointerUp,
  kPointerHover,  // a desktop pointer moved with no button held (tooltips), at x, y
  kKeyDown,       // vk with ctrl / alt / shift held; text: what the key types in the desktop's
                  // keyboard layout, when the backend knows it (else the device's own table)
  kKeyUp,
  kText,         // characters typed (text)
  kWheel,        // wheel notches at x, y (positive: away from the user)
  kContextMenu,  // the desktop's context click (the right button) at x, y
  kResize,       // a new screen size: width, height
  kClose,        // the user closes the program (as the script's `quit`)
  kFocusGained,  // the desktop window gained or lost the focus: the device's foreground follows
  kFocusLost,
  // Script actions that are not input.
  kHibernate,       // WM_HIBERNATE to the main window
  kCommand,         // WM_COMMAND id posted to the main window
  kAnswer,          // the answer (id) of the next message box
  kShot,            // the screen as a PNG file (path)
  kClipboardSet,    // text onto the clipboard, as another program would copy it
  kClipboardPrint,  // the clipboard's text onto standard error
  kDescribeDialog,  // one line on standard error describing the foreground dialog
};

struct BackendEvent {
  BackendEventKind kind = BackendEventKind::kNone;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  UINT vk = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  int wheel = 0;
  std::u16string text;
  int id = 0;
  std::string path;
};

enum class BackendWait {
  kEvent,    // *event holds one event
  kTimeout,  // nothing came in time, or a wake
  kEnded,    // no input will ever come again (a script has run out)
};

enum class BackendSupport {
  kDone,
  kUnsupported,  // this backend has no such capability
  kFailed,
};

struct Backend {
  const char* name;
  // Opens the backend for a screen of options->screen_width x options->screen_height, which it
  // may change (the desktop window restores the size it last had unless --screen was given),
  // and settles options->zoom: the detail the device draws the screen at.
  // false with a one-line message when it cannot (a bad script, no display, ...).
  bool (*open)(DeviceOptions* options, std::string* error);
  void (*close)();
  // The screen changed within `changed` (device pixels); called before each wait for input. The
  // screen (with its fine layer at the device's zoom, platform/draw_target.h) stays valid and
  // unchanged until the next present or close, so a backend may keep showing it from there.
  void (*present)(const Surface& screen, const RECT& changed);
  // Waits up to timeout_ms (negative: without a limit) for one input event.
  BackendWait (*wait)(int timeout_ms, BackendEvent* event);
  // From any thread: ends a wait early (it answers kTimeout).
  void (*wake)();
  BackendSupport (*set_clipboard_text)(const std::u16string& text);
  BackendSupport (*get_clipboard_text)(std::u16string* text);
  // Opens an address in the desktop's browser.
  BackendSupport (*open_url)(const std::string& url);
  // Brings the desktop window to the front with the keyboard focus (another start of the
  // program handed over to this one).
  BackendSupport (*raise_window)();
  // Whether the desktop window is out of the user's sight: minimized, or on another workspace
  // (false for a window that another one merely covers, and for a backend without a window).
  bool (*window_out_of_sight)();
  // The caption the desktop shows for the program's main window (empty: its own title).
  BackendSupport (*set_caption)(const std::u16string& caption);
  // Full screen on or off. *screen holds the device screen's size, and on return the size the
  // device takes at once (the headless display's, or the earlier size), or 0 x 0 when the new
  // size comes as a resize (the desktop's, once the window manager has made it).
  BackendSupport (*set_full_screen)(bool on, SIZE* screen);
  bool (*full_screen)();  // also after the window manager has ended it
};

// Runs with no window; input comes from a script (a file, standard input, or lines queued by
// tests through DeviceQueueScript).
const Backend* BackendHeadless();
// The desktop window's backend (Xlib, platform/backend/x11/).
const Backend* BackendDesktop();
