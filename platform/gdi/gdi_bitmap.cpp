// Bitmaps: decoding the program's 1-, 4- and 24-bit bitmap records into pixels, compatible
// bitmaps, and BitBlt with the common raster operations.
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"

namespace {

// The sixteen standard colours of 4-bit pictures.
const COLORREF kStandard16[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};
// Stands in for the palette of a 1-bit record that has none: bit 0 is black, bit 1 is white.
const COLORREF kMono[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};

constexpr int kMaxSide = 8192;  // larger bitmaps are refused rather than half-made

// Rounds up to whole bytes with no further alignment: 5 pixels at 4 bits are 20 bits, so (20 + 7)
// / 8 = 3 bytes.
size_t RowBytes(int width, int bits) {
  return (static_cast<size_t>(width) * bits + 7) / 8;
}

GdiBitmap* NewBitmap(int width, int height, uint32_t fill) {
  auto* bitmap = new GdiBitmap;
  SurfaceResize(&bitmap->surface, width, height, SurfaceScreenDetail(), fill);
  GdiRegister(bitmap);
  return bitmap;
}

// Pixels of the source rectangle that lie on the source surface are combined into the
// destination; the rest of the destination stays as it was.
bool Combine(uint32_t* d, uint32_t s, uint32_t pattern, DWORD rop) {
  // The complements are masked to 24 bits so that the unused top byte of a pixel stays 0:
  // inverting 0xFF0000 gives 0x00FFFF. An unlisted code leaves the pixel untouched and returns
  // false.
  switch (rop) {
    case SRCCOPY:
      *d = s;
      return true;
    case SRCPAINT:
      *d |= s;
      return true;
    case SRCAND:
      *d &= s;
      return true;
    case SRCINVERT:
      *d ^= s;
      return true;
    case NOTSRCCOPY:
      *d = ~s & 0xFFFFFF;
      return true;
    case DSTINVERT:
      *d = ~*d & 0xFFFFFF;
      return true;
    case PATCOPY:
      *d = pattern;
      return true;
    case PATINVERT:
      *d ^= pattern;
      return true;
    case BLACKNESS:
      *d = 0;
      return true;
    case WHITENESS:
      *d = 0xFFFFFF;
      return true;
    default:
      return false;
  }
}

bool NeedsSource(DWORD rop) {
  return rop != DSTINVERT && rop != PATCOPY && rop != PATINVERT && rop != BLACKNESS &&
         rop != WHITENESS;
}

// One layer of pixels (the device pixels, or a fine layer at detail times their density).
struct BlitLayer {
  const uint32_t* pixels = nullptr;  // NULL: the operation has no source
  int width = 0;                     // pixels in a row of the layer
  int detail = 1;
};

// A source's pixels as one layer of the destination reads them: the rectangle of device pixels
// that may be read and the shift from destination device pixels to source device pixels.
struct BlitSource {
  BlitLayer layer;
  RECT readable{};
  long long shift_x = 0, shift_y = 0;
};

// The layer of the destination over area (device pixels): each of its pixels combined with the
// source pixel at the same place within its device pixel. The device pixels are the layer of
// detail 1, and a source without a fine layer is read at detail 1 as whole blocks.
void BlitInto(uint32_t* dest, const int dest_detail, const int dest_width, const RECT& area,
              const BlitSource& src, uint32_t pattern, DWORD rop) {
  const int dd = dest_detail, sd = src.layer.detail;
  for (int fy = area.top * dd; fy < area.bottom * dd; ++fy) {
    uint32_t* row = dest + static_cast<size_t>(fy) * dest_width;
    if (!src.layer.pixels) {
      for (int fx = area.left * dd; fx < area.right * dd; ++fx) Combine(row + fx, 0, pattern, rop);
      continue;
    }
    const long long qy = fy / dd + src.shift_y;
    if (qy < src.readable.top || qy >= src.readable.bottom) continue;
    const long long sfy = qy * sd + (fy % dd) * sd / dd;
    const uint32_t* source_row = src.layer.pixels + static_cast<size_t>(sfy) * src.layer.width;
    for (int fx = area.left * dd; fx < area.right * dd; ++fx) {
      const long long qx = fx / dd + src.shift_x;
      if (qx < src.readable.left || qx >= src.readable.right) continue;
      Combine(row + fx, source_row[qx * sd + (fx % dd) * sd / dd], pattern, rop);
    }
  }
}

// Both layers of the destination over area: its device pixels and, where it has one, its fine
// layer, from the source's fine layer when it has one of its own (of any detail).
void BlitBoth(Surface* ds, const RECT& area, const BlitSource& device, const BlitSource& fine,
              uint32_t pattern, DWORD rop) {
  BlitInto(ds->pixels.data(), 1, ds->width, area, device, pattern, rop);
  if (SurfaceHasFine(*ds))
    BlitInto(ds->fine.data(), ds->detail, ds->width * ds->detail, area, fine, pattern, rop);
}

}  // namespace

