// Writes the program's icon 101 to standard output as an SVG picture, pixel for pixel, for the
// desktop's menus: the menu entry shows the same icon as the reader's window. Built with the
// program's resources and drawn through the device layer's own GDI calls, so it needs no
// image library. Exit code 1 when there is no icon 101.
#include <cstdio>
#include <vector>

#include "platform/win32.h"

namespace {

// The icon drawn over a background of one colour, as COLORREF values, row by row.
std::vector<COLORREF> DrawnOver(HICON icon, int size, COLORREF background) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(background);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, brush);
  DrawIcon(dc, 0, 0, icon);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

}  // namespace

int main() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
  if (!icon) {
    std::fputs("icon_svg: the program has no icon 101\n", stderr);
    return 1;
  }
  const int size = GetSystemMetrics(SM_CXICON);
  // A pixel that comes out differently over black and over white is transparent.
  std::vector<COLORREF> on_black = DrawnOver(icon, size, RGB(0, 0, 0));
  std::vector<COLORREF> on_white = DrawnOver(icon, size, RGB(255, 255, 255));
  std::printf(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
      "shape-rendering=\"crispEdges\">\n",
      size * 4, size * 4, size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size;) {
      size_t i = static_cast<size_t>(y) * size + x;
      int run = 1;  // a row's neighbours of one colour make one rectangle
      while (x + run < size && on_black[i + run] == on_black[i] &&
             on_white[i + run] == on_white[i]) {
        ++run;
      }
      if (on_black[i] == on_white[i]) {
        COLORREF c = on_black[i];
        std::printf("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n",
                    x, y, run, GetRValue(c), GetGValue(c), GetBValue(c));
      }
      x += run;
    }
  }
  std::printf("</svg>\n");
  DestroyIcon(icon);
  return 0;
}
