// The polite stop: SIGTERM, SIGINT and SIGHUP reach the program as WM_HIBERNATE sent to its main
// window on the GUI thread; a second signal lets the save finish, a third ends the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/pocket_shell/polite_stop.h"
#include "tests/platform/device_test_support.h"

namespace {

TEST(PoliteStop, ASignalIsWmHibernateOnTheGuiThread) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int number : signals) {
    ScopedDevice device;
    HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
    Log().Clear();
    PoliteStopStart();
    std::thread::id gui = std::this_thread::get_id(), seen{};
    Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
      if (message == WM_HIBERNATE) seen = std::this_thread::get_id();
      return false;
    };
    testing::internal::CaptureStderr();
    raise(number);
    DeviceSettleUntil([&] { return Log().Count(WM_HIBERNATE, main) > 0; });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log().Count(WM_HIBERNATE, main), 1) << number;
    EXPECT_EQ(seen, gui) << number;
    Log().hook = nullptr;
  }
}

TEST(PoliteStop, WithoutAMainWindowTheProgramIsToldToQuit) {
  ScopedDevice device;
  PoliteStopStart();
  testing::internal::CaptureStderr();
  raise(SIGTERM);
  MSG msg{};
  bool quit = false;
  DeviceSettleUntil([&] {
    // The helper's request is a posted message: the quit message follows it.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) quit = true;
      DispatchMessageW(&msg);
    }
    return quit;
  });
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(quit);
}

// A program stopped by signals: its WM_HIBERNATE handling is a save of kSaveMs that says
// "saved" and quits, or nothing at all; `during` raises one more signal inside that save.
struct StopCase {
  const char* name;
  int before_loop;  // signals raised before the message loop runs
  bool saves;
  int during;  // signals raised while the save runs
  int exit_code;
  const char* err;
};

constexpr int kSaveMs = 300;

[[noreturn]] void RunStopped(const StopCase& c) {
  ScopedDevice device;
  MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  Log().hook = [&c](HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) return true;  // only the stop may end it
    if (message != WM_HIBERNATE || !c.saves) return message == WM_HIBERNATE;
    for (int i = 0; i < c.during; ++i) raise(SIGTERM);
    usleep(kSaveMs * 1000);
    std::fputs("saved\n", stderr);
    PostQuitMessage(0);
    return true;
  };
  PoliteStopStart();
  for (int i = 0; i < c.before_loop; ++i) raise(SIGTERM);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  std::exit(0);
}

TEST(PoliteStop, AClosedStandardErrorDoesNotEndTheProgram) {
  // The terminal's pipeline goes with the terminal; the program's next line on standard error
  // must fail, not end it before its save.
  ScopedDevice device;
  PoliteStopStart();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  errno = 0;
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
}

TEST(PoliteStopDeathTest, ASecondSignalLetsTheSaveFinish) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const StopCase cases[] = {
      // `timeout` signals the program and its process group at once.
      {"two at once", 2, true, 0, 0, "saved"},
      {"the second during the save", 1, true, 1, 0, "saved"},
      // Nothing is saving: the second signal ends a program that ignores the first.
      {"ignored stop", 2, false, 0, PoliteStopExitCode(SIGTERM), "again"},
      {"a third ends it at once", 3, true, 0, PoliteStopExitCode(SIGTERM), ""},
  };
  for (const StopCase& c : cases) {
    EXPECT_EXIT(RunStopped(c), testing::ExitedWithCode(c.exit_code), c.err) << c.name;
  }
  EXPECT_EQ(PoliteStopExitCode(SIGTERM), 143);
}

}  // namespace
