// Row arithmetic and the layout's results: the last full screen, the row of an offset, refused
// streams, a new size and a new font. FixedTest at size 10: every regular line is 10 high.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/view/view_test_support.h"

namespace {

struct LastTopCase {
  const char* name;
  LONG height;
  std::vector<Para> paras;
  int row_count;
  int last_top;
};
void PrintTo(const LastTopCase& c, std::ostream* out) {
  *out << c.name;
}

// Rows of "BlankRows": a, blank, b, blank, c.
const std::vector<Para> kThreeLines = {{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}};
const std::vector<Para> kBlankRows = {{0x81, 0, "a"}, {0x81, 0, "b"}, {0x81, 0, "c"}};

const LastTopCase kLastTopCases[] = {
    {"AllFit", 100, kThreeLines, 3, 0},
    {"ExactFitCountsAsFitting", 30, kThreeLines, 3, 0},
    {"LastScreenOfTwoLines", 25, kThreeLines, 3, 1},
    {"BlankRowThatFitsExactly", 30, kBlankRows, 5, 2},
    // b's blank row is counted and then taken back: the screen starts at that blank row.
    {"BlankRowThatDoesNotFit", 25, kBlankRows, 5, 3},
    {"NothingFits", 5, kThreeLines, 3, 3},
};

class LastTopTable : public ::testing::TestWithParam<LastTopCase> {};

TEST_P(LastTopTable, LastTopLine) {
  const LastTopCase& c = GetParam();
  ViewHarness h(50, c.height);
  ASSERT_EQ(h.Layout(c.paras), kArticleOk);
  EXPECT_EQ(h.view->RowCount, c.row_count);
  EXPECT_EQ(h.view->LastTopLine, c.last_top);
}

INSTANTIATE_TEST_SUITE_P(Article, LastTopTable, ::testing::ValuesIn(kLastTopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows: 0 "abcd efgh" (2-11) / 1 "ijkl" (12-16) / 2 blank / 3 rule (19) / 4 blank /
// 5 "1. mnop" (22-29: its Length counts only "mnop" at 25) / 6 "qrst" (30-34) / 7 "tail" (37-41).
const std::vector<Para> kFindStream = {
    {0x81, 0, "abcd efgh ijkl"}, {0xC7, 0xD2, ""}, {0x01, 0x40, "1. mnop qrst"}, {0x01, 0, "tail"}};

struct FindCase {
  const char* name;
  int offset;
  int found;
  int top_line;  // expected TopLine afterwards (it starts at 99 when nothing is found)
};
void PrintTo(const FindCase& c, std::ostream* out) {
  *out << c.name;
}

const FindCase kFindCases[] = {
    {"FirstCharacter", 2, 1, 0},
    {"EndOfLineIncluded", 11, 1, 0},  // "abcd efgh" ends at 2 + 9
    {"StartOfSecondLine", 12, 1, 1},
    {"InsideRuleRecord", 18, 0, 99},
    {"RuleText", 19, 1, 3},
    {"LabelOfLabelledLine", 22, 1, 5},
    // The words at the end of a labelled first line belong to it.
    {"EndOfLabelledFirstLine", 28, 1, 5},
    {"LabelledSecondLine", 31, 1, 6},
    {"LastLine", 37, 1, 7},
    {"BeyondLastLine", 60, 0, 99},
};

class FindOffsetTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindOffsetTable, TopLine) {
  const FindCase& c = GetParam();
  ViewHarness h(50, 100);
  ASSERT_EQ(h.Layout(kFindStream), kArticleOk);
  ASSERT_EQ(h.view->RowCount, 8);
  h.view->LastTopLine = 7;  // a short view: every row can be the top one
  h.view->TopLine = 99;
  EXPECT_EQ(ArticleFindOffset(h.view, static_cast<WORD>(c.offset)), c.found);
  EXPECT_EQ(h.view->TopLine, c.top_line);
}

INSTANTIATE_TEST_SUITE_P(Article, FindOffsetTable, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArticleFindOffset, NeverBeyondLastTopLine) {
  ViewHarness h(50, 30);
  ASSERT_EQ(h.Layout(kFindStream), kArticleOk);
  ASSERT_EQ(h.view->LastTopLine, 5);  // rows 5 to 7 ("1. mnop", "qrst", "tail")
  EXPECT_EQ(ArticleFindOffset(h.view, 37), kArticleOffsetShown);
  EXPECT_EQ(h.view->TopLine, 5);
}

TEST(ArticleLayout, Results) {
  ViewHarness h;
  EXPECT_EQ(ArticleLayout(nullptr, nullptr, TRUE), kArticleNoView);
  EXPECT_EQ(ArticleLayout(h.view, nullptr, FALSE), kArticleNoStream);
  // The empty rule is a rule, not an empty text: accepted, and lays out to nothing.
  EXPECT_EQ(h.Layout({{0xC7, 0, ""}}), kArticleOk);
  EXPECT_EQ(h.view->LineCount, 0);
  EXPECT_EQ(h.view->RowCount, 0);
}

TEST(ArticleLayout, RefusedStreamKeepsTheViewButClearsRows) {
  ViewHarness h(50, 15);
  ASSERT_EQ(h.Layout({{0x81, 0, "ab"}, {0x01, 0, "cd"}}), kArticleOk);
  ParagraphStream* kept = h.view->Stream;
  h.view->HighlightStart = 2;
  h.view->HighlightEnd = 3;
  ASSERT_EQ(h.view->LastTopLine, 2);

  for (std::vector<Para> refused : {std::vector<Para>{}, std::vector<Para>{{0x01, 0, ""}}}) {
    ParagraphStream* stream = MakeStream(refused);
    EXPECT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleRefused);
    HeapFree(GetProcessHeap(), 0, stream);  // the caller keeps a refused stream
  }
  EXPECT_EQ(h.view->Stream, kept);
  EXPECT_EQ(h.view->LineCount, 2);
  EXPECT_EQ(h.view->RowCount, 0);
  EXPECT_EQ(h.view->LastTopLine, 0);
  EXPECT_EQ(h.view->HighlightStart, 0);
  EXPECT_EQ(h.view->HighlightEnd, 0);
}

TEST(ArticleLayout, NoStreamWithReleaseDropsTheOldOne) {
  ViewHarness h;
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(ArticleLayout(h.view, nullptr, TRUE), kArticleNoStream);
  EXPECT_EQ(h.view->Stream, nullptr);
  EXPECT_EQ(h.view->LineCount, 1);  // the table stays as it was
}

TEST(ArticleLayout, SameStreamWithReleaseIsKept) {
  ViewHarness h;
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  ParagraphStream* stream = h.view->Stream;
  EXPECT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleOk);
  EXPECT_EQ(h.view->Stream, stream);
  EXPECT_EQ(h.view->Stream[2], 'a');
}

