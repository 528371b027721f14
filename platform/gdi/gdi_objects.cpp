// GDI objects: the registry of live handles, stock objects, making, selecting, describing and
// deleting fonts, pens, brushes and bitmaps. An object deleted while some DC still holds it
// stays alive for that DC and is freed when the last one selects something else.
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/fault_switches.h"
#include "platform/device/device_state.h"
#include "platform/fonts/font_face.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/heap_control.h"
#include "platform/winbase.h"

// Keeps the set of live object addresses that serve as handles, and decides when each object is
// freed. The Make functions register what they create, and lookups test an address against the set
// before reading through it. SelectObject moves a hold from the old object to the new one.
// Deletion frees an unheld object at once and marks a held one, which the last GdiRelease then
// frees. Stock objects are built on first need and carry a flag that makes DeleteObject leave them
// alone.
struct StockObjects;

// The GDI objects of the device run, stock objects among them: every live handle is one of these,
// and what the program did not delete goes with the run.
struct GdiState {
  // Plain addresses, so a handle can be tested without touching the memory it points to.
  std::unordered_set<const void*> live;
  StockObjects* stock = nullptr;
  std::unordered_map<int, GdiBrush*> system_colour_brushes;  // made on first use
  GdiState() = default;
  // The destructor deletes everything in live, so a copy would delete the same objects twice.
  GdiState(const GdiState&) = delete;
  GdiState& operator=(const GdiState&) = delete;
  ~GdiState();
};

namespace {

GdiState& Gdi() {
  return Device().gdi.Get();
}

std::unordered_set<const void*>& Live() {
  return Gdi().live;
}

// The only way out of the registry before the run ends. The address leaves the set along with the
// object, so its old handle is refused from then on.
void Free(GdiObject* object) {
  Live().erase(object);
  delete object;
}

GdiPen* MakePen(int style, int width, COLORREF color, bool stock) {
  auto* pen = new GdiPen;
  pen->style = style;
  // A width of 0 or less becomes 1, so later code can count on at least one pixel.
  pen->width = width < 1 ? 1 : width;
  pen->color = color & 0xFFFFFF;
  pen->stock = stock;
  GdiRegister(pen);
  return pen;
}

GdiBrush* MakeBrush(bool hollow, COLORREF color, bool stock) {
  auto* brush = new GdiBrush;
  brush->hollow = hollow;
  brush->color = color & 0xFFFFFF;
  brush->stock = stock;
  GdiRegister(brush);
  return brush;
}

GdiFont* MakeFont(const LOGFONTW& logfont, bool stock) {
  auto* font = new GdiFont;
  font->logfont = logfont;
  font->face = FontFaceFor(logfont);
  font->stock = stock;
  GdiRegister(font);
  return font;
}

LOGFONTW StockLogFont(LONG height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  const char16_t name[] = u"System";
  // Copies 14 bytes, six letters and the terminator; the rest of the name is already zero.
  std::memcpy(lf.lfFaceName, name, sizeof name);
  return lf;
}

}  // namespace

struct StockObjects {
  // Indexed directly by the stock constants, WHITE_BRUSH to NULL_BRUSH. Pens are indexed from
  // WHITE_PEN, so BLACK_PEN is pens[1], and the order in the constructor must match.
  GdiBrush* brushes[6];
  GdiPen* pens[3];
  GdiFont* system_font;
  GdiFont* gui_font;
  StockObjects() {
    brushes[WHITE_BRUSH] = MakeBrush(false, RGB(255, 255, 255), true);
    brushes[LTGRAY_BRUSH] = MakeBrush(false, RGB(192, 192, 192), true);
    brushes[GRAY_BRUSH] = MakeBrush(false, RGB(128, 128, 128), true);
    brushes[DKGRAY_BRUSH] = MakeBrush(false, RGB(64, 64, 64), true);
    brushes[BLACK_BRUSH] = MakeBrush(false, RGB(0, 0, 0), true);
    brushes[NULL_BRUSH] = MakeBrush(true, 0, true);
    pens[0] = MakePen(PS_SOLID, 1, RGB(255, 255, 255), true);
    pens[1] = MakePen(PS_SOLID, 1, RGB(0, 0, 0), true);
    pens[2] = MakePen(PS_NULL, 1, 0, true);
    system_font = MakeFont(StockLogFont(0), true);
    gui_font = MakeFont(StockLogFont(-11), true);
  }
};

