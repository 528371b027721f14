// The view's memory: what it allocates and when, and what happens when an allocation fails
// (the device layer's heap switch makes the nth allocation from now fail).
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi_trace.h"
#include "platform/heap_control.h"
#include "tests/view/view_test_support.h"
#include "view/drawing_services.h"

namespace {

const std::vector<Para> kArticle = {{0xCC, 0, "Title"},
                                    {0xC1, 0, "A subtitle"},
                                    {0x81, 0, "Some words that run on over several lines here."},
                                    {0xC7, 0xD2, ""},
                                    {0x01, 0x40, "1. an item with a label"},
                                    {0x82, 0, "small print at the end"}};

struct HeapSwitchOff {
  ~HeapSwitchOff() {
    HeapFailAllocation(0);
    GdiFailCreation(0);
  }
};

int CacheEntries(const ArticleView* view) {
  int n = 0;
  for (const FontCacheEntry* e = view->Fonts.Newest; e != nullptr; e = e->Next) ++n;
  return n;
}

TEST(ArticleMemory, NothingAllocatedWhileDrawingOrScrolling) {
  ViewHarness h(50, 40);
  ASSERT_EQ(h.Layout(kArticle), kArticleOk);
  h.view->HighlightStart = 30;
  h.view->HighlightEnd = 40;
  ASSERT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  size_t before = HeapAllocationCount();
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  EXPECT_EQ(ArticleScroll(h.view, 3, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(ArticleScroll(h.view, 100, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(ArticleScroll(h.view, -100, TRUE, TRUE), kArticleOk);
  h.view->TopLine = h.view->RowCount;
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);
  EXPECT_EQ(HeapAllocationCount(), before);
}

TEST(ArticleMemory, DestroyGivesEverythingBack) {
  WidenText(reinterpret_cast<const BYTE*>(""), 4096);  // the process-wide buffer stays
  size_t before = HeapLiveBlocks();
  {
    ViewHarness h(50, 40);
    ASSERT_EQ(h.Layout(kArticle), kArticleOk);
    ASSERT_EQ(h.Layout(kArticle), kArticleOk);  // releases the first stream
    FontSpec larger = FixedFont(14);
    ASSERT_EQ(ArticleSetFont(h.view, &larger), kArticleOk);
    ASSERT_EQ(ArticleResize(h.view, 30, 30), kArticleOk);
  }
  EXPECT_EQ(HeapLiveBlocks(), before);
}

TEST(ArticleMemory, CreateWithoutMemory) {
  HeapSwitchOff off;
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font = FixedFont();
  HeapFailAllocation(1);
  EXPECT_EQ(ArticleCreate(dc, nullptr, &font, 100), nullptr);
  HeapFailAllocation(2);  // the line table
  ArticleView* view = ArticleCreate(dc, nullptr, &font, 100);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LineTable, nullptr);
  EXPECT_EQ(view->Capacity, 0);
  ArticleDestroy(view);
  DeleteDC(dc);
}

TEST(ArticleMemory, FirstTableCannotBeHad) {
  HeapSwitchOff off;
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font = FixedFont();
  RECT rect{0, 0, 50, 100};
  ArticleView* view = ArticleCreate(dc, &rect, &font, 0);
  ParagraphStream* stream = MakeStream({{0x01, 0, "ab"}});
  HeapFailAllocation(1);
  EXPECT_EQ(ArticleLayout(view, stream, TRUE), kArticleNoMemory);
  EXPECT_EQ(view->Stream, nullptr);
  EXPECT_EQ(ArticleLayout(view, stream, TRUE), kArticleOk);  // the caller still had it
  ArticleDestroy(view);
  DeleteDC(dc);
}

TEST(ArticleMemory, GrowthFailureKeepsTheLinesLaidOut) {
  HeapSwitchOff off;
  ViewHarness h(50, 100);
  ASSERT_EQ(h.Layout({{0x01, 0, "x"}}), kArticleOk);  // the font of style 1 exists from now on
  HGDIOBJ font = GetCurrentObject(h.dc, OBJ_FONT);
  ParagraphStream* stream = MakeStream(std::vector<Para>(150, Para{0x81, 0, "x"}));
  HeapFailAllocation(1);
  EXPECT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleNoMemory);
  EXPECT_EQ(Lines(h.view).size(), 100u);  // ended by a zero record at the spare one
  EXPECT_EQ(h.view->Capacity, 100);
  EXPECT_EQ(h.view->LineCount, 1);
  EXPECT_EQ(h.view->LastTopLine, 0);
  EXPECT_EQ(h.view->Stream, nullptr);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), font);
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleNoView);
  HeapFree(GetProcessHeap(), 0, stream);
}

