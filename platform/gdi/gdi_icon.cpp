// Icons from the program's resources and DrawIcon: a picture with a one-bit transparency mask.
#include "platform/gdi/gdi_internal.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"

// Turns icon records into registered objects and paints them pixel by pixel. Loading decodes the
// picture and unpacks the mask to one byte per pixel, so drawing can use a single index for both.
// Drawing clips the target rectangle first, then maps each remaining surface pixel back into the
// picture.
HICON LoadIconW(HINSTANCE, LPCWSTR name) {
  const ResourceEntry* entry = ResourceLookup(kResourceIcon, name);
  if (!entry || !entry->data) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto* r = static_cast<const IconResource*>(entry->data);
  Surface image;
  if (!GdiDecodeBitmap(r->image, &image)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto* icon = new GdiIcon;
  icon->image = std::move(image);
  if (r->mask) {
    // Mask rows are padded to whole bytes, so a width of 17 takes 3. The leftmost pixel is the top
    // bit: px 10 reads byte 1, shifted right by 5.
    const size_t stride = (static_cast<size_t>(icon->image.width) + 7) / 8;
    icon->transparent.resize(icon->image.pixels.size());
    for (int py = 0; py < icon->image.height; py++)
      for (int px = 0; px < icon->image.width; px++)
        icon->transparent[static_cast<size_t>(py) * icon->image.width + px] =
            (r->mask[py * stride + px / 8] >> (7 - px % 8)) & 1;
  }
  GdiRegister(icon);
  return reinterpret_cast<HICON>(icon);
}

BOOL DestroyIcon(HICON handle) {
  GdiIcon* icon = GdiGet<GdiIcon>(handle, GdiKind::kIcon);
  if (!icon) return FALSE;
  // GdiRelease frees only a pending object whose count reaches zero, so a count of one is set for
  // it to drop.
  icon->delete_pending = true;
  icon->selections = 1;
  GdiRelease(icon);
  return TRUE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon_handle) {
  GdiDC* dc = GdiGetDC(handle);
  GdiIcon* icon = GdiGet<GdiIcon>(icon_handle, GdiKind::kIcon);
  if (!dc || !icon) return FALSE;
  const Surface& img = icon->image;
  GdiTraceRecord t;
  t.kind = GdiTraceKind::kBlit;
  t.rect = RECT{x, y, x + img.width, y + img.height};
  t.rop = SRCCOPY;
  GdiTraceAdd(dc, t);
  RECT area = GdiToSurface(dc, t.rect, nullptr);
  Surface* ds = dc->target->surface;
  SurfaceMarkDirty(ds, area);
  const POINT o = dc->target->origin;
  for (int py = area.top; py < area.bottom; py++) {
    for (int px = area.left; px < area.right; px++) {
      // Undoes the origin and the offset: with origin 10 and x 5, surface column 17 is picture
      // column 2. Columns clipped off the left are skipped, not shifted.
      const size_t i = static_cast<size_t>(py - o.y - y) * img.width + (px - o.x - x);
      if (!icon->transparent.empty() && icon->transparent[i]) continue;
      ds->pixels[static_cast<size_t>(py) * ds->width + px] = img.pixels[i];
      GdiFineFill(ds, RECT{px, py, px + 1, py + 1}, img.pixels[i]);  // whole pixels
    }
  }
  return TRUE;
}
