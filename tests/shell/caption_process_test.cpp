// A headless run writes the desktop caption on standard error each time it changes: after the
// start, a scroll and each move to another article, and nothing for a key that moves nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/shell/reader_process.h"

namespace {

TEST(CaptionProcess, AHeadlessRunWritesEachNewCaption) {
  const std::string folder = MakeTestFolder("caption");
  ASSERT_FALSE(folder.empty());
  int input = -1;
  pid_t child = StartReaderOnPipe(folder + "/user.reg", "key End\nkey Right\nkey Up\nkey Right\n",
                                  folder + "/err", "", &input);
  ASSERT_GT(child, 0);
  close(input);  // the script ends: the reader is closed as by quit
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The caption lines, in order, among what else the run wrote.
  std::string captions;
  std::istringstream err(FileContents(folder + "/err"));
  for (std::string line; std::getline(err, line);) {
    if (line.rfind("caption: ", 0) == 0) captions += line + "\n";
  }
  EXPECT_EQ(captions,
            "caption: Welcome to the reader \u2014 1/235 \u00B7 0% \u2014 Tamsel\n"
            "caption: Welcome to the reader \u2014 1/235 \u00B7 100% \u2014 Tamsel\n"
            "caption: Reading and paging \u2014 2/235 \u00B7 0% \u2014 Tamsel\n"
            "caption: Taps and the scroll bar \u2014 3/235 \u00B7 0% \u2014 Tamsel\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
