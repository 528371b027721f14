// The line breaker through the line table: where titles break, indentation, row heights, the
// visible count, refused streams and the last top line.
#include <gtest/gtest.h>

#include "tests/index/outline_test_support.h"

namespace {

// One title layout and the table it must give. Each expected line is written as text offset,
// character count, x, width, height, id and style. Offsets count from the start of the stream:
// four bytes precede a title and one ends it, so after the title "a" at 4 the next title starts at
// 10.
struct LayoutCase {
  const char* name;
  LONG width;
  std::vector<Entry> entries;
  std::vector<Line> lines;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LayoutCase;
// a failure then shows the case's name and not the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

// In the second case 17 characters fit, but the last space among them is at index 14, so the first
// line takes 14 characters (70 pixels). That space is dropped and the next line starts at 4 + 15 =
// 19. For the indentation, level 7 gives 91, still below 100, while level 8 gives 104 and falls
// back to x 0.
const LayoutCase kLayoutCases[] = {
    // Width 100 less 13 for level 1 leaves 87 pixels: 17 characters of 5 pixels.
    {"TitleWithoutSpacesIsCutAfterTheLastCharacterThatFits",
     100,
     {{Heading(1), 0x81, 1, "abcdefghijklmnopqrst"}},
     {{4, 17, 13, 85, 10, 0x8001, 0x81}, {21, 3, 13, 15, 10, 0x8001, 0x81}}},
    {"BreakBeforeTheLastSpaceInsideTheFittingPart",
     100,
     {{Heading(1), 0x81, 1, "aaaa bbbb cccc dddd eeee"}},
     {{4, 14, 13, 70, 10, 0x8001, 0x81}, {19, 9, 13, 45, 10, 0x8001, 0x81}}},
    {"ASpaceJustAfterTheFittingPartIsDropped",
     100,
     {{Heading(1), 0x81, 1, "aaaaaaaaaaaaaaaaa x"}},
     {{4, 17, 13, 85, 10, 0x8001, 0x81}, {22, 1, 13, 5, 10, 0x8001, 0x81}}},
    {"ASpaceAtTheLineStartDoesNotCountAsABreak",
     100,
     {{Heading(1), 0x81, 1, "   aaaaaaaaaaaaaaaaaaaa"}},
     {{7, 17, 13, 85, 10, 0x8001, 0x81}, {24, 3, 13, 15, 10, 0x8001, 0x81}}},
    {"LevelTimesThirteenNotLessThanTheWidthIsNotIndented",
     100,
     {{Heading(1), 0x81, 1, "a"}, {Article(2), 0x81, 8, "deep"}, {Article(3), 0x81, 7, "d"}},
     {{4, 1, 13, 5, 10, 0x8001, 0x81},
      {10, 4, 0, 20, 10, 0x4002, 0x81},
      {19, 1, 91, 5, 10, 0x4003, 0x81}}},
    {"NotEvenOneCharacterFitsTakesOneCharacterALine",
     4,
     {{Article(1), 0x81, 1, "abc"}},
     {{4, 1, 0, 5, 10, 0x4001, 0x81},
      {5, 1, 0, 5, 10, 0x4001, 0x81},
      {6, 1, 0, 5, 10, 0x4001, 0x81}}},
    {"RowHeightsAndWidthsFollowEachEntrysFont",
     100,
     {{Heading(1), 0x8C, 1, "ab"}, {Article(1), 0x01, 2, "cd"}, {Article(2), 0x0C, 2, "ef"}},
     {{4, 2, 13, 14, 12, 0x8001, 0x8C},
      {11, 2, 26, 10, 10, 0x4001, 0x01},
      {18, 2, 26, 14, 12, 0x4002, 0x0C}}},
    {"EmptyTitlesAndTitlesOfSpacesGiveNoLine",
     100,
     {{Heading(1), 0xC1, 1, "a"},
      {Article(1), 0x81, 2, ""},
      {Article(2), 0x81, 2, "   "},
      {Article(3), 0x81, 2, "b"}},
     {{4, 1, 13, 5, 10, 0x8001, 0xC1}, {23, 1, 26, 5, 10, 0x4003, 0x81}}},
};

class OutlineLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OutlineLayoutCases, LinesAreAsExpected) {
  const LayoutCase& c = GetParam();
  OutlineHarness h(c.width);
  ASSERT_EQ(h.Layout(c.entries), kOutlineOk);
  // Comparing whole vectors also catches a missing or surplus line. The two counts are kept by the
  // view separately from the table, so they are checked against it on their own.
  EXPECT_EQ(Lines(h.view), c.lines);
  EXPECT_EQ(h.view->LineCount, c.lines.size());
  EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view));
}

