// Start-up as WinMain runs it: the single-instance rule inside one process, full-screen mode
// and the task bar, and whole runs driven by headless scripts (keys, shortcuts, the exit code).
#include <fstream>
#include <vector>

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/main_window.h"
#include "shell/start_up.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

// Runs WinMain, MainWindowProc and the message loop against the simulated device and checks what
// they leave behind: windows in front, the task bar, stored settings and exit codes. To see
// commands, a test swaps the main window's procedure for one that adds each WM_COMMAND to
// g_commands_seen before the loop or a second WinMain runs. That list outlives a single test, so
// it is cleared before each recording. Whole runs queue their keys first, because WinMain and
// RunMessageLoop return only when the reader has ended.
std::vector<unsigned> g_commands_seen;

// Records the commands that reach the main window and hands them on.
LRESULT CALLBACK PassingProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  // The low word alone is the command's id; the high word tells a menu from a shortcut or a
  // control, so Ctrl+D and the menu item record the same number.
  if (message == WM_COMMAND) g_commands_seen.push_back(LOWORD(w_param));
  return MainWindowProc(window, message, w_param, l_param);
}

// The main window's messages pass through here during a second start, so a test sees which
// commands arrive. Commands are only recorded: the first instance's record is set aside then.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == WM_COMMAND) {
    g_commands_seen.push_back(LOWORD(w_param));
    // Stopping here keeps kCmdChooseArticle from opening its dialog while the second WinMain is
    // still running.
    return 0;
  }
  return MainWindowProc(window, message, w_param, l_param);
}

class StartUpTest : public ReaderWindowTest {
 protected:
  // Runs a second WinMain in this process. The second start shares the first one's global
  // record, which the real second process would not, so the record is kept aside meanwhile.
  int SecondStart() {
    AppState first = g_app;
    g_commands_seen.clear();
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
    int result = WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW);
    // Recording stops here, so a command counts only if it reached the window before WinMain
    // returned.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainWindowProc));
    g_app = first;
    return result;
  }
  HWND MakeOtherWindow(HWND owner) {
    WNDCLASSW other{};
    other.lpfnWndProc = DefWindowProcW;
    other.hInstance = DeviceInstance();
    other.lpszClassName = u"OtherProgram";
    // The result is not looked at: registering a class name again fails, but the window below
    // needs only that the class exists.
    RegisterClassW(&other);
    // The window starts under the 26-pixel task bar and reaches the bottom of the screen (26 + 294
    // = 320). A null owner makes it stand for another program.
    return CreateWindowExW(0, u"OtherProgram", u"Other", WS_VISIBLE, 0, 26, 240, 294, owner,
                           nullptr, DeviceInstance(), nullptr);
  }
};

TEST_F(StartUpTest, ASecondStartWithTheReaderInFrontOpensChooseArticle) {
  ASSERT_TRUE(StartReaderWindow());
  SetForegroundWindow(window);
  auto stored = ProductValues();
  EXPECT_EQ(SecondStart(), 0);
  // Comparing the whole list also catches a command sent twice.
  EXPECT_EQ(g_commands_seen, std::vector<unsigned>{kCmdChooseArticle});
  EXPECT_EQ(GetForegroundWindow(), window);
  EXPECT_EQ(ProductValues(), stored) << "the second start writes nothing";
  EXPECT_TRUE(IsWindowVisible(DeviceTaskBarWindow()));
}

TEST_F(StartUpTest, ASecondStartBehindAnotherProgramBringsTheReaderToTheFront) {
  ASSERT_TRUE(StartReaderWindow());
  HWND other = MakeOtherWindow(nullptr);
  ASSERT_TRUE(other);
  SetForegroundWindow(other);
  EXPECT_EQ(SecondStart(), 0);
  EXPECT_TRUE(g_commands_seen.empty());
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(StartUpTest, ASecondStartWhileTheReaderShowsADialogChangesNothing) {
  ASSERT_TRUE(StartReaderWindow());
  HWND dialog = MakeOtherWindow(window);  // owned by the main window, as a dialog is
  ASSERT_TRUE(dialog);
  SetForegroundWindow(dialog);
  EXPECT_EQ(SecondStart(), 0);
  EXPECT_TRUE(g_commands_seen.empty());
  EXPECT_EQ(GetForegroundWindow(), dialog);
}

// The bar's visibility is given before the reader starts, while it runs and after it ends. The
// case that starts hidden tells restoring the earlier state from simply showing the bar.
struct TaskBarCase {
  const char* name;
  DWORD full_screen;
  bool visible_at_start;
  bool visible_while_running;
  bool visible_after;
};

TEST_F(StartUpTest, FullScreenModeHidesTheTaskBarWhileRunningAndRestoresIt) {
  const TaskBarCase cases[] = {
      {"full screen", 1, true, false, true},
      {"full screen, task bar already hidden", 1, false, false, false},
      {"not full screen", 0, true, true, true},
  };
  for (const TaskBarCase& c : cases) {
    // The second case ends with the bar hidden and nothing in the loop shows it, so the third
    // relies on this fresh start for a visible bar.
    StartDevice();
    StoreDword(VendorKey, u"FullScreen", c.full_screen);
    // This has to come before the reader starts, as the state found then is the one expected back
    // at the end.
    if (!c.visible_at_start) ShowWindow(DeviceTaskBarWindow(), SW_HIDE);
    ASSERT_TRUE(StartReaderWindow()) << c.name;
    EXPECT_EQ(IsWindowVisible(DeviceTaskBarWindow()) != 0, c.visible_while_running) << c.name;
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.top, c.full_screen ? 0 : 26) << c.name;
    Exit();
    EndReader();
    EXPECT_EQ(IsWindowVisible(DeviceTaskBarWindow()) != 0, c.visible_after) << c.name;
  }
}

