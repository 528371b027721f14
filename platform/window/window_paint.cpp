// Painting: window DCs over the top-level window's surface (kept up to date when windows move or
// change size), BeginPaint / EndPaint with WM_ERASEBKGND, and the invalid rectangle of each
// window that the message loop turns into WM_PAINT.
#include <algorithm>

#include "platform/device/device_state.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_record.h"

// DCs of GetDC(NULL): they draw on a scratch surface the size of the screen that is never shown,
// which is what measuring text needs.
struct ScreenDCs {
  // One surface serves all screen DCs; their targets point at it, so it is resized in place and
  // not replaced.
  Surface scratch;
  std::vector<WindowDC> dcs;
};

namespace {

ScreenDCs& ScreenDCList() {
  return Device().screen_dcs.Get();
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give an empty result, not a negative one: spans 0 to 10 and 20 to
  // 30 give left 20 and right 10, and right is then raised to 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

RECT ClientSize(const Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Where the window's client area lies in its surface, clipped by its ancestors' client areas;
// empty for a hidden child.
void ComputeTarget(Window* w, const WindowDC& entry) {
  DrawTarget* t = entry.target.get();
  POINT origin{0, 0};
  t->surface = WindowSurfaceOf(w, &origin);
  // From here on everything is in surface coordinates, with the target's origin at the client
  // area's top-left corner.
  t->origin = POINT{origin.x + w->client.left, origin.y + w->client.top};
  RECT clip{t->origin.x, t->origin.y, t->origin.x + (w->client.right - w->client.left),
            t->origin.y + (w->client.bottom - w->client.top)};
  // Climbs from the window to its top-level ancestor, cutting the clip by each parent's client
  // area. One hidden window on the way empties the clip, and later intersections cannot make it
  // grow again.
  for (Window* a = w; a && !WindowIsTopLevel(a);) {
    if (!(a->style & WS_VISIBLE)) clip = RECT{0, 0, 0, 0};
    Window* parent = WindowFind(a->parent);
    if (!parent) break;
    POINT po{0, 0};
    WindowSurfaceOf(parent, &po);
    RECT pc{po.x + parent->client.left, po.y + parent->client.top, po.x + parent->client.right,
            po.y + parent->client.bottom};
    clip = Intersect(clip, pc);
    a = parent;
  }
  if (entry.paint) {
    RECT pc = entry.paint_clip;
    // paint_clip is kept in client coordinates and shifted here each time, so a paint DC still
    // covers the right part after its window has moved.
    OffsetRect(&pc, t->origin.x, t->origin.y);
    clip = Intersect(clip, pc);
  }
  // Keeps drawing inside the pixels that exist, for instance when a child reaches past the edge of
  // the surface.
  if (t->surface) clip = Intersect(clip, RECT{0, 0, t->surface->width, t->surface->height});
  t->clip = clip;
}

HDC NewDC(Window* w, bool paint, const RECT& paint_clip) {
  WindowDC entry;
  entry.target = std::make_unique<DrawTarget>();
  entry.paint = paint;
  entry.paint_clip = paint_clip;
  ComputeTarget(w, entry);
  // The DC is made from a raw pointer to the target. The target lives on the heap, so its address
  // holds when the entry is moved into w->dcs or that vector grows.
  entry.dc = GdiCreateTargetDC(entry.target.get());
  if (!entry.dc) return nullptr;
  HDC dc = entry.dc;
  w->dcs.push_back(std::move(entry));
  return dc;
}

bool DropDC(std::vector<WindowDC>& dcs, HDC dc) {
  for (auto it = dcs.begin(); it != dcs.end(); ++it) {
    if (it->dc == dc) {
      // The DC goes before the entry, because erasing the entry frees the target the DC was made
      // from.
      GdiDeleteTargetDC(dc);
      dcs.erase(it);
      return true;
    }
  }
  return false;
}

void InvalidateTree(Window* w, const RECT& client_rect, bool erase) {
  RECT r = Intersect(client_rect, ClientSize(w));
  if (IsRectEmpty(&r)) return;
  // The update area is a single bounding rectangle: two small squares in opposite corners of a 100
  // by 100 client area make all of it invalid.
  UnionRect(&w->update, &w->update, &r);
  // Once an erase is asked for, a later call without one does not cancel it.
  w->update_erase = w->update_erase || erase;
  if (w->style & WS_CLIPCHILDREN) return;
  // What the parent paints covers its children there: they repaint afterwards.
  for (HWND c : w->children) {
    Window* cw = WindowFind(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    RECT in_child = r;
    // Converts from the parent's client coordinates to the child's. With the child's rect.left at
    // 20 and its client.left at 1, parent x 30 becomes 9. The recursive call then clips the result
    // to the child.
    OffsetRect(&in_child, -(cw->rect.left + cw->client.left), -(cw->rect.top + cw->client.top));
    InvalidateTree(cw, in_child, erase);
  }
}

// Searches depth first with a window ahead of its children, so a parent paints before the children
// it would otherwise cover. A hidden window rules out its whole subtree.
HWND FirstToPaint(Window* w) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  if (w->frame_dirty || !IsRectEmpty(&w->update)) return w->handle;
  for (HWND c : w->children) {
    Window* cw = WindowFind(c);
    if (!cw) continue;
    if (HWND h = FirstToPaint(cw)) return h;
  }
  return nullptr;
}

void PaintFrame(Window* w) {
  // Cleared ahead of the early returns below; otherwise WindowNextToPaint would find the same
  // window again and again.
  w->frame_dirty = false;
  if (!(w->style & WS_VSCROLL) && w->client.left == 0 && w->client.top == 0 &&
      w->client.right == w->rect.right - w->rect.left &&
      w->client.bottom == w->rect.bottom - w->rect.top) {
    return;  // no frame
  }
  auto target = std::make_unique<DrawTarget>();
  POINT origin{0, 0};
  target->surface = WindowSurfaceOf(w, &origin);
  if (!target->surface) return;
  // The origin is the window's corner, not the client area's, because the frame hook draws in
  // window coordinates.
  target->origin = origin;
  target->clip = Intersect(RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                                origin.y + (w->rect.bottom - w->rect.top)},
                           RECT{0, 0, target->surface->width, target->surface->height});
  HDC dc = GdiCreateTargetDC(target.get());
  if (!dc) return;
  HWND hwnd = w->handle;
  // w is not used after the hook has run, and the local target outlives the DC deleted next.
  WindowGetFrameHooks().paint(hwnd, dc);
  GdiDeleteTargetDC(dc);
}

}  // namespace

// Has to run after a change of position, size or visibility, since open DCs keep the origin and
// clip computed last. Children are included because their clips depend on their ancestors.
void WindowRefreshTargets(Window* w) {
  for (auto& entry : w->dcs) ComputeTarget(w, entry);
  for (HWND c : w->children) {
    if (Window* cw = WindowFind(c)) WindowRefreshTargets(cw);
  }
}

void WindowResizeSurface(Window* w) {
  // Windows without a surface of their own have nothing to resize.
  if (!w->surface) return;
  Surface& s = *w->surface;
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  SurfaceResize(&s, width, height, SurfaceScreenDetail(), 0x00FFFFFF);
}

void WindowReleaseAllDCs(Window* w) {
  // The DCs are deleted while their targets still exist; clear() then frees the targets.
  for (auto& entry : w->dcs) GdiDeleteTargetDC(entry.dc);
  w->dcs.clear();
}

void WindowInvalidateAll(Window* w, bool erase) {
  InvalidateTree(w, ClientSize(w), erase);
  // Only this window's frame is marked, while the client invalidation above may also reach its
  // children.
  w->frame_dirty = true;
}

void WindowInvalidateClientRect(Window* w, const RECT& r, bool erase) {
  InvalidateTree(w, r, erase);
}

void WindowInvalidateFrame(HWND hwnd) {
  if (Window* w = WindowFind(hwnd)) w->frame_dirty = true;
}

// Paints a dirty frame directly and returns a window only when its client area needs WM_PAINT.
// With only given, that window alone is considered, not its children.
HWND WindowNextToPaint(HWND only) {
  auto& table = Windows();
  HWND found = nullptr;
  if (only) {
    Window* w = WindowFind(only);
    if (w && IsWindowVisible(only) && (w->frame_dirty || !IsRectEmpty(&w->update))) found = only;
  } else {
    for (HWND h : table.top_levels) {
      Window* w = WindowFind(h);
      if (w && (found = FirstToPaint(w))) break;
    }
  }
  Window* w = WindowFind(found);
  if (!w) return nullptr;
  if (w->frame_dirty) PaintFrame(w);
  // The frame hook may have destroyed the window.
  w = WindowFind(found);
  if (!w) return nullptr;
  // Only the frame was dirty and it is done now, so the search starts over. It comes to an end
  // because PaintFrame cleared the flag.
  if (IsRectEmpty(&w->update)) return WindowNextToPaint(only);
  return found;
}

void WindowAfterPaintMessage(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  // A procedure that handles WM_PAINT without calling BeginPaint leaves its update rectangle
  // standing and would be sent WM_PAINT without end, so it is emptied here. The sender must clear
  // began_paint before the message for this test to work.
  if (w && !w->began_paint) {
    SetRectEmpty(&w->update);
    w->update_erase = false;
  }
}

void WindowScreenDCsReset() {
  auto& list = ScreenDCList();
  for (auto& entry : list.dcs) GdiDeleteTargetDC(entry.dc);
  list.dcs.clear();
}

HDC WINAPI GetDC(HWND hwnd) {
  if (!hwnd) {
    auto& list = ScreenDCList();
    SIZE screen = DeviceScreenSize();
    if (list.scratch.width != screen.cx || list.scratch.height != screen.cy) {
      list.scratch.width = screen.cx;
      list.scratch.height = screen.cy;
      list.scratch.pixels.assign(static_cast<size_t>(screen.cx) * screen.cy, 0x00FFFFFF);
      // DCs still open keep pointing at the same surface and only need the new bounds.
      for (auto& entry : list.dcs) entry.target->clip = RECT{0, 0, screen.cx, screen.cy};
    }
    WindowDC entry;
    entry.target = std::make_unique<DrawTarget>();
    entry.target->surface = &list.scratch;
    entry.target->clip = RECT{0, 0, screen.cx, screen.cy};
    entry.dc = GdiCreateTargetDC(entry.target.get());
    if (!entry.dc) return nullptr;
    HDC dc = entry.dc;
    list.dcs.push_back(std::move(entry));
    return dc;
  }
  Window* w = WindowFind(hwnd);
  if (!w) return nullptr;
  return NewDC(w, false, RECT{});
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  // Screen DCs and window DCs are kept in separate lists, so a DC is found only with the window it
  // was obtained for. A DC not in that list gives 0.
  if (!hwnd) return DropDC(ScreenDCList().dcs, dc) ? 1 : 0;
  Window* w = WindowFind(hwnd);
  if (!w) return 0;
  return DropDC(w->dcs, dc) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = WindowFind(hwnd);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  w->began_paint = true;
  RECT update = w->update;
  bool erase = w->update_erase;
  // The update area is taken and emptied before any drawing, so whatever is invalidated during the
  // paint collects for the next WM_PAINT and is not lost at EndPaint.
  SetRectEmpty(&w->update);
  w->update_erase = false;
  w->in_paint = true;
  HDC dc = NewDC(w, true, update);
  if (!dc) return nullptr;
  paint->hdc = dc;
  paint->rcPaint = update;
  // fErase stays TRUE when WM_ERASEBKGND returns 0, as DefWindowProcW does for a window without a
  // background brush; the program then has to fill the area itself.
  if (erase)
    paint->fErase =
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  Window* w = WindowFind(hwnd);
  if (!w || !paint) return FALSE;
  w->in_paint = false;
  // Only the DC is given up here; the update area was already emptied in BeginPaint.
  DropDC(w->dcs, paint->hdc);
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND h : Windows().top_levels) {
      // A null window marks all top-level windows together with their frames. A call for one
      // window leaves its frame alone.
      if (Window* w = WindowFind(h)) WindowInvalidateAll(w, erase);
    }
    return TRUE;
  }
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  InvalidateTree(w, rect ? *rect : ClientSize(w), erase != FALSE);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    SetRectEmpty(&w->update);
    w->update_erase = false;
    return TRUE;
  }
  // The invalid part is kept as one rectangle: cut off a band the given one fully covers.
  RECT u = w->update;
  RECT r = *rect;
  // With an update area of (0, 0) to (100, 100), validating (0, 0) to (100, 40) moves the top to
  // 40. A band from 40 to 60 touches neither edge, and a corner square spans neither direction, so
  // both leave the area unchanged.
  if (r.left <= u.left && r.right >= u.right) {
    if (r.top <= u.top && r.bottom > u.top) u.top = std::min(r.bottom, u.bottom);
    if (r.bottom >= u.bottom && r.top < u.bottom) u.bottom = std::max(r.top, u.top);
  }
  if (r.top <= u.top && r.bottom >= u.bottom) {
    if (r.left <= u.left && r.right > u.left) u.left = std::min(r.right, u.right);
    if (r.right >= u.right && r.left < u.right) u.right = std::max(r.left, u.left);
  }
  if (IsRectEmpty(&u)) {
    // Whatever empty shape the cuts left is stored as all zeros.
    SetRectEmpty(&u);
    w->update_erase = false;
  }
  w->update = u;
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  // Copies the area without validating it. Between BeginPaint and the next invalidation it is
  // empty.
  if (rect) *rect = w->update;
  return IsRectEmpty(&w->update) ? FALSE : TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  // A window that is not visible keeps its update area for when it is shown.
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (WindowNextToPaint(hwnd)) {
    w = WindowFind(hwnd);
    // Reset just before the send, so that WindowAfterPaintMessage can tell whether this WM_PAINT
    // reached BeginPaint.
    if (w) w->began_paint = false;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    WindowAfterPaintMessage(hwnd);
  }
  return TRUE;
}
