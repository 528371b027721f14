// Device contexts: window DCs over a window's DrawTarget (made by the window layer), memory DCs
// over a selected bitmap, their colours and background mode, and the device's capabilities.
#include "platform/gdi/gdi_internal.h"
#include "platform/winbase.h"

namespace {

// The 1 x 1 bitmap every memory DC starts with, one per DC, as the device gives.
GdiBitmap* MakeDefaultBitmap() {
  auto* bitmap = new GdiBitmap;
  bitmap->surface.width = 1;
  bitmap->surface.height = 1;
  bitmap->surface.pixels.assign(1, 0);
  GdiRegister(bitmap);
  return bitmap;
}

// Sets one of the DC's colours (the top byte dropped) and gives back the one it had.
COLORREF ReplaceColor(HDC handle, COLORREF GdiDC::*field, COLORREF color) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->*field;
  dc->*field = color & 0xFFFFFF;
  return previous;
}

}  // namespace

HDC GdiCreateTargetDC(DrawTarget* target) {
  if (!target) return nullptr;
  auto* dc = new GdiDC;
  dc->target = target;
  GdiInitDC(dc);
  return reinterpret_cast<HDC>(dc);
}

BOOL GdiDeleteTargetDC(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || dc->memory) return FALSE;
  GdiDestroyDC(dc);
  return TRUE;
}

HDC CreateCompatibleDC(HDC) {
  if (GdiCreationFails()) return nullptr;
  auto* dc = new GdiDC;
  dc->memory = true;
  dc->target = &dc->own_target;
  GdiInitDC(dc);
  // The default bitmap belongs to the DC: DeleteObject leaves it alone, DeleteDC frees it.
  GdiBitmap* bitmap = MakeDefaultBitmap();
  bitmap->stock = true;
  dc->own_bitmap = bitmap;
  bitmap->selected_in = reinterpret_cast<HDC>(dc);
  GdiHold(bitmap);
  dc->bitmap = bitmap;
  dc->own_target.surface = &bitmap->surface;
  dc->own_target.clip = RECT{0, 0, 1, 1};
  return reinterpret_cast<HDC>(dc);
}

BOOL DeleteDC(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !dc->memory) return FALSE;  // window DCs go back through ReleaseDC or EndPaint
  GdiDestroyDC(dc);
  return TRUE;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  return ReplaceColor(handle, &GdiDC::text_color, color);
}

COLORREF GetTextColor(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  return dc ? dc->text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  return ReplaceColor(handle, &GdiDC::back_color, color);
}

COLORREF GetBkColor(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  return dc ? dc->back_color : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int previous = dc->back_mode;
  dc->back_mode = mode;
  return previous;
}

int GetBkMode(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  return dc ? dc->back_mode : 0;
}

int GetDeviceCaps(HDC handle, int index) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return 0;
  const Surface* s = dc->target->surface;
  const int width = s ? s->width : 0, height = s ? s->height : 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case HORZRES:
      return width;
    case VERTRES:
      return height;
    case HORZSIZE:
      return width * 254 / 960;  // millimetres at 96 dots per inch
    case VERTSIZE:
      return height * 254 / 960;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more than 256 colours
    default:
      return 0;
  }
}
