// Rectangles, fills, frames, lines and single pixels, in the DC's pen and brush.
#include <cstdlib>

#include "platform/gdi/gdi_internal.h"

namespace {

// Colours of the system colour indices: a light, plain scheme.
const COLORREF kSysColors[] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(255, 255, 255), RGB(0, 0, 0),
};
constexpr int kSysColorCount = sizeof kSysColors / sizeof kSysColors[0];

// A brush handle or a system colour index + 1 standing for one. false for neither.
bool BrushColor(HBRUSH handle, COLORREF* color, bool* hollow) {
  auto value = reinterpret_cast<uintptr_t>(handle);
  // Small values are indices, not pointers: 6 stands for index 5, white. The + 1 leaves 0 free to
  // mean no brush, and this test has to come before the value is looked up as a handle.
  if (value >= 1 && value <= static_cast<uintptr_t>(kSysColorCount)) {
    *color = kSysColors[value - 1];
    *hollow = false;
    return true;
  }
  GdiBrush* brush = GdiGet<GdiBrush>(handle, GdiKind::kBrush);
  if (!brush) return false;
  *color = brush->color;
  *hollow = brush->hollow;
  return true;
}

// Fields not set here keep the record's defaults; GdiTraceAdd drops the record when the DC is not
// traced.
void Trace(GdiDC* dc, GdiTraceKind kind, const RECT& rect, COLORREF color) {
  GdiTraceRecord r;
  r.kind = kind;
  r.rect = rect;
  r.color = color;
  GdiTraceAdd(dc, r);
}

// A frame of the given thickness just inside rect.
void FillFrame(GdiDC* dc, const RECT& r, int thickness, COLORREF color) {
  const LONG t = thickness;
  // The side strips leave out the rows of the top and bottom strips, so corners are filled once.
  // Passing r as the clip keeps a thick frame inside: with height 3 and thickness 5 the top strip
  // would be 5 rows high and is cut to 3, and the side strips come out empty.
  GdiFillRectColor(dc, RECT{r.left, r.top, r.right, r.top + t}, color, &r);
  GdiFillRectColor(dc, RECT{r.left, r.bottom - t, r.right, r.bottom}, color, &r);
  GdiFillRectColor(dc, RECT{r.left, r.top + t, r.left + t, r.bottom - t}, color, &r);
  GdiFillRectColor(dc, RECT{r.right - t, r.top + t, r.right, r.bottom - t}, color, &r);
}

// Takes a surface pixel value, not a COLORREF, so callers convert with GdiPixelOf first. Clipped
// pixels are dropped silently.
void PutPixel(GdiDC* dc, int x, int y, uint32_t rgb) {
  RECT area = GdiToSurface(dc, RECT{x, y, x + 1, y + 1}, nullptr);
  if (GdiRectEmpty(area)) return;
  Surface* s = dc->target->surface;
  s->pixels[static_cast<size_t>(area.top) * s->width + area.left] = rgb;
  GdiFineFill(s, area, rgb);
  SurfaceMarkDirty(s, area);
}

