// The screen: composed from the visible top-level windows' surfaces in z-order over the desktop
// colour, written as a PNG, handed to the backend when it changed, and resized.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/device/device_state.h"
#include "platform/device/night_colours.h"
#include "platform/window/window_record.h"

namespace {
// How far short of the right edge a bottom bar may stop and still count as spanning the screen
// (the shell's menu bar leaves room for the scroll bar).
constexpr int kBarMargin = 16;

// One window's surface onto the rows [row_top, row_bottom) of the screen at (left, top): both
// layers, its device pixels shown as whole blocks where it has no fine layer of the screen's
// detail.
void ComposeWindow(Surface& screen, const Surface& s, LONG left, LONG top, int row_top,
                   int row_bottom) {
  int x0 = std::max<int>(0, left), x1 = std::min<int>(screen.width, left + s.width);
  int y0 = std::max<int>(row_top, top), y1 = std::min<int>(row_bottom, top + s.height);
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

// The visible top-level windows, bottom first, over the desktop colour, into the rows
// [top, bottom) of a surface of the screen's size.
void ComposeRows(Surface& screen, int top, int bottom) {
  // Each visible window with the rows of the screen it spans whole (none for one narrower than the
  // screen or than its surface), found once for all the rows.
  struct Shown {
    const Window* window;
    LONG span_top;
    LONG span_bottom;
  };
  std::vector<Shown> shown;
  auto& z = Windows().top_levels;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    const Window* found = WindowFind(*it);
    if (!found || !(found->style & WS_VISIBLE) || !found->surface) continue;
    const RECT& r = found->rect;
    const bool across =
        r.left <= 0 && r.right >= screen.width && found->surface->width >= r.right - r.left;
    shown.push_back(Shown{found, across ? r.top : 0,
                          across ? std::min<LONG>(r.bottom, r.top + found->surface->height) : 0});
  }
  // The desktop colour goes only to rows that no one window spans whole (the windows of a
  // reader cover the screen).
  const size_t w = static_cast<size_t>(screen.width);
  const size_t d = static_cast<size_t>(screen.detail), fine_w = w * d;
  const bool fine = SurfaceHasFine(screen);
  for (int y = top; y < bottom; ++y) {
    const bool spanned = std::any_of(shown.begin(), shown.end(), [y](const Shown& s) {
      return s.span_top <= y && y < s.span_bottom;
    });
    if (spanned) continue;
    SurfaceFillPixels(screen.pixels.data() + y * w, w, kDesktopPixel);
    if (fine) SurfaceFillPixels(screen.fine.data() + y * d * fine_w, d * fine_w, kDesktopPixel);
  }
  for (const Shown& s : shown) {
    const Window& window = *s.window;
    ComposeWindow(screen, *window.surface, window.rect.left, window.rect.top, top, bottom);
  }
  // Night reading: what the screen shows (the window, every shot) in night colours; each row of
  // the range was written afresh above.
  if (Device().night_colours) NightColoursApply(&screen, top, bottom);
}

// Where each visible top-level window was, bottom first, when the screen was last presented: a
// window that moved, came, went or changed places in the z-order changes the screen without
// drawing on it.
struct PresentedWindow {
  HWND handle;
  RECT rect;
  const Surface* surface;
  bool operator==(const PresentedWindow& o) const {
    return handle == o.handle && EqualRect(&rect, &o.rect) && surface == o.surface;
  }
};
std::vector<PresentedWindow>& PresentedWindows() {
  static auto& g_windows = *new std::vector<PresentedWindow>;
  return g_windows;
}

// The part of the screen (device pixels) that drawing changed since the last present, the whole
// screen when the windows' places changed; the windows' dirty parts are emptied.
RECT TakeDirty(const RECT& screen, bool whole) {
  std::vector<PresentedWindow> now;
  RECT dirty{0, 0, 0, 0};
  auto& z = Windows().top_levels;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    Window* w = WindowFind(*it);
    if (!w || !w->surface) continue;
    Surface& s = *w->surface;
    if (w->style & WS_VISIBLE) {
      now.push_back(PresentedWindow{w->handle, w->rect, &s});
      RECT part = s.dirty;
      OffsetRect(&part, w->rect.left, w->rect.top);
      UnionRect(&dirty, &dirty, &part);
    }
    s.dirty = RECT{0, 0, 0, 0};
  }
  if (whole || now != PresentedWindows()) dirty = screen;
  PresentedWindows().swap(now);
  RECT within{0, 0, 0, 0};
  IntersectRect(&within, &dirty, &screen);
  return within;
}

}  // namespace

const Surface& DeviceComposeScreen() {
  DeviceState& d = Device();
  SurfaceResize(&d.screen, d.screen_width, d.screen_height, SurfaceScreenDetail(), kDesktopPixel);
  ComposeRows(d.screen, 0, d.screen.height);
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
  // Only the rows that drawing touched are composed again, straight into what the backend
  // shows, and only that part is handed on.
  const RECT changed = TakeDirty(RECT{0, 0, shown.width, shown.height}, !same_shape);
  if (IsRectEmpty(&changed)) return;
  ComposeRows(shown, changed.top, changed.bottom);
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
  if (!ScreenPictureFits(width, height, SurfaceScreenDetail())) {
    std::fprintf(stderr, "device: a %dx%d screen at zoom %d is too large a picture; kept %dx%d\n",
                 width, height, SurfaceScreenDetail(), d.screen_width, d.screen_height);
    return false;
  }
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
