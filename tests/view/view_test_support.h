// Small fixtures for the article view's tests: paragraph streams built by hand, a memory
// device context, and the view's lines as plain tuples. Every number the tests expect follows
// from the FixedTest face: for a cell height H every advance is H / 2 (+1 when bold) and the
// maximum character width twice that.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/memory_dc_support.h"
#include "view/article_view.h"

struct Para {
  BYTE style;
  BYTE param;
  std::string text;
};

// A stream as the content store yields it: the records, the zero style byte and two more zero
// bytes, plus the loader's extra zero; a heap block the view can take over.
ParagraphStream* MakeStream(std::initializer_list<Para> paras);
ParagraphStream* MakeStream(const std::vector<Para>& paras);

struct Line {
  int text_offset, length, x, label_width, width, height, style;
  bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& line);

std::vector<Line> Lines(const ArticleView* view);

// A view on a memory device context of its own, with the FixedTest face at size 10.
struct ViewHarness : MemoryCanvas {
  explicit ViewHarness(LONG width = 50, LONG height = 100, LONG x = 0, LONG y = 0,
                       LONG font_size = 10);
  ~ViewHarness();
  ViewHarness(const ViewHarness&) = delete;
  ViewHarness& operator=(const ViewHarness&) = delete;

  // Lays `paras` out; on failure the stream is released here.
  LONG Layout(std::initializer_list<Para> paras);
  LONG Layout(const std::vector<Para>& paras);

  ArticleView* view = nullptr;
};

// The drawing calls recorded on dc, one short line each: "fill L,T,R,B COLOUR",
// "rect L,T,R,B BRUSH", "text CHARS L,T,R,B TEXT on BACK" (colours as COLORREF hex, 0xBBGGRR).
std::vector<std::string> Drawn(HDC dc);
