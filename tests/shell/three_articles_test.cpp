// The reader built on a collection of three articles, run headless as a process: the count of
// the collection linked in, not a fixed one, is where Next and Previous wrap, what a stored
// article is checked against at start, and where the search walk turns back to article 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/shell/reader_process.h"

namespace {

struct ThreeArticlesCase {
  const char* name;
  int stored;  // the stored "Lesson"; 0 for none
  const char* script;
  int expected;  // "Lesson" when the reader has ended
};

class ThreeArticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("three");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the reader on the script with "Lesson" stored first; the reader's standard error goes
  // to *errors.
  void Run(int stored, const std::string& script, std::string* errors) {
    const std::string registry = folder + "/user.reg", lines = folder + "/run.script",
                      error_file = folder + "/errors.txt";
    std::filesystem::remove(registry);
    if (stored != 0) {
      char value[9];
      std::snprintf(value, sizeof value, "%08x", stored);
      std::ofstream(registry) << "Windows Registry Editor Version 5.00\n\n"
                              << "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
                              << "\"Lesson\"=dword:" << value << "\n";
    }
    std::ofstream(lines) << script << "key ctrl+q\n";
    const std::string command = std::string(ORV_READER) + " --headless --registry " + registry +
                                " --script " + lines + " 2>" + error_file;
    std::system(command.c_str());
    registry_text = FileContents(registry);
    *errors = FileContents(error_file);
  }

  std::string folder;
  std::string registry_text;
};

TEST_F(ThreeArticlesTest, TheCollectionsOwnCountBoundsTheArticles) {
  const ThreeArticlesCase cases[] = {
      {"next from the last wraps to the first", 3, "key Right\n", 1},
      {"previous from the first wraps to the last", 1, "key Left\n", 3},
      {"next article command from the last", 3, "command 109\n", 1},
      {"a stored article beyond the collection starts at the first", 4, "", 1},
      {"and pages on from there", 200, "key Right\n", 2},
      {"the search walks from the last to the first", 3, "command 116\ntype marigold\nkey Return\n",
       2},
  };
  for (const ThreeArticlesCase& c : cases) {
    std::string errors;
    Run(c.stored, c.script, &errors);
    char expected[40];
    std::snprintf(expected, sizeof expected, "\"Lesson\"=dword:%08x", c.expected);
    EXPECT_NE(registry_text.find(expected), std::string::npos) << c.name << "\n"
                                                               << registry_text << errors;
    EXPECT_EQ(errors.find("messagebox:"), std::string::npos) << c.name << ": " << errors;
  }
}

}  // namespace
