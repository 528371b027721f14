// Each script action run in-process against a fresh device: what reaches the program's main
// window, and the actions that act on the device itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/device_test_support.h"

namespace {

// Runs script lines through RunLine against a device that each test makes anew, then reads the
// message log to see which window got what. SetUp puts two logged windows on the device: main, the
// first top-level one, and box, a popup that main owns and that starts in front of it. With these,
// a test can tell actions meant for the main window from those that follow the foreground window.
// The log is shared by all tests, so it is cleared both before the windows are made and after they
// have settled.
class ScriptActions : public testing::Test {
 protected:
  void SetUp() override {
    Log().Clear();
    // QueuedScriptFeedsTheProgramsOwnLoop sets a hook and leaves it in place, so it has to go
    // before the first window is made.
    Log().hook = nullptr;
    main =
        MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    box = MakeLogged(u"Second", WS_VISIBLE | WS_POPUP, 20, 60, 100, 100, main);
    DeviceSettle();
    Log().Clear();
  }
  ScopedDevice device;
  HWND main = nullptr;
  HWND box = nullptr;
};

TEST_F(ScriptActions, ActionsForTheMainWindowGoToTheFirstTopLevelWindow) {
  EXPECT_EQ(DeviceMainWindow(), main) << "the task bar is the device's, not the program's";
  struct Case {
    const char* line;
    UINT message;
    WPARAM wparam;
  } cases[] = {
      {"command 40005", WM_COMMAND, 40005},
      {"hibernate", WM_HIBERNATE, 0},
  };
  for (const Case& c : cases) {
    Log().Clear();
    RunLine(c.line);
    // Stops here unless the message is there, since Last() is dereferenced on the next line.
    ASSERT_EQ(Log().Count(c.message, main), 1) << c.line;
    EXPECT_EQ(Log().Last(c.message)->wparam, c.wparam) << c.line;
    EXPECT_EQ(Log().Last(c.message)->lparam, 0) << c.line;
    EXPECT_EQ(Log().Count(c.message, box), 0) << c.line;
  }
}

TEST_F(ScriptActions, QuitClosesTheMainWindow) {
  RunLine("quit");
  EXPECT_EQ(Log().Count(WM_CLOSE, main), 1);
  EXPECT_FALSE(IsWindow(main)) << "the default handling of WM_CLOSE destroys it";
  EXPECT_FALSE(IsWindow(box)) << "and the window it owns";
  RunLine("command 5");  // no main window any more: nothing, no crash
}

TEST_F(ScriptActions, KeysAndTextGoToTheForegroundWindow) {
  RunLine("key Right");
  RunLine("type ab");
  EXPECT_EQ(Log().Count(WM_KEYDOWN, box), 1);
  EXPECT_EQ(Log().Count(WM_CHAR, box), 2);
  EXPECT_EQ(Log().Count(WM_KEYDOWN, main), 0);
  // The box spans x 20..119 and y 60..159, so this point misses it.
  RunLine("tap 200 200");  // on the main window: it comes to the front
  EXPECT_EQ(GetForegroundWindow(), main);
  RunLine("key Left");
  EXPECT_EQ(Log().Count(WM_KEYDOWN, main), 1);
}

TEST_F(ScriptActions, ATapOffTheScreenIsReportedAndReachesNobody) {
  testing::internal::CaptureStderr();
  // One coordinate out of range is enough: x 500 is past the width of 240 while y 100 fits.
  RunLine("tap 500 100");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("500,100 is off the 240x320 screen"), std::string::npos) << err;
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN), 0);
}

TEST_F(ScriptActions, ShotWritesTheScreenAndReportsAFailure) {
  // The process id keeps test runs side by side from sharing one file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("orvantis-shot-" + std::to_string(getpid()) + ".png");
  RunLine("shot " + file.string());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  std::filesystem::remove(file);
  std::string error;
  testing::internal::CaptureStderr();
  // The line parses, so the failure comes from running it, and its reason is looked for on
  // standard error.
  EXPECT_FALSE(DeviceRunScriptLine("shot /nonexistent-folder/x.png", &error));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write /nonexistent-folder/x.png"), std::string::npos) << err;
}

TEST_F(ScriptActions, AnswerAndRefusedLines) {
  // The answer is given before the box opens, and MessageBoxW then returns it without a tap.
  RunLine("answer IDCANCEL");
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(main, u"?", u"Q", MB_YESNOCANCEL), IDCANCEL);
  testing::internal::GetCapturedStderr();
  std::string error;
  EXPECT_FALSE(DeviceRunScriptLine("answer MAYBE", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(DeviceRunScriptLine("# a comment does nothing", &error));
  EXPECT_TRUE(Log().messages.empty());
}

TEST_F(ScriptActions, QueuedScriptFeedsTheProgramsOwnLoop) {
  std::string error;
  ASSERT_TRUE(DeviceQueueScript("key Down\ncommand 9\nquit\n", &error));
  // A script with one bad line is refused whole: its good "key Down" is not queued either, or the
  // count of WM_KEYDOWN below would be 2.
  EXPECT_FALSE(DeviceQueueScript("key Down\nkey Sideways\n", &error));
  EXPECT_EQ(error, "line 2: unknown key \"Sideways\"");
  Log().hook = [](HWND h, UINT m, WPARAM, LPARAM) {
    // The box is destroyed along with its owner, so the window is checked too. The posted quit
    // makes GetMessageW return 0, which ends the loop below.
    if (m == WM_DESTROY && h == DeviceMainWindow()) PostQuitMessage(0);
    return false;
  };
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(Log().Count(WM_KEYDOWN, box), 1);
  EXPECT_EQ(Log().Count(WM_COMMAND, main), 1);
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kRunning) << "the script's quit ended it, in time";
}

}  // namespace
