// orvantis-pack's output: all or nothing when a name in the output is taken by a folder, and
// unpack refusing every container set that would not pack again, naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "content/content_container.h"
#include "tools/pack/collection.h"
#include "tools/pack/container_build.h"

namespace fs = std::filesystem;

namespace {

// Packs a two-article source into containers under a scratch folder, damages or blocks something,
// and checks that the next pack or unpack fails with the right message and changes nothing. The
// fixture keeps source in src, containers in bin and unpacked source in out; Pack goes from src to
// bin and Unpack from bin to out. Most tests need a successful Pack first, so that there is an old
// state to preserve or a set to damage. Files takes the snapshots that are compared before and
// after.
const char kToc[] = "1 section: Section\n  2 article 1: One\n  2 article 2: Two\n";

class PackOutput : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the removal below clears
    // what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("orv-pack-output-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Source("One.", "Two.");
  }
  void TearDown() override { fs::remove_all(root); }
  // Can be called again to change the articles: each stream truncates its file. The titles and the
  // table of contents stay the same, so only the article bodies differ between two packs.
  void Source(const std::string& one, const std::string& two) {
    fs::create_directories(root / "src" / "articles");
    std::ofstream(root / "src" / "toc.txt") << kToc;
    std::ofstream(root / "src" / "articles" / "001.txt") << "@title: One\n" << one << "\n";
    std::ofstream(root / "src" / "articles" / "002.txt") << "@title: Two\n" << two << "\n";
  }
  bool Pack(std::string* error) {
    Collection c;
    // The write runs only if the read succeeded, so a refused source never reaches the writing
    // step and the error is that of the step that failed.
    return ReadCollectionSource(root / "src", &c, error) &&
           WriteCollectionContainers(c, root / "bin", error);
  }
  bool Unpack(std::string* error) {
    Collection c;
    return ReadCollectionContainers(root / "bin", &c, error) &&
           WriteCollectionSource(c, root / "out", error);
  }
  // Every file under a folder with its bytes.
  std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      std::string bytes;
      // A folder is listed too, with empty bytes, so a stray or missing folder also makes two
      // snapshots differ.
      if (e.is_regular_file()) ReadWholeFile(e.path(), &bytes);
      files[fs::relative(e.path(), dir).string()] = bytes;
    }
    return files;
  }
  fs::path root;
};

TEST_F(PackOutput, ANameTakenByAFolderLeavesEveryFileAsItWas) {
  // Both kinds of folder are tried because an empty one could be removed or replaced by a plain
  // file operation that a folder with content would stop.
  for (bool empty : {false, true}) {
    // Clears the blocking folder of the pass before, so that the first Pack of this pass can
    // succeed.
    fs::remove_all(root / "bin");
    Source("One.", "Two.");
    std::string error;
    ASSERT_TRUE(Pack(&error)) << error;
    // The table of contents goes last: by then both articles would have been replaced.
    fs::remove(root / "bin" / "32767.bin");
    fs::create_directory(root / "bin" / "32767.bin");
    if (!empty) std::ofstream(root / "bin" / "32767.bin" / "inside") << "x";
    // Taken with the folder already in place and before the source changes, so an article replaced
    // by the failing pack would show up as a difference.
    const auto before = Files(root / "bin");
    Source("Changed one.", "Changed two.");
    EXPECT_FALSE(Pack(&error));
    EXPECT_NE(error.find("32767.bin: is a folder, not a file"), std::string::npos) << error;
    EXPECT_EQ(Files(root / "bin"), before) << (empty ? "empty folder" : "folder with a file");
  }
}

// Each new container reaches the disk before its rename and the folder after the renames: a
// sync that fails at any of those steps fails the pack and leaves the old containers.
TEST_F(PackOutput, AFailedSyncAtAnyStepLeavesEveryFileAsItWas) {
  std::string error;
  ASSERT_TRUE(Pack(&error)) << error;
  const auto before = Files(root / "bin");
  Source("Changed one.", "Changed two.");
  int steps = 0;
  // Makes the first sync fail, then the second, and so on until a pack succeeds, which means it
  // made fewer than nth syncs. With three syncs, passes 1 to 3 fail, pass 4 succeeds and steps
  // becomes 3. If none of the ten succeeds, steps stays 0 and the last check fails.
  for (int nth = 1; nth <= 10; ++nth) {
    CollectionFilesFailSync(nth);
    if (Pack(&error)) {
      steps = nth - 1;
      break;
    }
    EXPECT_NE(error.find("cannot sync"), std::string::npos) << nth << ": " << error;
    EXPECT_EQ(Files(root / "bin"), before) << "sync " << nth << " failed";
  }
  // The setting outlives each Pack, so it is reset here to keep it from reaching a later test in
  // the same process.
  CollectionFilesFailSync(0);
  EXPECT_EQ(steps, 3) << "the two changed articles and their folder";
}

