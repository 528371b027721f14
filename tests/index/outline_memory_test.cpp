// Running out of memory at each allocation of the outline's creation, its layout, the growth of
// its table, the expansion snapshot and the Bookmarks section: the documented result, a table
// that still agrees with its counts, and nothing left behind.
#include "bookmarks/bookmark_list.h"
#include "bookmarks/bookmark_section.h"
#include "platform/heap_control.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "tests/index/outline_test_support.h"
#include "tests/shell/reader_test_support.h"
#include "view/drawing_services.h"

namespace {

class OutlineMemoryTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ClearAppState(DeviceInstance());
    WidenText(reinterpret_cast<const BYTE*>(""), 4096);  // the process-wide buffer stays
  }
  void TearDown() override {
    HeapFailAllocation(0);
    FreeBookmarks();
    ReaderTest::TearDown();
  }
};

std::vector<Entry> Long(unsigned count) {
  std::vector<Entry> entries = {{Heading(1), 0xC1, 1, "head"}};
  for (unsigned i = 1; i <= count; ++i) entries.push_back({Article(i), 0x81, 2, "entry"});
  return entries;
}

TEST_F(OutlineMemoryTest, EachAllocationOfCreationAndLayoutMayFail) {
  const std::vector<Entry> entries = Long(300);  // grows the table of 100 twice
  // A failing font entry does not stop the layout, so every n is tried until the layout makes
  // fewer than n allocations.
  bool succeeded = false;
  bool reached = true;
  for (unsigned n = 1; reached && n < 40; ++n) {
    size_t live = HeapLiveBlocks();
    {
      OutlineHarness h(100, 100);
      TocStream* stream = MakeToc(entries);
      HeapFailAllocation(n);
      LONG result = h.view == nullptr ? kOutlineNoView : OutlineLayout(h.view, stream);
      reached = HeapPendingFailure() == 0;
      HeapFailAllocation(0);
      if (h.view == nullptr) {
        HeapFree(GetProcessHeap(), 0, stream);
        continue;
      }
      if (result != kOutlineOk) {
        EXPECT_EQ(result, kOutlineNoMemory) << n;
        HeapFree(GetProcessHeap(), 0, stream);
        EXPECT_EQ(h.view->Stream, nullptr) << n;
      }
      succeeded = succeeded || result == kOutlineOk;
      EXPECT_EQ(Lines(h.view).size(), h.view->LineCount) << n;
      EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view)) << n;
      EXPECT_EQ(OutlineDraw(h.view, TRUE), result == kOutlineOk ? kOutlineOk : kOutlineNoView) << n;
    }
    EXPECT_EQ(HeapLiveBlocks(), live) << n;
  }
  EXPECT_TRUE(succeeded);
}

// The view's font cache entries come from the same allocation as the rest of the view: without
// memory for one the user is told and the program is asked to quit; the layout goes on in the
// font the device context has.
TEST_F(OutlineMemoryTest, AFontEntryWithoutMemoryStopsTheProgramInOrder) {
  OutlineHarness h(100, 100);
  ASSERT_NE(h.view, nullptr);
  TocStream* stream = MakeToc(Long(3));
  HeapFailAllocation(1);  // the entry of style 1's font, the first the layout selects
  LONG result = OutlineLayout(h.view, stream);
  HeapFailAllocation(0);
  EXPECT_EQ(h.view->Fonts.Newest, nullptr);
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(DeviceMessageBoxes()[0].text, u"There is not enough memory, aborting");
  EXPECT_EQ(result, kOutlineOk);
  EXPECT_EQ(h.view->LineCount, 4);
}

TEST_F(OutlineMemoryTest, CreationWithoutMemory) {
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font = FixedFont();
  RECT rect{0, 0, 100, 100};
  HeapFailAllocation(1);
  EXPECT_EQ(OutlineCreate(dc, &rect, &font, 100), nullptr) << "no view";
  HeapFailAllocation(2);
  OutlineView* view = OutlineCreate(dc, &rect, &font, 100);
  HeapFailAllocation(0);
  ASSERT_NE(view, nullptr) << "a view without a table";
  EXPECT_EQ(view->LineTable, nullptr);
  TocStream* stream = MakeToc(Long(3));
  EXPECT_EQ(OutlineLayout(view, stream), kOutlineOk) << "the layout allocates a table";
  EXPECT_EQ(view->Capacity, 128);
  EXPECT_EQ(view->LineCount, 4);
  OutlineDestroy(view);
  EXPECT_EQ(OutlineCreate(nullptr, &rect, &font, 100), nullptr) << "no device context";
  DeleteDC(dc);
}

TEST_F(OutlineMemoryTest, ARelayoutThatRunsOutKeepsTheLinesItMade) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(Long(300)), kOutlineOk);
  h.view->Capacity = 0;  // the next layout allocates a table of 128 and grows it
  FreeBlock(h.view->LineTable);
  h.view->LineTable = nullptr;
  HeapFailAllocation(2);
  EXPECT_EQ(OutlineResize(h.view, 100, 100), kOutlineNoMemory);
  HeapFailAllocation(0);
  EXPECT_EQ(h.view->LineCount, 128);
  EXPECT_EQ(Lines(h.view).size(), 128u);
  EXPECT_EQ(h.view->VisibleCount, 128);
  EXPECT_EQ(OutlineDraw(h.view, TRUE), kOutlineOk);
}

TEST_F(OutlineMemoryTest, NoSnapshotWithoutMemoryAndTheRestoreChangesNothing) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(Long(3)), kOutlineOk);
  HeapFailAllocation(1);
  EXPECT_EQ(OutlineSaveExpansion(h.view), nullptr);
  HeapFailAllocation(0);
  EXPECT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(OutlineRestoreExpansion(h.view, nullptr), kOutlineNoView);
}

TEST_F(OutlineMemoryTest, TheSectionAndTheJoinFallBackToTheTableOfContents) {
  for (WORD a : {7, 3}) {
    g_app.Lesson = a;
    AddBookmark();
  }
  const std::vector<Entry> toc = {{Heading(1), 0x8C, 1, "Section"},
                                  {Article(3), 0x01, 2, "Three"},
                                  {Article(7), 0x01, 2, "Seven"}};
  for (unsigned n : {1u, 2u}) {
    size_t live = HeapLiveBlocks();
    TocStream* stream = MakeToc(toc);
    HeapFailAllocation(n);  // 1: the section, 2: the joined stream
    BYTE* shown = PrependBookmarksSection(stream);
    HeapFailAllocation(0);
    EXPECT_EQ(shown, stream) << n;
    HeapFree(GetProcessHeap(), 0, shown);
    EXPECT_EQ(HeapLiveBlocks(), live) << n;
  }
}

}  // namespace
