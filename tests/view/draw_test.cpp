// Drawing through the device layer's trace: where each run, rule and fill went, in which
// colours, and how many rows were drawn. FixedTest at size 10 in a view at (0, 0): regular rows
// are 10 high with 5-pixel advances; the title (0xCC) is 12 high with 7-pixel advances.
#include <gtest/gtest.h>

#include "platform/gdi_trace.h"
#include "tests/view/view_test_support.h"

namespace {

constexpr const char* kWhite = "fill 0,0,50,100 ffffff";

struct DrawCase {
  const char* name;
  LONG height;
  std::vector<Para> paras;
  int top_line;
  int highlight_start, highlight_end;
  std::vector<std::string> drawn;
  int rows_drawn;
  int top_line_after;
};
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name;
}

const DrawCase kDrawCases[] = {
    {"TitleBlueOtherTextBlack",
     100,
     {{0xCC, 0, "ab"}, {0x01, 0, "cd"}, {0x0E, 0, "ef"}},
     0,
     0,
     0,
     {kWhite, "text ab 18,0,32,12 ff0000 on ffffff", "text cd 0,24,10,34 000000 on ffffff",
      "text ef 0,34,14,46 ff0000 on ffffff"},
     4,
     0},
    {"TopLineBeyondRowCountBecomesLastTopLine",
     20,
     {{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}},
     9,
     0,
     0,
     {"fill 0,0,50,20 ffffff", "text b 0,0,5,10 000000 on ffffff",
      "text c 0,10,5,20 000000 on ffffff"},
     2,
     1},
    {"TopLineAtRowCountDrawsNoLine",
     100,
     {{0x81, 0, "a"}, {0x01, 0, "b"}},
     3,
     0,
     0,
     {kWhite},
     0,
     3},
    // The blank row is the top row: it takes room but is not counted.
    {"TopLineOnBlankRow",
     100,
     {{0x81, 0, "a"}, {0x01, 0, "b"}},
     1,
     0,
     0,
     {kWhite, "text b 0,10,5,20 000000 on ffffff"},
     1,
     1},
    {"BlankRowBelowViewCounts",
     10,
     {{0x81, 0, "a"}, {0x01, 0, "b"}},
     0,
     0,
     0,
     {"fill 0,0,50,10 ffffff", "text a 0,0,5,10 000000 on ffffff"},
     2,
     0},
    {"RowThatDoesNotFitIsNotDrawn",
     25,
     {{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}},
     0,
     0,
     0,
     {"fill 0,0,50,25 ffffff", "text a 0,0,5,10 000000 on ffffff",
      "text b 0,10,5,20 000000 on ffffff"},
     2,
     0},
    // One pixel across the middle of its row, with the black brush whatever the text colour.
    {"RuleIsOnePixelLine",
     100,
     {{0xCC, 0, "ab"}, {0xC7, 0xD2, ""}, {0x01, 0, "cd"}},
     0,
     0,
     0,
     {kWhite, "text ab 18,0,32,12 ff0000 on ffffff", "rect 0,30,50,31 000000",
      "text cd 0,48,10,58 000000 on ffffff"},
     5,
     0},
    {"RuleAtTopDrawsWithRegularFont",
     100,
     {{0x01, 0, "ab"}, {0x47, 30, ""}, {0x01, 0, "cd"}},
     1,
     0,
     0,
     {kWhite, "rect 10,5,40,6 000000", "text cd 0,10,10,20 000000 on ffffff"},
     2,
     1},
    // Only the label characters that fit its 10-pixel area are drawn; the text at X is clear.
    {"LabelWiderThanItsArea",
     100,
     {{0x01, 0x40, "123) ab"}},
     0,
     0,
     0,
     {kWhite, "text 12 0,0,10,10 000000 on ffffff", "text ab 10,0,20,10 000000 on ffffff"},
     1,
     0},
    // "gh" ends the first line, "i" starts the second.
    {"HighlightAcrossTwoLines",
     100,
     {{0x01, 0, "abcd efgh ijkl"}},
     0,
     9,
     13,
     {kWhite, "text abcd efgh 0,0,45,10 000000 on ffffff", "text ijkl 0,10,20,20 000000 on ffffff",
      "text gh 35,0,45,10 ff0000 on 00ffff", "text i 0,10,5,20 ff0000 on 00ffff"},
     2,
     0},
    {"HighlightOfLabelAndText",
     100,
     {{0x01, 0x40, "1. ab cd"}},
     0,
     2,
     6,
     {kWhite, "text 1. 0,0,10,10 000000 on ffffff", "text ab cd 10,0,35,10 000000 on ffffff",
      "text 1. 0,0,10,10 ff0000 on 00ffff", "text a 10,0,15,10 ff0000 on 00ffff"},
     1,
     0},
    // The words at the end of a labelled first line lie beyond TextOffset + Length; they are
    // still highlighted.
    {"HighlightAtEndOfLabelledLine",
     100,
     {{0x01, 0x40, "1. ab cd"}},
     0,
     8,
     10,
     {kWhite, "text 1. 0,0,10,10 000000 on ffffff", "text ab cd 10,0,35,10 000000 on ffffff",
      "text cd 25,0,35,10 ff0000 on 00ffff"},
     1,
     0},
    {"HighlightInTitleFont",
     100,
     {{0xCC, 0, "abc"}, {0x01, 0, "abc"}},
     0,
     3,
     4,
     {kWhite, "text abc 14,0,35,12 ff0000 on ffffff", "text abc 0,24,15,34 000000 on ffffff",
      "text b 21,0,28,12 ff0000 on 00ffff"},
     3,
     0},
};

