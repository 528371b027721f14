// The Bookmarks section: the entries it lists and their order, a bookmark the table of
// contents does not list, joining streams (and refusing a join that would not fit), and what
// the index is given with and without bookmarks.
#include <string>
#include <vector>

#include "bookmarks/bookmark_list.h"
#include "bookmarks/bookmark_section.h"
#include "content/toc_stream.h"
#include "shell/common/app_state.h"
#include "tests/bookmarks/bookmark_test_support.h"
#include "tests/memory_dc_support.h"
#include "tests/shell/reader_test_support.h"

namespace {

// One table of contents record with its title copied out of the stream, so that whole streams can
// be compared with == after their blocks are freed.
struct Rec {
  unsigned id;
  int style;
  int level;
  std::string title;
  bool operator==(const Rec&) const = default;
};
// GoogleTest calls this to show a Rec in a failed comparison; id and style appear in hex, as the
// tables below write them.
void PrintTo(const Rec& r, std::ostream* out) {
  *out << std::hex << r.id << "/" << r.style << std::dec << "/" << r.level << " " << r.title;
}

// Lays out each record as the id (low byte first), style, level, title and a zero, which is 5
// bytes plus the title, then five zero bytes as the end record and `extra` more. The result is a
// heap block that the caller must free or hand on.
BYTE* Stream(const std::vector<Rec>& recs, size_t extra = 0) {
  std::vector<BYTE> bytes;
  for (const Rec& r : recs) {
    bytes.push_back(static_cast<BYTE>(r.id & 0xFF));
    bytes.push_back(static_cast<BYTE>(r.id >> 8));
    bytes.push_back(static_cast<BYTE>(r.style));
    bytes.push_back(static_cast<BYTE>(r.level));
    bytes.insert(bytes.end(), r.title.begin(), r.title.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), 5 + extra, 0);
  return HeapStream<BYTE>(bytes);
}

// Takes the length from the heap, so `stream` must be the start of a heap block and not a place
// inside one.
std::vector<Rec> Records(const BYTE* stream) {
  std::vector<Rec> recs;
  const size_t length = HeapSize(GetProcessHeap(), 0, stream);
  TocEntry e;
  for (bool more = TocFirst(stream, length, &e); more; more = TocNext(stream, length, &e)) {
    recs.push_back(
        Rec{e.Id, e.Style, e.Level,
            std::string(reinterpret_cast<const char*>(stream + e.Title), e.TitleLength)});
  }
  return recs;
}

// The article ids are 0x4000 plus the article number, so 0x400C is article 12. Article 7 occurs
// twice to show that the first title is the one used.
const std::vector<Rec> kToc = {{0xBFFE, 0x8C, 1, "Section"},
                               {0x4003, 0x01, 2, "Three"},
                               {0x4007, 0x01, 2, "Seven"},
                               {0x400C, 0x01, 2, "Twelve"},
                               {0x4007, 0x01, 2, "Seven again"}};
const Rec kHeading = {0x8877, 0xC1, 1, "Bookmarks"};

using BookmarkSectionTest = BookmarkTest;

TEST_F(BookmarkSectionTest, BookmarksAreListedInTheOrderOfAddingWithTheirFirstTitle) {
  // No record of kToc has article 99, so it is left out of the section without a gap or an error.
  Bookmark({7, 3, 12, 99});
  BYTE* toc = Stream(kToc);
  BYTE* section = BuildBookmarksSection(toc);
  ASSERT_NE(section, nullptr);
  // The copied entries keep id, level and title, but their style is 0x81 where kToc has 0x01.
  EXPECT_EQ(Records(section), (std::vector<Rec>{kHeading,
                                                {0x4007, 0x81, 2, "Seven"},
                                                {0x4003, 0x81, 2, "Three"},
                                                {0x400C, 0x81, 2, "Twelve"}}));
  // Each record takes 5 bytes plus its title: 14 for the heading, 10 for Seven, 10 for Three, 11
  // for Twelve, and 5 for the end record, 50 in all.
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, section), 14u + 10 + 10 + 11 + 5);
  HeapFree(GetProcessHeap(), 0, section);

  BYTE* joined = PrependBookmarksSection(toc);
  std::vector<Rec> all = Records(joined);
  ASSERT_EQ(all.size(), 4u + kToc.size());
  EXPECT_EQ(all[0], kHeading);
  // Index 4 follows the heading and the three listed bookmarks.
  EXPECT_EQ(all[4], kToc[0]);
  HeapFree(GetProcessHeap(), 0, joined);
}

