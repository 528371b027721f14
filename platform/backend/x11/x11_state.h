// Device-internal: what the X11 backend's files share. The desktop window is a plain Xlib window
// that shows a shared-memory image of the screen; Xlib itself stays inside platform/backend/x11/
// (its include path is private to the device layer). Only what the window needs is loaded: the
// X library and its shared-memory and keyboard extensions.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/backend/backend.h"

// The window manager's frame around the window, in pixels (0 without one).
struct X11Frame {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The atoms the backend asks for more than once.
struct X11Atoms {
  Atom wm_protocols = None;
  Atom wm_delete_window = None;
  Atom net_wm_ping = None;
  Atom net_wm_state = None;
  Atom net_wm_state_fullscreen = None;
  Atom net_wm_icon = None;
  Atom net_wm_pid = None;
  Atom utf8_string = None;
  Atom clipboard = None;
  Atom targets = None;
  Atom text = None;
};

struct X11Desktop {
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;
  int screen = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  X11Atoms atoms;

  // The window's picture: an image of the window's size, in shared memory with the X server
  // where it has the extension (else sent whole with each update).
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool server_shares = false;  // the server has the shared-memory extension
  bool shared = false;
  bool image_current = false;  // the image holds the whole last frame at the window's size
  RECT exposed{};              // window pixels the server lost, gathered until the last part

  // The input method, opened after the first frame is shown (its start is slow under a UTF-8
  // locale, and no key is typed before the window is seen).
  XIM im = nullptr;
  XIC ic = nullptr;
  bool im_tried = false;
  bool focused = false;

  // A device pixel is zoom x zoom window pixels: the device draws its screen at that detail, and
  // the window shows the fine pixels one for one.
  int zoom = 2;
  int window_w = 0;  // the window's size as last configured
  int window_h = 0;
  int screen_width = 0;  // the device screen the window was last sized for or told of
  int screen_height = 0;
  // The screen of the window's normal size: the last one it had while neither maximized nor full
  // screen, which is what the next run starts from.
  int normal_width = 0;
  int normal_height = 0;
  // A window manager may give the maximized or full-screen size before it names the state that
  // made it: the normal size before the last size taken as normal is kept until the state has
  // been seen, when it was taken, so that such a size can be given back.
  int earlier_normal_width = 0;
  int earlier_normal_height = 0;
  long long normal_taken_ms = -1;  // -1: the state has been seen since
  bool maximized = false;          // as last seen, for a close after the window has gone
  X11Frame frame_extents;  // as the window manager gave it before the window was first shown

  // The last screen handed to present() (the device keeps it unchanged until the next), and the
  // part of it (device pixels) that has not reached the window yet.
  const Surface* frame = nullptr;
  RECT frame_dirty{};
  bool shown = false;
  long long last_present_ms = 0;
  int refresh_interval_ms = 16;

  std::u16string title;            // the caption the window shows
  std::u16string desktop_caption;  // the program's caption for its main window (empty: none)
  bool own_full_screen = false;    // full screen made without a window manager: the window's own
  int windowed_x = 0;              // and the window's place and size before it
  int windowed_y = 0;
  int windowed_window_w = 0;
  int windowed_window_h = 0;
  bool icon_set = false;

  bool left_down = false;  // the stylus is down (left button held)
  int pointer_x = -1;      // the last pointer position sent, in device pixels
  int pointer_y = -1;

  // The clipboard's text while this program owns the selection, and since when.
  bool clip_owned = false;
  std::string clip_utf8;
  Time clip_time = CurrentTime;