// gtest accepts only letters, digits and underscores in these names and wants them unique, which
// is why the case names here are written without spaces.
INSTANTIATE_TEST_SUITE_P(Outline, OutlineLayoutCases, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the view at x 5, level 1 starts at 5 + 13 and level 2 at 5 + 26. The second entry lacks the
// 0x80 bit: it still gets a line and a position but is not counted as visible.
TEST(OutlineLayout, ViewXIsAddedToTheIndentation) {
  OutlineHarness h(100, 100, 5, 7);
  ASSERT_EQ(h.Layout({{Heading(1), 0x81, 1, "a"}, {Article(1), 0x01, 2, "b"}}), kOutlineOk);
  EXPECT_EQ(Lines(h.view)[0].x, 18);
  EXPECT_EQ(Lines(h.view)[1].x, 31);
  EXPECT_EQ(h.view->VisibleCount, 1);
}

// All cases run against the same view, so each refusal must leave the first layout intact for the
// next one.
TEST(OutlineLayout, RefusedStreamsLeaveTheViewAsItWas) {
  OutlineHarness h;
  ASSERT_EQ(h.Layout({{Heading(1), 0x81, 1, "kept"}}), kOutlineOk);
  const TocStream* kept = h.view->Stream;
  const struct {
    const char* name;
    std::vector<Entry> entries;
  } cases[] = {
      {"first style 0", {{Heading(1), 0x00, 1, "a"}, {Heading(2), 0x81, 1, "b"}}},
      {"first title empty", {{Heading(1), 0x81, 1, ""}, {Heading(2), 0x81, 1, "b"}}},
      {"only the end record", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.Layout(c.entries), kOutlineRefused) << c.name;
    EXPECT_EQ(h.view->Stream, kept) << c.name;
    EXPECT_EQ(Lines(h.view).size(), 1u) << c.name;
    // The counts keep agreeing with the lines the view still has.
    EXPECT_EQ(h.view->VisibleCount, 1) << c.name;
  }
  EXPECT_EQ(OutlineLayout(h.view, nullptr), kOutlineNoStream);
  EXPECT_EQ(h.view->VisibleCount, 1);
  // With both arguments null the missing view is what gets reported.
  EXPECT_EQ(OutlineLayout(nullptr, nullptr), kOutlineNoView);
}

// The first record takes 4 + 2 + 1 = 7 bytes, which puts the second id word at an odd address. Its
// two bytes differ, so reading them swapped would show.
TEST(OutlineLayout, ARecordStartingAtAnOddAddressReadsTheSameId) {
  OutlineHarness h;
  ASSERT_EQ(h.Layout({{Heading(0x1234), 0x81, 1, "ab"}, {Article(0x0321), 0x81, 2, "c"}}),
            kOutlineOk);
  EXPECT_EQ(Lines(h.view)[1].text_offset, 11);  // the second record starts at offset 7
  EXPECT_EQ(Lines(h.view)[1].id, 0x4321);
}

TEST(OutlineLayout, TheTableGrowsInStepsOf128AndKeepsItsSize) {
  OutlineHarness h;
  std::vector<Entry> entries = {{Heading(1), 0xC1, 1, "h"}};
  for (unsigned i = 1; i <= 300; ++i) entries.push_back({Article(i), 0x81, 2, "x"});
  ASSERT_EQ(h.Layout(entries), kOutlineOk);
  EXPECT_EQ(h.view->LineCount, 301);
  EXPECT_EQ(h.view->Capacity, 356);  // 100 + 2 x 128
  EXPECT_EQ(h.view->VisibleCount, 301);
  // A resize breaks the lines again into the table already there: a count above 301 would mean
  // that lines were added behind the old ones.
  ASSERT_EQ(OutlineResize(h.view, 100, 50), kOutlineOk);
  EXPECT_EQ(h.view->Capacity, 356);
  EXPECT_EQ(h.view->LineCount, 301);
}

struct LastTopCase {
  const char* name;
  LONG height;
  std::vector<Entry> entries;
  // Counted in visible lines, not in table indexes: in the last case the top row is "d", at index
  // 3 of the table but with only two visible lines above it.
  int last_top_line;
};

TEST(OutlineLayout, LastTopLineIsTheLargestTopLineThatFillsTheView) {
  const LastTopCase cases[] = {
      {"everything fits", 100, {{Heading(1), 0x81, 1, "a"}, {Heading(2), 0x81, 1, "b"}}, 0},
      {"three of five fit",
       35,
       {{Heading(1), 0x81, 1, "a"},
        {Heading(2), 0x81, 1, "b"},
        {Heading(3), 0x81, 1, "c"},
        {Heading(4), 0x81, 1, "d"},
        {Heading(5), 0x81, 1, "e"}},
       2},
      {"hidden lines take no room",
       20,
       {{Heading(1), 0x81, 1, "a"},
        {Heading(2), 0x81, 1, "b"},
        {Article(3), 0x01, 2, "c"},
        {Heading(4), 0x81, 1, "d"}},
       1},
      // The walk from the end stops at a line taller than the room left, even a hidden one.
      {"a taller hidden line ends the walk",
       25,
       {{Heading(1), 0x81, 1, "a"},
        {Heading(2), 0x81, 1, "b"},
        {Article(3), 0x0C, 2, "big"},
        {Heading(4), 0x81, 1, "d"},
        {Heading(5), 0x81, 1, "e"}},
       2},
  };
  for (const LastTopCase& c : cases) {
    OutlineHarness h(100, c.height);
    ASSERT_EQ(h.Layout(c.entries), kOutlineOk) << c.name;
    EXPECT_EQ(h.view->LastTopLine, c.last_top_line) << c.name;
  }
}

}  // namespace
