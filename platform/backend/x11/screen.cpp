// The desktop window of the X11 backend: it shows the device screen at an integer zoom from the
// fine layer the device draws at that zoom (sharp text), follows the device's foreground window in
// its caption and presents only the part of a frame that changed, at most once per display
// refresh, through an image the X server shares with the process. Knows nothing of the program;
// the device reaches it only through the backend table.
#include <X11/Xatom.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend/x11/x11_state.h"
#include "platform/base/utf.h"
#include "platform/device.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/winuser.h"

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask |
                            FocusChangeMask | PropertyChangeMask;
constexpr int kMapWaitMs = 2000;  // for the window to be mapped before its first picture

// The display's usable area (the work area without the desktop's panels), asked for once for all
// the sizes and zooms weighed in one settling.
struct Usable {
  int width = 0;
  int height = 0;
};

// Whether a window for a screen of width x height at the zoom, with the window manager's frame
// around it, fits the usable area.
bool Fits(const Usable& usable, int width, int height, int zoom) {
  const X11Frame& frame = X11State().frame_extents;
  return width * zoom + frame.left + frame.right <= usable.width &&
         height * zoom + frame.top + frame.bottom <= usable.height;
}

// The largest zoom up to zoom whose window fits the display (at least 1).
int FittingZoom(const Usable& usable, int zoom, int width, int height) {
  while (zoom > 1 && !Fits(usable, width, height, zoom)) --zoom;
  return zoom;
}

// The screen size and zoom to open with: the stored ones when they fit and no option overrides
// them. A notice goes out only once (notify), for a --zoom reduced to fit.
void Settle(const DeviceOptions& given, const X11Place& stored, bool notify, int* width,
            int* height, int* zoom) {
  Usable usable;
  X11WmUsableArea(&usable.width, &usable.height);
  *width = given.screen_width;
  *height = given.screen_height;
  if (!given.screen_given && stored.screen_width > 0) {
    int stored_zoom = given.zoom > 0 ? given.zoom : std::max(stored.zoom, 1);
    if (Fits(usable, stored.screen_width, stored.screen_height, stored_zoom)) {
      *width = stored.screen_width;
      *height = stored.screen_height;
    }
  }
  if (given.zoom > 0) {
    *zoom = FittingZoom(usable, given.zoom, *width, *height);
    if (*zoom != given.zoom && notify) {
      std::fprintf(stderr,
                   "orvantis: --zoom %d does not fit the display (%dx%d); zoom %d instead\n",
                   given.zoom, usable.width, usable.height, *zoom);
    }
  } else if (stored.zoom > 0 && Fits(usable, *width, *height, stored.zoom)) {
    *zoom = stored.zoom;
  } else {
    *zoom = FittingZoom(usable, 2 * X11DisplayScale(), *width, *height);
  }
}

// The smallest window the screen may take, and the window manager asked not to place it.
void SetSizeHints(const X11Desktop& s) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  hints->flags = PMinSize;
  hints->min_width = kDesktopScreenMinimum * s.zoom;
  hints->min_height = kDesktopScreenMinimum * s.zoom;
  XSetWMNormalHints(s.display, s.window, hints);
  XFree(hints);
}

