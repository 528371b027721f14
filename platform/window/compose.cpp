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

// The part of the screen where now differs from before, in device pixels (the whole screen when
// its size or detail changed); empty when nothing did. The fine layer decides where there is one.
RECT ChangedArea(const Surface& before, const Surface& now) {
  const RECT all{0, 0, now.width, now.height};
  if (before.width != now.width || before.height != now.height || before.detail != now.detail ||
      before.pixels.size() != now.pixels.size() || before.fine.size() != now.fine.size())
    return all;
  const bool fine = SurfaceHasFine(now);
  const int d = fine ? now.detail : 1, row_w = now.width * d;
  const uint32_t* a = fine ? before.fine.data() : before.pixels.data();
  const uint32_t* b = fine ? now.fine.data() : now.pixels.data();
  RECT r{row_w, now.height * d, 0, 0};
  for (int y = 0; y < now.height * d; ++y) {
    const uint32_t* ra = a + static_cast<size_t>(y) * row_w;
    const uint32_t* rb = b + static_cast<size_t>(y) * row_w;
    if (std::memcmp(ra, rb, static_cast<size_t>(row_w) * 4) == 0) continue;
    int left = 0, right = row_w;
    while (ra[left] == rb[left]) ++left;
    while (ra[right - 1] == rb[right - 1]) --right;
    r.left = std::min<LONG>(r.left, left);
    r.right = std::max<LONG>(r.right, right);
    r.top = std::min<LONG>(r.top, y);
    r.bottom = y + 1;
  }
  if (r.bottom == 0) return RECT{0, 0, 0, 0};
  // Whole device pixels.
  return RECT{r.left / d, r.top / d, (r.right + d - 1) / d, (r.bottom + d - 1) / d};
}

// Copies the area (device pixels) of both layers from one screen to another of the same size.
void CopyArea(const Surface& from, Surface* to, const RECT& area) {
  for (int y = area.top; y < area.bottom; ++y) {
    size_t at = static_cast<size_t>(y) * from.width + area.left;
    std::copy_n(from.pixels.data() + at, area.right - area.left, to->pixels.data() + at);
  }
  if (!SurfaceHasFine(from)) return;
  const int d = from.detail, fine_w = from.width * d;
  for (int y = area.top * d; y < area.bottom * d; ++y) {
    size_t at = static_cast<size_t>(y) * fine_w + area.left * d;
    std::copy_n(from.fine.data() + at, (area.right - area.left) * d, to->fine.data() + at);
  }
}

}  // namespace

const Surface& DeviceComposeScreen() {
  DeviceState& d = Device();
  Surface& screen = d.screen;
  SurfaceResize(&screen, d.screen_width, d.screen_height, SurfaceScreenDetail(), kDesktopPixel);
  std::fill(screen.pixels.begin(), screen.pixels.end(), kDesktopPixel);
  std::fill(screen.fine.begin(), screen.fine.end(), kDesktopPixel);
  auto& z = Windows().top_levels;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {  // bottom first
    Window* w = WindowFind(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->surface) continue;
    ComposeWindow(screen, *w->surface, w->rect.left, w->rect.top);
  }
  return screen;
}

bool DeviceWriteScreenPng(const char* path) {
  if (!path || !*path) return false;
  // At the device's zoom: one pixel per fine pixel.
  return SurfaceWritePng(DeviceComposeScreen(), path, true);
}

void DevicePresent() {
  DeviceState& d = Device();
  if (!d.backend) return;
  const Surface& screen = DeviceComposeScreen();
  const bool same_shape = d.presented_once && d.presented.width == screen.width &&
                          d.presented.height == screen.height &&
                          d.presented.detail == screen.detail &&
                          d.presented.fine.size() == screen.fine.size();
  RECT changed{0, 0, screen.width, screen.height};
  if (same_shape) {
    changed = ChangedArea(d.presented, screen);
    if (IsRectEmpty(&changed)) return;
    CopyArea(screen, &d.presented, changed);
  } else {
    d.presented = screen;
  }
  d.presented_once = true;
  d.backend->present(d.presented, changed);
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