TEST(ArticleLayout, NeverChangesTopLine) {
  ViewHarness h;
  h.view->TopLine = 7;
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(h.view->TopLine, 7);
}

TEST(ArticleLayout, TableGrowsBy128AndNeverShrinks) {
  ViewHarness h(50, 100);
  ASSERT_EQ(h.view->Capacity, 100);
  std::vector<Para> many(300, Para{0x01, 0, "x"});
  ASSERT_EQ(h.Layout(many), kArticleOk);
  EXPECT_EQ(h.view->LineCount, 300);
  EXPECT_EQ(h.view->Capacity, 356);  // 100 + 128 + 128
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(h.view->Capacity, 356);
  EXPECT_EQ(h.view->LineCount, 1);
}

TEST(ArticleCreate, WithoutTableTheLayoutMakesOne) {
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font = FixedFont();
  EXPECT_EQ(ArticleCreate(nullptr, nullptr, &font, 100), nullptr);
  ArticleView* view = ArticleCreate(dc, nullptr, &font, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LineTable, nullptr);
  EXPECT_EQ(view->Width, 0);
  EXPECT_EQ(ArticleResize(view, 50, 100), kArticleNoStream);
  ParagraphStream* stream = MakeStream({{0x01, 0, "ab"}});
  EXPECT_EQ(ArticleLayout(view, stream, FALSE), kArticleOk);
  EXPECT_EQ(view->Capacity, 128);
  EXPECT_EQ(Lines(view), (std::vector<Line>{{2, 2, 0, 0, 10, 10, 0x01}}));
  ArticleDestroy(view);
  DeleteDC(dc);
}