GdiState::~GdiState() {
  // This frees just the table of pointers. The loop below deletes the objects themselves, and does
  // so without Free, because erasing from the set would upset the iteration.
  delete stock;  // its objects are among the live ones
  for (const void* object : live) delete static_cast<const GdiObject*>(object);
}

namespace {

// The constructor registers its objects through Gdi() while gdi.stock is still null, so nothing it
// calls may come back here.
StockObjects& Stock() {
  GdiState& gdi = Gdi();
  if (gdi.stock == nullptr) gdi.stock = new StockObjects;
  return *gdi.stock;
}

}  // namespace

// Gives a reference to the slot, so the caller can store the brush it makes. Asking for a new
// index inserts a null entry.
GdiBrush*& GdiSystemColourBrush(int index) {
  return Gdi().system_colour_brushes[index];
}

void GdiFailCreation(unsigned n) {
  FaultArm(FaultSwitch::kGdiCreation, n);
}

bool GdiCreationFails() {
  // Sets the error itself, so callers just return null. They ask after checking their arguments
  // and before allocating, which leaves nothing to undo.
  if (!FaultTake(FaultSwitch::kGdiCreation)) return false;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return true;
}

void GdiRegister(GdiObject* object) {
  Live().insert(object);
}

GdiObject* GdiLookup(const void* handle, GdiKind kind) {
  // Membership comes first: kind and delete_pending may be read only once the address is known to
  // be live.
  if (!handle || !Live().count(handle)) return nullptr;
  auto* object = static_cast<GdiObject*>(const_cast<void*>(handle));
  if (object->kind != kind || object->delete_pending) return nullptr;
  return object;
}

void GdiHold(GdiObject* object) {
  if (object) object->selections++;
}

void GdiRelease(GdiObject* object) {
  if (!object) return;
  object->selections--;
  if (object->selections <= 0 && object->delete_pending) Free(object);
}

// Takes a hold on each default, which balances the release when SelectObject replaces it or
// GdiDestroyDC runs. A memory DC's bitmap is added by its creator.
void GdiInitDC(GdiDC* dc) {
  StockObjects& s = Stock();
  dc->font = s.system_font;
  dc->pen = s.pens[1];
  dc->brush = s.brushes[WHITE_BRUSH];
  GdiHold(dc->font);
  GdiHold(dc->pen);
  GdiHold(dc->brush);
  GdiRegister(dc);
}

void GdiDestroyDC(GdiDC* dc) {
  GdiRelease(dc->font);
  GdiRelease(dc->pen);
  GdiRelease(dc->brush);
  if (dc->bitmap) {
    // Cleared before the release, which may free a bitmap that was deleted while selected.
    dc->bitmap->selected_in = nullptr;
    GdiRelease(dc->bitmap);
  }
  // The DC's own bitmap goes with it, or as soon as another DC lets it go.
  if (GdiBitmap* own = dc->own_bitmap) {
    own->stock = false;
    // If its own bitmap was still selected, the release above brought the count to 0 without
    // freeing it, as it was not pending, so it is freed here.
    if (own->selections > 0)
      own->delete_pending = true;
    else
      Free(own);
  }
  Free(dc);
}

HGDIOBJ GetStockObject(int index) {
  StockObjects& s = Stock();
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return s.brushes[index];
  if (index >= WHITE_PEN && index <= NULL_PEN) return s.pens[index - WHITE_PEN];
  if (index == SYSTEM_FONT) return s.system_font;
  if (index == DEFAULT_GUI_FONT) return s.gui_font;
  return nullptr;
}

