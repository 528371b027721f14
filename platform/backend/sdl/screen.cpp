// The desktop window of the SDL backend: it shows the device screen scaled by an integer zoom
// with nearest-neighbour sampling, follows the device's foreground window in its caption and
// presents a frame only when the screen changed, at most once per display refresh.
// Knows nothing of the program; the device reaches it only through the backend table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/backend/sdl/sdl_state.h"
#include "platform/base/utf.h"
#include "platform/device.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/winuser.h"

namespace {

// Whether a window for a screen of width x height at the zoom, with the window manager's frame
// around it, fits the display's usable area (yes when the display does not say).
bool Fits(int width, int height, int zoom) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return true;
  const SdlFrame& frame = SdlState().frame_extents;
  return width * zoom + frame.left + frame.right <= usable.w &&
         height * zoom + frame.top + frame.bottom <= usable.h;
}

// The largest zoom up to zoom whose window fits the display (at least 1).
int FittingZoom(int zoom, int width, int height) {
  while (zoom > 1 && !Fits(width, height, zoom)) --zoom;
  return zoom;
}

// The screen size and zoom to open with: the stored ones when they fit and no option overrides
// them. A notice goes out only once (notify), for a --zoom reduced to fit.
void Settle(const DeviceOptions& given, const SdlPlace& stored, bool notify, int* width,
            int* height, int* zoom) {
  *width = given.screen_width;
  *height = given.screen_height;
  if (!given.screen_given && stored.screen_width > 0) {
    int stored_zoom = given.zoom > 0 ? given.zoom : std::max(stored.zoom, 1);
    if (Fits(stored.screen_width, stored.screen_height, stored_zoom)) {
      *width = stored.screen_width;
      *height = stored.screen_height;
    }
  }
  if (given.zoom > 0) {
    *zoom = FittingZoom(given.zoom, *width, *height);
    if (*zoom != given.zoom && notify) {
      SDL_Rect usable{};
      SDL_GetDisplayUsableBounds(0, &usable);
      std::fprintf(stderr,
                   "orvantis: --zoom %d does not fit the display (%dx%d); zoom %d instead\n",
                   given.zoom, usable.w, usable.h, *zoom);
    }
  } else if (stored.zoom > 0 && Fits(*width, *height, stored.zoom)) {
    *zoom = stored.zoom;
  } else {
    *zoom = FittingZoom(2 * SdlDisplayScale(), *width, *height);
  }
}

void UpdatePixelRatio(SdlDesktop& s) {
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(s.window, &window_w, &window_h);
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (!surface || window_w <= 0) {
    s.pixel_ratio = 1.0;
    return;
  }
  s.pixel_ratio = std::max(1.0, static_cast<double>(surface->w) / window_w);
}

// The window size (window coordinates) that shows a screen of width x height at the zoom.
void WindowSizeFor(const SdlDesktop& s, int width, int height, int* window_w, int* window_h) {
  *window_w = static_cast<int>(std::lround(width * s.zoom / s.pixel_ratio));
  *window_h = static_cast<int>(std::lround(height * s.zoom / s.pixel_ratio));
}

}  // namespace

void SdlFollowTitle() {
  SdlDesktop& s = SdlState();
  WCHAR buffer[256] = {};
  HWND foreground = GetForegroundWindow();
  if (foreground) GetWindowTextW(foreground, buffer, 256);
  // With nothing in front (or an untitled window), the desktop still names the program.
  if (!buffer[0] && DeviceMainWindow()) GetWindowTextW(DeviceMainWindow(), buffer, 256);
  const std::u16string own(buffer);
  // The main window in front shows the program's longer caption (where the reader is); its
  // icon keeps the window's own name.
  std::u16string title = own;
  if ((!foreground || foreground == DeviceMainWindow()) && !s.desktop_caption.empty()) {
    title = s.desktop_caption;
  }
  if (title == s.title && s.shown) return;
  s.title = title;
  const std::string utf8 = Utf8FromUtf16(title);
  SDL_SetWindowTitle(s.window, utf8.c_str());
  SdlWmSetName(utf8);
  SdlWmSetIconName(Utf8FromUtf16(own));  // the name a minimized window and the task bars show
}