TEST(ArticleResize, RefusesSizeOfZeroOrLess) {
  ViewHarness h(50, 100);
  ASSERT_EQ(h.Layout({{0x01, 0, "abcdefghijklmno"}}), kArticleOk);
  EXPECT_EQ(ArticleResize(nullptr, 10, 10), kArticleNoView);
  EXPECT_EQ(ArticleResize(h.view, 0, 100), kArticleBadSize);
  EXPECT_EQ(ArticleResize(h.view, 100, -1), kArticleBadSize);
  EXPECT_EQ(h.view->Width, 50);
  EXPECT_EQ(h.view->Height, 100);
  EXPECT_EQ(h.view->LineCount, 2);
}

TEST(ArticleResize, LaysOutForTheNewWidth) {
  ViewHarness h(50, 100, 4, 6);
  ASSERT_EQ(h.Layout({{0x01, 0, "abcdefghijklmno"}}), kArticleOk);
  EXPECT_EQ(ArticleResize(h.view, 100, 5), kArticleOk);
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 15, 4, 0, 75, 10, 0x01}}));
  EXPECT_EQ(h.view->X, 4);
  EXPECT_EQ(h.view->Y, 6);
  EXPECT_EQ(h.view->LastTopLine, 1);  // the one line is higher than the view
}

// A chain of new sizes keeps the place the user chose: a clamp to the last full screen on the
// way (a maximized window that shows the article's end) does not move it; a move of the user's
// on the way chooses a new one. Ten one-line rows, 10 high; the user is at row 5 of a view 30
// high, whose LastTopLine is 7.
TEST(ArticleResize, AChainOfSizesKeepsThePlaceTheUserChose) {
  struct Case {
    const char* name;
    std::vector<std::pair<LONG, LONG>> sizes;
    LONG move_after_first;  // rows ArticleScroll moves after the first new size
    int top_line;
  } const cases[] = {
      {"taller, which clamps, and back", {{50, 80}, {50, 30}}, 0, 5},
      {"through several sizes", {{50, 80}, {50, 60}, {50, 100}, {50, 30}}, 0, 5},
      {"wider on the way", {{100, 80}, {50, 30}}, 0, 5},
      {"a move on the way chooses anew", {{50, 80}, {50, 30}}, -1, 1},
  };
  for (const Case& c : cases) {
    ViewHarness h(50, 30);
    std::vector<Para> rows;
    for (char r = '0'; r <= '9'; ++r) rows.push_back(Para{0x01, 0, std::string("r") + r});
    ASSERT_EQ(h.Layout(rows), kArticleOk);
    ASSERT_EQ(h.view->LastTopLine, 7);
    ASSERT_EQ(ArticleScroll(h.view, 5, FALSE, TRUE), kArticleMoved);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      ASSERT_EQ(ArticleResize(h.view, c.sizes[i].first, c.sizes[i].second), kArticleOk) << c.name;
      if (i == 0 && c.move_after_first != 0) ArticleScroll(h.view, c.move_after_first, FALSE, TRUE);
    }
    EXPECT_EQ(h.view->TopLine, c.top_line) << c.name;
  }
}

TEST(ArticleSetFont, LargerSizeGrowsEveryStyle) {
  ViewHarness h(200, 100);
  ASSERT_EQ(h.Layout({{0xCC, 0, "ab"}, {0x01, 0, "cd"}, {0x82, 0, "ef"}}), kArticleOk);
  FontSpec larger = FixedFont(20);
  EXPECT_EQ(ArticleSetFont(h.view, &larger), kArticleOk);
  // 20 x 5 / 4 = 25 (bold advance 13), 20, 20 x 6 / 8 = 15 (advance 7).
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 2, 87, 0, 26, 25, 0xCC},
                                              {7, 2, 0, 0, 20, 20, 0x01},
                                              {12, 2, 0, 0, 14, 15, 0x02}}));
  EXPECT_EQ(h.view->Font.FontSize, 20);
}

