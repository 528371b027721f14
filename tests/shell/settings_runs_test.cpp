// The settings file a run of the reader leaves, byte for byte: each case in settings_runs/ is a
// script (NAME.script), the file before it when there is one (NAME.before.reg) and the file the
// reader wrote (NAME.after.reg, with @READER@ for the reader's own path in "Program Path").
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell/reader_process.h"

namespace {

TEST(SettingsRuns, TheFileWrittenIsTheOneRecordedForEachRun) {
  const std::filesystem::path runs = ORV_SETTINGS_RUNS;
  const std::filesystem::path folder = MakeTestFolder("runs");
  ASSERT_FALSE(folder.empty());
  for (const char* name : {"first_start", "stored", "search", "hibernate"}) {
    const std::filesystem::path registry = folder / "user.reg";
    std::filesystem::remove(registry);
    const std::filesystem::path before = runs / (std::string(name) + ".before.reg");
    if (std::filesystem::exists(before)) std::filesystem::copy_file(before, registry);
    const std::string command = std::string(ORV_READER) + " --headless --registry " +
                                registry.string() + " --script " +
                                (runs / (std::string(name) + ".script")).string() + " 2>/dev/null";
    std::system(command.c_str());
    std::string expected = FileContents(runs / (std::string(name) + ".after.reg"));
    const std::string marker = "@READER@";
    expected.replace(expected.find(marker), marker.size(), ORV_READER);
    EXPECT_EQ(FileContents(registry), expected) << name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
