// The table-of-contents entry walk and the article title lookup.
#include "content/toc_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the walk over table-of-contents entries and the lookup of an article by number. Stream
// packs entries into bytes, kToc is the sample most tests share, and Title cuts an entry's title
// back out of the stream it was read from. TocFirst and TocNext advance one TocEntry through the
// stream, while TocEntryAt reads at a given offset.
struct Entry {
  unsigned id;
  uint8_t style;
  uint8_t level;
  std::string title;
};

std::vector<uint8_t> Stream(std::initializer_list<Entry> entries) {
  std::vector<uint8_t> s;
  for (const Entry& e : entries) {
    // The id is stored low byte first, so 0x4001 becomes 0x01 0x40.
    s.insert(s.end(),
             {static_cast<uint8_t>(e.id), static_cast<uint8_t>(e.id >> 8), e.style, e.level});
    s.insert(s.end(), e.title.begin(), e.title.end());
    s.push_back(0);
  }
  // The zeros are part of the stream, and TocStreamLength counts them in the length it returns.
  s.insert(s.end(), kTocEndSize, 0);
  return s;
}

// The id 0x4001 appears twice with different titles, so a lookup shows which of the two it found.
const auto kToc = Stream({{0xBFFE, 0x8C, 1, "Section"},
                          {0x4001, 0x01, 2, "First"},
                          {0x4002, 0x01, 2, "Second"},
                          {0x4001, 0x01, 2, "First again"}});

std::string Title(const std::vector<uint8_t>& s, const TocEntry& e) {
  return std::string(reinterpret_cast<const char*>(s.data()) + e.Title, e.TitleLength);
}

TEST(TocWalk, ReadsEveryEntry) {
  std::vector<std::string> titles;
  TocEntry e;
  for (bool more = TocFirst(kToc.data(), kToc.size(), &e); more;
       more = TocNext(kToc.data(), kToc.size(), &e)) {
    titles.push_back(Title(kToc, e));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Section", "First", "Second", "First again"}));
  ASSERT_TRUE(TocFirst(kToc.data(), kToc.size(), &e));
  EXPECT_EQ(e.Id, 0xBFFEu);
  EXPECT_TRUE(TocIdIsHeading(e.Id));
  // The number is the id without its top two bits: 0xBFFE gives 0x3FFE, just as 0x4001 gives 1.
  EXPECT_EQ(TocIdNumber(e.Id), 0x3FFEu);
  EXPECT_EQ(e.Style, 0x8C);
  EXPECT_EQ(e.Level, 1);
  // Four bytes of id, style and level, seven letters and a NUL put the second entry at 12.
  EXPECT_EQ(e.Next, 12u);
  EXPECT_EQ(TocHeadingIdAt(1), 0xBFFEu);
}

TEST(TocWalk, TheFiveZeroBytesAloneHoldNoEntries) {
  const std::vector<uint8_t> empty(kTocEndSize, 0);
  TocEntry e;
  EXPECT_FALSE(TocFirst(empty.data(), empty.size(), &e));
  EXPECT_EQ(TocStreamLength(empty.data(), empty.size()), kTocEndSize);
  EXPECT_EQ(TocStreamLength(kToc.data(), kToc.size()), kToc.size());
}

TEST(TocWalk, AnEntryAtAnOddAddressReadsTheSameIdWord) {
  // One filler byte in front moves every entry by one, so the id at offset 12 falls on an odd
  // address, where a plain 16-bit load would be misaligned.
  std::vector<uint8_t> shifted(kToc.size() + 1, 0xAA);
  std::copy(kToc.begin(), kToc.end(), shifted.begin() + 1);
  TocEntry even, odd;
  ASSERT_TRUE(TocEntryAt(kToc.data(), kToc.size(), 12, &even));
  ASSERT_TRUE(TocEntryAt(shifted.data() + 1, kToc.size(), 12, &odd));
  EXPECT_EQ(even.Id, 0x4001u);
  EXPECT_EQ(odd.Id, even.Id);
}

TEST(TocWalk, StaysInsideTheLengthOfAnUnendedStream) {
  // The title runs to the end of the data without a NUL, so there is no whole entry to report.
  const std::vector<uint8_t> cut = {0x01, 0x40, 0x01, 0x02, 'a', 'b'};
  TocEntry e;
  EXPECT_FALSE(TocFirst(cut.data(), cut.size(), &e));
  // Three bytes end before the level byte, so even the fixed part of the entry is incomplete.
  EXPECT_FALSE(TocFirst(cut.data(), 3, &e));
}

TEST(TocFindArticle, FindsTheFirstEntryOfAnArticleListedTwice) {
  TocEntry e;
  ASSERT_TRUE(TocFindArticle(kToc.data(), kToc.size(), 1, &e));
  EXPECT_EQ(Title(kToc, e), "First");
  ASSERT_TRUE(TocFindArticle(kToc.data(), kToc.size(), 2, &e));
  EXPECT_EQ(Title(kToc, e), "Second");
  // No entry carries the number 3, so the lookup passes the whole sample and reports failure.
  EXPECT_FALSE(TocFindArticle(kToc.data(), kToc.size(), 3, &e));
  // A heading's number is not an article number.
  EXPECT_FALSE(TocFindArticle(kToc.data(), kToc.size(), 0x3FFE, &e));
}

}  // namespace
