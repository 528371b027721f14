// orvantis-pack's refusals of bad source: each case is a small collection with one fault; the
// error must name the file and line, and nothing may be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tools/pack/collection.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Writes small faulty source collections to disk and checks that reading each one fails with the
// expected message and leaves no output folder. Every case in the table starts from the collection
// of Good, changed by With or Without, and the parameterised fixture gives each its own scratch
// folder. WriteFiles turns a case's map of paths and texts into real files, folders or a FIFO, and
// ReadCollectionSource must then refuse them. A last test packs the unchanged collection, which
// shows that the refusals come from the changes made to it.
void WriteFiles(const fs::path& root, const Files& files);

const char kToc[] = "1 section: Section\n  2 article 1: One\n  2 article 2: Two\n";
const char kOne[] = "@title: One\nText.\n";
const char kTwo[] = "@title: Two\nMore text.\n";

Files Good() {
  return {{"toc.txt", kToc}, {"articles/001.txt", kOne}, {"articles/002.txt", kTwo}};
}
// Takes the map by value, so each case edits its own copy. A path already in the map is replaced;
// a new one, such as articles/notes.txt, becomes an additional file.
Files With(Files f, const std::string& path, const std::string& text) {
  f[path] = text;
  return f;
}
Files Without(Files f, const std::string& path) {
  f.erase(path);
  return f;
}

// The name also becomes the test's name and part of its folder's name, so it must be unique and
// made of letters and digits.
struct RefusalCase {
  const char* name;
  Files files;
  const char* error;  // what the message must contain
};

// Test names and failure messages show the case by its name, not as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

// Must stay above kCases: both are initialised at run time in the order of their definitions, and
// a case there copies this string.
const std::string kLongText(70000, 'x');
// A file's text that makes a folder (holding one file) in its place.
const char kFolder[] = "\x01folder";
// ... and one that makes a FIFO, which must be refused, not waited for.
const char kFifo[] = "\x01fifo";

const RefusalCase kCases[] = {
    // The column counts characters, not bytes, from the line's start (directive included).
    {"CharacterOutsideTheCharacterSet",
     With(Good(), "articles/001.txt", "@title: One\nCaf\xC4\x81.\n"),
     "001.txt:2:4: character U+0101 outside"},
    {"CharacterOutsideAfterWideOnes",
     With(Good(), "articles/001.txt", "@title: One\n@indent 2: \xC3\xA9\xE2\x80\x94\xE2\x86\x92\n"),
     "001.txt:2:14: character U+2192"},
    {"RefusalNamesTheEscape", With(Good(), "articles/001.txt", "@title: One\n\xE2\x86\x92\n"),
     "(write \\xHH for a byte)"},
    {"TocTitleOutside",
     With(Good(), "toc.txt", "1 section: Section\n  2 article 1: O\xC5\x91\n  2 article 2: Two\n"),
     "toc.txt:2:17: character U+0151"},
    {"MalformedUtf8", With(Good(), "articles/002.txt", "@title: Two\n\xFF\n"),
     "002.txt:2:1: malformed UTF-8"},
    {"BadEscape", With(Good(), "articles/001.txt", "@title: One\nA \\q escape\n"),
     "001.txt:2:3: bad escape"},
    {"NulByte", With(Good(), "articles/001.txt", "@title: One\nA \\x00 byte\n"),
     "001.txt:2:3: NUL byte"},
    {"ParagraphOf70000Characters",
     With(Good(), "articles/001.txt", "@title: One\n" + kLongText + "\n"),
     "001.txt:2: paragraph of 70000 characters is too long (at most 65532 fit)"},
    {"ParagraphOf65533Characters",
     With(Good(), "articles/001.txt", "@title: One\n" + std::string(65533, 'x') + "\n"),
     "001.txt:2: paragraph of 65533 characters is too long"},
    {"ParagraphOf65532CharactersFitsButNotTheArticle",
     With(Good(), "articles/001.txt", "@title: One\n" + std::string(65532, 'x') + "\n"),
     "001.txt:2: article stream of"},
    {"ArticleStreamOf65536Bytes",
     With(Good(), "articles/001.txt",
          "@title: One\n" + std::string(40000, 'a') + "\n" + std::string(30000, 'b') + "\n"),
     "001.txt:3: article stream of"},
    {"UnknownDirective", With(Good(), "articles/001.txt", "@title: One\n@frobnicate: x\n"),
     "001.txt:2: unknown directive or style 'frobnicate'"},
    {"IndentOutOfRange", With(Good(), "articles/001.txt", "@title: One\n@indent 64: x\n"),
     "001.txt:2: 'indent' needs a value"},
    {"RuleOfOddPercent", With(Good(), "articles/001.txt", "@title: One\n@rule 51%\n"),
     "001.txt:2: 'rule' needs a value"},
    {"RuleWithText", With(Good(), "articles/001.txt", "@title: One\n@rule 50%: text\n"),
     "001.txt:2: a rule paragraph has no text"},
    {"UnknownTocStyle",
     With(Good(), "toc.txt",
          "1 section style ZZ: Section\n  2 article 1: One\n  2 article 2: Two\n"),
     "toc.txt:1: unknown directive or style"},
    {"UnknownTocKind", With(Good(), "toc.txt", "1 chapter: Section\n"),
     "toc.txt:1: unknown directive"},
    {"LevelsGrowByTwo",
     With(Good(), "toc.txt", "1 section: Section\n    3 article 1: One\n  2 article 2: Two\n"),
     "toc.txt:2: level 3 after level 1"},
    {"FirstEntryBelowTheTop", With(Good(), "toc.txt", "2 article 1: One\n2 article 2: Two\n"),
     "toc.txt:1: level 2 after level 0"},
    {"HeadingWithoutAChild",
     With(Good(), "toc.txt",
          "1 section: Section\n  2 article 1: One\n  2 section: Empty\n  2 article 2: Two\n"),
     "toc.txt:3: heading without a child"},
    {"HeadingLast",
     With(Good(), "toc.txt",
          "1 section: S\n  2 article 1: One\n  2 article 2: Two\n1 section: End\n"),
     "toc.txt:4: heading without a child"},
    {"ArticleListedTwice",
     With(Good(), "toc.txt",
          "1 section: Section\n  2 article 1: One\n  2 article 2: Two\n  2 article 1: Again\n"),
     "toc.txt:4: article 1 listed twice"},
    {"ArticleNotListed", With(Good(), "toc.txt", "1 section: Section\n  2 article 1: One\n"),
     "002.txt: extra article file"},
    {"MissingArticleFile", Without(Good(), "articles/002.txt"), "toc.txt:3: missing article file"},
    {"ExtraFileName", With(Good(), "articles/notes.txt", "x\n"), "notes.txt: extra file"},
    // Named the same whichever of the two the folder lists first.
    {"ArticleWithTwoFiles", With(Good(), "articles/01.txt", "x\n"),
     "articles/01.txt: article 1 has two files"},
    {"EmptyArticle", With(Good(), "articles/002.txt", "\n\n"),
     "002.txt: article without paragraphs"},
    {"FirstEntryWithoutATitle",
     With(Good(), "toc.txt", "1 section:\n  2 article 1: One\n  2 article 2: Two\n"),
     "toc.txt:1: the first entry needs a title"},
    {"NoTableOfContents", Without(Good(), "toc.txt"), "toc.txt: cannot read"},
    {"TableOfContentsIsAFolder", With(Good(), "toc.txt", kFolder),
     "toc.txt: cannot read: it is a folder, not a file"},
    {"ArticleIsAFolder", With(Good(), "articles/002.txt", kFolder),
     "002.txt: cannot read: it is a folder, not a file"},
    {"ArticleIsAFifo", With(Good(), "articles/001.txt", kFifo),
     "001.txt: cannot read: it is not a regular file"},
};

