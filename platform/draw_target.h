// Device-internal (not for the program): where a device context draws. Each top-level window
// owns a Surface; a window DC draws through a DrawTarget that the window layer keeps up to date
// when the window moves or changes size, so a DC held for the program's whole life stays valid.
#pragma once

#include <cstdint>
#include <cwchar>
#include <vector>

#include "platform/winuser.h"

// Pixels are 0x00RRGGBB, row-major, width * height of them. A surface of the screen's kind may
// also hold the same picture at `detail` times the resolution in each direction (detail x detail
// fine pixels for each device pixel): drawing goes into both, the desktop window and the zoomed
// screenshots show the fine one, and everything the program reads back comes from `pixels`.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  int detail = 1;
  std::vector<uint32_t> fine;  // (width * detail) x (height * detail); empty at detail 1
  // The part drawn on since the screen was last handed to the backend (device pixels): every
  // drawing call adds what it may have changed, so that only that part is composed again.
  RECT dirty{0, 0, 0, 0};
};

// Adds area (device pixels, already within the surface) to the surface's dirty part.
inline void SurfaceMarkDirty(Surface* s, const RECT& area) {
  UnionRect(&s->dirty, &s->dirty, &area);
}

// Sets count pixels to rgb: the C library's wide fill, whose units are pixels' size here, rather
// than a loop of single stores (fills of the fine layer are its main work).
inline void SurfaceFillPixels(uint32_t* pixels, size_t count, uint32_t rgb) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "a wide character is a pixel's size");
  std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(rgb), count);
}

// The detail of surfaces made for the screen from now on (windows, compatible bitmaps): the
// device's zoom. 1 (no fine layer) unless the device was started with another.
int SurfaceScreenDetail();
void SurfaceSetScreenDetail(int detail);
// Gives a surface a new size and detail, keeping what lies within both the old and the new
// size (in device pixels) and filling the rest with fill.
void SurfaceResize(Surface* surface, int width, int height, int detail, uint32_t fill);
// Whether the surface holds a fine layer of its size.
inline bool SurfaceHasFine(const Surface& s) {
  return s.detail > 1 &&
         s.fine.size() == static_cast<size_t>(s.width) * s.height * s.detail * s.detail;
}

struct DrawTarget {
  Surface* surface = nullptr;
  POINT origin{};  // where client (0, 0) lies, in surface pixels
  RECT clip{};     // drawing is clipped to this, in surface pixels
};

// A DC over a target (GetDC, BeginPaint). The target must outlive the DC.
HDC GdiCreateTargetDC(DrawTarget* target);
// Ends a DC made by GdiCreateTargetDC (ReleaseDC, EndPaint, window destruction).
BOOL GdiDeleteTargetDC(HDC dc);
// The surface as a PNG file, one pixel per device pixel, or with fine set and a fine layer
// there, one pixel per fine pixel. false when it cannot be written.
bool SurfaceWritePng(const Surface& surface, const char* path, bool fine = false);
