// The screen: composed from the visible top-level windows' surfaces in z-order over the desktop
// colour, written as a PNG, handed to the backend when it changed, and resized.
#include <algorithm>
#include <cstring>

#include "platform/device/device_state.h"
#include "platform/window/window_record.h"

namespace {
// How far short of the right edge a bottom bar may stop and still count as spanning the screen
// (the shell's menu bar leaves room for the scroll bar).
constexpr int kBarMargin = 16;

// One window's surface onto the screen at (left, top): both layers, its device pixels shown as
// whole blocks where it has no fine layer of the screen's detail.
void ComposeWindow(Surface& screen, const Surface& s, LONG left, LONG top) {
  int x0 = std::max<int>(0, left), x1 = std::min<int>(screen.width, left + s.width);
  int y0 = std::max<int>(0, top), y1 = std::min<int>(screen.height, top + s.height);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* from = s.pixels.data() + static_cast<size_t>(y - top) * s.width + (x0 - left);
    std::copy_n(from, x1 - x0, screen.pixels.data() + static_cast<size_t>(y) * screen.width + x0);
  }
  if (!SurfaceHasFine(screen)) return;
  const int d = screen.detail, fine_w = screen.width * d;
  const bool same = SurfaceHasFine(s) && s.detail == d;
  for (int y = y0 * d; y < y1 * d; ++y) {
    uint32_t* to = screen.fine.data() + static_cast<size_t>(y) * fine_w + x0 * d;
    if (same) {
      std::copy_n(s.fine.data() + static_cast<size_t>(y - top * d) * s.width * d + (x0 - left) * d,
                  (x1 - x0) * d, to);
      continue;
    }
    const uint32_t* from = s.pixels.data() + static_cast<size_t>(y / d - top) * s.width;
    for (int x = x0; x < x1; ++x) std::fill_n(to + (x - x0) * d, d, from[x - left]);
  }
}

// The visible top-level windows, bottom first, over the desktop colour, into `band`: the rows
// of the screen from band_top on, as many as the band has.
void ComposeBand(Surface& band, int band_top) {
  std::fill(band.pixels.begin(), band.pixels.end(), kDesktopPixel);
  std::fill(band.fine.begin(), band.fine.end(), kDesktopPixel);
  auto& z = Windows().top_levels;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    Window* w = WindowFind(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->surface) continue;
    ComposeWindow(band, *w->surface, w->rect.left, w->rect.top - band_top);
  }
}

// Copies the rows of the band that differ from the shown screen's (from band_top on) into it;
// the part that changed, in device pixels of the screen (empty when none did). The fine layer
// decides where there is one.
RECT TakeChanges(const Surface& band, Surface* shown, int band_top) {
  const bool fine = SurfaceHasFine(band);
  const int d = fine ? band.detail : 1, row_w = band.width * d;
  const uint32_t* from = fine ? band.fine.data() : band.pixels.data();
  uint32_t* to = (fine ? shown->fine.data() : shown->pixels.data()) +
                 static_cast<size_t>(band_top) * d * row_w;
  RECT r{row_w, band.height * d, 0, 0};
  for (int y = 0; y < band.height * d; ++y) {
    const uint32_t* a = from + static_cast<size_t>(y) * row_w;
    uint32_t* b = to + static_cast<size_t>(y) * row_w;
    if (std::memcmp(a, b, static_cast<size_t>(row_w) * 4) == 0) continue;
    int left = 0, right = row_w;
    while (a[left] == b[left]) ++left;
    while (a[right - 1] == b[right - 1]) --right;
    std::copy_n(a, row_w, b);
    r.left = std::min<LONG>(r.left, left);
    r.right = std::max<LONG>(r.right, right);
    r.top = std::min<LONG>(r.top, y);
    r.bottom = y + 1;
  }
  if (r.bottom == 0) return RECT{0, 0, 0, 0};
  if (fine) {  // the device pixels follow, row for row
    for (int y = r.top / d; y < (r.bottom + d - 1) / d; ++y)
      std::copy_n(band.pixels.data() + static_cast<size_t>(y) * band.width, band.width,
                  shown->pixels.data() + static_cast<size_t>(band_top + y) * band.width);
  }
  return RECT{r.left / d, band_top + r.top / d, (r.right + d - 1) / d,
              band_top + (r.bottom + d - 1) / d};
}

