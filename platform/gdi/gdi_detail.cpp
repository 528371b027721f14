// The fine layer of surfaces (platform/draw_target.h): the detail new screen surfaces get, their
// resizing, and the fills and whole-pixel copies that drawing calls without a finer way of their
// own use to keep it equal to the device pixels.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace {
int g_screen_detail = 1;
}  // namespace

int SurfaceScreenDetail() {
  return g_screen_detail;
}

void SurfaceSetScreenDetail(int detail) {
  g_screen_detail = std::clamp(detail, 1, kSurfaceDetailMax);
}

void SurfaceResize(Surface* s, int width, int height, int detail, uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  detail = std::clamp(detail, 1, kSurfaceDetailMax);
  const bool same_detail = detail == s->detail;
  if (s->width == width && s->height == height && same_detail &&
      (detail == 1 || SurfaceHasFine(*s)))
    return;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, fill);
  const int keep_w = std::min(width, s->width), keep_h = std::min(height, s->height);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(s->pixels.begin() + static_cast<size_t>(y) * s->width, keep_w,
                pixels.begin() + static_cast<size_t>(y) * width);
  std::vector<uint32_t> fine;
  if (detail > 1) {
    const int fine_w = width * detail, fine_h = height * detail;
    fine.assign(static_cast<size_t>(fine_w) * fine_h, fill);
    if (same_detail && SurfaceHasFine(*s)) {
      const int old_fine_w = s->width * detail;
      for (int y = 0; y < keep_h * detail; ++y)
        std::copy_n(s->fine.begin() + static_cast<size_t>(y) * old_fine_w, keep_w * detail,
                    fine.begin() + static_cast<size_t>(y) * fine_w);
    }
  }
  const bool rebuild = detail > 1 && !(same_detail && SurfaceHasFine(*s));
  s->pixels.swap(pixels);
  s->fine.swap(fine);
  s->width = width;
  s->height = height;
  s->detail = detail;
  s->dirty = RECT{0, 0, width, height};
  // A surface that had no fine layer of this detail shows its device pixels as whole blocks.
  if (rebuild) GdiFineFromPixels(s, RECT{0, 0, keep_w, keep_h});
}

void GdiFineFill(Surface* s, const RECT& area, uint32_t rgb) {
  if (!SurfaceHasFine(*s) || GdiRectEmpty(area)) return;
  const int d = s->detail, fine_w = s->width * d;
  for (int y = area.top * d; y < area.bottom * d; ++y) {
    uint32_t* row = s->fine.data() + static_cast<size_t>(y) * fine_w;
    SurfaceFillPixels(row + area.left * d, static_cast<size_t>(area.right - area.left) * d, rgb);
  }
}

void GdiFineFromPixels(Surface* s, const RECT& area) {
  if (!SurfaceHasFine(*s) || GdiRectEmpty(area)) return;
  const int d = s->detail, fine_w = s->width * d;
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* from = s->pixels.data() + static_cast<size_t>(y) * s->width;
    uint32_t* first = s->fine.data() + static_cast<size_t>(y) * d * fine_w;
    for (int x = area.left; x < area.right; ++x) std::fill_n(first + x * d, d, from[x]);
    for (int line = 1; line < d; ++line)
      std::copy_n(first + area.left * d, (area.right - area.left) * d,
                  first + line * fine_w + area.left * d);
  }
}
