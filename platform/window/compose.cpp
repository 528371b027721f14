// The screen: composed from the visible top-level windows' surfaces in z-order over the desktop
// colour, written as a PNG, handed to the backend when it changed, and resized.
#include <algorithm>
#include <cstring>

#include "platform/device/device_state.h"
#include "platform/device/night_colours.h"
#include "platform/window/window_record.h"

namespace {
// How far short of the right edge a bottom bar may stop and still count as spanning the screen
// (the shell's menu bar leaves room for the scroll bar).
constexpr int kBarMargin = 16;
}  // namespace

const Surface& DeviceComposeScreen() {
  DeviceState& d = Device();
  Surface& screen = d.screen;
  screen.width = d.screen_width;
  screen.height = d.screen_height;
  screen.pixels.assign(static_cast<size_t>(screen.width) * screen.height, kDesktopPixel);
  auto& z = Windows().top_levels;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {  // bottom first
    Window* w = WindowFind(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->surface) continue;
    const Surface& s = *w->surface;
    int x0 = std::max<int>(0, w->rect.left),
        x1 = std::min<int>(screen.width, w->rect.left + s.width);
    int y0 = std::max<int>(0, w->rect.top),
        y1 = std::min<int>(screen.height, w->rect.top + s.height);
    if (x0 >= x1) continue;
    for (int y = y0; y < y1; ++y) {
      const uint32_t* from =
          s.pixels.data() + static_cast<size_t>(y - w->rect.top) * s.width + (x0 - w->rect.left);
      std::copy_n(from, x1 - x0, screen.pixels.data() + static_cast<size_t>(y) * screen.width + x0);
    }
  }
  if (d.night_colours) NightColoursApply(&screen);
  return screen;
}

bool DeviceWriteScreenPng(const char* path) {
  if (!path || !*path) return false;
  return SurfaceWritePng(DeviceComposeScreen(), path);
}

void DevicePresent() {
  DeviceState& d = Device();
  if (!d.backend) return;
  const Surface& screen = DeviceComposeScreen();
  if (d.presented_once && d.presented.width == screen.width &&
      d.presented.height == screen.height && d.presented.pixels == screen.pixels) {
    return;
  }
  d.presented = screen;
  d.presented_once = true;
  d.backend->present(screen);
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
