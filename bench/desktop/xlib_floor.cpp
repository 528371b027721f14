// The floor a key-to-redraw figure is judged against: a plain Xlib window of the given size that
// repaints all of itself (one XPutImage of a whole new picture) for every key pressed in it.
// Usage: desktop_bench_floor WIDTH HEIGHT. Its title is "floor"; it ends when asked to close.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display || width <= 0 || height <= 0) return 2;
  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                      static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      0, BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "floor");
  Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &close, 1);
  XSelectInput(display, window, KeyPressMask | ExposureMask);
  XMapWindow(display, window);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, width * 4);
  GC gc = DefaultGC(display, screen);
  uint32_t shade = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == close) break;
    if (event.type != KeyPress && event.type != Expose) continue;
    shade = (shade + 0x203040) & 0xFFFFFF;  // a new picture every time, as a page turn gives
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[static_cast<size_t>(y) * width + x] = ((x ^ y) & 8) ? shade : ~shade & 0xFFFFFF;
    XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFlush(display);
  }
  image->data = nullptr;  // the vector owns the pixels
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
