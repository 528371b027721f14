// The desktop window of the SDL backend: it shows the device screen scaled by an integer zoom
// with nearest-neighbour sampling, follows the device's foreground window in its caption and
// presents a frame only when the screen changed, at most once per display refresh.
// Knows nothing of the program; the device reaches it only through the backend table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/sdl_state.h"
#include "platform/device.h"
#include "platform/device/utf.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/winuser.h"

namespace {

constexpr int kMinScreenSide = 160;
constexpr Uint8 kMarginGrey = 0x40;  // the window beyond the last whole device pixel

// The largest default zoom whose window still fits the display's usable area.
int FittingZoom(int zoom, int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return zoom;
  while (zoom > 1 && (width * zoom > usable.w || height * zoom > usable.h)) --zoom;
  return zoom;
}

void UpdatePixelRatio(SdlDesktop& s) {
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(s.window, &window_w, &window_h);
  if (SDL_GetRendererOutputSize(s.renderer, &drawable_w, &drawable_h) != 0 || window_w <= 0) {
    s.pixel_ratio = 1.0;
    return;
  }
  s.pixel_ratio = std::max(1.0, static_cast<double>(drawable_w) / window_w);
}

// The window size (window coordinates) that shows a screen of width x height at the zoom.
void WindowSizeFor(const SdlDesktop& s, int width, int height, int* window_w, int* window_h) {
  *window_w = static_cast<int>(std::lround(width * s.zoom / s.pixel_ratio));
  *window_h = static_cast<int>(std::lround(height * s.zoom / s.pixel_ratio));
}

void FollowForegroundTitle(SdlDesktop& s) {
  WCHAR buffer[256] = {};
  HWND foreground = GetForegroundWindow();
  if (foreground) GetWindowTextW(foreground, buffer, 256);
  // With nothing in front (or an untitled window), the desktop still names the program.
  if (!buffer[0] && DeviceMainWindow()) GetWindowTextW(DeviceMainWindow(), buffer, 256);
  std::u16string title(buffer);
  if (title == s.title && s.shown) return;
  s.title = title;
  SDL_SetWindowTitle(s.window, Utf8FromUtf16(title).c_str());
}

// The desktop shows the program's own icon: the one its main window's class was given.
void FollowProgramIcon(SdlDesktop& s) {
  HWND main = DeviceMainWindow();
  if (s.icon_set || !main) return;
  s.icon_set = true;
  WCHAR class_name[256] = {};
  WNDCLASSW wc = {};
  if (!GetClassNameW(main, class_name, 256) || !GetClassInfoW(DeviceInstance(), class_name, &wc)) {
    return;
  }
  const GdiIcon* icon = GdiGet<GdiIcon>(wc.hIcon, GdiKind::kIcon);
  if (!icon || icon->image.width <= 0 || icon->image.height <= 0) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, icon->image.width, icon->image.height,
                                                        32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return;
  for (int y = 0; y < icon->image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                            static_cast<size_t>(y) * picture->pitch);
    for (int x = 0; x < icon->image.width; ++x) {
      size_t i = static_cast<size_t>(y) * icon->image.width + x;
      bool clear = !icon->transparent.empty() && icon->transparent[i];
      row[x] = clear ? 0 : 0xFF000000u | (icon->image.pixels[i] & 0xFFFFFFu);
    }
  }
  SDL_SetWindowIcon(s.window, picture);
  SDL_FreeSurface(picture);
}

bool EnsureTexture(SdlDesktop& s, int width, int height) {
  if (s.texture && s.texture_width == width && s.texture_height == height) return true;
  if (s.texture) SDL_DestroyTexture(s.texture);
  // Surface pixels are 0x00RRGGBB words: SDL's RGB888.
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  s.texture_width = s.texture ? width : 0;
  s.texture_height = s.texture ? height : 0;
  return s.texture != nullptr;
}

void Draw(SdlDesktop& s) {
  if (!EnsureTexture(s, s.frame_width, s.frame_height)) return;
  SDL_UpdateTexture(s.texture, nullptr, s.frame.data(), s.frame_width * 4);
  SDL_SetRenderDrawColor(s.renderer, kMarginGrey, kMarginGrey, kMarginGrey, 255);
  SDL_RenderClear(s.renderer);
  SDL_Rect target{0, 0, s.frame_width * s.zoom, s.frame_height * s.zoom};
  SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
  SDL_RenderPresent(s.renderer);
  s.last_present_ms = SDL_GetTicks64();
  s.frame_dirty = false;
  if (!s.shown) {
    SDL_ShowWindow(s.window);
    s.shown = true;
  }
}

}  // namespace

