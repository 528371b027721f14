// The line breaker, case by case. FixedTest at size 10: regular text is 10 high with 5-pixel
// advances and a maximum width of 10 (bold: 6 and 12); the larger size is 12 high (bold advance
// 7), the smaller 7 high (advance 3). A record's text starts two bytes after its style byte.
#include <gtest/gtest.h>

#include "tests/view/view_test_support.h"

namespace {

struct LayoutCase {
  const char* name;
  LONG width;
  LONG x;
  std::vector<Para> paras;
  std::vector<Line> lines;
  int row_count;
};
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

const LayoutCase kLayoutCases[] = {
    {"WordLongerThanLineIsCut",
     50,
     0,
     {{0x01, 0, "abcdefghijklmno"}},
     {{2, 10, 0, 0, 50, 10, 0x01}, {12, 5, 0, 0, 25, 10, 0x01}},
     2},
    {"BreakAfterHyphenKeepsIt",
     50,
     0,
     {{0x01, 0, "abc-defghijkl"}},
     {{2, 4, 0, 0, 20, 10, 0x01}, {6, 9, 0, 0, 45, 10, 0x01}},
     2},
    {"HyphenAtFirstPositionIsNoBreak",
     50,
     0,
     {{0x01, 0, "-abcdefghijk"}},
     {{2, 10, 0, 0, 50, 10, 0x01}, {12, 2, 0, 0, 10, 10, 0x01}},
     2},
    {"BreakAtSpaceDropsIt",
     50,
     0,
     {{0x01, 0, "abcd efghijkl"}},
     {{2, 4, 0, 0, 20, 10, 0x01}, {7, 8, 0, 0, 40, 10, 0x01}},
     2},
    {"LeadingSpacesDroppedInnerSpacesMeasured",
     50,
     0,
     {{0x01, 0, "  ab  cd"}},
     {{4, 6, 0, 0, 30, 10, 0x01}},
     1},
    {"ExactFitThenSpace",
     50,
     0,
     {{0x01, 0, "abcdefghij klm"}},
     {{2, 10, 0, 0, 50, 10, 0x01}, {13, 3, 0, 0, 15, 10, 0x01}},
     2},
    {"SeveralSpacesBeforeBreakKeepAllButOne",
     50,
     0,
     {{0x01, 0, "abcdefgh  ijkl"}},
     {{2, 9, 0, 0, 45, 10, 0x01}, {12, 4, 0, 0, 20, 10, 0x01}},
     2},
    // A two-character label, a space and a four-character word: one line, X at the right edge
    // of the label area (class 1: 2 x 10 / 2 = 10).
    {"LabelledParagraph", 50, 0, {{0x01, 0x40, "1. abcd"}}, {{2, 4, 10, 10, 20, 10, 0x01}}, 1},
    {"LabelledParagraphRunsOnAtSameX",
     50,
     0,
     {{0x01, 0x40, "1. abcd efgh ijkl"}},
     {{2, 4, 10, 10, 20, 10, 0x01}, {10, 4, 10, 0, 20, 10, 0x01}, {15, 4, 10, 0, 20, 10, 0x01}},
     3},
    {"LabelOnly", 50, 0, {{0x01, 0x40, "1."}}, {{2, 0, 10, 10, 0, 10, 0x01}}, 1},
    {"LabelClassesTwoAndThree",
     100,
     0,
     {{0x01, 0x80, "a) x"}, {0x01, 0xC0, "b) y"}},
     {{2, 1, 15, 15, 5, 10, 0x01}, {9, 1, 20, 20, 5, 10, 0x01}},
     2},
    {"LabelAreaFromBoldFont", 50, 0, {{0x09, 0x40, "1. ab"}}, {{2, 2, 12, 12, 12, 10, 0x09}}, 1},
    {"IndentAndLabel", 100, 0, {{0x01, 0x58, "1. ab"}}, {{2, 2, 34, 10, 10, 10, 0x01}}, 1},
    {"IndentKeptOnFollowingLines",
     50,
     0,
     {{0x01, 0x0C, "abcdefghijkl"}},
     {{2, 7, 12, 0, 35, 10, 0x01}, {9, 5, 12, 0, 25, 10, 0x01}},
     2},
    {"IndentNotLessThanWidthIsZero", 12, 0, {{0x01, 0x0C, "ab"}}, {{2, 2, 0, 0, 10, 10, 0x01}}, 1},
    {"ContinuationSameIndent",
     100,
     0,
     {{0x01, 0x58, "1. ab"}, {0x01, 0x58, " cd"}},
     {{2, 2, 34, 10, 10, 10, 0x01}, {11, 2, 34, 0, 10, 10, 0x01}},
     2},
    // 34 + 12 - 24.
    {"ContinuationChangedIndent",
     100,
     0,
     {{0x01, 0x58, "1. ab"}, {0x01, 0x4C, " cd"}},
     {{2, 2, 34, 10, 10, 10, 0x01}, {11, 2, 22, 0, 10, 10, 0x01}},
     2},
    // The label's indent 63 counted as 0 in a 50-wide view; 10 + 0 - 63 wraps and becomes 0.
    {"ContinuationNegativeIndent",
     50,
     0,
     {{0x01, 0x7F, "1. ab"}, {0x01, 0x40, " cd"}},
     {{2, 2, 10, 10, 10, 10, 0x01}, {11, 2, 0, 0, 10, 10, 0x01}},
     2},
    // 34 + 63 - 24 = 73, not less than 60.
    {"ContinuationTooWide",
     60,
     0,
     {{0x01, 0x58, "1. ab"}, {0x01, 0x7F, " cd"}},
     {{2, 2, 34, 10, 10, 10, 0x01}, {11, 2, 0, 0, 10, 10, 0x01}},
     2},
    // The empty rule sets the running indent to 0 and becomes the record compared with.
    {"ContinuationAfterEmptyRule",
     100,
     0,
     {{0x01, 0x58, "1. ab"}, {0xC7, 0x00, ""}, {0x01, 0x58, " cd"}},
     {{2, 2, 34, 10, 10, 10, 0x01}, {14, 2, 24, 0, 10, 10, 0x01}},
     2},
    {"FirstParagraphWithSpaceIsNoContinuation",
     50,
     0,
     {{0x01, 0x40, " ab"}},
     {{3, 0, 10, 10, 0, 10, 0x01}},
     1},
    {"Alignments",
     50,
     5,
     {{0x21, 0, "abc"},
      {0x41, 0, "abc"},
      {0x61, 0, "abc"},
      {0x41, 0x0C, "abc"},
      {0x01, 0x0C, "abc"},
      {0xC7, 0xD2, ""}},
     {{2, 3, 40, 0, 15, 10, 0x01 | 0x20},
      {8, 3, 22, 0, 15, 10, 0x41},
      {14, 3, 5, 0, 15, 10, 0x61},
      {20, 3, 28, 0, 15, 10, 0x41},
      {26, 3, 17, 0, 15, 10, 0x01},
      {32, 0, 5, 0, 50, 10, 0x47}},
     6},
    {"Rules",
     200,
     0,
     {{0x01, 0, "ab"},
      {0xC7, 0, ""},
      {0xC7, 160, ""},
      {0xC7, 161, ""},
      {0x87, 210, ""},
      {0xA7, 255, ""},
      {0x47, 0xAC, ""}},
     {{2, 2, 0, 0, 10, 10, 0x01},
      {10, 0, 20, 0, 160, 10, 0xC7},
      {13, 0, 98, 0, 4, 10, 0xC7},
      {16, 0, 0, 0, 200, 10, 0x87},
      {19, 0, 0, 0, 200, 10, 0xA7},
      {22, 0, 76, 0, 48, 10, 0x47}},
     10},
    {"FontsByKeyAndRuleOfCurrentHeight",
     50,
     0,
     {{0xCC, 0, "ab"}, {0xC7, 0xD2, ""}, {0x82, 0, "cd"}, {0x09, 0, "ef"}, {0x06, 0, "gh"}},
     {{2, 2, 18, 0, 14, 12, 0xCC},
      {7, 0, 0, 0, 50, 12, 0xC7},
      {10, 2, 0, 0, 6, 7, 0x82},
      {15, 2, 0, 0, 12, 10, 0x09},
      {20, 2, 0, 0, 12, 12, 0x06}},
     8},
    {"BlankRowOnlyAfterParagraphsLastLine",
     50,
     0,
     {{0x81, 0, "abcdefghijklm"}, {0x81, 0, "x"}},
     {{2, 10, 0, 0, 50, 10, 0x01}, {12, 3, 0, 0, 15, 10, 0x81}, {18, 1, 0, 0, 5, 10, 0x01}},
     4},
    // The spaces that end the paragraph start a line of their own that is dropped; the line
    // before them is still the paragraph's last and has its blank row.
    {"TrailingSpacesKeepTheBlankRow",
     50,
     0,
     {{0x81, 0, "abcdefghij   "}, {0x01, 0, "x"}},
     {{2, 10, 0, 0, 50, 10, 0x81}, {18, 1, 0, 0, 5, 10, 0x01}},
     3},
    {"SpacesOnlyParagraphGivesNothing",
     50,
     0,
     {{0x81, 0, "ab"}, {0x81, 0, "   "}, {0x01, 0, "cd"}},
     {{2, 2, 0, 0, 10, 10, 0x81}, {13, 2, 0, 0, 10, 10, 0x01}},
     3},
    // Not even one character fits: each line takes one anyway.
    {"NarrowerThanOneCharacter",
     3,
     0,
     {{0x01, 0, "abc"}},
     {{2, 1, 0, 0, 5, 10, 0x01}, {3, 1, 0, 0, 5, 10, 0x01}, {4, 1, 0, 0, 5, 10, 0x01}},
     3},
    {"LabelAreaTakesTheWholeWidth",
     10,
     0,
     {{0x01, 0x40, "1. ab"}},
     {{2, 1, 10, 10, 5, 10, 0x01}, {6, 1, 10, 0, 5, 10, 0x01}},
     2},
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, Lines) {
  const LayoutCase& c = GetParam();
  ViewHarness h(c.width, 100, c.x);
  ASSERT_EQ(h.Layout(c.paras), kArticleOk);
  EXPECT_EQ(Lines(h.view), c.lines);
  EXPECT_EQ(h.view->LineCount, c.lines.size());
  EXPECT_EQ(h.view->RowCount, c.row_count);
}

INSTANTIATE_TEST_SUITE_P(Article, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