// A smaller size gives fewer rows: the draw that ends ArticleSetFont brings a TopLine beyond
// the new RowCount back to the new LastTopLine.
TEST(ArticleSetFont, TopLineBeyondNewRowCountIsBroughtBack) {
  ViewHarness h(50, 20, 0, 0, 20);  // 5 characters a line, 20 high
  ASSERT_EQ(h.Layout({{0x01, 0, "ab cd ef gh ij kl mn op"}}), kArticleOk);
  ASSERT_EQ(h.view->RowCount, 4);
  h.view->TopLine = 4;
  FontSpec smaller = FixedFont(10);  // "ab cd ef" / "gh ij kl" / "mn op", 10 high
  EXPECT_EQ(ArticleSetFont(h.view, &smaller), kArticleOk);
  EXPECT_EQ(h.view->RowCount, 3);
  EXPECT_EQ(h.view->LastTopLine, 1);
  EXPECT_EQ(h.view->TopLine, 1);
  EXPECT_EQ(h.view->RowsDrawn, 2);
}

TEST(ArticleSetFont, FailedLayoutYieldsOne) {
  ViewHarness h;
  FontSpec font = FixedFont(12);
  EXPECT_EQ(ArticleSetFont(nullptr, &font), kArticleNoView);
  EXPECT_EQ(ArticleSetFont(h.view, &font), kArticleLayoutFailed);  // no stream yet
}

TEST(MakeStyleFont, DefaultSizes) {
  // With FontSize 0 the larger and smaller styles are 20 and 14 high; the regular one is the
  // platform's default cell.
  FontSpec font = FixedFont(0);
  HDC dc = CreateCompatibleDC(nullptr);
  struct {
    BYTE key;
    int height;
    int advance;
  } cases[] = {{0x04, 20, 10}, {0x0C, 20, 11}, {0x02, 14, 7}, {0x06, 20, 10}, {0x0A, 14, 8}};
  for (auto c : cases) {
    HFONT f = MakeStyleFont(&font, c.key);
    ASSERT_NE(f, nullptr);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    EXPECT_EQ(tm.tmHeight, c.height) << int(c.key);
    EXPECT_EQ(tm.tmAveCharWidth, c.advance) << int(c.key);
    SelectObject(dc, old);
    DeleteObject(f);
  }
  DeleteDC(dc);
}

}  // namespace

namespace {

TEST(ArticleView, EveryOperationWithoutAView) {
  FontSpec font = FixedFont();
  EXPECT_EQ(ArticleFindOffset(nullptr, 2), kArticleNoView);
  EXPECT_EQ(ArticleSetFont(nullptr, &font), kArticleNoView);
  EXPECT_EQ(SelectStyleFont(nullptr, 0x101), nullptr);
  EXPECT_EQ(ArticleDrawHighlight(nullptr), kArticleNoView);
  EXPECT_EQ(ArticleDestroy(nullptr), kArticleNoView);
  EXPECT_FALSE(ArticleGrowTable(nullptr, 0));
  ArticleLastTop(nullptr);
}

// The view keeps its own copy of the font description.
TEST(ArticleCreate, CopiesTheFontSpec) {
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font = FixedFont(12);
  RECT rect{3, 4, 53, 104};
  ArticleView* view = ArticleCreate(dc, &rect, &font, 100);
  font.FontSize = 99;
  EXPECT_EQ(view->Font.FontSize, 12);
  EXPECT_EQ(std::u16string(view->Font.FontName), u"FixedTest");
  EXPECT_EQ(view->X, 3);
  EXPECT_EQ(view->Y, 4);
  EXPECT_EQ(view->Width, 50);
  EXPECT_EQ(view->Height, 100);
  EXPECT_EQ(view->Capacity, 100);
  EXPECT_EQ(view->Dc, dc);
  ArticleDestroy(view);
  DeleteDC(dc);
}

}  // namespace

