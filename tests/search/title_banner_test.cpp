// The title banner through the drawing-call trace, with the FixedTest face: FontSize 16 makes
// the banner's font (key 2, 6/8 of it) 12 pixels high with every character 6 pixels wide.
#include "search/title_banner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi_trace.h"
#include "tests/view/view_test_support.h"

namespace {

constexpr LONG kFontSize = 16;

std::string Box(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
  return text;
}

// "ring BOX PEN", "fill BOX COLOUR", "text CHARS BOX TEXT on BACK".
std::vector<std::string> BannerCalls(HDC dc) {
  std::vector<std::string> out;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    if (r.kind == GdiTraceKind::kRectangle) {
      out.push_back("ring " + Box(r.rect) + " " + Hex(r.pen_color));
    } else if (r.kind == GdiTraceKind::kFill) {
      out.push_back("fill " + Box(r.rect) + " " + Hex(r.color));
    } else if (r.kind == GdiTraceKind::kText) {
      std::string text(r.text.begin(), r.text.end());
      out.push_back("text " + text + " " + Box(r.rect) + " " + Hex(r.text_color) + " on " +
                    Hex(r.back_color));
    }
  }
  return out;
}

const std::string kTitle17 = "Seventeen letters";  // 102 pixels
const std::string kSub10 = "Subtitle10";           // 60 pixels

// The five rings of a box and its yellow inside.
std::vector<std::string> Frame(int l, int t, int r, int b) {
  const char* pens[] = {"0000FF", "0000FF", "FFFFFF", "FF0000", "FF0000"};
  std::vector<std::string> out;
  for (int k = 0; k < 5; ++k)
    out.push_back("ring " + Box(RECT{l + k, t + k, r - k, b - k}) + " " + pens[k]);
  out.push_back("fill " + Box(RECT{l + 5, t + 5, r - 5, b - 5}) + " 00FFFF");
  return out;
}

