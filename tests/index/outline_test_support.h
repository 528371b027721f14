// Small fixtures for the outline engine's tests: table-of-contents streams built by hand, an
// outline on a memory device context with the FixedTest face, its lines as plain records and
// what it drew. Every number the tests expect follows from FixedTest: for a cell height H every
// advance is H / 2 (+1 when bold). At size 10 style 0x01 rows are 10 high with 5-pixel
// advances; the large bold key 0x0C gives rows 12 high with 7-pixel advances.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "index/outline_view.h"
#include "tests/memory_dc_support.h"

struct Entry {
  WORD id;
  BYTE style;
  BYTE level;
  std::string title;
};

// Heading and article id words.
constexpr WORD Heading(unsigned number) {
  return static_cast<WORD>(0x8000 | number);
}
constexpr WORD Article(unsigned number) {
  return static_cast<WORD>(0x4000 | number);
}

// The entries and the five zero bytes, in a heap block of exactly that size.
TocStream* MakeToc(const std::vector<Entry>& entries);
// Offset of entry `index`'s title in the stream MakeToc builds from `entries`.
int TitleOffset(const std::vector<Entry>& entries, size_t index);

struct Line {
  int text_offset, length, x, width, height, id, style;
  bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& line);
std::vector<Line> Lines(const OutlineView* view);
int VisibleLines(const OutlineView* view);

// An outline on a memory device context of its own, with three 9 x 9 icon bitmaps of distinct
// colours in AppState.OutlineBitmaps, so the trace can tell which icon went where.
struct OutlineHarness : MemoryCanvas {
  explicit OutlineHarness(LONG width = 100, LONG height = 100, LONG x = 0, LONG y = 0,
                          LONG font_size = 10);
  ~OutlineHarness();
  OutlineHarness(const OutlineHarness&) = delete;
  OutlineHarness& operator=(const OutlineHarness&) = delete;

  // Lays `entries` out; on failure the stream is released here.
  LONG Layout(const std::vector<Entry>& entries);
  // Starts the drawing trace, runs `draw`, and yields what was drawn.
  template <typename Draw>
  std::vector<std::string> Trace(Draw draw);

  OutlineView* view = nullptr;
};

// The drawing calls recorded on dc: "fill L,T,R,B COLOUR", "text CHARS L,T,R,B COLOUR" and
// "plus L,T", "minus L,T", "page L,T" for the icons.
std::vector<std::string> Drawn(HDC dc);
void TraceStart(HDC dc);

template <typename Draw>
std::vector<std::string> OutlineHarness::Trace(Draw draw) {
  TraceStart(dc);
  draw();
  return Drawn(dc);
}
