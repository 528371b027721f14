// Drawing a screen of text as the article view does (one DrawTextW run per line, opaque cells)
// with the real face, against a baseline of filling the same screen with white.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/draw_target.h"
#include "platform/wingdi.h"

namespace {

struct Screen {
  Surface surface;
  DrawTarget target;
  HDC dc;
  Screen() {
    surface.width = 240;
    surface.height = 294;
    surface.pixels.assign(240 * 294, 0xFFFFFF);
    target = DrawTarget{&surface, {0, 0}, {0, 0, 240, 294}};
    dc = GdiCreateTargetDC(&target);
  }
  ~Screen() { GdiDeleteTargetDC(dc); }
};

const char16_t kLine[] = u"The quick brown fox jumps over the lazy";

void BM_BaselineFillScreen(benchmark::State& state) {
  Screen s;
  RECT all{0, 0, 240, 294};
  for (auto _ : state) FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void BM_DrawScreenOfTextRealFace(benchmark::State& state) {
  Screen s;
  LOGFONTW lf{};
  lf.lfHeight = 16;
  lf.lfWeight = FW_NORMAL;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(s.dc, font);
  const int n = static_cast<int>(std::char_traits<char16_t>::length(kLine));
  SIZE size{};
  GetTextExtentPoint32W(s.dc, kLine, n, &size);
  RECT all{0, 0, 240, 294};
  for (auto _ : state) {
    FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (int y = 0; y + 16 <= 294; y += 16) {
      RECT r{4, y, 4 + size.cx, y + 16};
      DrawTextW(s.dc, kLine, n, &r, 0x825);
    }
  }
  SelectObject(s.dc, old);
  DeleteObject(font);
}

BENCHMARK(BM_BaselineFillScreen);
BENCHMARK(BM_DrawScreenOfTextRealFace);

}  // namespace