bool SdlScreenOpen(const DeviceOptions& options, std::string* error) {
  SdlDesktop& s = SdlState();
  s.screen_width = options.screen_width;
  s.screen_height = options.screen_height;
  s.zoom = options.zoom > 0 ? options.zoom
                            : FittingZoom(2 * SdlDisplayScale(), s.screen_width, s.screen_height);

  // Shown at the first present, so the desktop never sees an empty window.
  s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              s.screen_width * s.zoom, s.screen_height * s.zoom,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Vsync keeps frames whole (no tearing); a display without it still gets a frame.
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    *error = std::string("cannot draw in a window: ") + SDL_GetError();
    return false;
  }
  UpdatePixelRatio(s);
  if (s.pixel_ratio > 1.0) {
    // The window was sized in drawable pixels; give it its size in window coordinates.
    int window_w = 0, window_h = 0;
    WindowSizeFor(s, s.screen_width, s.screen_height, &window_w, &window_h);
    SDL_SetWindowSize(s.window, window_w, window_h);
  }
  int min_w = 0, min_h = 0;
  WindowSizeFor(s, kMinScreenSide, kMinScreenSide, &min_w, &min_h);
  SDL_SetWindowMinimumSize(s.window, min_w, min_h);

  SDL_DisplayMode mode;
  int display = std::max(SDL_GetWindowDisplayIndex(s.window), 0);
  int refresh = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  s.refresh_interval_ms = 1000 / (refresh > 0 ? refresh : 60);
  return true;
}

void SdlScreenClose() {
  SdlDesktop& s = SdlState();
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
}

void SdlScreenPresent(const Surface& screen) {
  SdlDesktop& s = SdlState();
  if (!s.window || screen.width <= 0 || screen.height <= 0) return;
  FollowForegroundTitle(s);
  FollowProgramIcon(s);
  size_t count = static_cast<size_t>(screen.width) * screen.height;
  bool same = s.frame_width == screen.width && s.frame_height == screen.height &&
              s.frame.size() == count && screen.pixels.size() >= count &&
              std::memcmp(s.frame.data(), screen.pixels.data(), count * 4) == 0;
  if (same && s.shown) return;
  if (screen.width != s.screen_width || screen.height != s.screen_height) {
    // The device changed its screen size on its own: the window follows.
    s.screen_width = screen.width;
    s.screen_height = screen.height;
    int window_w = 0, window_h = 0;
    WindowSizeFor(s, screen.width, screen.height, &window_w, &window_h);
    SDL_SetWindowSize(s.window, window_w, window_h);
  }
  s.frame.assign(screen.pixels.begin(),
                 screen.pixels.begin() + std::min(count, screen.pixels.size()));
  s.frame.resize(count, 0);
  s.frame_width = screen.width;
  s.frame_height = screen.height;
  s.frame_dirty = true;
  SdlScreenFlush();
}

int SdlScreenFlush() {
  SdlDesktop& s = SdlState();
  if (!s.frame_dirty || !s.window) return -1;
  Uint64 now = SDL_GetTicks64();
  Uint64 due = s.last_present_ms + static_cast<Uint64>(s.refresh_interval_ms);
  if (s.shown && now < due) return static_cast<int>(due - now);
  Draw(s);
  return -1;
}

void SdlScreenSizeForWindow(int window_width, int window_height, int* width, int* height) {
  SdlDesktop& s = SdlState();
  UpdatePixelRatio(s);
  *width = std::max(kMinScreenSide, static_cast<int>(window_width * s.pixel_ratio) / s.zoom);
  *height = std::max(kMinScreenSide, static_cast<int>(window_height * s.pixel_ratio) / s.zoom);
  int min_w = 0, min_h = 0;
  WindowSizeFor(s, kMinScreenSide, kMinScreenSide, &min_w, &min_h);
  if (window_width < min_w || window_height < min_h) {
    // Made smaller than the smallest screen past the window's size hints (no window manager
    // keeps them): the window grows back, so that it never crops the screen.
    SDL_SetWindowSize(s.window, std::max(window_width, min_w), std::max(window_height, min_h));
  }
}

void SdlScreenPointToDevice(int window_x, int window_y, int* x, int* y) {
  const SdlDesktop& s = SdlState();
  int max_x = std::max(s.screen_width - 1, 0);
  int max_y = std::max(s.screen_height - 1, 0);
  *x = std::clamp(static_cast<int>(std::floor(window_x * s.pixel_ratio / s.zoom)), 0, max_x);
  *y = std::clamp(static_cast<int>(std::floor(window_y * s.pixel_ratio / s.zoom)), 0, max_y);
}

bool SdlScreenContains(int window_x, int window_y) {
  const SdlDesktop& s = SdlState();
  double x = window_x * s.pixel_ratio / s.zoom;
  double y = window_y * s.pixel_ratio / s.zoom;
  return x >= 0 && y >= 0 && x < s.screen_width && y < s.screen_height;
}

void SdlScreenExposed() {
  SdlDesktop& s = SdlState();
  if (s.frame_width > 0) s.frame_dirty = true;
}