// Laid out without release over the stream the view holds: the lines of the new stream that
// were made before the failure are not kept, since they would be drawn with the old text.
TEST(ArticleMemory, GrowthFailureWithoutReleaseKeepsNoForeignLines) {
  HeapSwitchOff off;
  ViewHarness h(50, 100);
  ASSERT_EQ(h.Layout({{0x01, 0, "x"}}), kArticleOk);
  ParagraphStream* kept = h.view->Stream;
  ParagraphStream* stream = MakeStream(std::vector<Para>(150, Para{0x01, 0, "abcdefgh"}));
  HeapFailAllocation(1);
  EXPECT_EQ(ArticleLayout(h.view, stream, FALSE), kArticleNoMemory);
  EXPECT_EQ(h.view->Stream, kept);
  EXPECT_TRUE(Lines(h.view).empty());
  GdiTraceStart(h.dc);
  EXPECT_EQ(ArticleDraw(h.view, FALSE), kArticleOk);
  EXPECT_TRUE(GdiTrace(h.dc).empty());
  GdiTraceStop(h.dc);
  HeapFree(GetProcessHeap(), 0, stream);
}

TEST(ArticleMemory, ConversionBufferCannotGrow) {
  HeapSwitchOff off;
  // 6400 characters a line: more than any text widened before in this process.
  ViewHarness h(32000, 20);
  ASSERT_EQ(h.Layout({{0x01, 0, "x"}}), kArticleOk);
  ParagraphStream* stream = MakeStream({{0x01, 0, std::string(25000, 'a')}});
  HeapFailAllocation(1);
  if (WidenText(reinterpret_cast<const BYTE*>(""), 8192) != nullptr) {
    HeapFree(GetProcessHeap(), 0, stream);
    GTEST_SKIP() << "an earlier test of this process has grown the buffer beyond 8192 units";
  }
  HeapFailAllocation(1);
  EXPECT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleNoMemory);
  EXPECT_TRUE(Lines(h.view).empty());
  EXPECT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleOk);
  EXPECT_EQ(h.view->LineCount, 4);
}

// Without a font of its own the paragraph is measured with the font selected before.
TEST(ArticleMemory, FontEntryCannotBeHad) {
  HeapSwitchOff off;
  ViewHarness h(50, 100);
  FontSpec big = FixedFont(20);
  HFONT before = MakeStyleFont(&big, 1);
  HGDIOBJ original = SelectObject(h.dc, before);
  ParagraphStream* stream = MakeStream({{0x01, 0, "ab"}});
  HeapFailAllocation(1);
  ASSERT_EQ(ArticleLayout(h.view, stream, TRUE), kArticleOk);
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 2, 0, 0, 20, 20, 0x01}}));
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), before);
  EXPECT_EQ(h.view->Fonts.Newest, nullptr);
  EXPECT_EQ(ArticleDraw(h.view, TRUE), kArticleOk);  // makes the font now
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 2, 0, 0, 10, 10, 0x01}}));
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), before);
  SelectObject(h.dc, original);
  DeleteObject(before);
}

// A font the device refuses: its entry stays without a font, the text is measured with the
// font selected before, and the next selection of that key tries again in the same entry.
TEST(ArticleMemory, FontCannotBeMade) {
  HeapSwitchOff off;
  ViewHarness h(50, 100);
  FontSpec big = FixedFont(20);
  HFONT before = MakeStyleFont(&big, 1);
  HGDIOBJ original = SelectObject(h.dc, before);
  GdiFailCreation(1);
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 2, 0, 0, 20, 20, 0x01}}));
  ASSERT_EQ(CacheEntries(h.view), 1);
  EXPECT_EQ(h.view->Fonts.Newest->Font, nullptr);
  EXPECT_EQ(GetCurrentObject(h.dc, OBJ_FONT), before);
  ASSERT_EQ(h.Layout({{0x01, 0, "ab"}}), kArticleOk);
  EXPECT_EQ(Lines(h.view), (std::vector<Line>{{2, 2, 0, 0, 10, 10, 0x01}}));
  EXPECT_EQ(CacheEntries(h.view), 1);
  EXPECT_NE(h.view->Fonts.Newest->Font, nullptr);
  SelectObject(h.dc, original);
  DeleteObject(before);
}

}  // namespace