bool GdiDecodeBitmap(const BitmapResource& r, Surface* out) {
  if (r.width <= 0 || r.height <= 0 || r.width > kMaxSide || r.height > kMaxSide || !r.bits)
    return false;
  if (r.bits_per_pixel != 1 && r.bits_per_pixel != 4 && r.bits_per_pixel != 24) return false;
  const size_t stride = r.stride ? r.stride : RowBytes(r.width, r.bits_per_pixel);
  if (stride < RowBytes(r.width, r.bits_per_pixel)) return false;
  const COLORREF* palette = r.palette;
  int palette_size = r.palette_size;
  if (!palette && r.bits_per_pixel == 1) palette = kMono, palette_size = 2;
  if (!palette && r.bits_per_pixel == 4) palette = kStandard16, palette_size = 16;
  out->width = r.width;
  out->height = r.height;
  out->pixels.assign(static_cast<size_t>(r.width) * r.height, 0);
  for (int y = 0; y < r.height; y++) {
    const BYTE* row = r.bits + static_cast<size_t>(y) * stride;
    uint32_t* dest = out->pixels.data() + static_cast<size_t>(y) * r.width;
    for (int x = 0; x < r.width; x++) {
      if (r.bits_per_pixel == 24) {
        const BYTE* p = row + 3 * x;
        dest[x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        continue;
      }
      int index = r.bits_per_pixel == 1 ? (row[x / 8] >> (7 - x % 8)) & 1
                                        : (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      // An index beyond the palette shows black rather than reading past it.
      dest[x] = index < palette_size ? GdiPixelOf(palette[index]) : 0;
    }
  }
  return true;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A zero side gives a 1 x 1 bitmap whatever the other side is, so 0 x 100 also becomes 1 x 1 and
  // the surface has a pixel.
  if (width == 0 || height == 0) width = height = 1;
  if (GdiCreationFails()) return nullptr;
  return reinterpret_cast<HBITMAP>(NewBitmap(width, height, 0));
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
  const ResourceEntry* entry = ResourceLookup(kResourceBitmap, name);
  if (!entry || !entry->data) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (GdiCreationFails()) return nullptr;
  Surface pixels;
  // Decoding goes into a local surface, so there is no object to free or unregister when the
  // record is malformed.
  if (!GdiDecodeBitmap(*static_cast<const BitmapResource*>(entry->data), &pixels)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto* bitmap = new GdiBitmap;
  bitmap->surface = std::move(pixels);
  GdiRegister(bitmap);
  return reinterpret_cast<HBITMAP>(bitmap);
}

BOOL BitBlt(HDC dest_handle, int x, int y, int width, int height, HDC source_handle, int sx, int sy,
            DWORD rop) {
  GdiDC* dest = GdiGetDC(dest_handle);
  GdiDC* source = GdiGetDC(source_handle);
  if (!dest || (NeedsSource(rop) && !source) || width < 0 || height < 0) return FALSE;
  uint32_t probe = 0;
  if (!Combine(&probe, 0, 0, rop)) return FALSE;
  GdiTraceRecord t;
  t.kind = GdiTraceKind::kBlit;
  t.rect = RECT{x, y, x + width, y + height};
  t.rop = rop;
  t.source = POINT{sx, sy};
  GdiTraceAdd(dest, t);

  RECT area = GdiToSurface(dest, t.rect, nullptr);
  if (GdiRectEmpty(area)) return TRUE;
  Surface* ds = dest->target->surface;
  SurfaceMarkDirty(ds, area);
  const uint32_t pattern = GdiPixelOf(dest->brush->color);
  if (!NeedsSource(rop)) {
    BlitBoth(ds, area, BlitSource{}, BlitSource{}, pattern, rop);
    return TRUE;
  }
  const Surface* ss = source->target->surface;
  const RECT readable = GdiDrawableArea(source);
  if (GdiRectEmpty(readable)) return TRUE;
  // Source pixel of a destination pixel: shift by the two origins and the offsets.
  const long long shift_x = (long long)sx + source->target->origin.x - x - dest->target->origin.x;
  const long long shift_y = (long long)sy + source->target->origin.y - y - dest->target->origin.y;
  // A copy within one surface may overlap itself: read from a snapshot of the source rows.
  std::vector<uint32_t> snapshot, fine_snapshot;
  const uint32_t* src_pixels = ss->pixels.data();
  const uint32_t* src_fine = SurfaceHasFine(*ss) ? ss->fine.data() : nullptr;
  if (ss == ds) {
    snapshot = ss->pixels;
    src_pixels = snapshot.data();
    if (src_fine) {
      fine_snapshot = ss->fine;
      src_fine = fine_snapshot.data();
    }
  }
  const BlitSource device{BlitLayer{src_pixels, ss->width, 1}, readable, shift_x, shift_y};
  const BlitSource fine{
      src_fine ? BlitLayer{src_fine, ss->width * ss->detail, ss->detail} : device.layer, readable,
      shift_x, shift_y};
  BlitBoth(ds, area, device, fine, pattern, rop);
  return TRUE;
}
