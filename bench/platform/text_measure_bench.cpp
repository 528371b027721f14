// Measuring text, as the article layout does for every line: GetTextExtentExPointW over a long
// paragraph with the real face and with FixedTest, against a baseline of summing widths from a
// plain table (the least any measuring can cost). The ratio to the baseline is the figure.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/resource_table.h"
#include "platform/wingdi.h"

const ResourceEntry* ProgramResources(size_t* count) {
  *count = 0;
  return nullptr;
}

namespace {

std::u16string Paragraph() {
  const char16_t words[] =
      u"The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. "
      u"\u00c9t\u00e9 na\u00efve fa\u00e7ade, \u00fcber-Stra\u00dfe (1234567890). ";
  std::u16string text;
  while (text.size() < 4000) text += words;
  return text;
}

void Measure(benchmark::State& state, const char16_t* face) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  lf.lfHeight = 16;
  lf.lfWeight = FW_NORMAL;
  std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string text = Paragraph();
  const int n = static_cast<int>(text.size());
  int fit = 0;
  SIZE size{};
  GetTextExtentExPointW(dc, text.data(), n, 1 << 30, &fit, nullptr, &size);  // warm the cache
  for (auto _ : state) {
    // A line's worth of limit, over the whole rest of the paragraph, as the layout asks.
    GetTextExtentExPointW(dc, text.data(), n, 220, &fit, nullptr, &size);
    benchmark::DoNotOptimize(fit);
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * n);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

void BM_MeasureParagraphRealFace(benchmark::State& state) {
  Measure(state, u"DejaVu Sans");
}
void BM_MeasureParagraphFixedTest(benchmark::State& state) {
  Measure(state, u"FixedTest");
}

void BM_BaselineSumTableWidths(benchmark::State& state) {
  std::array<int, 256> widths;
  for (int i = 0; i < 256; i++) widths[static_cast<size_t>(i)] = 5 + i % 7;
  const std::u16string text = Paragraph();
  for (auto _ : state) {
    int extent = 0, fit = 0;
    for (char16_t c : text) {
      extent += widths[c & 0xFF];
      if (extent <= 220) fit++;
    }
    benchmark::DoNotOptimize(extent);
    benchmark::DoNotOptimize(fit);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_BaselineSumTableWidths);
BENCHMARK(BM_MeasureParagraphRealFace);
BENCHMARK(BM_MeasureParagraphFixedTest);

}  // namespace