std::vector<std::string> With(std::vector<std::string> calls,
                              std::initializer_list<std::string> more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

struct BannerCase {
  const char* name;
  std::vector<Para> paragraphs;
  std::vector<std::string> expected;
  LONG width = 240, x = 0, y = 0;  // the view's, 200 pixels high
};

void PrintTo(const BannerCase& c, std::ostream* out) {
  *out << c.name;
}

// A view of 240 x 200 at (0, 0). One line: the box is 102 + 2 x 12 + 8 = 134 wide at
// (240 - 134) / 2 = 53, its top 12 + 12 above the bottom, its bottom 2 above it.
const BannerCase kCases[] = {
    {"TitleOnly",
     {{0xCC, 0, kTitle17}, {0x01, 0, "Body text"}},
     With(Frame(53, 176, 187, 198), {"text " + kTitle17 + " 69,181,171,193 0000FF on 00FFFF"})},
    {"TitleOverSubtitle",
     {{0xCC, 0, kTitle17}, {0xC1, 0, kSub10}, {0x01, 0, "Body"}},
     With(Frame(53, 164, 187, 198), {"text " + kTitle17 + " 69,169,171,181 0000FF on 00FFFF",
                                     "text " + kSub10 + " 90,181,150,193 0000FF on 00FFFF"})},
    {"SubtitleAsTheFirstRecord",
     {{0xC1, 0, kSub10}, {0x01, 0, "Body"}},
     With(Frame(74, 176, 166, 198), {"text " + kSub10 + " 90,181,150,193 0000FF on 00FFFF"})},
    // 50 characters are 300 pixels: cut to the 40 that fit, and the box is the view's width.
    {"TitleWiderThanTheView",
     {{0xCC, 0, std::string(50, 'W')}},
     With(Frame(0, 176, 240, 198),
          {"text " + std::string(40, 'W') + " 0,181,240,193 0000FF on 00FFFF"})},
    {"SubtitleAfterTheSecondRecordIsNotUsed",
     {{0xCC, 0, kTitle17}, {0x01, 0, "Body"}, {0xC1, 0, kSub10}},
     With(Frame(53, 176, 187, 198), {"text " + kTitle17 + " 69,181,171,193 0000FF on 00FFFF"})},
    {"NoTitleStyleNoBanner", {{0x8C, 0, kTitle17}, {0xC1, 0, kSub10}}, {}},
    {"EmptyTitleAndNoSubtitleNoBanner", {{0xCC, 0, ""}, {0x01, 0, "Body"}}, {}},
    // A view at (3, 20) of width 241: the box at 3 + 107 / 2, its top 24 above the view's bottom
    // (220), the title at 61 + 22 / 2.
    {"AViewAwayFromTheCorner",
     {{0xCC, 0, kTitle17}},
     With(Frame(56, 196, 190, 218), {"text " + kTitle17 + " 72,201,174,213 0000FF on 00FFFF"}),
     241,
     3,
     20},
    // 40 characters fit in 241 pixels; the line, 9 pixels wider than the inside, starts 4 (the
    // half truncated toward zero) left of it.
    {"ALineWiderThanTheInsideByAnOddCount",
     {{0xCC, 0, std::string(50, 'W')}},
     With(Frame(3, 196, 244, 218),
          {"text " + std::string(40, 'W') + " 4,201,244,213 0000FF on 00FFFF"}),
     241,
     3,
     20},
};

class TitleBannerTest : public testing::TestWithParam<BannerCase> {};

TEST_P(TitleBannerTest, DrawsTheFramedBox) {
  const BannerCase& c = GetParam();
  ViewHarness h(c.width, 200, c.x, c.y, kFontSize);
  // A stream the layout refuses (an empty first text) is given to the view as it is.
  ParagraphStream* stream = MakeStream(c.paragraphs);
  if (ArticleLayout(h.view, stream, TRUE) != kArticleOk) h.view->Stream = stream;
  GdiTraceStart(h.dc);
  ShowTitleBanner(h.view);
  EXPECT_EQ(BannerCalls(h.dc), c.expected);
  GdiTraceStop(h.dc);
}

INSTANTIATE_TEST_SUITE_P(Streams, TitleBannerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BannerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TitleBanner, PutsBackTheFontAndThePenAndLeavesNoObjects) {
  ViewHarness h(240, 200, 0, 0, kFontSize);
  ASSERT_EQ(h.Layout({{0xCC, 0, kTitle17}, {0xC1, 0, kSub10}}), kArticleOk);
  SelectStyleFont(h.view, 1);  // the view's fonts exist before, so only the banner's are new
  SelectStyleFont(h.view, 2);
  HGDIOBJ font = GetCurrentObject(h.dc, OBJ_FONT);
  HGDIOBJ pen = GetCurrentObject(h.dc, OBJ_PEN);
  ShowTitleBanner(h.view);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_PEN), pen);
}

TEST(TitleBanner, NothingWithoutAViewOrAStream) {
  ShowTitleBanner(nullptr);
  ViewHarness h(240, 200, 0, 0, kFontSize);
  GdiTraceStart(h.dc);
  ShowTitleBanner(h.view);
  EXPECT_TRUE(GdiTrace(h.dc).empty());
  GdiTraceStop(h.dc);
}

TEST(FindTitleParagraphs, FillsOnlyTheLinesAskedFor) {
  ParagraphStream* s = MakeStream({{0xCC, 0, "Title"}, {0xC1, 0, "Sub"}});
  BannerLine title{}, subtitle{};
  FindTitleParagraphs(s, &title, &subtitle);
  EXPECT_EQ(title.Text, s + 2);
  EXPECT_EQ(title.Count, 5);
  EXPECT_EQ(subtitle.Text, s + 10);
  EXPECT_EQ(subtitle.Count, 3);
  subtitle = BannerLine{s, 9, 9};
  FindTitleParagraphs(s, nullptr, &subtitle);
  EXPECT_EQ(subtitle.Count, 3);
  FindTitleParagraphs(s, &title, nullptr);
  EXPECT_EQ(title.Count, 5);
  EXPECT_EQ(title.Width, 0);
  HeapFree(GetProcessHeap(), 0, s);
}

}  // namespace
