// Drawing and scrolling through the device layer's trace: which rows are drawn, where, in
// which colour, with which icon, and that scrolling which changes nothing draws nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/common/app_state.h"
#include "tests/index/outline_test_support.h"

namespace {

// A heading with a two-line title, its three children (the middle one hidden) and a second
// heading; width 60 leaves 47 pixels (9 characters) at level 1.
const std::vector<Entry> kTree = {{Heading(1), 0xC1, 1, "aaaa bbbbbb"},
                                  {Article(1), 0x81, 2, "one"},
                                  {Article(2), 0x01, 2, "two"},
                                  {Article(3), 0x81, 2, "three"},
                                  {Heading(2), 0x8C, 1, "big"}};

struct DrawCase {
  const char* name;
  LONG height;
  WORD top_line;
  std::vector<std::string> drawn;
  int rows_drawn;
  int top_line_after;
};

TEST(OutlineDraw, RowsFromTheTopRowDownThatFitCompletely) {
  const DrawCase cases[] = {
      {"all rows",
       100,
       0,
       {"fill 0,0,60,100 ffffff", "minus 0,0", "text aaaa 13,0,33,10 000000",
        "text bbbbbb 13,10,43,20 000000", "page 13,20", "text one 26,20,41,30 000000", "page 13,30",
        "text three 26,30,51,40 000000", "plus 0,41", "text big 13,40,34,52 ff0000"},
       5,
       0},
      // The last row would need 12 pixels of the 10 left: it is not drawn.
      {"the partly fitting last row is not drawn",
       50,
       0,
       {"fill 0,0,60,50 ffffff", "minus 0,0", "text aaaa 13,0,33,10 000000",
        "text bbbbbb 13,10,43,20 000000", "page 13,20", "text one 26,20,41,30 000000", "page 13,30",
        "text three 26,30,51,40 000000"},
       4,
       0},
      // The first row shown of a run carries its icon even when its first line is above.
      {"a run cut by the top row",
       100,
       1,
       {"fill 0,0,60,100 ffffff", "minus 0,0", "text bbbbbb 13,0,43,10 000000", "page 13,10",
        "text one 26,10,41,20 000000", "page 13,20", "text three 26,20,51,30 000000", "plus 0,31",
        "text big 13,30,34,42 ff0000"},
       4,
       1},
      // LastTopLine is 3: the walk from the end stops at the hidden "two", which needs more
      // than the 8 pixels left under "three" and "big".
      {"TopLine beyond the visible lines becomes LastTopLine",
       30,
       9,
       {"fill 0,0,60,30 ffffff", "page 13,0", "text three 26,0,51,10 000000", "plus 0,11",
        "text big 13,10,34,22 ff0000"},
       2,
       3},
  };
  for (const DrawCase& c : cases) {
    OutlineHarness h(60, c.height);
    ASSERT_EQ(h.Layout(kTree), kOutlineOk) << c.name;
    h.view->TopLine = c.top_line;
    EXPECT_EQ(h.Trace([&] { EXPECT_EQ(OutlineDraw(h.view, TRUE), kOutlineOk); }), c.drawn)
        << c.name;
    EXPECT_EQ(h.view->RowsDrawn, static_cast<DWORD>(c.rows_drawn)) << c.name;
    EXPECT_EQ(h.view->TopLine, c.top_line_after) << c.name;
  }
}

TEST(OutlineDraw, WithoutEraseNothingIsFilledAndTheDcKeepsItsColour) {
  OutlineHarness h(60, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  SetTextColor(h.dc, 0x123456);
  std::vector<std::string> drawn = h.Trace([&] { OutlineDraw(h.view, FALSE); });
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "minus 0,0");
  EXPECT_EQ(GetTextColor(h.dc), 0x123456u);
}

TEST(OutlineDraw, WithoutStreamOrViewNothingIsDrawn) {
  OutlineHarness h;
  EXPECT_TRUE(h.Trace([&] { EXPECT_EQ(OutlineDraw(h.view, TRUE), kOutlineNoView); }).empty());
  EXPECT_EQ(OutlineDraw(nullptr, TRUE), kOutlineNoView);
  EXPECT_EQ(OutlineScroll(nullptr, 1), kOutlineNoView);
}

TEST(OutlineDraw, MissingIconsAreLeftOut) {
  OutlineHarness h(60, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  HBITMAP kept = g_app.OutlineBitmaps[2];
  g_app.OutlineBitmaps[2] = nullptr;
  std::vector<std::string> drawn = h.Trace([&] { OutlineDraw(h.view, TRUE); });
  g_app.OutlineBitmaps[2] = kept;
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const std::string& s) { return s.rfind("page", 0) == 0; }),
            0);
  EXPECT_EQ(drawn.size(), 8u);
}

TEST(OutlineScroll, MovesWithinZeroAndLastTopLineAndDrawsOnlyOnAChange) {
  OutlineHarness h(60, 30);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  ASSERT_EQ(h.view->LastTopLine, 3);
  const struct {
    LONG delta;
    LONG result;
    WORD top_line;
  } steps[] = {{-1, kOutlineUnchanged, 0},
               {1, kOutlineOk, 1},
               {5, kOutlineOk, 3},
               {1, kOutlineUnchanged, 3},
               {-9, kOutlineOk, 0}};
  for (const auto& s : steps) {
    std::vector<std::string> drawn =
        h.Trace([&] { EXPECT_EQ(OutlineScroll(h.view, s.delta), s.result) << s.delta; });
    EXPECT_EQ(h.view->TopLine, s.top_line) << s.delta;
    EXPECT_EQ(drawn.empty(), s.result == kOutlineUnchanged) << s.delta;
  }
}

}  // namespace
