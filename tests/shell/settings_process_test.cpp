// The reader as a process and its settings file: killed at any moment of its save it leaves the
// old settings or the new ones, whole, and the next run cleans up after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/registry/registry_text.h"
#include "tests/shell/reader_process.h"

namespace {

class SettingsProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("kill");
    ASSERT_FALSE(folder.empty());
    registry = folder + "/user.reg";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  pid_t Start(const std::string& script, int* input) {
    return StartReaderOnPipe(registry, script, "", "", input);
  }

  // Pages, bookmarks and shoots a picture; returns once the picture is there (every action
  // before it was handled), or false.
  pid_t StartAndPage(int* input) {
    std::string shot = folder + "/ready.png";
    std::filesystem::remove(shot);
    pid_t child = Start("key Down\nkey Down\ncommand 123\nshot " + shot + "\n", input);
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);  // bounds a hang
    while (access(shot.c_str(), F_OK) != 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        kill(child, SIGKILL);
        Wait(child);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return child;
  }

  static int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  std::string folder, registry;
};

TEST_F(SettingsProcessTest, AKillDuringTheSaveLeavesTheOldSettingsOrTheNew) {
  // The settings before: a first run writes them in the reader's own form.
  std::ofstream(registry) << "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
                             "\"Lesson\"=dword:00000007\n\"Bookmarks\"=hex:03,00,00,00\n";
  int input = -1;
  pid_t child = Start("quit\n", &input);
  close(input);
  ASSERT_EQ(Wait(child), 0);
  const std::string before = FileContents(registry);

  // The settings after: an uninterrupted run that pages, bookmarks and is stopped.
  child = StartAndPage(&input);
  ASSERT_GT(child, 0);
  kill(child, SIGTERM);
  int status = Wait(child);
  close(input);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string after = FileContents(registry);
  ASSERT_NE(after, before);

  int old_seen = 0, new_seen = 0;
  for (int cycle = 0; cycle < 20; ++cycle) {
    std::ofstream(registry, std::ios::trunc) << before;
    child = StartAndPage(&input);
    ASSERT_GT(child, 0);
    kill(child, SIGTERM);
    std::this_thread::sleep_for(std::chrono::microseconds(cycle % 5 * 1000));
    kill(child, SIGKILL);
    Wait(child);
    close(input);
    std::string now = FileContents(registry);
    RegistryKey root;
    std::string error;
    ASSERT_EQ(RegistryParseText(now.data(), now.size(), &root, &error), RegistryParse::kWhole)
        << "cycle " << cycle << ": " << error;
    ASSERT_TRUE(now == before || now == after) << "cycle " << cycle << ":\n" << now;
    (now == before ? old_seen : new_seen)++;
  }
  EXPECT_GT(old_seen + new_seen, 0);

  // The next run removes what killed runs left: temporary files and the lock.
  child = Start("quit\n", &input);
  close(input);
  ASSERT_EQ(Wait(child), 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "user.reg" || name == "ready.png") << name << " was left behind";
  }
}

}  // namespace
