// Device-internal to platform/gdi/ and platform/resource_loader/: the records behind GDI handles.
// Every object is registered while it lives, so a stale or foreign handle is refused instead of
// followed. A DC draws into a DrawTarget: a window's (platform/draw_target.h) or, for a memory
// DC, its own over the selected bitmap.
#pragma once

#include <memory>
#include <vector>

#include "platform/draw_target.h"
#include "platform/gdi_trace.h"
#include "platform/resource_types.h"
#include "platform/wingdi.h"

struct FontFace;

enum class GdiKind : uint8_t { kFont, kPen, kBrush, kBitmap, kDC, kIcon, kRegion };

struct GdiObject {
  GdiKind kind;
  bool stock = false;
  bool delete_pending = false;  // deleted while selected: freed when the last DC lets it go
  int selections = 0;           // DCs that hold it selected
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
};

struct GdiFont : GdiObject {
  LOGFONTW logfont{};
  FontFace* face = nullptr;
  GdiFont() : GdiObject(GdiKind::kFont) {}
};

struct GdiPen : GdiObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  GdiPen() : GdiObject(GdiKind::kPen) {}
};

struct GdiBrush : GdiObject {
  bool hollow = false;
  COLORREF color = 0;
  GdiBrush() : GdiObject(GdiKind::kBrush) {}
};

struct GdiBitmap : GdiObject {
  Surface surface;
  HDC selected_in = nullptr;  // a bitmap is selected into one memory DC at most
  GdiBitmap() : GdiObject(GdiKind::kBitmap) {}
};

struct GdiIcon : GdiObject {
  Surface image;
  std::vector<uint8_t> transparent;  // one per pixel; empty = opaque
  GdiIcon() : GdiObject(GdiKind::kIcon) {}
};

struct GdiRegion : GdiObject {
  RECT rect{};  // rectangular regions only
  GdiRegion() : GdiObject(GdiKind::kRegion) {}
};

struct GdiDC : GdiObject {
  DrawTarget* target = nullptr;  // where drawing goes; &own_target for a memory DC
  DrawTarget own_target;
  bool memory = false;
  GdiFont* font = nullptr;
  GdiPen* pen = nullptr;
  GdiBrush* brush = nullptr;
  GdiBitmap* bitmap = nullptr;      // memory DCs only: the selected bitmap
  GdiBitmap* own_bitmap = nullptr;  // memory DCs only: the 1 x 1 bitmap it was made with
  COLORREF text_color = 0;
  COLORREF back_color = 0xFFFFFF;
  int back_mode = OPAQUE;
  POINT position{};
  UINT text_align = 0;  // TA_*
  bool has_clip = false;
  RECT clip_rect{};                                    // DC coordinates, when has_clip
  std::unique_ptr<std::vector<GdiTraceRecord>> trace;  // set while traced
  GdiDC() : GdiObject(GdiKind::kDC) {}
};

// true when this creation is the one a test asked to fail (platform/heap_control.h).
bool GdiCreationFails();

// Registry of live objects (gdi_objects.cpp).
void GdiRegister(GdiObject* object);
// The stock brush of a system colour in this device run; NULL until it is made.
GdiBrush*& GdiSystemColourBrush(int index);
// The live object behind a handle when it is of that kind, else NULL. Pending deletion counts
// as gone: the program cannot reach an object it has deleted.
GdiObject* GdiLookup(const void* handle, GdiKind kind);
template <typename T>
T* GdiGet(const void* handle, GdiKind kind) {
  return static_cast<T*>(GdiLookup(handle, kind));
}
inline GdiDC* GdiGetDC(HDC dc) {
  return GdiGet<GdiDC>(dc, GdiKind::kDC);
}
// Selection bookkeeping: a DC takes or lets go of an object.
void GdiHold(GdiObject* object);
void GdiRelease(GdiObject* object);
// A DC with the default objects: system font, black pen, white brush.
void GdiInitDC(GdiDC* dc);
// Lets go of everything a DC holds and frees it.
void GdiDestroyDC(GdiDC* dc);

// Colour conversion: COLORREF 0x00BBGGRR <-> surface pixel 0x00RRGGBB.
inline uint32_t GdiPixelOf(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF GdiColorOf(uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Raster work in DC coordinates (gdi_raster.cpp). The drawable area of a DC in surface pixels:
// its target's clip within the surface; empty when the DC has nowhere to draw. Its own clip
// rectangle (IntersectClipRect, SelectClipRgn) is not part of it: that bounds drawing only.
RECT GdiDrawableArea(const GdiDC* dc);
// rect (DC coordinates) in surface pixels, cut to the drawable area, the DC's clip rectangle and
// clip (DC coordinates, NULL for none).
RECT GdiToSurface(const GdiDC* dc, const RECT& rect, const RECT* clip);
void GdiFillSurface(Surface* surface, const RECT& area, uint32_t rgb);
void GdiFillRectColor(GdiDC* dc, const RECT& rect, COLORREF color, const RECT* clip);
bool GdiRectEmpty(const RECT& r);
RECT GdiIntersect(const RECT& a, const RECT& b);

// The fine layer (gdi_detail.cpp). area is in the surface's device pixels, already clipped; a
// surface without a fine layer is left alone. GdiFineFill fills the fine pixels under area;
// GdiFineFromPixels shows area's device pixels there as whole blocks (for drawing with no finer
// form: the test face's boxes, icons, pictures of detail 1).
constexpr int kSurfaceDetailMax = 16;
void GdiFineFill(Surface* surface, const RECT& area, uint32_t rgb);
void GdiFineFromPixels(Surface* surface, const RECT& area);

// Trace (gdi_trace.cpp): appends a record when dc is traced.
inline bool GdiTraced(const GdiDC* dc) {
  return dc->trace != nullptr;
}
void GdiTraceAdd(GdiDC* dc, const GdiTraceRecord& record);

// Bitmaps from the program's resources (gdi_bitmap.cpp); false for a malformed record.
bool GdiDecodeBitmap(const BitmapResource& resource, Surface* out);

// Text (gdi_text.cpp). The width of count characters: the sum of advances, or with advances NULL
// the font's own, from its table of Latin-1 advances where it can.
int GdiTextWidth(GdiDC* dc, const WCHAR* text, int count, const int* advances);
// One line of text with its cell's top left at (x, y), DC coordinates: in OPAQUE mode the cell is
// filled with the background colour first; the font's underline, and that of the character
// `underlined` (-1: none), go under the text; clip (NULL: none) bounds all of it. advances: the
// advance of each character, or NULL for the font's own. Adds a trace record with `flags`.
void GdiDrawTextLine(GdiDC* dc, int x, int y, const WCHAR* text, int count, const int* advances,
                     const RECT* clip, int underlined, UINT flags);