namespace {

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

// Writes the frame into the window surface, each device pixel a zoom x zoom square. The part of
// the surface beyond the last whole device pixel (a window size the zoom does not divide) takes
// the colour of the screen's edge next to it, so that it reads as the screen, not as a frame.
// Rows are converted to the surface's format once and then repeated, so no scaling filter ever
// sees the pixels.
bool BlitFrame(SdlDesktop& s, SDL_Surface* surface) {
  int bytes = surface->format->BytesPerPixel;
  int zoom = s.zoom;
  if (s.frame_width <= 0 || s.frame_height <= 0 || surface->w <= 0 || surface->h <= 0) return true;

  std::vector<uint8_t> converted(static_cast<size_t>(s.frame_width) * bytes);
  s.row.resize(static_cast<size_t>(surface->w) * bytes);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < s.frame_height && y * zoom < surface->h; ++y) {
    // Surface pixels are 0x00RRGGBB words: SDL's RGB888.
    const uint32_t* source = s.frame.data() + static_cast<size_t>(y) * s.frame_width;
    if (SDL_ConvertPixels(s.frame_width, 1, SDL_PIXELFORMAT_RGB888, source, s.frame_width * 4,
                          surface->format->format, converted.data(), s.frame_width * bytes) != 0) {
      break;
    }
    for (int x = 0; x < surface->w; ++x) {
      int from = std::min(x / zoom, s.frame_width - 1);
      std::memcpy(&s.row[static_cast<size_t>(x) * bytes],
                  &converted[static_cast<size_t>(from) * bytes], bytes);
    }
    int end = y + 1 == s.frame_height ? surface->h : std::min((y + 1) * zoom, surface->h);
    for (int line = y * zoom; line < end; ++line) {
      std::memcpy(pixels + static_cast<size_t>(line) * surface->pitch, s.row.data(), s.row.size());
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void Draw(SdlDesktop& s) {
  if (!s.shown) {
    // Mapped first: a frame written to a window that is not on the screen yet would be lost.
    SDL_ShowWindow(s.window);
    s.shown = true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);  // made anew after a new window size
  if (!surface || !BlitFrame(s, surface)) return;
  SDL_UpdateWindowSurface(s.window);
  s.last_present_ms = SDL_GetTicks64();
  s.frame_dirty = false;
}

}  // namespace

bool SdlScreenOpen(DeviceOptions* options, std::string* error) {
  SdlDesktop& s = SdlState();
  const DeviceOptions given = *options;
  SdlPlace stored = SdlPlaceRead();
  int width = 0, height = 0, zoom = 0;
  Settle(given, stored, false, &width, &height, &zoom);

  // Shown at the first present, so the desktop never sees an empty window.
  s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * zoom,
                              height * zoom,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Under a window manager the frame counts too: what does not fit with it is settled again.
  s.frame_extents = SdlWmFrameExtents();
  Settle(given, stored, true, &width, &height, &zoom);
  s.zoom = zoom;
  s.screen_width = s.normal_width = options->screen_width = width;
  s.screen_height = s.normal_height = options->screen_height = height;
  SDL_SetWindowSize(s.window, width * zoom, height * zoom);
  // A maximized window is made so again; the size above stays its normal size. Only a window
  // manager keeps the state: without one the request would only mislabel the window.
  if (stored.maximized && !given.screen_given && SdlWmManaged()) SDL_MaximizeWindow(s.window);
  // The screen goes to the window's own surface: on X11 a shared-memory image, with no OpenGL
  // and none of its threads. Wayland has no such surface, and SDL then makes one of its own.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!SDL_GetWindowSurface(s.window)) {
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
  WindowSizeFor(s, kDesktopScreenMinimum, kDesktopScreenMinimum, &min_w, &min_h);
  SDL_SetWindowMinimumSize(s.window, min_w, min_h);
  // Where a new window goes is the window manager's to choose (SDL asks for its own place).
  SdlWmLeavePlaceToManager();

  SDL_DisplayMode mode;
  int display = std::max(SDL_GetWindowDisplayIndex(s.window), 0);
  int refresh = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  s.refresh_interval_ms = 1000 / (refresh > 0 ? refresh : 60);
  return true;
}

void SdlScreenClose() {
  SdlDesktop& s = SdlState();
  SdlWmClose();
  if (s.window) SDL_DestroyWindow(s.window);  // with its surface
  s.window = nullptr;
}

void SdlScreenPresent(const Surface& screen) {
  SdlDesktop& s = SdlState();
  if (!s.window || screen.width <= 0 || screen.height <= 0) return;
  SdlFollowTitle();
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
    if (!SdlWmMaximized()) {
      s.normal_width = screen.width;
      s.normal_height = screen.height;
    }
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
  *width = std::max(kDesktopScreenMinimum, static_cast<int>(window_width * s.pixel_ratio) / s.zoom);
  *height =
      std::max(kDesktopScreenMinimum, static_cast<int>(window_height * s.pixel_ratio) / s.zoom);
  int min_w = 0, min_h = 0;
  WindowSizeFor(s, kDesktopScreenMinimum, kDesktopScreenMinimum, &min_w, &min_h);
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
