// The reader headless at zoom 2, through every dialog, both menus, the search's highlight and
// banner, a message box and the scroll bar: each screen is sharp (its text not made of 2 x 2
// blocks) and, reduced by 2, the zoom-1 screen of the same step (the same places and colours).
// The zoom-2 pictures stay in the build's test-output/zoom-2/ to be looked at.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/png_picture.h"
#include "tests/shell/reader_process.h"

namespace {

// One step of the tour: the script lines that bring the screen there, and the picture's name.
struct Step {
  const char* name;
  const char* lines;
  const char* after;  // what takes the screen back to the article
};

const Step kSteps[] = {
    {"article-and-scroll-bar", "", ""},
    {"file-menu", "key alt+f\n", "key Escape\n"},
    {"go-menu", "key alt+g\n", "key Escape\n"},
    {"about", "command 40004\n", "key Escape\n"},
    {"font-dialog", "command 40006\n", "key Escape\n"},
    {"choose-article", "command 119\n", "key Escape\n"},
    {"search-dialog", "command 116\ntype reader\n", "key Return\n"},
    {"highlight-and-banner", "", "key Down\n"},
    {"not-found", "command 116\ntype zqxjzqxj\nkey Return\n", "key Return\nkey Escape\n"},
    {"remove-bookmark", "command 123\ncommand 123\n", "key Return\n"},
};

std::string Script(const std::string& folder, int zoom) {
  std::string script;
  for (const Step& step : kSteps) {
    script += step.lines;
    script += "shot " + folder + "/" + step.name + "-" + std::to_string(zoom) + ".png\n";
    script += step.after;
  }
  return script + "quit\n";
}

// Runs the tour headless at the zoom on fresh settings; false when the reader failed.
bool RunTour(const std::string& folder, int zoom) {
  const std::string script_path = folder + "/tour-" + std::to_string(zoom) + ".script";
  std::ofstream(script_path) << Script(folder, zoom);
  pid_t child = fork();
  if (child == 0) {
    const std::string registry = folder + "/tour-" + std::to_string(zoom) + ".reg";
    const std::string zoom_text = std::to_string(zoom);
    execl(ORV_READER, ORV_READER, "--headless", "--zoom", zoom_text.c_str(), "--registry",
          registry.c_str(), "--script", script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ZoomTour, EveryScreenIsSharpAndInItsPlacesAtZoomTwo) {
  const std::string folder = ORV_TEST_OUTPUT;
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(RunTour(folder, 1));
  ASSERT_TRUE(RunTour(folder, 2));
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    const std::string plain_path = folder + "/" + step.name + "-1.png";
    ZoomPicture plain, zoomed;
    ASSERT_TRUE(ReadPngPicture(plain_path, &plain));
    ASSERT_TRUE(ReadPngPicture(folder + "/" + step.name + "-2.png", &zoomed));
    std::filesystem::remove(plain_path);  // only the zoom-2 pictures are kept to be looked at
    ASSERT_EQ(zoomed.width, 2 * plain.width);
    ASSERT_EQ(zoomed.height, 2 * plain.height);
    EXPECT_GT(ZoomMixedBlocks(zoomed, 2, 0, 0, plain.width, plain.height), 500);
    ZoomDifference d = ZoomCompare(ZoomBoxReduce(zoomed, 2), plain);
    EXPECT_LT(d.mean, 10.0);
    EXPECT_LT(d.far_share, 0.05);
  }
}

}  // namespace