class PackRefusalTest : public testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    // The case name and the process id together keep cases apart even when they run in parallel
    // processes.
    root = fs::temp_directory_path() /
           ("orv-pack-refusal-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(PackRefusalTest, NamesFileAndLineAndWritesNothing) {
  const RefusalCase& c = GetParam();
  // Written under src so that the out folder beside it can exist only if the packer made it.
  WriteFiles(root / "src", c.files);
  Collection collection;
  std::string error;
  const bool read = ReadCollectionSource(root / "src", &collection, &error);
  // Reached only when a fault was not noticed. The pack then goes on, so the result also shows
  // whether the containers could be written; the check below fails the test in any case.
  if (read) {
    EXPECT_TRUE(WriteCollectionContainers(collection, root / "out", &error));
  }
  EXPECT_FALSE(read);
  // Looks for a part of the message, since the expected texts leave out the folder and often the
  // end of the sentence.
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(root / "out"));
}

void WriteFiles(const fs::path& root, const Files& files) {
  for (const auto& [path, text] : files) {
    // Creates the articles folder for a path inside it, and the root itself for toc.txt.
    fs::create_directories((root / path).parent_path());
    // A marker counts only when it is the whole text; the path then becomes a folder instead of a
    // file with that text.
    if (text == kFolder) {
      fs::create_directories(root / path);
      std::ofstream(root / path / "inside", std::ios::binary) << "x";
    } else if (text == kFifo) {
      // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
      // instead of failing it.
      ASSERT_EQ(mkfifo((root / path).c_str(), 0600), 0);
    } else {
      std::ofstream(root / path, std::ios::binary) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BadSource, PackRefusalTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                           // Without this function the cases would be numbered, and a failure
                           // would not say which fault it concerns.
                           return std::string(info.param.name);
                         });

// Guards the table above: if the base collection had a fault of its own, a case could be refused
// for that instead of for its change.
TEST(PackSource, TheGoodCollectionPacks) {
  const fs::path root = fs::temp_directory_path() / ("orv-pack-good-" + std::to_string(::getpid()));
  for (const auto& [path, text] : Good()) {
    fs::create_directories((root / "src" / path).parent_path());
    std::ofstream(root / "src" / path, std::ios::binary) << text;
  }
  Collection collection;
  std::string error;
  ASSERT_TRUE(ReadCollectionSource(root / "src", &collection, &error)) << error;
  ASSERT_TRUE(WriteCollectionContainers(collection, root / "out", &error)) << error;
  // Articles 1 and 2 become 1001.bin and 1002.bin, and the table of contents becomes 32767.bin.
  EXPECT_TRUE(fs::exists(root / "out" / "1001.bin"));
  EXPECT_TRUE(fs::exists(root / "out" / "1002.bin"));
  EXPECT_TRUE(fs::exists(root / "out" / "32767.bin"));
  for (const auto& entry : fs::directory_iterator(root / "out")) {
    EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();  // no temporary left behind
  }
  // This test has no fixture, so it removes its folder itself.
  fs::remove_all(root);
}

}  // namespace
