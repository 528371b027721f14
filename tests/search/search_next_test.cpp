// Search Again in the reader: command 117 and the Return key over the linked collection. The
// hits each test expects are worked out with the byte-by-byte reference over the collection,
// so the tests hold whatever the collection's text is.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_container.h"
#include "content/content_store.h"
#include "content/paragraph_stream.h"
#include "platform/gdi_trace.h"
#include "platform/heap_control.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "search/stream_find.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/registry_settings.h"
#include "shell/main_window.h"
#include "tests/search/search_test_support.h"
#include "view/article_view.h"

namespace {

class SearchNextTest : public SearchReaderTest {
 protected:
  void SearchAgain() { EXPECT_EQ(RunCommand(window, kCmdSearchAgain), 0); }
  WORD Highlight() const { return g_app.View->HighlightStart; }
};

TEST_F(SearchNextTest, WithNoSearchTextCommandAndReturnDoNothing) {
  Start(7);
  g_app.View->TopLine = 3;
  for (bool command : {true, false}) {
    if (command) {
      SearchAgain();
    } else {
      Send(WM_KEYDOWN, VK_RETURN);
    }
    EXPECT_EQ(g_app.Lesson, 7);
    EXPECT_EQ(g_app.View->TopLine, 3);
    EXPECT_EQ(Highlight(), 0);
    EXPECT_TRUE(DeviceMessageBoxes().empty());
  }
  EXPECT_EQ(SearchNext(window), kSearchNoHit);
}

TEST_F(SearchNextTest, ATextFoundOnceIsFoundAgainAndNeverNotFound) {
  const int article = 100;
  const std::string text =
      PieceOf(article, 12, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty()) << "no piece of article 100 occurs only once";
  Start(3);
  SetSearchText(text);
  const size_t offset = FirstIn(article, text);
  for (int round = 0; round < 3; ++round) {
    // The command the first time, the Return key after that.
    if (round == 0) {
      SearchAgain();
    } else {
      Send(WM_KEYDOWN, VK_RETURN);
    }
    EXPECT_EQ(g_app.Lesson, article);
    EXPECT_EQ(g_app.LastPosition, 0);
    EXPECT_EQ(g_app.View->HighlightStart, offset);
    EXPECT_EQ(g_app.View->HighlightEnd, offset + text.size());
  }
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

TEST_F(SearchNextTest, TheTopLineIsTheMatchsLineOrTheLastScreen) {
  const int article = 50;
  const std::string text =
      PieceOf(article, 8, [&](const std::string& p) { return CountIn(article, p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(article - 1);
  SetSearchText(text);
  SearchAgain();
  ASSERT_EQ(g_app.Lesson, article);
  // The line holding the match is on the screen: ArticleFindOffset on a second view agrees.
  const WORD top = g_app.View->TopLine;
  g_app.View->TopLine = 0;
  ASSERT_EQ(ArticleFindOffset(g_app.View, g_app.View->HighlightStart), 1);
  EXPECT_EQ(g_app.View->TopLine, top);
}

TEST_F(SearchNextTest, AfterTheLastArticleTheSearchGoesOnInTheFirst) {
  const std::string text =
      PieceOf(1, 7, [](const std::string& p) { return CountIn(kArticleCount, p) == 0; });
  ASSERT_FALSE(text.empty());
  Start(kArticleCount);
  SetSearchText(text);
  SearchAgain();
  EXPECT_EQ(g_app.Lesson, 1);
  EXPECT_EQ(Highlight(), FirstIn(1, text));
}

TEST_F(SearchNextTest, OverlappingMatchesAreFoundOneByteApart) {
  Start(1);
  ShowTexts({"no match here", "xx aaaa"});
  SetSearchText("aA");
  const WORD x = 2 + 14 + 2 + 3;  // "aaaa" in the second paragraph
  for (WORD expected : {x, WORD(x + 1), WORD(x + 2)}) {
    SearchAgain();
    EXPECT_EQ(g_app.Lesson, 1);
    EXPECT_EQ(Highlight(), expected);
  }
}

// FindInStream is the scan with the stored text and the stored case rule.
TEST_F(SearchNextTest, FindInStreamUsesTheStoredTextAndCase) {
  Start(1);
  ShowTexts({"Key key"});
  const BYTE* s = g_app.View->Stream;
  SetSearchText("key");
  EXPECT_EQ(FindInStream(s, 0), 2);
  EXPECT_EQ(FindInStream(s, 3), 6);
  g_app.Flags |= kFlagMatchCase;
  EXPECT_EQ(FindInStream(s, 0), 6);
  EXPECT_EQ(FindInStream(s, 7), 0);
  SetSearchText("");
  EXPECT_EQ(FindInStream(s, 0), 0);
}

TEST_F(SearchNextTest, MatchCaseFollowsTheFlag) {
  Start(1);
  ShowTexts({"ABC abc"});
  SetSearchText("abc");
  g_app.Flags |= kFlagMatchCase;
  SearchAgain();
  EXPECT_EQ(Highlight(), 2 + 4);
  g_app.View->HighlightStart = 0;
  g_app.Flags &= ~kFlagMatchCase;
  ShowTexts({"ABC abc"});
  SearchAgain();
  EXPECT_EQ(Highlight(), 2);
}

TEST_F(SearchNextTest, ATextAcrossTwoParagraphsIsNotFound) {
  ASSERT_EQ(CountEverywhere("endstart"), 0);
  Start(1);
  ShowTexts({"the end", "start of the next"});
  SetSearchText("endstart");
  SearchAgain();
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
}

TEST_F(SearchNextTest, NotFoundSaysSoAndChangesNothing) {
  ASSERT_EQ(CountEverywhere(kNowhere), 0);
  Start(5);
  g_app.View->TopLine = 2;
  g_app.View->HighlightStart = 9;  // a match shown before
  g_app.View->HighlightEnd = 12;
  SetSearchText(kNowhere);
  const size_t blocks = HeapLiveBlocks();
  SearchAgain();
  EXPECT_EQ(HeapLiveBlocks(), blocks) << "every article of the walk is given back";
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  const MessageBoxRecord& box = DeviceMessageBoxes()[0];
  EXPECT_EQ(box.owner, window);
  EXPECT_EQ(box.text, u"Not Found!");
  EXPECT_EQ(box.caption, u"Tamsel");
  EXPECT_EQ(box.type, UINT{MB_OK});
  EXPECT_EQ(g_app.Lesson, 5);
  EXPECT_EQ(g_app.View->TopLine, 2);
  EXPECT_EQ(g_app.View->HighlightStart, 9);
  EXPECT_EQ(g_app.View->HighlightEnd, 12);
}

TEST_F(SearchNextTest, AResizeOrAFontChangeStartsAgainFromTheArticlesBeginning) {
  const int article = 20;
  const std::string text =
      PieceOf(article, 3, [&](const std::string& p) { return CountIn(article, p) >= 3; });
  ASSERT_FALSE(text.empty());
  for (bool resize : {true, false}) {
    SCOPED_TRACE(resize ? "resize" : "font");
    Start(article);
    SetSearchText(text);
    SearchAgain();
    SearchAgain();
    ASSERT_EQ(Highlight(), FirstIn(article, text, FirstIn(article, text) + 1));
    if (resize) {
      Send(WM_SIZE, 0, MAKELPARAM(200, 280));
    } else {
      g_app.FontSpec.FontSize = 20;
      ArticleSetFont(g_app.View, &g_app.FontSpec);
    }
    EXPECT_EQ(Highlight(), 0);
    SearchAgain();
    EXPECT_EQ(g_app.Lesson, article);
    EXPECT_EQ(Highlight(), FirstIn(article, text));
    Exit();
  }
}

// A Lesson beyond the collection (the walk's own guard, whatever start-up makes of a stored
// one): the walk still tries every article once and then ends.
TEST_F(SearchNextTest, ACurrentArticleBeyondTheCollectionStillEnds) {
  const std::string text =
      PieceOf(1, 9, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(1);
  ShowTexts({"nothing to find"});
  g_app.Lesson = 300;
  SetSearchText(kNowhere);
  SearchAgain();
  EXPECT_EQ(DeviceMessageBoxes().size(), 1u);
  SetSearchText(text);
  SearchAgain();
  EXPECT_EQ(g_app.Lesson, 1);
  EXPECT_EQ(Highlight(), FirstIn(1, text));
}

// A hit in another article brings the scroll bar (range to its LastTopLine, thumb at the new
// top line) and the Bookmark check mark along with it.
TEST_F(SearchNextTest, TheScrollBarAndTheBookmarkMarkFollowTheHit) {
  const int article = 100;
  const std::string text =
      PieceOf(article, 12, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty());
  StoreBytes(ProductKey, u"Bookmarks", {article, 0, 0, 0});
  Start(article - 1);
  HMENU menu =
      g_app.MenuBarOnBottom
          ? reinterpret_cast<HMENU>(SendMessageW(g_app.MenuBar, SHCMBM_GETSUBMENU, 0, kCmdGoMenu))
          : CommandBar_GetMenu(g_app.MenuBar, 0);
  ASSERT_TRUE(menu);
  auto checked = [&] { return (GetMenuState(menu, kCmdBookmark, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  ASSERT_FALSE(checked());
  SetSearchText(text);
  SearchAgain();
  ASSERT_EQ(g_app.Lesson, article);
  EXPECT_TRUE(checked());
  ASSERT_NE(g_app.View->LastTopLine, 0);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, g_app.View->LastTopLine);
  EXPECT_EQ(info.nPos, g_app.View->TopLine);
}

// The hit is shown in its order: the view drawn at its new top line, the match drawn again in
// blue on yellow, then the banner (its rings and the red title on yellow) over it all; the next
// scroll paints over the banner.
TEST_F(SearchNextTest, TheHitIsHighlightedAndBannedUntilTheNextScroll) {
  const int article = 30;
  const std::string text =
      PieceOf(article, 6, [&](const std::string& p) { return CountIn(article, p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(article - 1);
  SetSearchText(text);
  HDC dc = g_app.View->Dc;
  GdiTraceStart(dc);
  SearchAgain();
  ASSERT_EQ(g_app.Lesson, article);
  const std::vector<GdiTraceRecord> calls = GdiTrace(dc);
  int highlight = -1, first_ring = -1, banner_text = -1;
  for (int k = 0; k < static_cast<int>(calls.size()); ++k) {
    const GdiTraceRecord& r = calls[k];
    if (r.kind == GdiTraceKind::kText && r.text_color == kArticleHighlightText &&
        r.back_color == kArticleHighlightBack)
      highlight = k;
    if (r.kind == GdiTraceKind::kRectangle && first_ring < 0) first_ring = k;
    if (r.kind == GdiTraceKind::kText && r.text_color == 0x0000FF && r.back_color == 0x00FFFF)
      banner_text = k;
  }
  ASSERT_GE(highlight, 0);
  EXPECT_EQ(std::string(calls[highlight].text.begin(), calls[highlight].text.end()), text);
  EXPECT_GT(first_ring, highlight);
  EXPECT_EQ(banner_text, static_cast<int>(calls.size()) - 1);

  GdiTraceClear(dc);
  Send(WM_KEYDOWN, VK_HOME);
  Send(WM_KEYDOWN, VK_DOWN);
  for (const GdiTraceRecord& r : GdiTrace(dc)) EXPECT_NE(r.kind, GdiTraceKind::kRectangle);
  GdiTraceStop(dc);
}

// The article's last `size` printable ASCII characters (at most a paragraph from its end) that
// occur once in it and not in the article before, so that Search Again from there finds them.
std::string LastPieceOf(int article, size_t size) {
  const std::vector<uint8_t>& s = Collection()[article];
  for (size_t at = s.size() - size; at-- > 0 && at + 400 > s.size();) {
    std::string piece(reinterpret_cast<const char*>(s.data() + at), size);
    bool printable = true;
    for (char ch : piece) printable = printable && std::isprint(static_cast<unsigned char>(ch));
    if (printable && CountIn(article, piece) == 1 && CountIn(article - 1, piece) == 0) return piece;
  }
  return "";
}

// The banner keeps its place near the bottom unless the hit lies there (on an article's last
// page): then it goes to the top of the view, and in both places it covers none of the hit's
// rows.
TEST_F(SearchNextTest, TheBannerCoversNoneOfTheHitsRows) {
  const struct {
    const char* name;
    int article;
    bool last;  // the piece is the article's last one found once in the collection
    bool at_top;
  } cases[] = {{"a hit on the top line", 30, false, false},
               {"a hit at the end of the last page", 235, true, true}};
  for (const auto& c : cases) {
    const std::string text =
        c.last
            ? LastPieceOf(c.article, 16)
            : PieceOf(c.article, 6, [&](const std::string& p) { return CountEverywhere(p) == 1; });
    ASSERT_FALSE(text.empty()) << c.name;
    Start(c.article - 1);
    SetSearchText(text);
    HDC dc = g_app.View->Dc;
    GdiTraceStart(dc);
    SearchAgain();
    ASSERT_EQ(g_app.Lesson, c.article) << c.name;
    RECT box{}, hit{};
    bool ring = false, highlight = false;
    for (const GdiTraceRecord& r : GdiTrace(dc)) {
      if (r.kind == GdiTraceKind::kRectangle && !ring) box = r.rect, ring = true;
      if (r.kind == GdiTraceKind::kText && r.text_color == kArticleHighlightText &&
          r.back_color == kArticleHighlightBack) {
        if (!highlight) hit = r.rect;
        UnionRect(&hit, &hit, &r.rect);
        highlight = true;
      }
    }
    GdiTraceStop(dc);
    ASSERT_TRUE(ring && highlight) << c.name;
    const ArticleView* v = g_app.View;
    EXPECT_TRUE(hit.bottom <= box.top || hit.top >= box.bottom)
        << c.name << ": hit rows " << hit.top << "-" << hit.bottom << ", banner " << box.top << "-"
        << box.bottom;
    EXPECT_EQ(box.top == v->Y + 2, c.at_top) << c.name;
    if (c.at_top) {
      // Where the banner would have gone, it would have covered the hit.
      EXPECT_GT(hit.bottom, v->Y + v->Height - (box.bottom - box.top) - 2) << c.name;
    } else {
      EXPECT_EQ(box.bottom, v->Y + v->Height - 2) << c.name;
    }
    Exit();
    StartDevice();
  }
}

// Out of memory for an article of the walk: it is passed over and the walk goes on.
TEST_F(SearchNextTest, AnArticleThatCannotBeUnpackedIsPassedOver) {
  const int first = 60, second = 61;
  auto unique = [](const std::string& p) { return CountEverywhere(p) == 1; };
  const std::string in_first = PieceOf(first, 16, unique);
  const std::string in_second = PieceOf(second, 16, unique);
  ASSERT_FALSE(in_first.empty());
  ASSERT_FALSE(in_second.empty());
  Start(first - 1);
  SetSearchText(in_second);
  HeapFailAllocation(1);  // the block of article 60
  SearchAgain();
  HeapFailAllocation(0);
  EXPECT_EQ(g_app.Lesson, second);
  EXPECT_EQ(Highlight(), FirstIn(second, in_second));

  GoToArticle(window, first - 1);
  SetSearchText(in_first);
  DeviceClearMessageBoxes();
  HeapFailAllocation(1);
  SearchAgain();
  HeapFailAllocation(0);
  EXPECT_EQ(g_app.Lesson, first - 1);
  EXPECT_EQ(DeviceMessageBoxes().size(), 1u);
}

// Out of memory while the article of a hit is laid out: the view cannot take it, so the article
// is given back and nothing is shown, and the next search shows the hit. The search starts in
// the smallest article and finds a text of the largest, whose layout must grow the line table;
// the layout's allocations come after the walk's, so the last ones of a clean search are failed
// in turn until one of them is the layout's.
TEST_F(SearchNextTest, AHitWhoseArticleCannotBeLaidOutIsGivenBack) {
  int smallest = 1, largest = 1;
  for (int n = 1; n <= kArticleCount; ++n) {
    if (Collection()[n].size() < Collection()[smallest].size()) smallest = n;
    if (Collection()[n].size() > Collection()[largest].size()) largest = n;
  }
  const std::string text =
      PieceOf(largest, 16, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(static_cast<WORD>(smallest));
  SetSearchText(text);
  long long blocks = static_cast<long long>(HeapLiveBlocks());
  const size_t allocations = HeapAllocationCount();
  SearchAgain();
  ASSERT_EQ(g_app.Lesson, largest);
  const long long kept = static_cast<long long>(HeapLiveBlocks()) - blocks;
  const unsigned made = static_cast<unsigned>(HeapAllocationCount() - allocations);
  Exit();

  bool layout_failed = false;
  for (unsigned n = made; n >= 1 && !layout_failed; --n) {
    Start(static_cast<WORD>(smallest));
    SetSearchText(text);
    blocks = static_cast<long long>(HeapLiveBlocks());
    HeapFailAllocation(n);
    const SearchResult result = SearchNext(window);
    HeapFailAllocation(0);
    const std::vector<uint8_t>& hit_article = Collection()[largest];
    const bool taken = g_app.View->Stream != nullptr &&
                       std::memcmp(g_app.View->Stream, hit_article.data(), hit_article.size()) == 0;
    if (!taken && DeviceMessageBoxes().empty()) {
      layout_failed = true;
      EXPECT_EQ(result, kSearchNoHit);
      EXPECT_EQ(g_app.Lesson, smallest) << "the article the view does not hold is not current";
      EXPECT_EQ(Highlight(), 0);
      SearchAgain();
      EXPECT_EQ(g_app.Lesson, largest);
      EXPECT_EQ(Highlight(), FirstIn(largest, text));
      EXPECT_EQ(static_cast<long long>(HeapLiveBlocks()) - blocks, kept)
          << "the article the view could not take was given back";
    }
    Exit();
  }
  EXPECT_TRUE(layout_failed) << "no allocation of the layout was failed";
}

}  // namespace
