// Device-internal: what the SDL backend's files share. The desktop window, its surface and the
// mapping between window pixels and device pixels live here; SDL itself stays inside
// platform/backend/sdl/ (its include path is private to the device layer).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

// The window manager's frame around the window, in pixels (0 without one).
struct SdlFrame {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct SdlDesktop {
  SDL_Window* window = nullptr;
  std::vector<uint8_t> row;  // one row of a converted part in the window surface's pixel format
  Uint32 wake_event = 0;     // the event type that wake() pushes

  // A device pixel is zoom x zoom surface pixels: the device draws its screen at that detail, and
  // the window shows the fine pixels one for one. The surface may be larger than the window's
  // own coordinates on a high-DPI display: pixel_ratio is that factor.
  int zoom = 2;
  double pixel_ratio = 1.0;
  int screen_width = 0;  // the device screen the window was last sized for or told of
  int screen_height = 0;
  // The screen of the window's normal size: the last one it had while neither maximized nor full
  // screen, which is what the next run starts from.
  int normal_width = 0;
  int normal_height = 0;
  bool maximized = false;  // as last seen, for a close after the window has gone
  SdlFrame frame_extents;  // as the window manager gave it before the window was first shown

  // The last screen handed to present() (the device keeps it unchanged until the next), and the
  // part of it (device pixels) that has not reached the window yet; an exposed window is redrawn
  // from it without asking the device.
  const Surface* frame = nullptr;
  RECT frame_dirty{};
  const SDL_Surface* drawn_surface = nullptr;  // the window surface drawn last, at its size
  int drawn_w = 0;
  int drawn_h = 0;
  bool shown = false;
  Uint64 last_present_ms = 0;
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
  float wheel_rest = 0;  // fractions of a notch from smooth-scrolling devices

  std::deque<BackendEvent> pending;  // events translated but not handed out yet
};

SdlDesktop& SdlState();

// screen.cpp. Opening settles the screen size (options->screen_width and screen_height: the one
// kept from the last run when it fits and --screen was not given) and the zoom.
bool SdlScreenOpen(DeviceOptions* options, std::string* error);
void SdlScreenClose();
void SdlScreenPresent(const Surface& screen, const RECT& changed);
// Draws a frame that is still waiting when its time has come; the milliseconds until it is due
// otherwise (-1 when nothing waits).
int SdlScreenFlush();
// A new window size (window coordinates): the device screen size it holds.
void SdlScreenSizeForWindow(int window_width, int window_height, int* width, int* height);
// Window coordinates of the pointer to device pixels, clamped to the screen.
void SdlScreenPointToDevice(int window_x, int window_y, int* x, int* y);
bool SdlScreenContains(int window_x, int window_y);
void SdlScreenExposed();
// The window's title: the foreground window's, or the program's caption for its main window.
void SdlFollowTitle();

// display_scale.cpp: drawable pixels per logical pixel of the display (1, or 2 and more on a
// high-DPI display).
int SdlDisplayScale();

// input.cpp: one SDL event to the device's events (none, one or several) at the back of pending.
void SdlTranslateEvent(const SDL_Event& event);
UINT SdlVirtualKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod);

// window_place.cpp: the screen size of the window's normal size, the zoom and whether it was
// maximized when the last run ended (0: none stored, or out of range), and keeping them for the
// next.
struct SdlPlace {
  int screen_width = 0;
  int screen_height = 0;
  int zoom = 0;
  bool maximized = false;
};
SdlPlace SdlPlaceRead();
bool SdlPlaceWrite(const SdlPlace& place);

// display_loss.cpp: a window destroyed by another client, a lost display connection and SDL's
// terminating event end the program as a hibernate request does.
void SdlInstallXHandlers();  // before SDL opens the display
void SdlWatchDisplay();      // once the window exists
bool SdlWindowGone();        // destroyed by another client, or with the display
bool SdlDisplayLost();
void SdlDisplayDrain();  // after the window is destroyed, before SDL closes the display
void SdlSystemEvent(const SDL_Event& event);  // SDL_SYSWMEVENT, SDL_APP_TERMINATING
unsigned long SdlXWindow();                   // the window's X11 id; 0 on other video drivers
void* SdlXDisplay();  // SDL's X11 display; NULL on other video drivers or once it is lost

// x_selection.cpp: the desktop's clipboard read whole on X11, large texts included.
enum class SdlSelectionRead {
  kText,    // *utf8 holds the whole text (empty: the clipboard holds no text)
  kFailed,  // the owner did not hand the text over whole in time
  kAskSdl,  // no owner, or this program's own window: SDL reads it
};
SdlSelectionRead SdlReadX11Clipboard(unsigned long own_window, std::string* utf8);
// After SDL took the clipboard for this program: the owner it made, kept to be known again.
void SdlNoteOwnClipboard(void* sdl_display);

// window_manager.cpp: the window under an X window manager (EWMH); without one (or without X11)
// these do nothing and answer false.
void SdlWmSetIconName(const std::string& utf8);
void SdlWmSetName(const std::string& utf8);  // after SDL_SetWindowTitle: the name in UTF-8
// Back from minimized and from another workspace, raised and given the focus by the window
// manager; false when no window manager takes the request (the caller raises it itself).
bool SdlWmBringToFront();
bool SdlWmOutOfSight();  // minimized, hidden or on another workspace
bool SdlWmManaged();     // a window manager runs
bool SdlWmMaximized();
bool SdlWmFullScreen();
void SdlWmLeavePlaceToManager();  // before the window is first shown
SdlFrame SdlWmFrameExtents();     // asked for before the window is first shown
void SdlWmClose();                // before the window is destroyed
// desktop.cpp: the desktop caption and full screen.
BackendSupport SdlSetCaption(const std::u16string& caption);
BackendSupport SdlSetFullScreen(bool on, SIZE* screen);
bool SdlFullScreen();

// clipboard.cpp, launch.cpp
BackendSupport SdlSetClipboardText(const std::u16string& text);
BackendSupport SdlGetClipboardText(std::u16string* text);
BackendSupport SdlOpenUrl(const std::string& url);
