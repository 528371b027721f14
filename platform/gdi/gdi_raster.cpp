// Raster helpers shared by the drawing calls: from DC coordinates to clipped surface pixels,
// and solid fills (into both layers of a surface).
#include "platform/gdi/gdi_internal.h"

// Turns rectangles in DC coordinates into surface areas and fills them. GdiToSurface adds the
// target's origin, then cuts the result to the drawable area, the caller's clip and the DC's own
// clip; what is left can index pixels directly. An area must be tested with GdiRectEmpty before it
// is used that way.
bool GdiRectEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

RECT GdiIntersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  // Rectangles that do not meet give all zeros rather than reversed edges, so a further
  // intersection stays empty.
  if (GdiRectEmpty(r)) r = RECT{0, 0, 0, 0};
  return r;
}

RECT GdiDrawableArea(const GdiDC* dc) {
  const DrawTarget* t = dc->target;
  // A pixel buffer too small for its stated size counts as no surface, which keeps later indexing
  // in bounds.
  if (!t || !t->surface || t->surface->width <= 0 || t->surface->height <= 0 ||
      t->surface->pixels.size() < static_cast<size_t>(t->surface->width) * t->surface->height)
    return RECT{0, 0, 0, 0};
  return GdiIntersect(t->clip, RECT{0, 0, t->surface->width, t->surface->height});
}

RECT GdiToSurface(const GdiDC* dc, const RECT& rect, const RECT* clip) {
  const POINT o = dc->target->origin;
  // 64-bit sums: a program's coordinates may be anything, the surface's are small.
  auto move = [&](const RECT& r) {
    // A right edge of 2147483647 plus an origin of 10 would overflow a LONG; it is cut to
    // 1073741824 here, and to the surface afterwards.
    auto cut = [](long long v) {
      return static_cast<LONG>(v < -(1LL << 30) ? -(1LL << 30) : (v > (1LL << 30) ? 1LL << 30 : v));
    };
    return RECT{cut((long long)r.left + o.x), cut((long long)r.top + o.y),
                cut((long long)r.right + o.x), cut((long long)r.bottom + o.y)};
  };
  RECT r = GdiIntersect(move(rect), GdiDrawableArea(dc));
  if (clip) r = GdiIntersect(r, move(*clip));
  if (dc->has_clip) r = GdiIntersect(r, move(dc->clip_rect));
  return r;
}

// The area must be non-empty and already clipped to the surface: nothing is checked here, and a
// negative width would turn into a huge size_t.
void GdiFillSurface(Surface* surface, const RECT& area, uint32_t rgb) {
  for (int y = area.top; y < area.bottom; y++) {
    uint32_t* row = surface->pixels.data() + static_cast<size_t>(y) * surface->width;
    SurfaceFillPixels(row + area.left, static_cast<size_t>(area.right - area.left), rgb);
  }
  GdiFineFill(surface, area, rgb);
  SurfaceMarkDirty(surface, area);
}

void GdiFillRectColor(GdiDC* dc, const RECT& rect, COLORREF color, const RECT* clip) {
  RECT area = GdiToSurface(dc, rect, clip);
  if (!GdiRectEmpty(area)) GdiFillSurface(dc->target->surface, area, GdiPixelOf(color));
}
