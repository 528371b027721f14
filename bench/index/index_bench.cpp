// The outline's speed with the real default face in the index dialog's rectangle, every section
// expanded: a layout, a full-screen draw, and a toggle with its redraw, each on the table of
// contents (arg 1) and on the table joined to itself (arg 9: nine copies, as many as stay below
// the 65536 bytes a stream may hold). Layout costs by the table; drawing and toggling must cost
// by the rows on screen, so their times for 1 and 9 should be close. The baseline in the same
// run draws the text of one screen of rows directly.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bookmarks/bookmark_section.h"
#include "content/content_container.h"
#include "content/content_store.h"
#include "content/toc_stream.h"
#include "index/outline_view.h"
#include "platform/win32.h"
#include "tests/memory_dc_support.h"
#include "view/drawing_services.h"

namespace {

constexpr RECT kOutlineRect{0, 0, 227, 271};

// The table of contents `copies` times over, every entry visible and every heading expanded.
TocStream* ExpandedTable(int copies) {
  TocStream* table = nullptr;
  for (int i = 0; i < copies; ++i)
    table = JoinTocStreams(table, LoadContent(kTocContentNumber, nullptr));
  const size_t length = TocStreamLength(table, HeapSize(GetProcessHeap(), 0, table));
  TocEntry entry;
  for (bool more = TocFirst(table, length, &entry); more; more = TocNext(table, length, &entry))
    table[entry.Offset + 2] |= kOutlineVisible | kOutlineExpanded;
  return table;
}

// A 240 x 320 screen in memory.
struct Screen : MemoryCanvas {
  Screen() : MemoryCanvas(240, 320) {}
  OutlineView* Opened(int copies) const {
    FontSpec font{};
    OutlineView* view = OutlineCreate(dc, &kOutlineRect, &font, 100);
    OutlineLayout(view, ExpandedTable(copies));
    return view;
  }
};

void BM_DrawRowsBaseline(benchmark::State& state) {
  Screen screen;
  OutlineView* view = screen.Opened(1);
  OutlineDraw(view, TRUE);
  const DWORD rows = view->RowsDrawn;
  FontSpec font{};
  HFONT f = MakeStyleFont(&font, 1);
  HGDIOBJ old = SelectObject(screen.dc, f);
  for (auto _ : state) {
    FillBox(screen.dc, view->X, view->Y, view->Width, view->Height, WHITE_BRUSH);
    int top = 0;
    for (DWORD i = 0; i < rows; ++i) {
      const OutlineLine& line = view->LineTable[i];
      DrawRun(screen.dc, view->Stream + line.TextOffset, line.Length, line.X, top, line.Width,
              line.Height);
      top += line.Height;
    }
  }
  state.counters["rows"] = rows;
  SelectObject(screen.dc, old);
  DeleteObject(f);
  OutlineDestroy(view);
}
BENCHMARK(BM_DrawRowsBaseline);

void BM_OutlineLayout(benchmark::State& state) {
  Screen screen;
  OutlineView* view = screen.Opened(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OutlineLayout(view, view->Stream));
  state.counters["lines"] = view->LineCount;
  OutlineDestroy(view);
}
BENCHMARK(BM_OutlineLayout)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_OutlineDrawScreen(benchmark::State& state) {
  Screen screen;
  OutlineView* view = screen.Opened(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OutlineDraw(view, TRUE));
  state.counters["rows"] = view->RowsDrawn;
  OutlineDestroy(view);
}
BENCHMARK(BM_OutlineDrawScreen)->Arg(1)->Arg(9);

// A tap on the first section's heading closes it (and the next one opens it again), each time
// with the redraw the toggle makes.
void BM_OutlineToggleAndDraw(benchmark::State& state) {
  Screen screen;
  OutlineView* view = screen.Opened(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OutlineHitTest(view, 20, 5));
  state.counters["lines"] = view->LineCount;
  OutlineDestroy(view);
}
BENCHMARK(BM_OutlineToggleAndDraw)->Arg(1)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
