// The checked-in sample collection: it packs, unpacks to the very same files, packs again to
// the same containers, and has the shape that later features are built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "content/paragraph_stream.h"
#include "content/toc_stream.h"
#include "tools/pack/collection.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCollection = ORV_COLLECTION_DIR;

class SampleCollection : public testing::Test {
 protected:
  // The source is parsed once and the result is shared by the tests below, so a test that changed
  // it would change what the later ones see. The object is allocated before the fatal check, and
  // the teardown deletes it.
  static void SetUpTestSuite() {
    std::string error;
    collection = new Collection;
    ASSERT_TRUE(ReadCollectionSource(kCollection, collection, &error)) << error;
  }
  static void TearDownTestSuite() { delete collection; }
  static Collection* collection;
};
Collection* SampleCollection::collection = nullptr;

// Keys are relative to the root, so two trees in different places compare equal when their names
// and contents agree, and a missing or extra file shows as a difference. Files with another
// extension are left out of the comparison.
std::map<fs::path, std::string> FilesUnder(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".txt") continue;
    std::string bytes;
    ReadWholeFile(e.path(), &bytes);
    files[fs::relative(e.path(), root)] = bytes;
  }
  return files;
}

TEST_F(SampleCollection, PacksUnpacksAndPacksAgainIdentically) {
  // The process id keeps concurrent runs apart; the removal that follows clears what an earlier
  // run with the same id may have left.
  const fs::path tmp = fs::temp_directory_path() / ("orv-sample-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  std::string error;
  ASSERT_TRUE(WriteCollectionContainers(*collection, tmp / "bin", &error)) << error;
  size_t containers = 0;
  for (const auto& e : fs::directory_iterator(tmp / "bin"))
    containers += e.path().extension() == ".bin";
  // 235 articles and the table of contents.
  EXPECT_EQ(containers, 236u);

  Collection unpacked;
  ASSERT_TRUE(ReadCollectionContainers(tmp / "bin", &unpacked, &error)) << error;
  ASSERT_TRUE(WriteCollectionSource(unpacked, tmp / "src", &error)) << error;
  // Compared as a plain bool, so a failure prints the short message and not both maps with all
  // their text.
  EXPECT_TRUE(FilesUnder(tmp / "src") == FilesUnder(kCollection))
      << "unpack differs from collection/";

  Collection again;
  ASSERT_TRUE(ReadCollectionSource(tmp / "src", &again, &error)) << error;
  ASSERT_TRUE(WriteCollectionContainers(again, tmp / "bin2", &error)) << error;
  for (const auto& e : fs::directory_iterator(tmp / "bin")) {
    std::string a, b;
    ReadWholeFile(e.path(), &a);
    ReadWholeFile(tmp / "bin2" / e.path().filename(), &b);
    EXPECT_EQ(a, b) << e.path().filename();
  }
  // A failed ASSERT returns before this point and leaves the directory in place for inspection.
  fs::remove_all(tmp);
}

TEST_F(SampleCollection, TableOfContentsHasItsShape) {
  const auto& s = collection->toc.stream;
  size_t top = 0, inner = 0;
  // Position counts headings and articles alike, from 1. Article numbers have a counter of their
  // own, which holds the number expected next.
  unsigned position = 0, next_article = 1;
  TocEntry e, following;
  for (bool more = TocFirst(s.data(), s.size(), &e); more; more = TocNext(s.data(), s.size(), &e)) {
    ++position;
    const bool has_next = TocEntryAt(s.data(), s.size(), e.Next, &following);
    // The last entry has no successor. For the others the level may fall by any amount but rise by
    // one at most.
    if (has_next) {
      EXPECT_LE(following.Level, e.Level + 1);
    }
    EXPECT_GE(e.TitleLength, 4u);
    EXPECT_LE(e.TitleLength, TocIdIsHeading(e.Id) ? 34u : 62u);
    if (TocIdIsHeading(e.Id)) {
      // A heading's id depends on its place among all entries, so inserting an article moves the
      // ids of the headings after it.
      EXPECT_EQ(e.Id, TocHeadingIdAt(position));
      // A heading cannot be the last entry, and what follows it must be its child, so no section
      // is empty.
      ASSERT_TRUE(has_next);
      EXPECT_EQ(following.Level, e.Level + 1);
      if (e.Level == 1) {
        ++top;
        EXPECT_EQ(e.Style, 0x8C);
      } else {
        ++inner;
        EXPECT_EQ(e.Style, 0x01);
        EXPECT_GE(e.Level, 2);
        EXPECT_LE(e.Level, 4);
      }
    } else {
      // Articles must appear in numeric order without gaps: the first is number 1, and the counter
      // advances only here.
      EXPECT_EQ(e.Id, kTocArticleBit | next_article++);
      EXPECT_EQ(e.Style, 0x01);
      EXPECT_GE(e.Level, 2);
      EXPECT_LE(e.Level, 5);
    }
  }
  EXPECT_EQ(top, 4u);
  EXPECT_EQ(inner, 31u);
  // One past the last article, 235.
  EXPECT_EQ(next_article, 236u);
  // Nothing may follow the end of the stream.
  EXPECT_EQ(TocStreamLength(s.data(), s.size()), s.size());
}

TEST_F(SampleCollection, ArticlesMeetEveryCaseOfTheFormat) {
  // These sets gather values over all articles and are compared whole at the end. A value that no
  // longer occurs fails the test just as a new one does.
  std::set<unsigned> styles, text_params, rule_params, high_bytes;
  std::set<std::string> label_kinds;
  size_t smallest = SIZE_MAX, largest = 0, subtitles = 0;
  ASSERT_EQ(collection->articles.size(), 235u);
  for (const CollectionItem& a : collection->articles) {
    const auto& s = a.stream;
    smallest = std::min(smallest, s.size());
    largest = std::max(largest, s.size());
    ParagraphRecord r;
    unsigned previous_class = 0;
    bool first = true;
    for (bool more = ParagraphFirst(s.data(), s.size(), &r); more;
         more = ParagraphNext(s.data(), s.size(), &r)) {
      const std::string text(reinterpret_cast<const char*>(s.data()) + r.Text, r.TextLength);
      if (first) {
        EXPECT_TRUE(r.Style == 0xCC && r.Parameter == 0) << a.number;
      }
      styles.insert(r.Style);
      (StyleIsRule(r.Style) ? rule_params : text_params).insert(r.Parameter);
      // Unsigned, because a plain char may be signed, and then bytes from 0x80 up would compare as
      // negative.
      for (unsigned char c : text) {
        EXPECT_GE(c, 0x20) << a.number;
        if (c >= 0x80) high_bytes.insert(c);
      }
      if (!text.empty()) {
        EXPECT_NE(text.back(), ' ') << a.number;
      }
      // A continuation has a label class but starts with a space where the label would stand, as
      // the source form "@more" produces.
      const bool continuation = r.Parameter >= 0x40 && !text.empty() && text[0] == ' ';
      if (continuation) {
        // The class starts at 0, so the first paragraph cannot be a continuation. A continuation
        // has class 1 itself, so several may follow one item.
        EXPECT_NE(previous_class, 0u) << a.number << ": continues a labelled item";
        EXPECT_EQ(ParamLabelClass(r.Parameter), 1u) << a.number;
      }
      if (!continuation && ParamLabelClass(r.Parameter) != 0) {
        // The label runs up to the first space: "1. ab" gives "1.", which counts as a number.
        // Without a space the whole text is taken.
        const std::string label = text.substr(0, text.find(' '));
        if (label == "\x95" || label == "*")
          label_kinds.insert(label);
        else if (std::isdigit(static_cast<unsigned char>(label[0])))
          label_kinds.insert(label.size() == 4 ? "999." : "number");
        else
          label_kinds.insert("letter");
      }
      // A rule's parameter is its width, and its top bits would read as a label class: 0xAC would
      // give 2. Skipping rules also lets an item continue after one.
      if (!StyleIsRule(r.Style)) previous_class = ParamLabelClass(r.Parameter);
      first = false;
    }
    ParagraphRecord title, second;
    ASSERT_TRUE(ParagraphFirst(s.data(), s.size(), &title));
    // The subtitle, style 0xC1, counts only directly after the title.
    if (ParagraphAt(s.data(), s.size(), title.Next, &second) && second.Style == 0xC1) ++subtitles;
  }
  EXPECT_EQ(styles,
            (std::set<unsigned>{0x01, 0x09, 0x41, 0x81, 0x82, 0x89, 0xC1, 0xC2, 0xC7, 0xCC}));
  // Label classes 1 to 3 (0x40, 0x80, 0xC0) with and without the indent of 24 (class 3 only in
  // the long indented lists of the almanac): each list has the smallest class that holds its
  // labels.
  EXPECT_EQ(text_params, (std::set<unsigned>{0x00, 0x0C, 0x18, 0x40, 0x58, 0x80, 0x98, 0xD8}));
  // Rule widths in percent are 0xA0 plus half the percentage: 0xAC is 24%, 0xB9 is 50% and 0xD2 is
  // 100%.
  EXPECT_EQ(rule_params, (std::set<unsigned>{0xAC, 0xB9, 0xC5, 0xD2}));
  EXPECT_EQ(high_bytes, (std::set<unsigned>{0x82, 0x85, 0x95}));
  // The kind "999." is absent on purpose of the comparison: a label of four characters that starts
  // with a digit fails here.
  EXPECT_EQ(label_kinds, (std::set<std::string>{"\x95", "*", "number", "letter"}));
  // Integer division gives 117, so at least 118 articles need a subtitle.
  EXPECT_GT(subtitles, 235u / 2);
  EXPECT_LT(smallest, 250u);
  EXPECT_GT(smallest, 100u);
  EXPECT_GT(largest, 25000u);
  EXPECT_LT(largest, 30000u);
}

}  // namespace
