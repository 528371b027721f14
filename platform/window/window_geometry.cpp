// Where windows are: showing and hiding, moving and sizing (WM_WINDOWPOSCHANGED, WM_SIZE on every
// size change), z-order, window and client rectangles and the points between them.
#include <algorithm>

#include "platform/window/window_frame.h"
#include "platform/window/window_peers.h"
#include "platform/window/window_record.h"

namespace {

// Tells whether showing or repositioning a window may bring it to the foreground. Children,
// WS_EX_NOACTIVATE windows and disabled ones are left out.
bool Activates(const Window* w) {
  return WindowIsTopLevel(w) && !(w->ex_style & WS_EX_NOACTIVATE) && !(w->style & WS_DISABLED);
}

// A child's area on its parent changed: the parent repaints what lay under it.
void InvalidateUnder(Window* w, const RECT& rect_in_parent) {
  // A top-level rect is in screen coordinates and has no parent client area beneath it, so callers
  // may pass any window here.
  if (WindowIsTopLevel(w)) return;
  if (Window* parent = WindowFind(w->parent)) {
    WindowInvalidateClientRect(parent, rect_in_parent, true);
  }
}

}  // namespace

// Has to run after each change of size or of a style the frame hook looks at, and before
// WindowRefreshTargets, which reads the client rectangle. The clamps hold whatever the hook
// answers inside the window.
void WindowRecomputeClient(Window* w) {
  int width = w->rect.right - w->rect.left;
  int height = w->rect.bottom - w->rect.top;
  RECT client{0, 0, width, height};
  WindowGetFrameHooks().client_rect(w->handle, w->style, w->ex_style, width, height, &client);
  client.left = std::clamp<LONG>(client.left, 0, width);
  // Clamped from the left edge just settled, so the order matters: in a window 100 wide, left 20
  // and right 130 give 20..100, while left 20 and right 10 give an empty 20..20 instead of a
  // negative width.
  client.right = std::clamp<LONG>(client.right, client.left, width);
  client.top = std::clamp<LONG>(client.top, 0, height);
  client.bottom = std::clamp<LONG>(client.bottom, client.top, height);
  w->client = client;
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  bool was_visible = (w->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  // No change of state, so no WM_SHOWWINDOW and no repaint; a plain show of a visible window can
  // still activate it.
  if (show == was_visible) {
    if (show && Activates(w) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
        Windows().foreground != hwnd) {
      SetForegroundWindow(hwnd);
    }
    return was_visible;
  }
  SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  // The procedure may have destroyed the window while handling the message, so the record is
  // looked up again by handle. The same is done after other messages in these functions.
  w = WindowFind(hwnd);
  if (!w) return was_visible;
  if (show) {
    w->style |= WS_VISIBLE;
    // The clip of a hidden child's DCs is empty, so the targets are worked out again once the
    // style bit has changed.
    WindowRefreshTargets(w);
    WindowInvalidateAll(w, true);
    if (WindowIsTopLevel(w)) {
      if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && Activates(w)) {
        SetForegroundWindow(hwnd);
      }
    } else {
      InvalidateUnder(w, w->rect);
    }
  } else {
    w->style &= ~WS_VISIBLE;
    WindowRefreshTargets(w);
    InvalidateUnder(w, w->rect);
    WindowDropFocusInside(hwnd);
    // The foreground moves on after WS_VISIBLE is cleared, and not at all if another window held
    // it.
    if (Windows().foreground == hwnd) WindowActivateAnotherThan(hwnd);
  }
  TaskBarInvalidate();
  return was_visible;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  // A copy, because w->rect is overwritten below while the comparisons and the repaint of the
  // vacated area still need the old place.
  RECT old = w->rect;
  WINDOWPOS pos{hwnd, insert_after, x, y, cx, cy, flags};
  // The kept position and size are filled in before WM_WINDOWPOSCHANGING, so the procedure sees
  // real numbers and not the ignored arguments.
  if (flags & SWP_NOMOVE) {
    pos.x = old.left;
    pos.y = old.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = old.right - old.left;
    pos.cy = old.bottom - old.top;
  }
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  w = WindowFind(hwnd);
  if (!w) return FALSE;
  // The procedure may have written a new size into pos, so negative values are cut to 0 a second
  // time.
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);

  RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  bool moved = now.left != old.left || now.top != old.top;
  bool sized = (now.right - now.left) != (old.right - old.left) ||
               (now.bottom - now.top) != (old.bottom - old.top);
  // A window that still had something to paint is invalidated as a whole after a size change, even
  // under SWP_NOREDRAW.
  bool had_update = !IsRectEmpty(&w->update);
  w->rect = now;
  if (sized) {
    // Client rectangle first, then the surface, then the targets: a target's clip is computed from
    // both of the others.
    WindowRecomputeClient(w);
    WindowResizeSurface(w);
  }
  if (moved || sized) WindowRefreshTargets(w);

  bool top = WindowIsTopLevel(w);
  if (top && !(flags & SWP_NOZORDER)) {
    if (insert_after == HWND_TOPMOST) {
      w->ex_style |= WS_EX_TOPMOST;
      WindowZInsertTop(w);
    } else if (insert_after == HWND_NOTOPMOST) {
      w->ex_style &= ~WS_EX_TOPMOST;
      WindowZInsertTop(w);
    } else if (insert_after == HWND_TOP) {
      WindowZInsertTop(w);
    } else if (insert_after == HWND_BOTTOM) {
      WindowZInsertBottom(w);
    } else {
      WindowZInsertAfter(w, insert_after);
    }
  } else if (!top && !(flags & SWP_NOZORDER) &&
             (insert_after == HWND_TOP || insert_after == HWND_BOTTOM)) {
    if (Window* parent = WindowFind(w->parent)) {
      // A child's z-order is its place in this list, front on top. The handle is taken out first
      // so that it is not listed twice.
      auto& list = parent->children;
      list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
      list.insert(insert_after == HWND_TOP ? list.begin() : list.end(), hwnd);
    }
  }

  if (flags & SWP_SHOWWINDOW) {
    // SW_SHOWNA leaves activation to the SWP_NOACTIVATE test further down.
    ShowWindow(hwnd, SW_SHOWNA);
  } else if (flags & SWP_HIDEWINDOW) {
    ShowWindow(hwnd, SW_HIDE);
  }
  w = WindowFind(hwnd);
  // The new position was already applied, so a window destroyed by the show or hide messages still
  // counts as success.
  if (!w) return TRUE;
  if (sized && (!(flags & SWP_NOREDRAW) || had_update)) WindowInvalidateAll(w, true);
  if ((moved || sized) && !top && !(flags & SWP_NOREDRAW)) {
    // The parent repaints the place the child left; the child then repaints itself at the new one.
    InvalidateUnder(w, old);
    WindowInvalidateAll(w, true);
  }
  if (sized) WindowInvalidateFrame(hwnd);
  if (top && !(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) && Activates(w)) {
    SetForegroundWindow(hwnd);
  }

  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // WM_SIZE and WM_MOVE come from the device itself, so they arrive even when the window's
  // procedure handles WM_WINDOWPOSCHANGED without passing it on.
  w = WindowFind(hwnd);
  if (w && sized) {
    // Carries the client size, not the window size: width in the low word, height in the high
    // word. The bars are told afterwards, once the owner has handled its new size.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    WindowPeersOwnerResized(hwnd);
  }
  w = WindowFind(hwnd);
  if (w && moved) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // A null insert_after equals HWND_TOP, so without SWP_NOZORDER every move would also raise the
  // window.
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  // The zeros are ignored because of the two flags. SWP_NOACTIVATE is absent, so a visible
  // top-level window that can be activated also comes to the foreground.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = WindowFind(hwnd);
  if (!w || !rect) return FALSE;
  // A child's rect is relative to its parent, so only the size is taken from it and the corner
  // comes from the screen origin.
  POINT p = WindowScreenOrigin(w);
  *rect =
      RECT{p.x, p.y, p.x + (w->rect.right - w->rect.left), p.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = WindowFind(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = WindowFind(hwnd);
  if (!w || !point) return FALSE;
  POINT o = WindowClientScreenOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = WindowFind(hwnd);
  if (!w || !point) return FALSE;
  POINT o = WindowClientScreenOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// A null handle stands for the screen, origin (0, 0). With client origins (10, 30) and (4, 20),
// each point moves by (6, 10). The result packs both offsets as 16-bit halves; 0 means an unknown
// handle or no offset at all.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window* w = WindowFind(from);
    if (!w) return 0;
    a = WindowClientScreenOrigin(w);
  }
  if (to) {
    Window* w = WindowFind(to);
    if (!w) return 0;
    b = WindowClientScreenOrigin(w);
  }
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Takes p in the parent's client coordinates, the same ones the children's rects use. It looks one
// level down, counts disabled children, and gives the parent itself where no child lies.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT p) {
  Window* w = WindowFind(parent);
  if (!w) return nullptr;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (!PtInRect(&client, p)) return nullptr;
  for (HWND c : w->children) {
    Window* cw = WindowFind(c);
    if (cw && (cw->style & WS_VISIBLE) && PtInRect(&cw->rect, p)) return c;
  }
  return parent;
}

HWND WINAPI WindowFromPoint(POINT p) {
  for (HWND h : Windows().top_levels) {
    Window* w = WindowFind(h);
    if (!w || !(w->style & WS_VISIBLE) || !PtInRect(&w->rect, p)) continue;
    // Down through the visible, enabled children under the point.
    for (;;) {
      POINT o = WindowClientScreenOrigin(w);
      POINT local{p.x - o.x, p.y - o.y};
      Window* next = nullptr;
      RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
      // Over the frame, such as the scroll bar strip, an empty list is walked, so the search ends
      // at this window.
      for (HWND c : PtInRect(&client, local) ? w->children : std::vector<HWND>()) {
        Window* cw = WindowFind(c);
        // A hidden or disabled child is passed over, and the point falls through to a sibling
        // below it or to the parent.
        if (cw && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED) &&
            PtInRect(&cw->rect, local)) {
          next = cw;
          break;
        }
      }
      if (!next) return w->handle;
      w = next;
    }
  }
  return nullptr;
}