// Rows composed at a time on the way to the backend: the whole screen is never composed twice.
constexpr int kBandRows = 16;

}  // namespace

const Surface& DeviceComposeScreen() {
  DeviceState& d = Device();
  SurfaceResize(&d.screen, d.screen_width, d.screen_height, SurfaceScreenDetail(), kDesktopPixel);
  ComposeBand(d.screen, 0);
  return d.screen;
}

bool DeviceWriteScreenPng(const char* path) {
  if (!path || !*path) return false;
  // At the device's zoom: one pixel per fine pixel.
  return SurfaceWritePng(DeviceComposeScreen(), path, true);
}

void DevicePresent() {
  DeviceState& d = Device();
  if (!d.backend) return;
  Surface& shown = d.presented;
  const int detail = SurfaceScreenDetail();
  const bool same_shape = d.presented_once && shown.width == d.screen_width &&
                          shown.height == d.screen_height && shown.detail == detail;
  if (!same_shape) SurfaceResize(&shown, d.screen_width, d.screen_height, detail, kDesktopPixel);
  // Composed a band at a time and compared with what the backend shows, so that only what
  // changed is copied and handed on.
  static Surface& band = *new Surface;
  RECT changed{0, 0, 0, 0};
  for (int top = 0; top < shown.height; top += kBandRows) {
    const int rows = std::min(kBandRows, shown.height - top);
    SurfaceResize(&band, shown.width, rows, detail, kDesktopPixel);
    ComposeBand(band, top);
    RECT part = TakeChanges(band, &shown, top);
    UnionRect(&changed, &changed, &part);
  }
  if (!same_shape) changed = RECT{0, 0, shown.width, shown.height};
  if (IsRectEmpty(&changed)) return;
  d.presented_once = true;
  d.backend->present(shown, changed);
}

SIZE DeviceScreenSize() {
  DeviceState& d = Device();
  return SIZE{d.screen_width, d.screen_height};
}

RECT DeviceWorkArea() {
  DeviceState& d = Device();
  return RECT{0, std::min(kTaskBarHeight, d.screen_height), d.screen_width, d.screen_height};
}

bool DeviceResizeScreen(int width, int height) {
  DeviceState& d = Device();
  if (width <= 0 || height <= kTaskBarHeight) return false;
  RECT old_screen{0, 0, d.screen_width, d.screen_height};
  RECT old_work = DeviceWorkArea();
  d.screen_width = width;
  d.screen_height = height;
  RECT new_screen{0, 0, width, height};
  RECT new_work = DeviceWorkArea();
  int old_width = old_screen.right, old_height = old_screen.bottom;
  std::vector<HWND> tops = Windows().top_levels;
  for (HWND h : tops) {
    Window* w = WindowFind(h);
    if (!w) continue;
    RECT r = w->rect;
    if (h == DeviceTaskBarWindow()) {
      r = RECT{0, 0, width, kTaskBarHeight};
    } else if (EqualRect(&r, &old_work)) {
      r = new_work;
    } else if (EqualRect(&r, &old_screen)) {
      r = new_screen;
    } else if (r.left == 0 && r.bottom == old_height && old_width - r.right <= kBarMargin) {
      // A bar along the bottom edge (the shell's menu bar) stays along it, as wide as before
      // against the right edge.
      r = RECT{0, height - (r.bottom - r.top), width - (old_width - r.right), height};
    } else {
      continue;
    }
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Every top-level window hears of the new screen, also those that keep their place (boxes).
  tops = Windows().top_levels;
  for (HWND h : tops) {
    if (WindowFind(h)) SendMessageW(h, WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height));
  }
  return true;
}
