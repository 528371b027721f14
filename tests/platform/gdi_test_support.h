// Small fixtures shared by the GDI tests: a canvas (a surface with a DC drawing into it) and
// font helpers.
#pragma once

#include <cstring>
#include <string>

#include "platform/draw_target.h"
#include "platform/gdi_trace.h"
#include "platform/wingdi.h"

// A white surface with a DC over all of it (or over a part, through origin and clip).
struct Canvas {
  Surface surface;
  DrawTarget target;
  HDC dc = nullptr;
  Canvas(int width, int height, POINT origin = {0, 0}, RECT clip = {0, 0, 0, 0}) {
    surface.width = width;
    surface.height = height;
    surface.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
    target.surface = &surface;
    target.origin = origin;
    target.clip = clip.right > clip.left ? clip : RECT{0, 0, width, height};
    dc = GdiCreateTargetDC(&target);
  }
  ~Canvas() { GdiDeleteTargetDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // The pixel at surface (x, y) as 0x00RRGGBB.
  uint32_t At(int x, int y) const {
    return surface.pixels[static_cast<size_t>(y) * surface.width + x];
  }
  // Pixels of the surface rectangle that are not white.
  int Inked(RECT r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += At(x, y) != 0xFFFFFF;
    return n;
  }
};

inline LOGFONTW MakeLogFont(const char16_t* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
  return lf;
}

// A font selected into a DC for the length of a scope; the previous one is selected again.
struct SelectedFont {
  HDC dc;
  HFONT font;
  HGDIOBJ previous;
  SelectedFont(HDC d, const char16_t* face, LONG height, LONG weight = FW_NORMAL) : dc(d) {
    LOGFONTW lf = MakeLogFont(face, height, weight);
    font = CreateFontIndirectW(&lf);
    previous = SelectObject(dc, font);
  }
  ~SelectedFont() {
    SelectObject(dc, previous);
    DeleteObject(font);
  }
};