TEST_F(BookmarkSectionTest, WithoutTableOfContentsTheSectionIsTheHeadingAlone) {
  Bookmark({7});
  BYTE* section = BuildBookmarksSection(nullptr);
  EXPECT_EQ(Records(section), std::vector<Rec>{kHeading});
  HeapFree(GetProcessHeap(), 0, section);
  BYTE* shown = PrependBookmarksSection(nullptr);
  EXPECT_EQ(Records(shown), std::vector<Rec>{kHeading});
  HeapFree(GetProcessHeap(), 0, shown);
}

TEST_F(BookmarkSectionTest, TheTableOfContentsAloneWhenNoBookmarkIsListedInIt) {
  const struct {
    const char* name;
    std::initializer_list<WORD> bookmarks;
  } cases[] = {{"no bookmarks", {}}, {"none listed", {99, 100}}};
  for (const auto& c : cases) {
    FreeBookmarks();
    // Set by hand, since this loop does not clear the AppState between its cases.
    g_app.BookmarkCount = 0;
    Bookmark(c.bookmarks);
    BYTE* toc = Stream(kToc);
    // The same pointer must come back, not a copy, so the block is still the test's to free.
    EXPECT_EQ(PrependBookmarksSection(toc), toc) << c.name;
    HeapFree(GetProcessHeap(), 0, toc);
  }
}

// After the only bookmark is removed the list is still there, empty: no section, with or
// without a table of contents.
TEST_F(BookmarkSectionTest, NoSectionOnceTheOnlyBookmarkIsRemoved) {
  Bookmark(7);
  RemoveBookmark();
  ASSERT_NE(g_app.BookmarkList, nullptr);
  ASSERT_EQ(g_app.BookmarkCount, 0);
  BYTE* toc = Stream(kToc);
  EXPECT_EQ(PrependBookmarksSection(toc), toc);
  HeapFree(GetProcessHeap(), 0, toc);
  // With a bookmark in the list this call gives the heading alone; with an empty list it gives
  // null, so there is nothing to free.
  EXPECT_EQ(PrependBookmarksSection(nullptr), nullptr);
}

TEST_F(BookmarkSectionTest, JoiningCopiesBothAndReleasesThem) {
  BYTE* a = Stream({{0x8001, 0x81, 1, "a"}}, 7);  // bytes after the end record are not copied
  BYTE* b = Stream({{0x4001, 0x81, 1, "b"}, {0x4002, 0x81, 1, "c"}});
  BYTE* joined = JoinTocStreams(a, b);
  EXPECT_EQ(
      Records(joined),
      (std::vector<Rec>{{0x8001, 0x81, 1, "a"}, {0x4001, 0x81, 1, "b"}, {0x4002, 0x81, 1, "c"}}));
  // 6 bytes from the first stream, 12 from the second and a single end record of 5: the first
  // stream's own end record is dropped along with the 7 bytes behind it.
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, joined), 6u + 12 + 5);
  // With null on either side the other stream is returned as it is, so the one block is freed
  // once.
  EXPECT_EQ(JoinTocStreams(nullptr, joined), joined);
  EXPECT_EQ(JoinTocStreams(joined, nullptr), joined);
  HeapFree(GetProcessHeap(), 0, joined);
}

TEST_F(BookmarkSectionTest, AJoinThatWouldReach65536BytesKeepsTheSecondStream) {
  std::vector<Rec> big;
  for (int i = 0; i < 300; ++i) big.push_back({0x4001, 0x01, 2, std::string(200, 'x')});
  BYTE* first = Stream(big);  // 61 500 bytes of entries
  // 20 entries of 205 bytes are 4,100 more, and 61,500 + 4,100 = 65,600 is past the limit even
  // before the end record.
  BYTE* second = Stream(std::vector<Rec>(big.begin(), big.begin() + 20));
  EXPECT_EQ(JoinTocStreams(first, second), second);
  HeapFree(GetProcessHeap(), 0, second);
}

}  // namespace