// The window's name for the window manager's rules and the desktop's launcher: the program's
// file name, as both the instance and the class.
void SetClassAndProtocols(const X11Desktop& s) {
  char* name = program_invocation_short_name;
  XClassHint class_hint{name, name};
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = True;
  wm_hints.initial_state = NormalState;
  XSetWMProperties(s.display, s.window, nullptr, nullptr, nullptr, 0, nullptr, &wm_hints,
                   &class_hint);
  Atom protocols[] = {s.atoms.wm_delete_window, s.atoms.net_wm_ping};
  XSetWMProtocols(s.display, s.window, protocols, 2);
  long pid = static_cast<long>(getpid());
  XChangeProperty(s.display, s.window, s.atoms.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
}

// A window that starts maximized says so before it is mapped, as window managers read it then.
void StartMaximized(const X11Desktop& s) {
  Atom states[] = {XInternAtom(s.display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                   XInternAtom(s.display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  XChangeProperty(s.display, s.window, s.atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), 2);
}

bool g_attach_failed = false;

int OnAttachError(Display*, XErrorEvent*) {
  g_attach_failed = true;
  return 0;
}

void FreeImage(X11Desktop& s) {
  if (!s.image) return;
  if (s.shared) {
    if (!X11DisplayLost()) XShmDetach(s.display, &s.shm);
    shmdt(s.shm.shmaddr);
  } else {
    std::free(s.image->data);
  }
  s.image->data = nullptr;
  XDestroyImage(s.image);
  s.image = nullptr;
  s.shared = false;
  s.image_current = false;
}

// The image shared with the server: made, attached, and marked to go when both sides let go of
// it (so that nothing is left behind however the process ends). false where the server cannot
// share memory with this process (a display on another machine).
bool MakeSharedImage(X11Desktop& s, int width, int height) {
  s.shm = XShmSegmentInfo{};
  XImage* image =
      XShmCreateImage(s.display, s.visual, s.depth, ZPixmap, nullptr, &s.shm, width, height);
  if (!image) return false;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
  s.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (s.shm.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  s.shm.shmaddr = static_cast<char*>(shmat(s.shm.shmid, nullptr, 0));
  if (s.shm.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(s.shm.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  s.shm.readOnly = False;
  image->data = s.shm.shmaddr;
  g_attach_failed = false;
  XSync(s.display, False);
  auto previous = XSetErrorHandler(OnAttachError);
  const bool attached = XShmAttach(s.display, &s.shm) && (XSync(s.display, False), true);
  XSetErrorHandler(previous);
  shmctl(s.shm.shmid, IPC_RMID, nullptr);
  if (!attached || g_attach_failed) {
    shmdt(s.shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  s.image = image;
  s.shared = true;
  return true;
}

bool MakeImage(X11Desktop& s, int width, int height) {
  FreeImage(s);
  if (s.server_shares && MakeSharedImage(s, width, height)) return true;
  XImage* image = XCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0,
                               nullptr, width, height, 32, 0);
  if (!image) return false;
  image->data = static_cast<char*>(
      std::calloc(static_cast<size_t>(image->bytes_per_line) * image->height, 1));
  if (!image->data) {
    XDestroyImage(image);
    return false;
  }
  s.image = image;
  return true;
}

// Whether the image takes the surfaces' 0x00RRGGBB words as they are.
bool DirectFormat(const XImage& image) {
  return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// One row of 0x00RRGGBB words into the image at (x, y), in the image's own format.
void PutRow(XImage* image, int x, int y, const uint32_t* source, int count) {
  if (DirectFormat(*image)) {
    std::memcpy(
        image->data + static_cast<size_t>(y) * image->bytes_per_line + static_cast<size_t>(x) * 4,
        source, static_cast<size_t>(count) * 4);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const uint32_t rgb = source[i];
    auto channel = [&](unsigned long mask, int shift_from) -> unsigned long {
      // The channel's 8 bits scaled into the mask's run of bits.
      if (!mask) return 0;
      int low = __builtin_ctzl(mask);
      int bits = 64 - __builtin_clzl(mask) - low;
      unsigned long value = (rgb >> shift_from) & 0xFF;
      value = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
      return (value << low) & mask;
    };
    XPutPixel(image, x + i, y,
              channel(image->red_mask, 16) | channel(image->green_mask, 8) |
                  channel(image->blue_mask, 0));
  }
}

// The window's picture of one part of the frame (device pixels, within the frame): the fine
// pixels one for one, or without a fine layer at the window's zoom, each device pixel as a
// zoom x zoom square.
void BlitPart(const X11Desktop& s, const RECT& part) {
  const Surface& frame = *s.frame;
  XImage* image = s.image;
  const int zoom = s.zoom;
  const bool fine = SurfaceHasFine(frame) && frame.detail == zoom;
  const int x0 = part.left * zoom, x1 = std::min<int>(part.right * zoom, image->width);
  const int y0 = part.top * zoom, y1 = std::min<int>(part.bottom * zoom, image->height);
  if (x0 >= x1 || y0 >= y1) return;
  const int count = x1 - x0;
  std::vector<uint32_t> widened;
  if (!fine && zoom > 1) widened.resize(static_cast<size_t>(count));
  for (int y = y0; y < y1; ++y) {
    const uint32_t* source;
    if (fine) {
      source = frame.fine.data() + static_cast<size_t>(y) * frame.width * zoom + x0;
    } else if (zoom == 1) {
      source = frame.pixels.data() + static_cast<size_t>(y) * frame.width + x0;
    } else {
      const uint32_t* device = frame.pixels.data() + static_cast<size_t>(y / zoom) * frame.width;
      for (int x = 0; x < count; ++x) widened[x] = device[(x0 + x) / zoom];
      source = widened.data();
    }
    PutRow(image, x0, y, source, count);
  }
}

// The part of the window beyond the last whole device pixel (a window size the zoom does not
// divide) takes the colour of the screen's edge next to it, so that it reads as the screen, not
// as a frame: each row's last pixel runs on to the right, the last row on down. Only where the
// part drawn (device pixels) reaches that edge.
void FillMargins(const X11Desktop& s, const RECT& part) {
  XImage* image = s.image;
  const int shown_w = std::min(s.frame->width * s.zoom, image->width);
  const int shown_h = std::min(s.frame->height * s.zoom, image->height);
  if (shown_w <= 0 || shown_h <= 0) return;
  const int bytes = image->bits_per_pixel / 8;
  if (bytes <= 0) return;
  if (shown_w < image->width && part.right >= s.frame->width) {
    for (int y = part.top * s.zoom; y < std::min<int>(part.bottom * s.zoom, shown_h); ++y) {
      char* row = image->data + static_cast<size_t>(y) * image->bytes_per_line;
      for (int x = shown_w; x < image->width; ++x)
        std::memcpy(row + static_cast<size_t>(x) * bytes,
                    row + static_cast<size_t>(shown_w - 1) * bytes, bytes);
    }
  }
  if (shown_h < image->height && part.bottom >= s.frame->height) {
    const char* last = image->data + static_cast<size_t>(shown_h - 1) * image->bytes_per_line;
    for (int y = shown_h; y < image->height; ++y)
      std::memcpy(image->data + static_cast<size_t>(y) * image->bytes_per_line, last,
                  static_cast<size_t>(image->bytes_per_line));
  }
}

// Sends a part of the image (window pixels) to the window. A shared image is not written again
// before the server has taken it: the sync waits for that.
void PutImage(const X11Desktop& s, int x, int y, int width, int height) {
  x = std::max(x, 0);
  y = std::max(y, 0);
  width = std::min(width, s.image->width - x);
  height = std::min(height, s.image->height - y);
  if (width <= 0 || height <= 0) return;
  if (s.shared) {
    XShmPutImage(s.display, s.window, s.gc, s.image, x, y, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    XSync(s.display, False);
  } else {
    XPutImage(s.display, s.window, s.gc, s.image, x, y, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFlush(s.display);
  }
}

// Maps the window and waits (a bounded time) until the server has it on the screen, so that the
// first picture is not lost; the other events stay queued.
void Show(X11Desktop& s) {
  s.shown = true;
  XMapWindow(s.display, s.window);
  XFlush(s.display);
  XEvent event;
  X11AwaitWindowEvent(s.window, MapNotify, kMapWaitMs, &event);
}

// Puts what has changed of the frame on the window: only that part is written and updated.
void Draw(X11Desktop& s) {
  if (!s.shown) Show(s);
  if (!s.frame || X11WindowGone()) return;
  if (!s.image || s.image->width != s.window_w || s.image->height != s.window_h) {
    if (!MakeImage(s, std::max(s.window_w, 1), std::max(s.window_h, 1))) return;
  }
  const RECT all{0, 0, s.frame->width, s.frame->height};
  RECT part{};
  IntersectRect(&part, &s.frame_dirty, &all);
  // A new image (a new window size) holds nothing of the last frame yet.
  const bool whole = EqualRect(&part, &all) || !s.image_current;
  if (whole) part = all;
  BlitPart(s, part);
  FillMargins(s, part);
  if (whole) {
    PutImage(s, 0, 0, s.image->width, s.image->height);
  } else {
    // Up to the window's edge where the part reaches the screen's (the margins follow it).
    const int x = static_cast<int>(part.left) * s.zoom, y = static_cast<int>(part.top) * s.zoom;
    const int right =
        part.right >= all.right ? s.image->width : static_cast<int>(part.right) * s.zoom;
    const int bottom =
        part.bottom >= all.bottom ? s.image->height : static_cast<int>(part.bottom) * s.zoom;
    PutImage(s, x, y, right - x, bottom - y);
  }
  s.image_current = true;
  s.last_present_ms = X11NowMs();
  SetRectEmpty(&s.frame_dirty);
}

// The desktop shows the program's own icon: the one its main window's class was given.
void FollowProgramIcon(X11Desktop& s) {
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
  // Width, height, then ARGB pixels, each in a long as Xlib hands 32-bit properties.
  std::vector<unsigned long> words;
  words.reserve(2 + static_cast<size_t>(icon->image.width) * icon->image.height);
  words.push_back(static_cast<unsigned long>(icon->image.width));
  words.push_back(static_cast<unsigned long>(icon->image.height));
  for (size_t i = 0; i < static_cast<size_t>(icon->image.width) * icon->image.height; ++i) {
    bool clear = !icon->transparent.empty() && icon->transparent[i];
    words.push_back(clear ? 0 : 0xFF000000ul | (icon->image.pixels[i] & 0xFFFFFFu));
  }
  XChangeProperty(s.display, s.window, s.atoms.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(words.data()), static_cast<int>(words.size()));
}

void ResizeWindow(X11Desktop& s, int window_w, int window_h) {
  s.window_w = window_w;
  s.window_h = window_h;
  XResizeWindow(s.display, s.window, static_cast<unsigned>(window_w),
                static_cast<unsigned>(window_h));
}

}  // namespace

void X11FollowTitle() {
  X11Desktop& s = X11State();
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
  X11WmSetName(Utf8FromUtf16(title));
  X11WmSetIconName(Utf8FromUtf16(own));  // the name a minimized window and the task bars show
}

bool X11ScreenOpen(DeviceOptions* options, std::string* error) {
  X11Desktop& s = X11State();
  const DeviceOptions given = *options;
  X11Place stored = X11PlaceRead();
  int width = 0, height = 0, zoom = 0;
  Settle(given, stored, false, &width, &height, &zoom);

  // Shown at the first present, so the desktop never sees an empty window. No background: the
  // server leaves the window's pixels alone, and the picture comes from the image.
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  attributes.colormap = DefaultColormap(s.display, s.screen);
  s.window_w = width * zoom;
  s.window_h = height * zoom;
  // In the middle of the display where no window manager places it.
  const int x = std::max(0, (DisplayWidth(s.display, s.screen) - s.window_w) / 2);
  const int y = std::max(0, (DisplayHeight(s.display, s.screen) - s.window_h) / 2);
  s.window = XCreateWindow(s.display, s.root, x, y, static_cast<unsigned>(s.window_w),
                           static_cast<unsigned>(s.window_h), 0, s.depth, InputOutput, s.visual,
                           CWBackPixmap | CWBitGravity | CWEventMask | CWColormap, &attributes);
  if (!s.window) {
    *error = "cannot open a window";
    return false;
  }
  XGCValues values{};
  values.graphics_exposures = False;
  s.gc = XCreateGC(s.display, s.window, GCGraphicsExposures, &values);
  SetClassAndProtocols(s);
  // Under a window manager the frame counts too: what does not fit with it is settled again.
  s.frame_extents = X11WmFrameExtents();
  Settle(given, stored, true, &width, &height, &zoom);
  s.zoom = zoom;
  s.screen_width = s.normal_width = options->screen_width = width;
  s.screen_height = s.normal_height = options->screen_height = height;
  if (width * zoom != s.window_w || height * zoom != s.window_h) {
    ResizeWindow(s, width * zoom, height * zoom);
  }
  SetSizeHints(s);
  // A maximized window is made so again; the size above stays its normal size. Only a window
  // manager keeps the state: without one the request would only mislabel the window.
  if (stored.maximized && !given.screen_given && X11WmManaged()) StartMaximized(s);
  options->zoom = s.zoom;  // the device draws its screen at the window's zoom
  return true;
}

void X11ScreenClose() {
  X11Desktop& s = X11State();
  if (!s.display) return;
  X11WmClose();
  FreeImage(s);
  if (s.gc) XFreeGC(s.display, s.gc);
  s.gc = nullptr;
  if (s.window && !X11WindowGone()) XDestroyWindow(s.display, s.window);
  s.window = 0;
}

void X11ScreenPresent(const Surface& screen, const RECT& changed) {
  X11Desktop& s = X11State();
  if (!s.window || screen.width <= 0 || screen.height <= 0) return;
  X11FollowTitle();
  FollowProgramIcon(s);
  const bool resized =
      !s.frame || s.frame->width != screen.width || s.frame->height != screen.height;
  if (screen.width != s.screen_width || screen.height != s.screen_height) {
    // The device changed its screen size on its own: the window follows.
    s.screen_width = screen.width;
    s.screen_height = screen.height;
    if (!X11WmMaximized()) {
      s.normal_width = screen.width;
      s.normal_height = screen.height;
    }
    ResizeWindow(s, screen.width * s.zoom, screen.height * s.zoom);
  }
  s.frame = &screen;
  if (resized) {
    s.frame_dirty = RECT{0, 0, screen.width, screen.height};
  } else {
    UnionRect(&s.frame_dirty, &s.frame_dirty, &changed);
  }
  X11ScreenFlush();
}

int X11ScreenFlush() {
  X11Desktop& s = X11State();
  if (IsRectEmpty(&s.frame_dirty) || !s.window || !s.frame) return -1;
  const long long now = X11NowMs();
  const long long due = s.last_present_ms + s.refresh_interval_ms;
  if (s.shown && now < due) return static_cast<int>(due - now);
  Draw(s);
  return -1;
}

void X11ScreenSizeForWindow(int window_width, int window_height, int* width, int* height) {
  X11Desktop& s = X11State();
  s.window_w = window_width;
  s.window_h = window_height;
  *width = std::max(kDesktopScreenMinimum, window_width / s.zoom);
  *height = std::max(kDesktopScreenMinimum, window_height / s.zoom);
  const int min_side = kDesktopScreenMinimum * s.zoom;
  if (window_width < min_side || window_height < min_side) {
    // Made smaller than the smallest screen past the window's size hints (no window manager
    // keeps them): the window grows back, so that it never crops the screen.
    ResizeWindow(s, std::max(window_width, min_side), std::max(window_height, min_side));
  }
}

void X11ScreenPointToDevice(int window_x, int window_y, int* x, int* y) {
  const X11Desktop& s = X11State();
  int max_x = std::max(s.screen_width - 1, 0);
  int max_y = std::max(s.screen_height - 1, 0);
  // Division that rounds down also left of and above the window (a captured pointer).
  auto down = [&](int v) { return v >= 0 ? v / s.zoom : -((-v + s.zoom - 1) / s.zoom); };
  *x = std::clamp(down(window_x), 0, max_x);
  *y = std::clamp(down(window_y), 0, max_y);
}

bool X11ScreenContains(int window_x, int window_y) {
  const X11Desktop& s = X11State();
  return window_x >= 0 && window_y >= 0 && window_x / s.zoom < s.screen_width &&
         window_y / s.zoom < s.screen_height;
}

void X11ScreenExposed(int x, int y, int width, int height, int count) {
  X11Desktop& s = X11State();
  // The parts of one loss come together: they go back to the window as one.
  const RECT part{x, y, x + width, y + height};
  UnionRect(&s.exposed, &s.exposed, &part);
  if (count > 0) return;
  const RECT lost = s.exposed;
  SetRectEmpty(&s.exposed);
  if (s.image_current && s.image) {
    // The image still holds the window's picture.
    PutImage(s, lost.left, lost.top, lost.right - lost.left, lost.bottom - lost.top);
  } else if (s.frame) {
    s.frame_dirty = RECT{0, 0, s.frame->width, s.frame->height};
  }
}
