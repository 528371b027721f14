// The polite stop: SIGTERM and SIGINT reach the program as WM_HIBERNATE sent to its main window
// on the GUI thread; a second signal ends the process at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "platform/shell/polite_stop.h"
#include "tests/platform/device_test_support.h"

namespace {

// Lets the device handle what the signal's thread posted, for up to a second.
template <typename Done>
void SettleUntil(Done done) {
  for (int i = 0; i < 200 && !done(); ++i) {
    DeviceSettle();
    usleep(5000);
  }
}

TEST(PoliteStop, ASignalIsWmHibernateOnTheGuiThread) {
  const int signals[] = {SIGTERM, SIGINT};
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
    SettleUntil([&] { return Log().Count(WM_HIBERNATE, main) > 0; });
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
  SettleUntil([&] {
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

TEST(PoliteStopDeathTest, ASecondSignalEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScopedDevice device;
        PoliteStopStart();
        raise(SIGTERM);
        raise(SIGTERM);
        std::exit(0);
      },
      testing::ExitedWithCode(PoliteStopExitCode(SIGTERM)), "");
  EXPECT_EQ(PoliteStopExitCode(SIGTERM), 143);
}

}  // namespace
