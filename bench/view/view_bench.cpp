// The article view's speed with the real default face at 227 pixels: layout per KB of stream
// (a first layout on a fresh view beside a second one on the same view, where the device
// layer's glyph caches are warm), drawing one screen of the shortest and of the longest article
// (drawing costs by the screen, so the two should be close), and a Page Down. The baseline in
// the same run is one measuring pass over the whole text of the longest article.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/content_store.h"
#include "platform/win32.h"
#include "tests/memory_dc_support.h"
#include "view/article_view.h"
#include "view/drawing_services.h"

namespace {

constexpr RECT kViewRect{6, 30, 6 + 227, 30 + 248};

struct Article {
  int number;
  size_t length;
};

// The shortest and the longest article of the collection, by stream length.
const Article& Extreme(bool longest) {
  static Article g_shortest{0, 0}, g_longest_article{0, 0};
  static bool g_scanned = false;
  if (g_scanned) return longest ? g_longest_article : g_shortest;
  g_scanned = true;
  for (int n = 1; n <= 235; ++n) {
    size_t length = 0;
    BYTE* stream = LoadContent(n, nullptr, &length);
    if (stream == nullptr) continue;
    if (g_shortest.number == 0 || length < g_shortest.length) g_shortest = {n, length};
    if (length > g_longest_article.length) g_longest_article = {n, length};
    ReleaseContent(stream);
  }
  return longest ? g_longest_article : g_shortest;
}

// A 240 x 320 screen in memory.
struct Screen : MemoryCanvas {
  Screen() : MemoryCanvas(240, 320) {}
  ArticleView* NewView() const {
    FontSpec font{};
    return ArticleCreate(dc, &kViewRect, &font, 100);
  }
};

// A view holding article n, laid out once.
ArticleView* Opened(const Screen& screen, int n) {
  ArticleView* view = screen.NewView();
  ArticleLayout(view, LoadContent(n, nullptr), TRUE);
  return view;
}

void BM_MeasureWholeTextBaseline(benchmark::State& state) {
  Screen screen;
  const Article& a = Extreme(true);
  size_t length = 0;
  BYTE* stream = LoadContent(a.number, nullptr, &length);
  std::vector<WCHAR> wide(stream, stream + length);
  FontSpec font{};
  HFONT f = MakeStyleFont(&font, 1);
  HGDIOBJ old = SelectObject(screen.dc, f);
  for (auto _ : state) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(screen.dc, wide.data(), static_cast<int>(wide.size()), 1 << 30, &fit,
                          nullptr, &size);
    benchmark::DoNotOptimize(size);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
  SelectObject(screen.dc, old);
  DeleteObject(f);
  ReleaseContent(stream);
}
BENCHMARK(BM_MeasureWholeTextBaseline);

// The first layout at a font size: the device layer has no faces and no advances for it yet.
// Each iteration takes a size no other benchmark uses; the next benchmark lays out at the same
// sizes again, now from the device layer's caches.
constexpr int kFirstSize = 40;
constexpr int kSizes = 30;

void LayoutAtSizes(benchmark::State& state) {
  Screen screen;
  const Article& a = Extreme(true);
  BYTE* stream = LoadContent(a.number, nullptr);
  int size = kFirstSize;
  for (auto _ : state) {
    FontSpec font{};
    font.FontSize = size++;
    ArticleView* view = ArticleCreate(screen.dc, &kViewRect, &font, 100);
    ArticleLayout(view, stream, FALSE);
    view->Stream = nullptr;  // the stream stays the benchmark's
    ArticleDestroy(view);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.length));
  ReleaseContent(stream);
}

void BM_LayoutLongestFirstAtSize(benchmark::State& state) {
  LayoutAtSizes(state);
}
BENCHMARK(BM_LayoutLongestFirstAtSize)->Iterations(kSizes);

void BM_LayoutLongestAgainAtSize(benchmark::State& state) {
  LayoutAtSizes(state);
}
BENCHMARK(BM_LayoutLongestAgainAtSize)->Iterations(kSizes);

// Laying the same article out again in the same view, as a change of window size does.
void BM_LayoutLongestAgain(benchmark::State& state) {
  Screen screen;
  ArticleView* view = Opened(screen, Extreme(true).number);
  for (auto _ : state) benchmark::DoNotOptimize(ArticleLayout(view, view->Stream, FALSE));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Extreme(true).length));
  ArticleDestroy(view);
}
BENCHMARK(BM_LayoutLongestAgain);

void BM_LayoutAllArticles(benchmark::State& state) {
  Screen screen;
  std::vector<BYTE*> streams;
  int64_t bytes = 0;
  for (int n = 1; n <= 235; ++n) {
    size_t length = 0;
    streams.push_back(LoadContent(n, nullptr, &length));
    bytes += int64_t(length);
  }
  ArticleView* view = screen.NewView();
  for (auto _ : state) {
    for (BYTE* stream : streams) ArticleLayout(view, stream, FALSE);
  }
  view->Stream = nullptr;
  ArticleDestroy(view);
  for (BYTE* stream : streams) ReleaseContent(stream);
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_LayoutAllArticles)->Unit(benchmark::kMillisecond);

// One screen from the top; arg 0 the shortest article, 1 the longest.
void BM_DrawScreen(benchmark::State& state) {
  Screen screen;
  const Article& a = Extreme(state.range(0) != 0);
  ArticleView* view = Opened(screen, a.number);
  for (auto _ : state) benchmark::DoNotOptimize(ArticleDraw(view, TRUE));
  state.counters["rows"] = view->RowsDrawn;
  state.counters["article_bytes"] = double(a.length);
  ArticleDestroy(view);
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1);

// A screen drawn near the end of the longest article: the walk to the top row is the only
// part that grows with the article.
void BM_DrawLastScreenOfLongest(benchmark::State& state) {
  Screen screen;
  ArticleView* view = Opened(screen, Extreme(true).number);
  view->TopLine = view->LastTopLine;
  for (auto _ : state) benchmark::DoNotOptimize(ArticleDraw(view, TRUE));
  ArticleDestroy(view);
}
BENCHMARK(BM_DrawLastScreenOfLongest);

// Page Down as the shell does it: scroll by the rows drawn less one, and draw.
void BM_PageDown(benchmark::State& state) {
  Screen screen;
  ArticleView* view = Opened(screen, Extreme(true).number);
  ArticleDraw(view, TRUE);
  for (auto _ : state) {
    if (ArticleScroll(view, view->RowsDrawn - 1, TRUE, TRUE) == 1) {
      view->TopLine = 0;  // the end: start again from the top
      ArticleDraw(view, TRUE);
    }
  }
  ArticleDestroy(view);
}
BENCHMARK(BM_PageDown);

}  // namespace

BENCHMARK_MAIN();