  std::deque<BackendEvent> pending;  // events translated but not handed out yet
};

X11Desktop& X11State();
long long X11NowMs();  // a monotonic clock
// Waits up to timeout_ms for an event of the type on the window and takes it alone from the queue
// (the other events stay queued); false when none came in time or the window or the display went.
bool X11AwaitWindowEvent(Window window, int type, int timeout_ms, XEvent* event);

// screen.cpp. Opening makes the window (not shown until the first present) and settles the
// screen size (options->screen_width and screen_height: the one kept from the last run when it
// fits and --screen was not given) and the zoom.
bool X11ScreenOpen(DeviceOptions* options, std::string* error);
void X11ScreenClose();
void X11ScreenPresent(const Surface& screen, const RECT& changed);
// Draws a frame that is still waiting when its time has come; the milliseconds until it is due
// otherwise (-1 when nothing waits).
int X11ScreenFlush();
// A new window size from the server: the device screen size it holds.
void X11ScreenSizeForWindow(int window_width, int window_height, int* width, int* height);
// Window coordinates of the pointer to device pixels, clamped to the screen.
void X11ScreenPointToDevice(int window_x, int window_y, int* x, int* y);
bool X11ScreenContains(int window_x, int window_y);
// A part of the window the server lost (window coordinates); more are to come while count > 0.
void X11ScreenExposed(int x, int y, int width, int height, int count);
// The window's title: the foreground window's, or the program's caption for its main window.
void X11FollowTitle();

// display_scale.cpp: drawable pixels per logical pixel of the display (1, or 2 and more on a
// high-DPI display).
int X11DisplayScale();

// input.cpp: one X event to the device's events (none, one or several) at the back of pending.
void X11TranslateEvent(XEvent* event);
// The keyboard's input method, once the window is shown; dead keys and composed characters come
// through it.
void X11OpenInputMethod();
void X11CloseInputMethod();
// A key's virtual key from its keysym without modifiers, the one with them (the keypad follows
// Num Lock) and its key code (the key's place); 0 for keys the device has no virtual key for.
UINT X11VirtualKey(KeySym unshifted, KeySym shifted, unsigned int keycode);

// window_place.cpp: the screen size of the window's normal size, the zoom and whether it was
// maximized when the last run ended (0: none stored, or out of range), and keeping them for the
// next.
struct X11Place {
  int screen_width = 0;
  int screen_height = 0;
  int zoom = 0;
  bool maximized = false;
};
X11Place X11PlaceRead();
bool X11PlaceWrite(const X11Place& place);

// display_loss.cpp: a window destroyed by another client and a lost display connection end the
// program as a hibernate request does.
void X11InstallHandlers();  // before the display is opened
void X11WatchWindow();      // once the window exists
bool X11WindowGone();       // destroyed by another client, or with the display
bool X11DisplayLost();
void X11DisplayDrain();                  // before the display is closed
void X11WindowDestroyed(Window window);  // a DestroyNotify

// x_selection.cpp: the desktop's clipboard read whole, large texts included.
enum class X11SelectionRead {
  kText,    // *utf8 holds the whole text (empty: the clipboard holds no text)
  kFailed,  // the owner did not hand the text over whole in time
  kOwn,     // this program owns the clipboard: its own text is the answer
};
X11SelectionRead X11ReadClipboard(std::string* utf8);

// clipboard.cpp: this program's text handed to other programs that ask for it.
void X11SelectionRequested(const XSelectionRequestEvent& request);
void X11SelectionCleared(const XSelectionClearEvent& clear);
// A property deleted on another client's window: the next part of a transfer to it, if one is
// under way (false: not a transfer's).
bool X11SelectionPropertyDeleted(const XPropertyEvent& property);

// window_manager.cpp: the window under an X window manager (EWMH); without one these do nothing
// and answer false.
void X11WmSetIconName(const std::string& utf8);
void X11WmSetName(const std::string& utf8);
// Back from minimized and from another workspace, raised and given the focus by the window
// manager; false when no window manager takes the request (the caller raises it itself).
bool X11WmBringToFront();
bool X11WmOutOfSight();  // minimized, hidden or on another workspace
bool X11WmManaged();     // a window manager runs
bool X11WmMaximized();
bool X11WmFullScreen();
// Asks the window manager for full screen or out of it; false when it did not take it in time.
bool X11WmRequestFullScreen(bool on);
X11Frame X11WmFrameExtents();  // asked for before the window is first shown
// The area a window may take (the work area without the desktop's panels), else the screen's.
void X11WmUsableArea(int* width, int* height);
Time X11WmServerTime();  // the server's time now
void X11WmClose();       // before the window is destroyed

// desktop.cpp: the desktop caption and full screen.
BackendSupport X11SetCaption(const std::u16string& caption);
BackendSupport X11SetFullScreen(bool on, SIZE* screen);
bool X11FullScreen();

// clipboard.cpp, launch.cpp
BackendSupport X11SetClipboardText(const std::u16string& text);
BackendSupport X11GetClipboardText(std::u16string* text);
BackendSupport X11OpenUrl(const std::string& url);
