// Rectangular clipping of a DC: regions that are rectangles, IntersectClipRect, SelectClipRgn
// and GetClipBox. The window layer's clip (its DrawTarget) always applies beneath this.
#include "platform/gdi/gdi_internal.h"
#include "platform/winbase.h"

namespace {

// Keeps one optional clip rectangle per DC, in DC coordinates, and reports whether the outcome is
// empty or a simple rectangle. Regions only carry a rectangle: selecting one copies it into the
// DC, so the region is not held and may be deleted straight afterwards.
int KindOf(const RECT& r) {
  return GdiRectEmpty(r) ? NULLREGION : SIMPLEREGION;
}

RECT Ordered(int left, int top, int right, int bottom) {
  return RECT{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
              top < bottom ? bottom : top};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (GdiCreationFails()) return nullptr;
  auto* region = new GdiRegion;
  region->rect = Ordered(left, top, right, bottom);
  if (GdiRectEmpty(region->rect)) region->rect = RECT{0, 0, 0, 0};
  GdiRegister(region);
  return reinterpret_cast<HRGN>(region);
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int SelectClipRgn(HDC handle, HRGN region_handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return ERROR;
  if (!region_handle) {
    dc->has_clip = false;
    return SIMPLEREGION;
  }
  GdiRegion* region = GdiGet<GdiRegion>(region_handle, GdiKind::kRegion);
  if (!region) return ERROR;
  dc->has_clip = true;
  dc->clip_rect = region->rect;
  return KindOf(region->rect);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return ERROR;
  const RECT r = Ordered(left, top, right, bottom);
  // Without a clip the new rectangle is taken as it is, even beyond the surface; with (0, 0, 100,
  // 100) set, (50, 50, 200, 200) leaves (50, 50, 100, 100). An empty outcome still sets has_clip,
  // so nothing is drawn rather than everything.
  dc->clip_rect = dc->has_clip ? GdiIntersect(dc->clip_rect, r) : r;
  dc->has_clip = true;
  return KindOf(dc->clip_rect);
}

int GetClipBox(HDC handle, LPRECT rect) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !rect) return ERROR;
  RECT area = GdiDrawableArea(dc);
  const POINT o = dc->target->origin;
  RECT box{area.left - o.x, area.top - o.y, area.right - o.x, area.bottom - o.y};
  if (GdiRectEmpty(area)) box = RECT{0, 0, 0, 0};
  // The clip rectangle is in DC coordinates, so it can only be cut in after the target's origin
  // has been subtracted.
  if (dc->has_clip) box = GdiIntersect(box, dc->clip_rect);
  *rect = box;
  return KindOf(box);
}
