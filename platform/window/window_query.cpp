// Questions about windows and their simple attributes: liveness, visibility, the parent and
// owner chain, GetWindow, dialog items, FindWindowW, the title and the window longs.
#include <algorithm>

#include "platform/window/window_peers.h"
#include "platform/window/window_record.h"

BOOL WINAPI IsWindow(HWND hwnd) {
  return WindowFind(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  // Climbs through the parents and stops at the top-level window; an owner's visibility plays no
  // part.
  for (; w; w = WindowIsTopLevel(w) ? nullptr : WindowFind(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

// Looks at the window's own WS_DISABLED bit; a disabled parent does not count. An unknown handle
// gives FALSE.
BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// True at any depth, not just for direct children. A window is not its own child, and an owner
// does not count as a parent.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* w = WindowFind(hwnd);
  while (w && !WindowIsTopLevel(w)) {
    if (w->parent == parent) return TRUE;
    w = WindowFind(w->parent);
  }
  return FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return WindowPeerIsRemote(hwnd) ? WindowPeerRemoteParent(hwnd) : nullptr;
  // A top-level window answers with its owner, but only while that owner is still alive.
  return WindowIsTopLevel(w) ? (WindowFind(w->owner) ? w->owner : nullptr) : w->parent;
}

HWND WINAPI SetParent(HWND hwnd, HWND parent) {
  Window* w = WindowFind(hwnd);
  Window* p = WindowFind(parent);
  // Top-level windows can't be turned into children here, and a window can't become its own
  // parent.
  if (!w || !p || WindowIsTopLevel(w) || p == w) return nullptr;
  Window* old = WindowFind(w->parent);
  HWND previous = w->parent;
  if (old) {
    auto& list = old->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    // The rect is still in the old parent's client coordinates at this point, so it marks the
    // place being uncovered there.
    WindowInvalidateClientRect(old, w->rect, true);
  }
  w->parent = parent;
  // The front of the list is the top of the z-order, so the window arrives above its new siblings.
  // Its rect keeps its numbers and now counts from the new parent's client corner.
  p->children.insert(p->children.begin(), hwnd);
  // Needs w->parent set already: the new parent may belong to another top-level window and so to
  // another surface.
  WindowRefreshTargets(w);
  WindowInvalidateAll(w, true);
  return previous;
}

HWND WINAPI GetWindow(HWND hwnd, UINT command) {
  Window* w = WindowFind(hwnd);
  if (!w) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (command == GW_OWNER) return WindowIsTopLevel(w) ? w->owner : nullptr;
  // The siblings of a top-level window are the other top-level windows; those of a child are its
  // parent's children.
  const std::vector<HWND>* list = &Windows().top_levels;
  if (!WindowIsTopLevel(w)) {
    Window* parent = WindowFind(w->parent);
    if (!parent) return nullptr;
    list = &parent->children;
  }
  auto it = std::find(list->begin(), list->end(), hwnd);
  if (it == list->end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST:
      return list->front();
    case GW_HWNDLAST:
      return list->back();
    case GW_HWNDNEXT:
      // Next means one step lower in z-order and previous one step higher; both give null past the
      // end.
      return it + 1 == list->end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == list->begin() ? nullptr : *(it - 1);
  }
  return nullptr;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  Window* w = WindowFind(dialog);
  if (!w) return nullptr;
  // Searches direct children alone; when an id occurs twice, the one higher in z-order wins.
  for (HWND c : w->children) {
    Window* cw = WindowFind(c);
    if (cw && cw->id == id) return c;
  }
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  return w && !WindowIsTopLevel(w) ? w->id : 0;
}

namespace {

HWND FindLocalWindow(LPCWSTR class_name, LPCWSTR title) {
  WindowClassRecord* cls = nullptr;
  if (class_name) {
    // Such a value is a number in place of a string pointer and must not be read as text.
    if (IS_INTRESOURCE(class_name)) return nullptr;
    cls = WindowClassFind(class_name);
    if (!cls) return nullptr;
  }
  for (HWND h : Windows().top_levels) {
    Window* w = WindowFind(h);
    if (!w) continue;
    // Compares class records instead of names, so both names go through the same lookup.
    if (cls && WindowClassFind(w->class_name) != cls) continue;
    // The title has to match in full, case included. A null title or class accepts any window.
    if (title && w->title != std::u16string(title)) continue;
    return h;
  }
  return nullptr;
}

}  // namespace

HWND WINAPI FindWindowW(LPCWSTR class_name, LPCWSTR title) {
  HWND local = FindLocalWindow(class_name, title);
  // Not here: the other reader of the same settings file, when one runs.
  return local ? local : WindowPeerRemoteFind(class_name, title);
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
  // Goes through the window's procedure as a message, like the two title readers below, so a
  // procedure can answer with text of its own.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int max_count) {
  if (!buffer || max_count <= 0) return 0;
  return static_cast<int>(
      SendMessageW(hwnd, WM_GETTEXT, max_count, reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthW(HWND hwnd) {
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// The negative GWL_ indices name fields of the record; the others are byte offsets into the extra
// space, four bytes to a slot, so index 8 reads slot 2. An unknown handle or an index out of range
// gives 0.
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = WindowFind(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(WindowIsTopLevel(w) ? w->owner : w->parent);
    case GWL_ID:
      return w->id;
    case GWL_STYLE:
      // The cast to LONG keeps the sign of a 32-bit value: a style with its top bit set, such as
      // WS_POPUP, comes back negative.
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->ex_style);
    case GWL_USERDATA:
      return w->user_data;
  }
  if (index >= 0 && static_cast<size_t>(index / 4) < w->extra.size()) return w->extra[index / 4];
  return 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = WindowFind(hwnd);
  if (!w) return 0;
  // Read before anything changes, because the setter returns the previous value.
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure is ignored, so the window keeps one that can be called.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_ID:
      w->id = static_cast<int>(value);
      return old;
    case GWL_STYLE: {
      // Visibility can't be changed through the style: the current bit is carried over, since
      // ShowWindow also has to send its message, repaint and move the focus.
      DWORD visible = w->style & WS_VISIBLE;
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      // A style such as WS_VSCROLL changes the room left for the client area, and the DC targets
      // depend on that.
      WindowRecomputeClient(w);
      WindowRefreshTargets(w);
      return old;
    }
    case GWL_EXSTYLE:
      w->ex_style = static_cast<DWORD>(value);
      return old;
    case GWL_USERDATA:
      w->user_data = value;
      return old;
    case GWL_HINSTANCE:
    // These two can be read but not set.
    case GWL_HWNDPARENT:
      return 0;
  }
  if (index >= 0 && static_cast<size_t>(index / 4) < w->extra.size()) {
    w->extra[index / 4] = value;
    return old;
  }
  return 0;
}

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
  // Narrows the value to 32 bits, so pointers on a 64-bit platform need the Ptr form.
  return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}