class DrawTable : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTable, Trace) {
  const DrawCase& c = GetParam();
  ViewHarness h(50, c.height);
  ASSERT_EQ(h.Layout(c.paras), kArticleOk);
  h.view->TopLine = static_cast<WORD>(c.top_line);
  h.view->HighlightStart = static_cast<WORD>(c.highlight_start);
  h.view->HighlightEnd = static_cast<WORD>(c.highlight_end);
  GdiTraceStart(h.dc);
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  EXPECT_EQ(Drawn(h.dc), c.drawn);
  EXPECT_EQ(h.view->RowsDrawn, c.rows_drawn);
  EXPECT_EQ(h.view->TopLine, c.top_line_after);
  GdiTraceStop(h.dc);
}

INSTANTIATE_TEST_SUITE_P(Article, DrawTable, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArticleDraw, WithoutEraseDrawsOnlyTheRows) {
  ViewHarness h;
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  GdiTraceStart(h.dc);
  EXPECT_EQ(ArticleDraw(h.view, FALSE), kArticleOk);
  EXPECT_EQ(Drawn(h.dc), (std::vector<std::string>{"text ab 0,0,10,10 000000 on ffffff"}));
  GdiTraceStop(h.dc);
}

TEST(ArticleDraw, MissingPartsYieldMinusOne) {
  ViewHarness h;
  EXPECT_EQ(ArticleDraw(nullptr, TRUE), kArticleNoView);
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleNoView);  // no stream yet
  EXPECT_EQ(ArticleDrawHighlight(h.view), kArticleNoView);
}

TEST(ArticleDraw, PutsBackFontAndTextColour) {
  ViewHarness h;
  ASSERT_EQ(h.Layout({{0xCC, 0, "ab"}, {0x01, 0x40, "1. cd"}}), kArticleOk);
  HGDIOBJ font = GetCurrentObject(h.dc, OBJ_FONT);
  SetTextColor(h.dc, 0x123456);
  h.view->HighlightStart = 2;
  h.view->HighlightEnd = 3;
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), font);
  EXPECT_EQ(GetTextColor(h.dc), 0x123456u);
  EXPECT_EQ(ArticleScroll(h.view, 1, TRUE, FALSE), kArticleOk);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), font);
  EXPECT_EQ(GetTextColor(h.dc), 0x123456u);
}

// A search hit in the last words of a labelled first line moves that line to the top, where
// the match is highlighted.
TEST(ArticleFindOffset, MatchAtEndOfLabelledLineIsShownHighlighted) {
  ViewHarness h(50, 10);
  ASSERT_EQ(h.Layout({{0x01, 0, "x"}, {0x01, 0, "y"}, {0x01, 0x40, "1. ab cd"}}), kArticleOk);
  ASSERT_EQ(h.view->LastTopLine, 2);
  // The line's text starts at 10; its Length (5) counts from "ab" at 13, so "cd" at 16 lies
  // beyond TextOffset + Length.
  ASSERT_EQ(ArticleFindOffset(h.view, 16), kArticleOffsetShown);
  EXPECT_EQ(h.view->TopLine, 2);
  h.view->HighlightStart = 16;
  h.view->HighlightEnd = 18;
  GdiTraceStart(h.dc);
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  EXPECT_EQ(Drawn(h.dc),
            (std::vector<std::string>{"fill 0,0,50,10 ffffff", "text 1. 0,0,10,10 000000 on ffffff",
                                      "text ab cd 10,0,35,10 000000 on ffffff",
                                      "text cd 25,0,35,10 ff0000 on 00ffff"}));
  GdiTraceStop(h.dc);
}

TEST(ArticleScroll, DrawsNothingWhenTopLineStays) {
  ViewHarness h;
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  GdiTraceStart(h.dc);
  EXPECT_EQ(ArticleScroll(h.view, -1, TRUE, TRUE), kArticleNotMoved);
  // TopLine 0 is LastTopLine already.
  EXPECT_EQ(ArticleScroll(h.view, 1, TRUE, TRUE), kArticleNotMoved);
  EXPECT_TRUE(Drawn(h.dc).empty());
  GdiTraceStop(h.dc);
}

}  // namespace
