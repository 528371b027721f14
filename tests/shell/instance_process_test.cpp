// The reader as a process beside what holds its single-reader channel: a lock file another
// process keeps, a listener that never answers, a socket path that is not the reader's. The
// reader never hangs, never runs beside a reader it cannot reach, and keeps its settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/instance/instance.h"
#include "tests/shell/reader_process.h"

namespace {

class InstanceProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("inst");
    ASSERT_FALSE(folder.empty());
    runtime = folder + "/runtime";
    mkdir(runtime.c_str(), 0700);
    registry = folder + "/user.reg";
    err = folder + "/err.txt";
    const std::string base = runtime + "/" + InstanceSocketName(InstanceCanonicalPath(registry));
    socket_path = base + ".sock";
    lock = base + ".lock";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The reader on a script fed through a pipe (kept open: the reader waits for more), with its
  // own runtime folder and its standard error in err.
  pid_t Start(const std::string& script, int* input) {
    return StartReaderOnPipe(registry, script, err, runtime, input);
  }
  // The exit status, or -1 after a minute (the reader is then killed).
  static int Wait(pid_t child) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
  }
  // Waits until the reader's standard error holds text.
  bool WaitForErr(const std::string& text) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (FileContents(err).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The reader ended by itself with status 0 and its settings saved (its bookmarks written).
  void ExpectEndedWithTheSettingsSaved(int status) {
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << FileContents(err);
    EXPECT_NE(FileContents(registry).find("\"Bookmarks\""), std::string::npos)
        << FileContents(registry);
  }
  int HoldLock() {
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    EXPECT_EQ(flock(fd, LOCK_EX), 0);
    return fd;
  }

  std::string folder, runtime, registry, err, socket_path, lock;
};

constexpr char kPaged[] = "key Down\nkey Down\ncommand 123\nclipboard print\n";

TEST_F(InstanceProcessTest, AHeldLockDelaysTheStartAMomentWithOneLine) {
  int lock = HoldLock();
  int input = -1;
  pid_t child = Start(std::string(kPaged) + "quit\n", &input);
  int status = Wait(child);
  close(input);
  close(lock);
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWithTheSettingsSaved(status));
  EXPECT_NE(FileContents(err).find(".lock stays held by another process"), std::string::npos)
      << FileContents(err);
}

TEST_F(InstanceProcessTest, AStopSignalEndsAStartThatWaitsForTheLock) {
  int lock = HoldLock();
  int input = -1;
  pid_t child = Start("quit\n", &input);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGTERM);
  int status = Wait(child);
  close(input);
  close(lock);
  ASSERT_NE(status, -1) << "the reader did not end";
  EXPECT_EQ(FileContents(err).find("stays held"), std::string::npos)
      << "it waited the lock's whole time: " << FileContents(err);
}

// The lock taken while the reader runs: its quit still ends at once with the settings saved.
TEST_F(InstanceProcessTest, ALockTakenWhileTheReaderRunsNeitherHoldsItsQuitNorLosesItsSettings) {
  int input = -1;
  pid_t child = Start(kPaged, &input);
  ASSERT_TRUE(WaitForErr("clipboard: ")) << FileContents(err);
  int lock = HoldLock();
  ASSERT_EQ(write(input, "quit\n", 5), 5);
  int status = Wait(child);
  close(input);
  close(lock);
  ExpectEndedWithTheSettingsSaved(status);
}

// Something holds the channel's socket and never answers (a reader stuck, or silent peers): a
// start says so in one line and ends, leaving the settings file alone.
TEST_F(InstanceProcessTest, AStartThatGetsNoAnswerEndsAndLeavesTheSettingsAlone) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(fd, 16), 0);  // connections queue and are never answered
  int input = -1;
  pid_t child = Start(std::string(kPaged) + "quit\n", &input);
  int status = Wait(child);
  close(input);
  close(fd);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), kInstanceUnansweredExit) << FileContents(err);
  EXPECT_NE(FileContents(err).find("runs but does not answer"), std::string::npos)
      << FileContents(err);
  EXPECT_FALSE(std::filesystem::exists(registry)) << "the settings file was written";
}

}  // namespace