HFONT CreateFontIndirectW(const LOGFONTW* logfont) {
  if (!logfont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (GdiCreationFails()) return nullptr;
  LOGFONTW lf = *logfont;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;  // an unterminated name is cut, not overrun
  return reinterpret_cast<HFONT>(MakeFont(lf, false));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (GdiCreationFails()) return nullptr;
  return reinterpret_cast<HPEN>(MakePen(style, width, color, false));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  if (GdiCreationFails()) return nullptr;
  return reinterpret_cast<HBRUSH>(MakeBrush(false, color, false));
}

// Swaps the DC's object of the same kind and returns the former one, or null with nothing changed
// when refused. The kind is not known in advance, so the registry is checked directly instead of
// through GdiLookup. DCs, icons and regions end in the default case.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !object || !Live().count(object)) return nullptr;
  auto* o = static_cast<GdiObject*>(object);
  if (o->delete_pending) return nullptr;
  GdiObject* previous = nullptr;
  switch (o->kind) {
    case GdiKind::kFont:
      previous = dc->font;
      dc->font = static_cast<GdiFont*>(o);
      break;
    case GdiKind::kPen:
      previous = dc->pen;
      dc->pen = static_cast<GdiPen*>(o);
      break;
    case GdiKind::kBrush:
      previous = dc->brush;
      dc->brush = static_cast<GdiBrush*>(o);
      break;
    case GdiKind::kBitmap: {
      auto* bitmap = static_cast<GdiBitmap*>(o);
      if (!dc->memory) return nullptr;
      // Must precede the selected_in test, which would refuse a bitmap already selected in this
      // very DC.
      if (bitmap == dc->bitmap) return bitmap;
      if (bitmap->selected_in) return nullptr;  // already in another DC
      previous = dc->bitmap;
      if (dc->bitmap) dc->bitmap->selected_in = nullptr;
      dc->bitmap = bitmap;
      bitmap->selected_in = handle;
      // Drawing now goes to the new bitmap, with the clip widened or narrowed to fit: a 64 by 32
      // bitmap gives {0, 0, 64, 32}.
      dc->own_target.surface = &bitmap->surface;
      dc->own_target.clip = RECT{0, 0, bitmap->surface.width, bitmap->surface.height};
      break;
    }
    default:
      return nullptr;
  }
  if (previous == o) return previous;
  GdiHold(o);
  // The caller gets the previous object back to select again, so it must stay alive even when
  // this DC was its last holder: only a pending deletion frees it here.
  GdiRelease(previous);
  return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_FONT:
      return dc->font;
    case OBJ_PEN:
      return dc->pen;
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_BITMAP:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

// Describes an object by building a record in a local and copying as much as fits. A null buffer
// asks for the full size; otherwise the result is the number of bytes copied, so a short buffer
// gets a truncated record.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  if (!object || !Live().count(object)) return 0;
  auto* o = static_cast<GdiObject*>(object);
  if (o->delete_pending) return 0;
  LOGFONTW lf;
  LOGPEN lp;
  LOGBRUSH lb;
  BITMAP bm;
  const void* data = nullptr;
  int bytes = 0;
  switch (o->kind) {
    case GdiKind::kFont:
      lf = static_cast<GdiFont*>(o)->logfont;
      data = &lf, bytes = sizeof lf;
      break;
    case GdiKind::kPen: {
      auto* pen = static_cast<GdiPen*>(o);
      lp = LOGPEN{static_cast<UINT>(pen->style), POINT{pen->width, 0}, pen->color};
      data = &lp, bytes = sizeof lp;
      break;
    }
    case GdiKind::kBrush: {
      auto* brush = static_cast<GdiBrush*>(o);
      lb = LOGBRUSH{brush->hollow ? UINT(BS_NULL) : UINT(BS_SOLID), brush->color, 0};
      data = &lb, bytes = sizeof lb;
      break;
    }
    case GdiKind::kBitmap: {
      const Surface& s = static_cast<GdiBitmap*>(o)->surface;
      // Reports four bytes per pixel whatever depth the picture was loaded from: a width of 10
      // gives rows of 40 bytes.
      bm = BITMAP{0, s.width, s.height, s.width * 4, 1, 32, nullptr};
      data = &bm, bytes = sizeof bm;
      break;
    }
    default:
      return 0;
  }
  if (!buffer) return bytes;
  if (size <= 0) return 0;
  int n = size < bytes ? size : bytes;
  std::memcpy(buffer, data, static_cast<size_t>(n));
  return n;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object || !Live().count(object)) return FALSE;
  auto* o = static_cast<GdiObject*>(object);
  // DCs and icons have their own deletion calls. A second delete of a pending object fails, as its
  // handle already counts as gone.
  if (o->kind == GdiKind::kDC || o->kind == GdiKind::kIcon || o->delete_pending) return FALSE;
  if (o->stock) return TRUE;
  // A pen held by two DCs survives the first release and is freed by the second.
  if (o->selections > 0) {
    o->delete_pending = true;
    return TRUE;
  }
  Free(o);
  return TRUE;
}
