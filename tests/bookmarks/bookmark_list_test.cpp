// The bookmark list: reading stored values (well-formed or not), the order of adding, removal
// with its question and its four answers, and what is written at exit.
#include <vector>

#include "bookmarks/bookmark_list.h"
#include "platform/heap_control.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "tests/bookmarks/bookmark_test_support.h"
#include "tests/shell/reader_test_support.h"

namespace {

class BookmarkListTest : public BookmarkTest {
 protected:
  // Copies the entries up to the zero WORD that ends the list. A null list gives an empty vector
  // just as an empty list does, so a test that needs the difference looks at g_app.BookmarkList
  // itself.
  static std::vector<WORD> List() {
    std::vector<WORD> entries;
    if (g_app.BookmarkList) {
      for (const WORD* entry = g_app.BookmarkList; *entry != 0; ++entry) entries.push_back(*entry);
    }
    return entries;
  }
};

struct StoredListCase {
  const char* name;
  std::vector<uint8_t> stored;  // empty: no value
  std::vector<WORD> list;
  // What SaveBookmarks must write: each entry low byte first, then a zero entry, so {7, 3} becomes
  // 7, 0, 3, 0, 0, 0.
  std::vector<uint8_t> saved;
};

TEST_F(BookmarkListTest, StoredValuesAreReadUpToTheirFirstZeroEntryOrTheirEnd) {
  // Saving writes the list as it was read, not the bytes it came from. Of {7, 0, 3} the first two
  // bytes make 7 and the lone third is dropped; an entry behind a zero entry is gone after saving.
  const StoredListCase cases[] = {
      {"missing", {}, {}, {0, 0}},
      {"empty list", {0, 0}, {}, {0, 0}},
      {"three", {7, 0, 3, 0, 12, 0, 0, 0}, {7, 3, 12}, {7, 0, 3, 0, 12, 0, 0, 0}},
      {"no final zero", {7, 0, 3, 0}, {7, 3}, {7, 0, 3, 0, 0, 0}},
      {"zero before the end", {7, 0, 0, 0, 3, 0, 0, 0}, {7}, {7, 0, 0, 0}},
      {"odd length", {7, 0, 3}, {7}, {7, 0, 0, 0}},
      {"one byte", {7}, {}, {0, 0}},
      {"high byte", {0x01, 0x01, 0, 0}, {0x0101}, {0x01, 0x01, 0, 0}},
  };
  for (const StoredListCase& c : cases) {
    StartDevice();
    ClearAppState(DeviceInstance());
    if (!c.stored.empty()) StoreBytes(ProductKey, u"Bookmarks", c.stored);
    LoadBookmarks();
    EXPECT_EQ(List(), c.list) << c.name;
    EXPECT_EQ(g_app.BookmarkCount, c.list.size()) << c.name;
    SaveBookmarks();
    EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue(c.saved)) << c.name;
    // Freed inside the loop, because TearDown runs once for the whole test and would release only
    // the last case's list.
    FreeBookmarks();
    EXPECT_EQ(g_app.BookmarkList, nullptr);
  }
}

TEST_F(BookmarkListTest, BookmarksKeepTheOrderOfAddingAndOccurOnce) {
  LoadBookmarks();
  EXPECT_EQ(IsBookmarked(), 0) << "no list";
  Bookmark(7);
  Bookmark(3);
  Bookmark(12);
  // Already listed: the 3 keeps its place before 12 and is not counted again.
  Bookmark(3);
  EXPECT_EQ(List(), (std::vector<WORD>{7, 3, 12}));
  EXPECT_EQ(g_app.BookmarkCount, 3);
  // IsBookmarked answers for the current article, so Lesson is set before each question.
  g_app.Lesson = 12;
  EXPECT_EQ(IsBookmarked(), 1);
  g_app.Lesson = 8;
  EXPECT_EQ(IsBookmarked(), 0);
  SaveBookmarks();
  EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({7, 0, 3, 0, 12, 0, 0, 0}));
}

TEST_F(BookmarkListTest, RemovingKeepsTheOrderOfTheOthers) {
  Bookmark(7);
  Bookmark(3);
  Bookmark(12);
  g_app.Lesson = 3;
  RemoveBookmark();
  EXPECT_EQ(List(), (std::vector<WORD>{7, 12}));
  EXPECT_EQ(g_app.BookmarkCount, 2);
  RemoveBookmark();  // not there any more
  EXPECT_EQ(List(), (std::vector<WORD>{7, 12}));
  // A removed article returns as a new one, at the end and not in its old place between 7 and 12.
  Bookmark(3);
  EXPECT_EQ(List(), (std::vector<WORD>{7, 12, 3}));
}

