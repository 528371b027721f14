// Fills and inversions without a source: PatBlt, InvertRect and the dotted focus frame.
#include "platform/gdi/gdi_internal.h"

// Fills and inverts pixels in place, with no source bitmap. The rectangle operations check their
// arguments and go to BitBlt with a null source, while the focus frame walks its own edges and
// flips single pixels, in the fine layer too when the surface has one. Because the frame is pure
// inversion, drawing it again at the same place under the same clipping removes it.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (rop != PATCOPY && rop != PATINVERT && rop != BLACKNESS && rop != WHITENESS &&
      rop != DSTINVERT)
    return FALSE;
  // Negative sizes extend left and up, as the device takes them.
  if (width < 0) x += width, width = -width;
  // y has to move before height changes sign: y 10 with height -3 becomes y 7 with height 3.
  if (height < 0) y += height, height = -height;
  return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  if (GdiRectEmpty(*rect)) return GdiGetDC(dc) != nullptr;
  return BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                nullptr, 0, 0, DSTINVERT);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !rect) return FALSE;
  GdiTraceRecord t;
  t.kind = GdiTraceKind::kFrame;
  t.rect = *rect;
  t.rop = DSTINVERT;
  GdiTraceAdd(dc, t);
  if (GdiRectEmpty(*rect)) return TRUE;
  Surface* s = dc->target->surface;
  auto invert = [&](LONG x, LONG y) {
    RECT p = GdiToSurface(dc, RECT{x, y, x + 1, y + 1}, nullptr);
    if (GdiRectEmpty(p)) return;
    uint32_t& px = s->pixels[static_cast<size_t>(p.top) * s->width + p.left];
    // The mask keeps the top byte zero, so a second inversion gives back the same 24-bit colour.
    px = ~px & 0xFFFFFF;
    SurfaceMarkDirty(s, p);
    if (!SurfaceHasFine(*s)) return;
    const int d = s->detail;
    for (int fy = p.top * d; fy < p.bottom * d; ++fy)
      for (int fx = p.left * d; fx < p.right * d; ++fx) {
        uint32_t& f = s->fine[static_cast<size_t>(fy) * s->width * d + fx];
        f = ~f & 0xFFFFFF;
      }
  };
  // Every other pixel along the edge, starting at the top left; corners are inverted once.
  const RECT r = *rect;
  // The walk is one step per dot, so huge sides are skipped; the trace record has already been
  // added.
  if (r.right - r.left > (1 << 16) || r.bottom - r.top > (1 << 16)) return TRUE;
  for (LONG x = r.left; x < r.right; x += 2) invert(x, r.top);
  // Dots lie where the offsets from the top left add up to an even number: at height 4 the bottom
  // row is 3 down, so it starts at left + 1.
  for (LONG x = r.left + (r.bottom - 1 - r.top) % 2; x < r.right; x += 2)
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  for (LONG y = r.top + 2; y < r.bottom - 1; y += 2) invert(r.left, y);
  for (LONG y = r.top + 2 - (r.right - 1 - r.left) % 2; y < r.bottom - 1; y += 2)
    if (r.right - 1 > r.left && y > r.top) invert(r.right - 1, y);
  return TRUE;
}