TEST_F(PackOutput, UnpackIsAllOrNothingToo) {
  std::string error;
  ASSERT_TRUE(Pack(&error)) << error;
  // Puts a folder where the unpacked table of contents has to go. In the snapshot below it is the
  // entry with empty bytes; an articles folder left behind would be a second entry.
  fs::create_directories(root / "out" / "toc.txt");
  EXPECT_FALSE(Unpack(&error));
  EXPECT_NE(error.find("toc.txt: is a folder, not a file"), std::string::npos) << error;
  EXPECT_EQ(Files(root / "out"), (std::map<std::string, std::string>{{"toc.txt", ""}}))
      << "no article written, no folder left behind";
}

TEST_F(PackOutput, UnpackRefusesAFolderHoldingAnotherCollectionsArticle) {
  std::string error;
  ASSERT_TRUE(Pack(&error)) << error;
  fs::create_directories(root / "out" / "articles");
  std::ofstream(root / "out" / "articles" / "003.txt") << "@title: Three\n";
  EXPECT_FALSE(Unpack(&error));
  EXPECT_NE(error.find("003.txt: an article file that is not part of this collection"),
            std::string::npos)
      << error;
  EXPECT_FALSE(fs::exists(root / "out" / "toc.txt"));
  // Unpacking over the same collection is fine.
  fs::remove(root / "out" / "articles" / "003.txt");
  // The first unpack finds only an empty articles folder, the second finds the files the first one
  // wrote.
  ASSERT_TRUE(Unpack(&error)) << error;
  EXPECT_TRUE(Unpack(&error)) << error;
}

// A container of any stream and tags.
void WriteContainer(const fs::path& path, const std::vector<uint8_t>& stream, unsigned tag1,
                    unsigned tag2) {
  // The path and the tags are independent here, so a caller can write a well-formed container
  // whose tags disagree with its name.
  std::vector<uint8_t> container;
  std::string error;
  ASSERT_TRUE(BuildContainer(stream, tag1, tag2, &container, &error)) << error;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(container.data()),
             static_cast<std::streamsize>(container.size()));
}

TEST_F(PackOutput, UnpackRefusesWhatPackWouldRefuse) {
  const std::vector<uint8_t> article = {0x81, 0, 'X', 0, 0, 0, 0};
  // An entry without a title first: the outline refuses it, and so does pack.
  const std::vector<uint8_t> untitled = {0x01, 0x40, 0x8C, 1, 0, 0x02, 0x40, 0x01,
                                         2,    'T',  0,    0, 0, 0,    0,    0};
  // Each damage function gets the bin folder of a freshly packed set. An article's container is
  // named 1000 plus its number and carries that number as both tags: article 236 is 1236.bin with
  // tags 236 and 236. The table of contents is 32767.bin, with tags 1 and 255.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* error;
  } cases[] = {
      {"only the table of contents",
       [](const fs::path& bin) {
         fs::remove(bin / "1001.bin");
         fs::remove(bin / "1002.bin");
       },
       "1001.bin: missing (the table of contents lists article 1)"},
      {"a missing article", [](const fs::path& bin) { fs::remove(bin / "1002.bin"); },
       "1002.bin: missing"},
      {"an extra article",
       [&](const fs::path& bin) { WriteContainer(bin / "1236.bin", article, 236, 236); },
       "1236.bin: extra container (article 236 is not listed in the table of contents)"},
      {"two names for one number",
       [](const fs::path& bin) { fs::copy_file(bin / "1002.bin", bin / "01002.bin"); },
       "01002.bin and 1002.bin: two containers for the number 1002"},
      {"tags of another article",
       [&](const fs::path& bin) { WriteContainer(bin / "1002.bin", article, 1, 1); },
       "1002.bin: tags 1 and 1 do not match the name (its tags are 2 and 2)"},
      {"tags of an article on the table of contents",
       [&](const fs::path& bin) {
         // Reads the stream from the still undamaged set and writes it back unchanged, so that
         // only the tags are wrong.
         Collection c;
         std::string error;
         ASSERT_TRUE(ReadCollectionContainers(bin, &c, &error)) << error;
         WriteContainer(bin / "32767.bin", c.toc.stream, 1, 1);
       },
       "32767.bin: tags 1 and 1 do not match the name (its tags are 1 and 255)"},
      {"a number no table of contents can name",
       [&](const fs::path& bin) { WriteContainer(bin / "17384.bin", article, 16384, 16384); },
       "17384.bin: not a content container name"},
      {"a table of contents pack refuses",
       [&](const fs::path& bin) {
         // The tags are the right ones for this name, so the refusal has to come from the stream
         // itself.
         WriteContainer(bin / "32767.bin", untitled, kTocTag1, kTocTag2);
       },
       "32767.bin: would not pack again (toc.txt:1: the first entry needs a title)"},
  };
  for (const Case& c : cases) {
    // Both folders go before each case: bin so that no damage carries over, and out so that its
    // absence after the refusal proves nothing was written.
    fs::remove_all(root / "bin");
    fs::remove_all(root / "out");
    std::string error;
    ASSERT_TRUE(Pack(&error)) << error;
    c.damage(root / "bin");
    EXPECT_FALSE(Unpack(&error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(fs::exists(root / "out")) << c.name;
  }
  // And the undamaged set unpacks to source that packs again.
  fs::remove_all(root / "bin");
  std::string error;
  ASSERT_TRUE(Pack(&error)) << error;
  EXPECT_TRUE(Unpack(&error)) << error;
}

}  // namespace
