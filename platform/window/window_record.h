// Device-internal: the record behind each window handle and the table of live windows and
// classes. Handles are numbers looked up in the table, so a stale handle is simply not found.
// Only the window, message and device code includes this; it knows nothing of backends.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_target.h"
#include "platform/winuser.h"

struct WindowClassRecord {
  std::u16string name;  // as registered
  WNDCLASSW wc{};       // lpszClassName / lpszMenuName are not kept
  HINSTANCE instance = nullptr;
};

// A DC the window handed out (GetDC or BeginPaint) and the target it draws through.
struct WindowDC {
  HDC dc = nullptr;
  std::unique_ptr<DrawTarget> target;
  bool paint = false;  // from BeginPaint: also clipped to the update rectangle
  RECT paint_clip{};   // client coordinates
};

struct Window {
  HWND handle = nullptr;
  std::u16string class_name;
  WNDPROC proc = nullptr;
  UINT class_style = 0;
  HBRUSH background = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  std::u16string title;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  int id = 0;             // child windows: the control id
  RECT rect{};            // children: in the parent's client coordinates; top-level: screen
  RECT client{};          // in window coordinates
  LONG_PTR user_data = 0;
  std::vector<LONG_PTR> extra;  // cbWndExtra bytes, a LONG_PTR a slot, indexed by byte / 4
  std::vector<HWND> children;   // z-order, the first on top
  bool device_window = false;   // made by the device (the task bar), not by the program
  bool destroying = false;
  // Painting.
  RECT update{};  // client coordinates; empty: nothing to paint
  bool update_erase = false;
  bool frame_dirty = false;
  bool in_paint = false;             // between BeginPaint and EndPaint
  bool began_paint = false;          // BeginPaint was called since the flag was last cleared
  std::unique_ptr<Surface> surface;  // top-level windows only
  std::vector<WindowDC> dcs;
  SCROLLINFO vscroll{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  bool vscroll_from_range = false;  // WS_VSCROLL was given by SetScrollInfo, not by the program
};

struct WindowTable {
  std::map<uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> top_levels;  // z-order, the first on top (topmost band first)
  std::vector<WindowClassRecord> classes;
  uintptr_t next_handle = 0x100;
  HWND foreground = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND main_window = nullptr;
  bool main_window_taken = false;
  bool creating_device_window = false;  // the device's own windows are never the main window
  BYTE key_down[256] = {};
  HWND focus_away = nullptr;  // the foreground window while the desktop looks elsewhere
  bool desktop_coming_back = false;
  HWND task_bar = nullptr;
};

WindowTable& Windows();
void WindowTableReset();  // destroys every window without sending anything
// A hidden window of the device's own (never the program's main window, never shown) whose
// procedure handles requests that other threads post to it.
HWND WindowCreateDeviceHelper(LPCWSTR class_name, WNDPROC proc);

Window* WindowFind(HWND hwnd);  // NULL for a handle that is not a live window
HWND WindowHandleOf(uintptr_t number);
bool WindowIsTopLevel(const Window* w);
Window* WindowTopLevelOf(Window* w);  // the window itself when it is top-level
WindowClassRecord* WindowClassFind(const std::u16string& name);

// Geometry helpers shared by the window files.
POINT WindowScreenOrigin(const Window* w);  // the window's top-left corner on the screen
POINT WindowClientScreenOrigin(const Window* w);
void WindowRecomputeClient(Window* w);
// Brings every DC target of the window and its descendants up to date after a move or resize.
void WindowRefreshTargets(Window* w);
// The surface a window draws into and where its top-left corner lies in it.
Surface* WindowSurfaceOf(Window* w, POINT* window_origin_in_surface);

// Z-order of top-level windows.
void WindowZRemove(HWND hwnd);
void WindowZInsertTop(Window* w);  // on top of its band, owned windows kept above their owner
void WindowZInsertBottom(Window* w);
void WindowZInsertAfter(Window* w, HWND after);

// Activation and focus bookkeeping when a window goes away or is hidden.
// Activates the next window in z-order when the foreground one leaves; prefer (the leaving
// window's owner) first, as a closed box hands back to the window that opened it.
void WindowActivateAnotherThan(HWND leaving, HWND prefer = nullptr);
void WindowDropFocusInside(HWND hwnd);
// The desktop window gained or lost the focus: the foreground window is deactivated while the
// desktop looks elsewhere and activated again when it comes back.
void WindowDesktopFocus(bool gained);
// The window that was in front when the desktop window lost the focus (none while it has it).
HWND WindowDesktopAway();
// The desktop window was asked back into sight: until the desktop's focus next comes or goes,
// WindowDesktopComingBack() holds (while there is a window to come back to).
void WindowDesktopBringingBack();
bool WindowDesktopComingBack();

// Paint bookkeeping.
void WindowInvalidateAll(Window* w, bool erase);
void WindowInvalidateClientRect(Window* w, const RECT& client_rect, bool erase);
void WindowResizeSurface(Window* w);
void WindowReleaseAllDCs(Window* w);
void WindowScreenDCsReset();  // the DCs of GetDC(NULL)
// After a WM_PAINT dispatch: a window that never called BeginPaint is validated anyway, so a
// procedure that ignores WM_PAINT cannot make the message loop spin.
void WindowAfterPaintMessage(HWND hwnd);
// The first window (top-level windows in z-order, each before its children) with an invalid
// part; its frame is drawn first when it asked for that. NULL when nothing needs painting.
HWND WindowNextToPaint(HWND only);
// The task bar redraws when the foreground or its title changes.
void TaskBarInvalidate();
void TaskBarCreate();
