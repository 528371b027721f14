// How many desktop pixels a logical pixel of the display takes: 2 on a doubled (high-DPI)
// display. SDL reports a DPI only where the X server knows the screen's physical size; desktops
// that scale say so in the Xft.dpi resource, which is read first.
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/sdl_state.h"

namespace {

// The Xft.dpi resource of the X display, or 0.
float XftDpi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  float dpi = 0;
  // The resources are lines "name:\tvalue".
  for (const char* line = XResourceManagerString(display); line && *line;) {
    const char* end = std::strchr(line, '\n');
    if (std::strncmp(line, "Xft.dpi:", 8) == 0) dpi = std::strtof(line + 8, nullptr);
    line = end ? end + 1 : nullptr;
  }
  XCloseDisplay(display);
  return dpi > 0 && dpi < 10000 ? dpi : 0;
}

}  // namespace

int SdlDisplayScale() {
  float dpi = XftDpi();
  if (dpi <= 0 && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
  // 1.5 times the usual 96 counts as doubled; a display of unknown size is a plain one.
  if (dpi < 144.0f) return 1;
  return std::clamp(static_cast<int>(std::lround(dpi / 96.0f)), 1, 4);
}
