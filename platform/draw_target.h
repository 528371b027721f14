// Device-internal (not for the program): where a device context draws. Each top-level window
// owns a Surface; a window DC draws through a DrawTarget that the window layer keeps up to date
// when the window moves or changes size, so a DC held for the program's whole life stays valid.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// Pixels are 0x00RRGGBB, row-major, width * height of them.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct DrawTarget {
  Surface* surface = nullptr;
  POINT origin{};  // where client (0, 0) lies, in surface pixels
  RECT clip{};     // drawing is clipped to this, in surface pixels
};

// A DC over a target (GetDC, BeginPaint). The target must outlive the DC.
HDC GdiCreateTargetDC(DrawTarget* target);
// Ends a DC made by GdiCreateTargetDC (ReleaseDC, EndPaint, window destruction).
BOOL GdiDeleteTargetDC(HDC dc);
// The surface as a PNG file, one pixel per device pixel. false when it cannot be written.
bool SurfaceWritePng(const Surface& surface, const char* path);