namespace {

// The line whose row is `row`, or of the line under it when `row` is a blank row.
int LineAtRow(const ArticleView* view, int row) {
  int rows = 0;
  for (int i = 0; i < view->LineCount; ++i) {
    int next = rows + ((view->LineTable[i].Style & kStyleBlankRow) ? 2 : 1);
    if (row < next) return row == rows ? i : i + 1;
    rows = next;
  }
  return view->LineCount;
}

// Whether line i shows the character at `offset`: it starts at or before it and the next line
// starts after it.
bool LineHolds(const ArticleView* view, int i, int offset) {
  if (i >= view->LineCount || view->LineTable[i].TextOffset > offset) return false;
  return i + 1 >= view->LineCount || view->LineTable[i + 1].TextOffset > offset;
}

struct PlaceCase {
  const char* name;
  LONG width, height;  // the new size (without a new font)
  LONG font_size;      // the new font, or 0 for the new size
  int top;             // TopLine before; -1 a blank row, -2 the rule, -3 two rows from the end
};

// Five paragraphs of 40 words: "w000 w001 ..." with a blank row after each and a rule between
// the second and the third.
std::vector<Para> WordParagraphs() {
  std::vector<Para> paras;
  int n = 0;
  for (int p = 0; p < 5; ++p) {
    std::string text;
    for (int w = 0; w < 40; ++w, ++n) {
      char word[16];
      std::snprintf(word, sizeof word, "w%03d ", n);
      text += word;
    }
    paras.push_back({0x81, 0, text});
    if (p == 1) paras.push_back({0xC7, 210, ""});
  }
  return paras;
}

// A new size or a new font keeps the reading place: the top row afterwards is the row of the
// line that holds the character that was first on the top line (no further than LastTopLine).
TEST(ArticleRelayout, ANewSizeOrFontKeepsTheCharacterAtTheTop) {
  const PlaceCase cases[] = {
      {"wider", 200, 100, 0, 30},
      {"much wider", 500, 100, 0, 45},
      {"narrower", 30, 100, 0, 12},
      {"top on a blank row", 200, 100, 0, -1},
      {"top on the rule", 120, 100, 0, -2},
      {"larger font", 100, 100, 20, 40},
      {"smaller font", 100, 100, 8, 40},
      {"near the end: held to the last full screen", 500, 100, 0, -3},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewHarness h(100, 100);
    ASSERT_EQ(h.Layout(WordParagraphs()), kArticleOk);
    int top = c.top;
    int rows = 0;
    for (int i = 0; i < h.view->LineCount && top < 0; ++i) {
      const ArticleLine& line = h.view->LineTable[i];
      bool rule = (line.Style & 7) == 7;
      if (c.top == -2 && rule) top = rows;
      rows += (line.Style & kStyleBlankRow) ? 2 : 1;
      if (c.top == -1 && (line.Style & kStyleBlankRow) && i > 8) top = rows - 1;
    }
    if (c.top == -3) top = h.view->RowCount - 2;
    ASSERT_GE(top, 0);
    ASSERT_LE(top, h.view->RowCount);
    h.view->TopLine = static_cast<WORD>(top);
    const int first = LineAtRow(h.view, top);
    const int offset = h.view->LineTable[first].TextOffset;
    if (c.font_size != 0) {
      FontSpec font = FixedFont(c.font_size);
      ASSERT_EQ(ArticleSetFont(h.view, &font), kArticleOk);
    } else {
      ASSERT_EQ(ArticleResize(h.view, c.width, c.height), kArticleOk);
    }
    EXPECT_LE(h.view->TopLine, h.view->LastTopLine);
    const int now = LineAtRow(h.view, h.view->TopLine);
    if (h.view->TopLine < h.view->LastTopLine)
      EXPECT_TRUE(LineHolds(h.view, now, offset))
          << "offset " << offset << " top " << h.view->TopLine << " line " << now;
    else
      EXPECT_LE(h.view->LineTable[now].TextOffset, offset) << "held to the last full screen";
  }
}

TEST(ArticleRelayout, AFailedLayoutKeepsTopLine) {
  ViewHarness h(100, 100);
  h.view->TopLine = 7;
  EXPECT_EQ(ArticleResize(h.view, 200, 100), kArticleNoStream);
  EXPECT_EQ(h.view->TopLine, 7);
}

}  // namespace
