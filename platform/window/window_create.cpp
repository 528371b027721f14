// Creating and destroying windows: CreateWindowExW (WM_CREATE runs inside it) and
// DestroyWindow (owned windows first, then WM_DESTROY to the window and its children).
#include <algorithm>

#include "platform/device/device_state.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_record.h"

namespace {

// Builds a window record, links it to its parent or the top-level order, and tears both down
// again. The table owns the records by handle number, so a Window pointer is good only until its
// record is erased. Messages sent on the way run window procedures that may destroy windows, which
// is why the code looks the handle up again after them. Destruction runs in two passes: WM_DESTROY
// goes down the tree while the records still exist, then the records are freed from the children
// up.
Window* NewWindow() {
  auto& table = Windows();
  auto w = std::make_unique<Window>();
  uintptr_t number = table.next_handle;
  table.next_handle += 4;
  w->handle = WindowHandleOf(number);
  Window* raw = w.get();
  table.windows[number] = std::move(w);
  return raw;
}

// A default x also replaces y, and a default width also replaces height, whatever the caller
// passed for the second value. Top-level windows get the work area's origin and size, while
// children get 0. The later checks catch a default given only for y or height, and negative sizes
// end up as 0.
void PlaceDefault(bool top_level, int* x, int* y, int* width, int* height) {
  RECT work = DeviceWorkArea();
  if (*x == CW_USEDEFAULT) {
    *x = top_level ? work.left : 0;
    *y = top_level ? work.top : 0;
  }
  if (*width == CW_USEDEFAULT) {
    *width = top_level ? work.right - work.left : 0;
    *height = top_level ? work.bottom - work.top : 0;
  }
  if (*y == CW_USEDEFAULT) *y = top_level ? work.top : 0;
  if (*height == CW_USEDEFAULT) *height = top_level ? work.bottom - work.top : 0;
  *width = std::max(*width, 0);
  *height = std::max(*height, 0);
}

// Sends WM_DESTROY to the window, then to its children (each before its own children).
void SendDestroy(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return;
  // Set before the message, so that a handler calling DestroyWindow on the same window returns at
  // once instead of starting over.
  w->destroying = true;
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  w = WindowFind(hwnd);
  if (!w) return;
  // Walks a copy, because a handler may destroy a sibling and change the parent's list; handles
  // that died meanwhile fail the lookup and are skipped.
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    Window* cw = WindowFind(c);
    if (cw && !cw->destroying) SendDestroy(c);
  }
}

// Frees the window's record and its children's, and what they held.
void FreeWindow(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return;
  // A copy again: freeing a child removes it from this window's own list.
  std::vector<HWND> children = w->children;
  for (HWND c : children) FreeWindow(c);
  w = WindowFind(hwnd);
  if (!w) return;
  WindowReleaseAllDCs(w);
  auto& table = Windows();
  // Focus or capture may have come back during WM_DESTROY, so they are cleared here too, before
  // the handle dies.
  if (table.focus == hwnd) table.focus = nullptr;
  if (table.capture == hwnd) table.capture = nullptr;
  if (Window* parent = WindowFind(w->parent); parent && !WindowIsTopLevel(w)) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  WindowZRemove(hwnd);
  // Erasing the entry destroys the record, so w must not be used after this.
  table.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

}  // namespace

HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
  if (!class_name || IS_INTRESOURCE(class_name)) return nullptr;
  WindowClassRecord* cls = WindowClassFind(class_name);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  Window* parent_window = WindowFind(parent);
  if (child && !parent_window) return nullptr;  // a child needs a live parent
  if (parent && !parent_window) return nullptr;

  PlaceDefault(!child, &x, &y, &width, &height);
  Window* w = NewWindow();
  HWND hwnd = w->handle;
  w->class_name = cls->name;
  w->proc = cls->wc.lpfnWndProc;
  w->class_style = cls->wc.style;
  w->background = cls->wc.hbrBackground;
  w->instance = instance;
  // The window starts hidden, so WM_CREATE, WM_SIZE and WM_MOVE arrive before ShowWindow at the
  // end makes it visible.
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  // A dialog item may name a picture resource by number instead of giving a text.
  w->title = title && !IS_INTRESOURCE(title) ? std::u16string(title) : std::u16string();
  // Rounds the extra bytes up to units of four and adds three entries: 5 bytes give 8 / 4 + 3 = 5
  // entries, and 0 bytes give 3.
  w->extra.assign((std::max(cls->wc.cbWndExtra, 0) + 3) / 4 + 3, 0);
  w->rect = RECT{x, y, x + width, y + height};
  if (child) {
    w->parent = parent;
    // For a child the menu argument carries its numeric id, as in Win32.
    w->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
    // New children go to the front, so the list runs from newest to oldest.
    parent_window->children.insert(parent_window->children.begin(), hwnd);
  } else {
    // A top-level window's "parent" is its owner: the owner's own top-level window.
    Window* owner = parent_window ? WindowTopLevelOf(parent_window) : nullptr;
    w->owner = owner ? owner->handle : nullptr;
    w->surface = std::make_unique<Surface>();
    WindowZInsertTop(w);
    auto& table = Windows();
    w->device_window = table.creating_device_window;
    // The first top-level window that is not the device's own becomes the main window; the flag
    // keeps later ones from replacing it.
    if (!w->device_window && !table.main_window_taken) {
      table.main_window = hwnd;
      table.main_window_taken = true;
    }
  }
  // The client area and surface are ready before WM_CREATE, so its handler can already ask for the
  // size.
  WindowRecomputeClient(w);
  WindowResizeSurface(w);

  // CREATESTRUCTW lists height before width and y before x. The values are those after defaults
  // were resolved, while style still includes WS_VISIBLE if the caller asked for it.
  CREATESTRUCTW cs{param, instance, menu,        parent, height,     width,
                   y,     x,        LONG(style), title,  class_name, ex_style};
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = WindowFind(hwnd);
  if (!w) return nullptr;  // destroyed during its own creation
  RECT client = w->client;
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!WindowFind(hwnd)) return nullptr;
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if (!WindowFind(hwnd)) return nullptr;
  // A window that must not be activated is shown with SW_SHOWNA, which leaves the foreground
  // window as it is.
  if (style & WS_VISIBLE) ShowWindow(hwnd, (ex_style & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  return WindowFind(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;
  bool top = WindowIsTopLevel(w);
  // Owned windows go first, as they would be unusable without their owner.
  if (top) {
    // Handles are collected first, since destroying a window changes top_levels and would upset a
    // loop over it.
    std::vector<HWND> owned;
    for (HWND h : Windows().top_levels) {
      Window* o = WindowFind(h);
      if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (HWND h : owned) DestroyWindow(h);
  }
  w = WindowFind(hwnd);
  if (!w) return TRUE;
  bool was_visible = (w->style & WS_VISIBLE) != 0;
  // Activity and owner are noted now, because the foreground is cleared and the record freed
  // before the successor is chosen.
  bool was_active = Windows().foreground == hwnd;
  HWND owner = w->owner;
  // Off the screen first, then WM_DESTROY.
  if (was_visible) {
    w->style &= ~WS_VISIBLE;
    if (!top) {
      if (Window* parent = WindowFind(w->parent)) {
        // The parent must repaint the area the child covered.
        RECT r = w->rect;
        WindowInvalidateClientRect(parent, r, true);
      }
    }
  }
  // Runs before WM_DESTROY, so the focused window hears WM_KILLFOCUS while its record is still
  // alive.
  WindowDropFocusInside(hwnd);
  if (Windows().foreground == hwnd) Windows().foreground = nullptr;
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  // The record is gone by now, so the owner is passed along as the preferred successor.
  if (was_active) WindowActivateAnotherThan(hwnd, owner);
  TaskBarInvalidate();
  return TRUE;
}

HWND WindowCreateDeviceHelper(LPCWSTR class_name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = class_name;
  RegisterClassW(&wc);
  WindowTable& table = Windows();
  table.creating_device_window = true;
  HWND helper = CreateWindowExW(WS_EX_NOACTIVATE, class_name, u"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, nullptr, nullptr);
  table.creating_device_window = false;
  return helper;
}
