// The desktop window of the SDL backend: it shows the device screen at an integer zoom from the
// fine layer the device draws at that zoom (sharp text), follows the device's foreground window in
// its caption and presents only the part of a frame that changed, at most once per display refresh.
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

// The window's picture of one part of the frame (device pixels, within the frame): the fine
// pixels one for one, or without a fine layer at the window's zoom, each device pixel as a
// zoom x zoom square. Surface pixels are 0x00RRGGBB words (SDL's RGB888); a window surface of that
// format takes whole rows of them as they are, others get each row converted once.
void BlitPart(SdlDesktop& s, SDL_Surface* surface, const RECT& part) {
  const Surface& frame = *s.frame;
  const int zoom = s.zoom;
  const bool fine = SurfaceHasFine(frame) && frame.detail == zoom;
  const int x0 = part.left * zoom, x1 = std::min<int>(part.right * zoom, surface->w);
  const int y0 = part.top * zoom, y1 = std::min<int>(part.bottom * zoom, surface->h);
  if (x0 >= x1 || y0 >= y1) return;
  const int count = x1 - x0, bytes = surface->format->BytesPerPixel;
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  std::vector<uint32_t> widened;
  if (!fine && zoom > 1) widened.resize(static_cast<size_t>(count));
  if (!direct) s.row.resize(static_cast<size_t>(count) * bytes);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* source;
    if (fine) {
      source = frame.fine.data() + static_cast<size_t>(y) * frame.width * zoom + x0;
    } else if (zoom == 1) {
      source = frame.pixels.data() + static_cast<size_t>(y) * frame.width + x0;
    } else {
      if (y > y0 && y % zoom != 0) {  // the row above, once more
        std::memcpy(pixels + static_cast<size_t>(y) * surface->pitch + x0 * bytes,
                    pixels + static_cast<size_t>(y - 1) * surface->pitch + x0 * bytes,
                    static_cast<size_t>(count) * bytes);
        continue;
      }
      const uint32_t* device = frame.pixels.data() + static_cast<size_t>(y / zoom) * frame.width;
      for (int x = 0; x < count; ++x) widened[x] = device[(x0 + x) / zoom];
      source = widened.data();
    }
    uint8_t* to = pixels + static_cast<size_t>(y) * surface->pitch + x0 * bytes;
    if (direct) {
      std::memcpy(to, source, static_cast<size_t>(count) * 4);
    } else if (SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGB888, source, count * 4,
                                 surface->format->format, to, count * bytes) != 0) {
      return;
    }
  }
}

// The part of the surface beyond the last whole device pixel (a window size the zoom does not
// divide) takes the colour of the screen's edge next to it, so that it reads as the screen, not
// as a frame: each row's last pixel runs on to the right, the last row on down. Only where the
// part drawn (device pixels) reaches that edge.
void FillMargins(const SdlDesktop& s, SDL_Surface* surface, const RECT& part) {
  const int shown_w = std::min(s.frame->width * s.zoom, surface->w);
  const int shown_h = std::min(s.frame->height * s.zoom, surface->h);
  if (shown_w <= 0 || shown_h <= 0) return;
  const int bytes = surface->format->BytesPerPixel;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  if (shown_w < surface->w && part.right >= s.frame->width) {
    for (int y = part.top * s.zoom; y < std::min<int>(part.bottom * s.zoom, shown_h); ++y) {
      uint8_t* row = pixels + static_cast<size_t>(y) * surface->pitch;
      for (int x = shown_w; x < surface->w; ++x)
        std::memcpy(row + static_cast<size_t>(x) * bytes,
                    row + static_cast<size_t>(shown_w - 1) * bytes, bytes);
    }
  }
  if (shown_h < surface->h && part.bottom >= s.frame->height) {
    const uint8_t* last = pixels + static_cast<size_t>(shown_h - 1) * surface->pitch;
    for (int y = shown_h; y < surface->h; ++y)
      std::memcpy(pixels + static_cast<size_t>(y) * surface->pitch, last,
                  static_cast<size_t>(surface->w) * bytes);
  }
}

// Puts what has changed of the frame on the window: only that part is written and updated.
void Draw(SdlDesktop& s) {
  if (!s.shown) {
    // Mapped first: a frame written to a window that is not on the screen yet would be lost.
    SDL_ShowWindow(s.window);
    s.shown = true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);  // made anew after a new window size
  if (!surface || !s.frame) return;
  const RECT all{0, 0, s.frame->width, s.frame->height};
  RECT part{};
  IntersectRect(&part, &s.frame_dirty, &all);
  // A new window surface (a new window size) holds nothing of the last frame yet.
  const bool whole = EqualRect(&part, &all) || surface != s.drawn_surface ||
                     surface->w != s.drawn_w || surface->h != s.drawn_h;
  if (whole) part = all;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  BlitPart(s, surface, part);
  FillMargins(s, surface, part);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(s.window);
  } else {
    // Up to the window's edge where the part reaches the screen's (the margins follow it).
    const int x = static_cast<int>(part.left) * s.zoom, y = static_cast<int>(part.top) * s.zoom;
    const int right = part.right >= all.right ? surface->w : static_cast<int>(part.right) * s.zoom;
    const int bottom =
        part.bottom >= all.bottom ? surface->h : static_cast<int>(part.bottom) * s.zoom;
    SDL_Rect rect{x, y, std::min(right, surface->w) - x, std::min(bottom, surface->h) - y};
    if (rect.w > 0 && rect.h > 0) SDL_UpdateWindowSurfaceRects(s.window, &rect, 1);
  }
  s.drawn_surface = surface;
  s.drawn_w = surface->w;
  s.drawn_h = surface->h;
  s.last_present_ms = SDL_GetTicks64();
  SetRectEmpty(&s.frame_dirty);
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
  options->zoom = s.zoom;  // the device draws its screen at the window's zoom
  return true;
}

void SdlScreenClose() {
  SdlDesktop& s = SdlState();
  SdlWmClose();
  if (s.window) SDL_DestroyWindow(s.window);  // with its surface
  s.window = nullptr;
}

void SdlScreenPresent(const Surface& screen, const RECT& changed) {
  SdlDesktop& s = SdlState();
  if (!s.window || screen.width <= 0 || screen.height <= 0) return;
  SdlFollowTitle();
  FollowProgramIcon(s);
  const bool resized =
      !s.frame || s.frame->width != screen.width || s.frame->height != screen.height;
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
  s.frame = &screen;
  if (resized) {
    s.frame_dirty = RECT{0, 0, screen.width, screen.height};
  } else {
    UnionRect(&s.frame_dirty, &s.frame_dirty, &changed);
  }
  SdlScreenFlush();
}

int SdlScreenFlush() {
  SdlDesktop& s = SdlState();
  if (IsRectEmpty(&s.frame_dirty) || !s.window || !s.frame) return -1;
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
  if (s.frame) s.frame_dirty = RECT{0, 0, s.frame->width, s.frame->height};
}