TEST_F(BookmarkListTest, RemovingTheOnlyBookmarkLeavesAnEmptyList) {
  Bookmark(5);
  // RemoveBookmark acts on the current article, which Bookmark(5) has left at 5.
  RemoveBookmark();
  EXPECT_EQ(g_app.BookmarkCount, 0);
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(IsBookmarked(), 0);
  SaveBookmarks();
  EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({0, 0}));
}

TEST_F(BookmarkListTest, AddingWithoutMemoryChangesNothingAndSaysNothing) {
  Bookmark(7);
  // Makes the next allocation fail, the one that adding 9 needs; the list with 7 must survive it.
  HeapFailAllocation(1);
  Bookmark(9);
  HeapFailAllocation(0);
  EXPECT_EQ(List(), (std::vector<WORD>{7}));
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

struct AnswerCase {
  const char* name;
  int answer;
  bool removed;
  bool asks_again;
};

TEST_F(BookmarkListTest, RemovalAsksFirstAndEachAnswerHasItsEffect) {
  const AnswerCase cases[] = {
      {"yes", IDYES, true, true},
      {"no", IDNO, false, true},
      {"cancel: removed, and never asked again", IDCANCEL, true, false},
      {"any other answer", IDOK, true, true},
  };
  for (const AnswerCase& c : cases) {
    StartDevice();
    ClearAppState(DeviceInstance());
    Bookmark(4);
    Bookmark(9);
    g_app.Lesson = 9;
    DeviceQueueMessageBoxAnswer(c.answer);
    // The caller passes in the present state: 1 leads to the question and a possible removal, 0
    // adds the article at once.
    ToggleBookmark(IsBookmarked());
    ASSERT_EQ(DeviceMessageBoxes().size(), 1u) << c.name;
    const MessageBoxRecord& box = DeviceMessageBoxes()[0];
    EXPECT_EQ(box.text, u"Remove Bookmark?\n\nCancel - Don't ask again");
    EXPECT_EQ(box.caption, u"Bookmark");
    EXPECT_EQ(box.type, UINT{MB_YESNOCANCEL | kMessageBoxEscapeAnswersNo});
    EXPECT_EQ(IsBookmarked(), c.removed ? 0 : 1) << c.name;

    // The next removal, of the other bookmark.
    DeviceClearMessageBoxes();
    g_app.Lesson = 4;
    // Queued for every case, but after IDCANCEL no box comes up to use it: article 4 is then
    // removed without a question and the box count stays 0.
    DeviceQueueMessageBoxAnswer(IDYES);
    ToggleBookmark(IsBookmarked());
    EXPECT_EQ(DeviceMessageBoxes().size(), c.asks_again ? 1u : 0u) << c.name;
    EXPECT_EQ(IsBookmarked(), 0) << c.name;
    FreeBookmarks();
  }
}

// A user who presses Escape backs out: the bookmark stays and the question comes again.
TEST_F(BookmarkListTest, EscapeInTheQuestionKeepsTheBookmark) {
  Bookmark(9);
  g_app.Lesson = 9;
  std::string error;
  // The key goes to the box itself, unlike a queued answer. A plain MB_YESNOCANCEL box turns
  // Escape into IDCANCEL, which here would remove the bookmark and end the questions, so
  // kMessageBoxEscapeAnswersNo has to make it IDNO.
  ASSERT_TRUE(DeviceQueueScript("key Escape\n", &error)) << error;
  ToggleBookmark(IsBookmarked());
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(DeviceMessageBoxes()[0].result, IDNO);
  EXPECT_EQ(IsBookmarked(), 1);
  EXPECT_EQ(g_app.BookmarkPromptFlags & kBookmarkNoPrompt, 0);
}

TEST_F(BookmarkListTest, TogglingAnArticleNotBookmarkedAddsItWithoutAsking) {
  g_app.Lesson = 11;
  ToggleBookmark(IsBookmarked());
  EXPECT_EQ(List(), (std::vector<WORD>{11}));
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

}  // namespace
