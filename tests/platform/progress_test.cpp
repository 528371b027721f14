// Work that must not be cut short: the end of a program that does not end after a close waits
// for it, and the grace counts from its end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/device/progress.h"
#include "tests/platform/device_test_support.h"

namespace {

TEST(DeviceProgress, TheProcessIsNotEndedDuringBusyWork) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      DeviceBusyMark busy;
      DeviceEndUnlessBusy(4);  // must come back: the work goes on
      if (!DeviceBusy()) _exit(1);
    }
    DeviceEndUnlessBusy(5);
    _exit(2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST(DeviceProgress, TheGraceAfterACloseCountsFromTheLastProgress) {
  DeviceOptions options;
  options.quit_grace_ms = 100;
  ScopedDevice device(options);
  using Clock = std::chrono::steady_clock;
  static Clock::time_point g_work_done;
  // A main window that refuses to close, after a save longer than the whole grace.
  Log().Clear();
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) {
    if (m != WM_CLOSE) return false;
    {
      DeviceBusyMark saving;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    g_work_done = Clock::now();
    return true;
  };
  MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  MSG msg;
  testing::internal::CaptureStderr();
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kTimedOut);
  auto after_work =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_work_done);
  EXPECT_GE(after_work.count(), 90) << "the grace began again when the work ended";
  Log().hook = nullptr;
}

}  // namespace