TEST_F(StartUpTest, AScriptedRunPagesUsesTheShortcutsAndEndsWithExitCodeZero) {
  std::string error;
  // Right goes from article 1 to 2, and Down then moves one line from its top, giving Lesson 2 and
  // LastPosition 1. Next only pages within article 1, so it leaves no trace in either value.
  ASSERT_TRUE(DeviceQueueScript("key Next\nkey Right\nkey Down\nkey ctrl+q\n", &error)) << error;
  EXPECT_EQ(WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW), 0);
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kRunning) << "ended by Ctrl+Q, not by the script's end";
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(2));
  EXPECT_EQ(LoadSetting(u"LastPosition"), DwordValue(1));
}

TEST_F(StartUpTest, AScriptThatRunsOutClosesTheReaderWithItsSettingsSaved) {
  StoreSetting(u"Lesson", 9);
  std::string shot = folder + "/reader.png";
  std::string error;
  // No key here ends the reader, so the end of the script has to close it and still save the
  // position Down reached.
  ASSERT_TRUE(DeviceQueueScript("key Down\nshot " + shot + "\n", &error)) << error;
  EXPECT_EQ(WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW), 0);
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kInputEnded);
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(9));
  EXPECT_EQ(LoadSetting(u"LastPosition"), DwordValue(1));
  std::ifstream png(shot, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  // A PNG file begins with a non-letter byte followed by "PNG", hence the skip of one. If the
  // picture is missing the array stays zero and the comparison fails.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace

struct ActivateCase {
  const char* name;
  DWORD ignore_activate;
  WORD state;
  bool task_bar_hidden;
};

TEST_F(StartUpTest, ActivationInFullScreenModeHidesTheTaskBarAgainUnlessIgnored) {
  const ActivateCase cases[] = {
      {"activated", 0, WA_ACTIVE, true},
      {"activated by a tap", 0, WA_CLICKACTIVE, true},
      {"deactivated", 0, WA_INACTIVE, false},
      {"activation ignored", 1, WA_ACTIVE, false},
  };
  for (const ActivateCase& c : cases) {
    StartDevice();
    StoreDword(VendorKey, u"FullScreen", 1);
    StoreDword(VendorKey, u"IgnoreActivate", c.ignore_activate);
    ASSERT_TRUE(StartReaderWindow()) << c.name;
    SHFullScreen(window, SHFS_SHOWTASKBAR);
    // The full-screen start has hidden the bar. Unless it is shown again first, it would count as
    // hidden in every case, whatever WM_ACTIVATE did.
    ShowWindow(DeviceTaskBarWindow(), SW_SHOW);
    EXPECT_EQ(Send(WM_ACTIVATE, c.state), 0) << c.name;
    EXPECT_EQ(!IsWindowVisible(DeviceTaskBarWindow()), c.task_bar_hidden) << c.name;
    Exit();
  }
}

TEST_F(StartUpTest, TheShortcutsTheMenusShowSendTheirCommands) {
  ASSERT_TRUE(StartReaderWindow());
  g_commands_seen.clear();
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassingProc));
  std::string error;
  // Eleven keys give seven commands: the three Escapes close the Choose Article, Font and Search
  // dialogs, and Next pages without a WM_COMMAND. PassingProc lets the dialogs really open, so
  // without an Escape the following keys would go to the dialog.
  ASSERT_TRUE(
      DeviceQueueScript("key ctrl+d\nkey Escape\nkey ctrl+f\nkey Escape\nkey ctrl+c\nkey "
                        "ctrl+e\nkey alt+F3\nkey Escape\nkey F3\n"
                        "key Next\nkey ctrl+q\n",
                        &error))
      << error;
  EXPECT_EQ(RunMessageLoop(), 0);
  // Ctrl+Q has ended the reader, so the fixture must not go on using the old handle.
  window = nullptr;
  EXPECT_EQ(g_commands_seen,
            (std::vector<unsigned>{kCmdChooseArticle, kCmdFont, kCmdCopy, kCmdAppendToClipboard,
                                   kCmdSearch, kCmdSearchAgain, kCmdExit}));
}

// The desktop reader's search keys, which the handheld's shortcuts leave free: Ctrl+Shift+F is
// not Ctrl+F's Font, nor Shift+F3 F3's Search Again.
TEST_F(StartUpTest, TheDesktopSearchKeysSendTheirCommands) {
  ASSERT_TRUE(StartReaderWindow());
  g_commands_seen.clear();
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassingProc));
  std::string error;
  // Escape closes what Ctrl+Shift+F opens, while Shift+F3 needs none. Were Shift ignored, the list
  // would begin with kCmdFont and kCmdSearchAgain.
  ASSERT_TRUE(DeviceQueueScript("key ctrl+shift+f\nkey Escape\nkey shift+F3\nkey ctrl+q\n", &error))
      << error;
  EXPECT_EQ(RunMessageLoop(), 0);
  window = nullptr;
  EXPECT_EQ(g_commands_seen, (std::vector<unsigned>{kCmdFindAll, kCmdSearchPrevious, kCmdExit}));
}