// A segment in the pen, the end point left out; thick pens draw a square of the width per point.
void DrawSegment(GdiDC* dc, POINT a, POINT b) {
  GdiPen* pen = dc->pen;
  GdiTraceRecord r;
  r.kind = GdiTraceKind::kLine;
  r.rect = RECT{a.x, a.y, b.x, b.y};
  r.color = pen->color;
  // Recorded before the style and length checks, so a trace also lists segments that leave no
  // pixels.
  GdiTraceAdd(dc, r);
  if (pen->style == PS_NULL) return;
  const uint32_t rgb = GdiPixelOf(pen->color);
  long dx = std::labs(static_cast<long>(b.x) - a.x), dy = -std::labs(static_cast<long>(b.y) - a.y);
  // Guard the walk: a segment longer than any surface is not worth walking point by point.
  if (dx > (1 << 16) || -dy > (1 << 16)) return;
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // Bresenham's walk, with dy kept negative so that one error term serves all directions. From
  // (0,0) to (4,2), err starts at 4 - 2 = 2 and the points drawn are (0,0), (1,1), (2,1) and
  // (3,2).
  long err = dx + dy;
  int x = a.x, y = a.y, step = 0;
  // Stops on reaching b without drawing it, so a segment of zero length draws nothing.
  while (x != b.x || y != b.y) {
    bool dot = pen->style != PS_DOT || step % 2 == 0;
    // Six points on, three off. step also counts the points left blank and starts at 0 in each
    // segment, so the pattern begins anew at every corner of a polyline.
    bool dash = pen->style != PS_DASH || step % 9 < 6;
    if (dot && dash) {
      if (pen->width <= 1) {
        PutPixel(dc, x, y, rgb);
      } else {
        // Width 3 covers x - 1 to x + 1; an even width leans left and up, width 4 covering x - 2
        // to x + 1.
        int h = pen->width / 2;
        GdiFillRectColor(dc, RECT{x - h, y - h, x - h + pen->width, y - h + pen->width}, pen->color,
                         nullptr);
      }
    }
    step++;
    // Both tests must use the error from before this step, hence the copy; when both hold, the
    // step is diagonal.
    long e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

}  // namespace

DWORD GetSysColor(int index) {
  return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  // A reference to the slot, so the brush made on the first request is stored there and later
  // calls return the same handle.
  GdiBrush*& brush = GdiSystemColourBrush(index);
  if (brush == nullptr) {
    brush = new GdiBrush;
    brush->color = kSysColors[index];
    brush->stock = true;
    GdiRegister(brush);
  }
  return reinterpret_cast<HBRUSH>(brush);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  GdiDC* dc = GdiGetDC(handle);
  COLORREF color;
  bool hollow;
  // color and hollow are set only when BrushColor succeeds, so nothing may read them before this
  // check.
  if (!dc || !rect || !BrushColor(brush, &color, &hollow)) return 0;
  Trace(dc, GdiTraceKind::kFill, *rect, color);
  // A hollow brush paints nothing, yet the call is traced and reports success.
  if (!hollow) GdiFillRectColor(dc, *rect, color, nullptr);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  GdiDC* dc = GdiGetDC(handle);
  COLORREF color;
  bool hollow;
  if (!dc || !rect || !BrushColor(brush, &color, &hollow)) return 0;
  Trace(dc, GdiTraceKind::kFrame, *rect, color);
  if (!hollow && !GdiRectEmpty(*rect)) FillFrame(dc, *rect, 1, color);
  return 1;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return FALSE;
  // Corners may come in any order; the frame and inside arithmetic below needs left <= right and
  // top <= bottom.
  RECT r{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
         top < bottom ? bottom : top};
  const GdiPen* pen = dc->pen;
  const GdiBrush* brush = dc->brush;
  const bool outline = pen->style != PS_NULL;
  GdiTraceRecord t;
  t.kind = GdiTraceKind::kRectangle;
  t.rect = r;
  t.color = brush->color;
  t.pen_color = pen->color;
  t.hollow = brush->hollow;
  t.no_outline = !outline;
  GdiTraceAdd(dc, t);
  // Without an outline the shape is a pixel smaller in each direction, as the device draws it.
  RECT inside = outline ? r : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
  if (outline) {
    int width = pen->width;
    RECT frame = r;
    FillFrame(dc, frame, width, pen->color);
    // The brush fills only what the frame leaves: a 10 by 10 rectangle with a pen of width 2 has a
    // 6 by 6 inside. A pen too thick for the shape leaves it empty.
    inside = RECT{r.left + width, r.top + width, r.right - width, r.bottom - width};
  }
  if (!brush->hollow && !GdiRectEmpty(inside)) GdiFillRectColor(dc, inside, brush->color, nullptr);
  return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return FALSE;
  DrawSegment(dc, dc->position, POINT{x, y});
  // The position moves even when the segment drew nothing. The next LineTo starts by drawing this
  // point, which DrawSegment left out.
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  // Each inner point is drawn as the start of the following segment, the last one not at all. The
  // DC's current position is neither used nor moved.
  for (int i = 1; i < count; i++) DrawSegment(dc, points[i - 1], points[i]);
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return CLR_INVALID;
  // PutPixel clips again but returns nothing, so the area is worked out here to report a clipped
  // pixel as CLR_INVALID.
  RECT area = GdiToSurface(dc, RECT{x, y, x + 1, y + 1}, nullptr);
  if (GdiRectEmpty(area)) return CLR_INVALID;
  PutPixel(dc, x, y, GdiPixelOf(color));
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return CLR_INVALID;
  RECT area = GdiToSurface(dc, RECT{x, y, x + 1, y + 1}, nullptr);
  if (GdiRectEmpty(area)) return CLR_INVALID;
  const Surface* s = dc->target->surface;
  // Reads the ordinary pixel layer, not the fine one.
  return GdiColorOf(s->pixels[static_cast<size_t>(area.top) * s->width + area.left]);
}
