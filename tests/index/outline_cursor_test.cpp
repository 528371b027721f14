// The outline's keyboard cursor and the current article's mark: entries counted across runs,
// steps and typed letters over visible entries only, a cursor hidden by a collapse moving up to
// its heading, the scrolling that keeps it on screen, and what the drawing adds for both.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi_trace.h"
#include "tests/index/outline_test_support.h"

namespace {

// Line 0 is a heading over two lines at width 60 (13 for the icon: nine characters a line).
const std::vector<Entry> kTree = {
    {Heading(100), 0x81, 1, "Alpha beta"},  // entry 1, lines 0 and 1
    {Article(1), 0x81, 2, "one"},           // 2
    {Heading(101), 0x81, 2, "Sub"},         // 3
    {Article(2), 0x01, 3, "two"},           // 4, hidden
    {Article(3), 0x81, 2, "ones"},          // 5
    {Heading(102), 0x81, 1, "Beta"},        // 6
};

TEST(OutlineCursor, EntriesCountRunsNotLines) {
  OutlineHarness h(60, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  ASSERT_EQ(h.view->LineTable[1].Id, Heading(100)) << "the heading takes two lines";
  EXPECT_EQ(OutlineEntryLine(h.view, 2), 2u);
  EXPECT_EQ(OutlineEntryOf(h.view, 1), 1);
  EXPECT_EQ(OutlineEntryOf(h.view, 2), 2);
  EXPECT_EQ(OutlineArticleEntry(h.view, 3), 5);
  EXPECT_EQ(OutlineArticleEntry(h.view, 9), 0);
  EXPECT_EQ(OutlineParentEntry(h.view, 4), 3);
  EXPECT_EQ(OutlineParentEntry(h.view, 3), 1);
  EXPECT_EQ(OutlineParentEntry(h.view, 1), 0);
}

TEST(OutlineCursor, StepsAndLettersVisitVisibleEntriesAndWrap) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  const struct {
    const char* name;
    WORD from;
    int step;  // 0: find `prefix` instead
    const char* prefix;
    BOOL from_cursor;
    WORD to;
    BOOL found;  // what the call yields: FALSE, no visible entry fits, leaves the cursor as it was
  } cases[] = {
      {"the first without a cursor", 0, +1, "", FALSE, 1, TRUE},
      {"the last without a cursor", 0, -1, "", FALSE, 6, TRUE},
      {"over the hidden entry", 3, +1, "", FALSE, 5, TRUE},
      {"back over the hidden entry", 5, -1, "", FALSE, 3, TRUE},
      {"from the last to the first", 6, +1, "", FALSE, 1, TRUE},
      {"a letter from the next entry on, either case", 2, 0, "O", FALSE, 5, TRUE},
      {"more letters from the cursor's own entry", 2, 0, "on", TRUE, 2, TRUE},
      {"letters wrap", 6, 0, "al", FALSE, 1, TRUE},
      {"a hidden title is not found", 1, 0, "t", FALSE, 1, FALSE},
  };
  for (const auto& c : cases) {
    h.view->Cursor = c.from;
    const BOOL found =
        c.step != 0 ? OutlineCursorStep(h.view, c.step)
                    : OutlineCursorFind(h.view, c.prefix, std::strlen(c.prefix), c.from_cursor);
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(h.view->Cursor, c.to) << c.name;
  }
}

TEST(OutlineCursor, ACollapseOverTheCursorMovesItToTheHeading) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  h.view->Cursor = 5;
  OutlineToggle(h.view, 0);  // Alpha: expanded, then
  OutlineToggle(h.view, 0);  // collapsed
  OutlineCursorKeepVisible(h.view);
  EXPECT_EQ(h.view->Cursor, 1);
}

TEST(OutlineCursor, TheTopRowFollowsTheCursorBothWays) {
  OutlineHarness h(100, 20);  // two rows of 10
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  h.view->Cursor = 5;  // rows 3 ("one"'s entry is row 1, Sub row 2, ones row 3)
  EXPECT_TRUE(OutlineShowCursor(h.view));
  EXPECT_EQ(h.view->TopLine, 2) << "the cursor's row is the last on screen";
  h.view->Cursor = 1;
  EXPECT_TRUE(OutlineShowCursor(h.view));
  EXPECT_EQ(h.view->TopLine, 0);
  EXPECT_FALSE(OutlineShowCursor(h.view)) << "on screen already";
}

// The marked lines lie on the light background (behind the icon and in the text's cell); the
// cursor's lines get one frame around both of its rows.
TEST(OutlineCursor, TheMarkIsFilledAndTheCursorFramed) {
  OutlineHarness h(60, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  h.view->MarkedId = Article(1);
  h.view->Cursor = 1;
  HDC dc = h.dc;
  GdiTraceStart(dc);
  ASSERT_EQ(OutlineDraw(h.view, TRUE), kOutlineOk);
  int fills = 0, frames = 0;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    if (r.kind == GdiTraceKind::kFill && r.color == kOutlineMarkBack) {
      ++fills;
      EXPECT_EQ(r.rect.top, 20);
      EXPECT_EQ(r.rect.bottom, 30);
    }
    if (r.kind == GdiTraceKind::kText && r.text == u"one") {
      EXPECT_EQ(r.back_color, kOutlineMarkBack);
    }
    if (r.kind == GdiTraceKind::kFrame) {
      ++frames;
      EXPECT_EQ(r.color, kOutlineCursorFrame);
      EXPECT_EQ(r.rect.top, 0);
      EXPECT_EQ(r.rect.bottom, 20);
    }
  }
  GdiTraceStop(dc);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(frames, 1);
}

}  // namespace
