// How many desktop pixels a logical pixel of the display takes: 2 on a doubled (high-DPI)
// display. Desktops that scale say so in the Xft.dpi resource, which is read first; else the
// screen's physical size, where the X server knows it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend/x11/x11_state.h"

namespace {

// The Xft.dpi resource of the X display, or 0.
float XftDpi(Display* display) {
  float dpi = 0;
  // The resources are lines "name:\tvalue".
  for (const char* line = XResourceManagerString(display); line && *line;) {
    const char* end = std::strchr(line, '\n');
    if (std::strncmp(line, "Xft.dpi:", 8) == 0) dpi = std::strtof(line + 8, nullptr);
    line = end ? end + 1 : nullptr;
  }
  return dpi > 0 && dpi < 10000 ? dpi : 0;
}

// The dots per inch across the screen from its size in millimetres, or 0 when unknown.
float PhysicalDpi(Display* display, int screen) {
  const int millimetres = DisplayWidthMM(display, screen);
  if (millimetres <= 0) return 0;
  return static_cast<float>(DisplayWidth(display, screen)) * 25.4f /
         static_cast<float>(millimetres);
}

}  // namespace

int X11DisplayScale() {
  const X11Desktop& s = X11State();
  if (!s.display) return 1;
  float dpi = XftDpi(s.display);
  if (dpi <= 0) dpi = PhysicalDpi(s.display, s.screen);
  // 1.5 times the usual 96 counts as doubled; a display of unknown size is a plain one.
  if (dpi < 144.0f) return 1;
  return std::clamp(static_cast<int>(std::lround(dpi / 96.0f)), 1, 4);
}
