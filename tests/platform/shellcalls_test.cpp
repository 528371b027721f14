// The Pocket PC shell calls: full-screen control of the task bar, the input panel, dialog
// framing with its Done button, the platform version, accelerators, and modal dialogs.
#include <gtest/gtest.h>

#include "platform/dialog_manager/modal_dialog.h"
#include "platform/frame/frame_hooks.h"
#include "platform/pocket_shell/shell_state.h"
#include "tests/platform/device_test_support.h"
#include "tests/platform/dialog_test_support.h"

namespace {

// A fresh device with a visible main window, as the dialog tests have.
class ShellCallsTest : public DialogTest {};

// The steps run in order on one device, so each row holds the state built up so far, not the
// effect of its own flags alone. In the third row SHFS_SHOWTASKBAR brings back the bar only: the
// icon and the input panel button stay hidden from the row before. The last row passes no flags
// and must leave all three as they were.
TEST_F(ShellCallsTest, FullScreenHidesAndShowsTheTaskBarItsIconAndTheInputPanelButton) {
  HWND task_bar = FindWindowW(u"HHTaskBar", u"");
  ASSERT_NE(task_bar, nullptr);
  EXPECT_TRUE(ShellStartIconShown());
  EXPECT_TRUE(ShellSipButtonShown());
  struct Step {
    DWORD state;
    bool bar, icon, sip;
  } steps[] = {
      {SHFS_HIDESIPBUTTON, true, true, false},
      {SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON, false, false, false},  // 42
      {SHFS_SHOWTASKBAR, true, false, false},
      {SHFS_SHOWSTARTICON | SHFS_SHOWSIPBUTTON, true, true, true},
      {0, true, true, true},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(SHFullScreen(main, s.state));
    EXPECT_EQ(IsWindowVisible(task_bar) != 0, s.bar) << s.state;
    EXPECT_EQ(ShellStartIconShown(), s.icon) << s.state;
    EXPECT_EQ(ShellSipButtonShown(), s.sip) << s.state;
  }
  // The last step left the bar visible, so a refused call that still acted on its flag would show
  // in the next check.
  EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
  EXPECT_TRUE(IsWindowVisible(task_bar));
  // The program hides the task bar itself too, and a fresh device starts with it shown.
  ShowWindow(task_bar, SW_HIDE);
  // With the bar hidden above and now the icon too, the restart below has two changed states to
  // reset.
  SHFullScreen(main, SHFS_HIDESTARTICON);
  DeviceOptions options;
  std::string error;
  ASSERT_TRUE(DeviceStart(options, nullptr, &error));
  EXPECT_TRUE(IsWindowVisible(DeviceTaskBarWindow()));
  EXPECT_TRUE(ShellStartIconShown());
}

TEST_F(ShellCallsTest, TheTaskBarShowsTheStartIconAndTheInputPanelMarker) {
  // Pixels only tell here: the marks are drawn over the task bar's right end (22 pixels each).
  auto marked = [](int left, int right) {
    // Pending messages are handled before the screen is composed, so the pixels read below reflect
    // the calls just made.
    DeviceSettle();
    DeviceComposeScreen();
    // One pixel near the middle of the bar gives its plain colour, and a pixel that differs from
    // it counts as part of a mark. This works only while no title text is drawn there or in the
    // tested columns.
    uint32_t bar = ScreenPixel(120, 2);
    int differing = 0;
    for (int y = 0; y < 26; ++y) {
      for (int x = left; x < right; ++x) differing += ScreenPixel(x, y) != bar;
    }
    return differing > 0;
  };
  SetWindowTextW(main, u"");  // no title under the marks
  EXPECT_TRUE(marked(218, 240)) << "the start icon";
  EXPECT_FALSE(marked(196, 218)) << "no input panel";
  SipShowIM(SIPF_ON);
  EXPECT_TRUE(marked(196, 218)) << "the input panel's marker beside the icon";
  // Hiding the icon frees columns 218 to 239, and the marker must move there from 196 to 217. The
  // last check spans both places, so it also catches a marker left behind in the old one.
  SHFullScreen(main, SHFS_HIDESTARTICON);
  EXPECT_TRUE(marked(218, 240)) << "the marker moves to the end";
  SipShowIM(SIPF_OFF);
  EXPECT_FALSE(marked(196, 240));
}

TEST_F(ShellCallsTest, TheInputPanelKeepsItsState) {
  EXPECT_FALSE(ShellInputPanelUp());
  EXPECT_TRUE(SipShowIM(SIPF_ON));
  EXPECT_TRUE(ShellInputPanelUp());
  // The panel is up at this point, so SIP_UNCHANGED is told apart from a call that lowers it.
  EXPECT_TRUE(SHSipPreference(main, SIP_UNCHANGED));
  EXPECT_TRUE(ShellInputPanelUp());
  EXPECT_TRUE(SHSipPreference(main, SIP_DOWN));
  EXPECT_FALSE(ShellInputPanelUp());
  EXPECT_TRUE(SHSipPreference(main, SIP_UP));
  EXPECT_TRUE(ShellInputPanelUp());
  EXPECT_FALSE(SHSipPreference(nullptr, SIP_DOWN));
  SHACTIVATEINFO info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(SHHandleWMSettingChange(main, 0, 0, &info));
  // Only the size differs from the call that succeeded, so the failure comes from the cbSize
  // check.
  info.cbSize = 0;
  EXPECT_FALSE(SHHandleWMSettingChange(main, 0, 0, &info));
}

TEST_F(ShellCallsTest, TheRecordOfInputPanelCallsKeepsTheNewestOnly) {
  DeviceClearInputPanelCalls();
  // Three times the limit forces old entries out repeatedly. The size is checked after each call
  // because the limit must hold throughout, not just at the end.
  for (size_t i = 0; i < 3 * kDeviceRecordLimit; ++i) {
    SipShowIM(i % 2 ? SIPF_ON : SIPF_OFF);
    ASSERT_LE(DeviceInputPanelCalls().size(), kDeviceRecordLimit) << "after call " << i;
  }
  // A different call goes last, so the newest entry cannot be mistaken for one the loop made.
  SHSipPreference(main, SIP_DOWN);
  // The record may drop many old entries at once, so its exact size is not fixed, but at least
  // half the limit must remain.
  ASSERT_GE(DeviceInputPanelCalls().size(), kDeviceRecordLimit / 2);
  EXPECT_EQ(DeviceInputPanelCalls().back().call, InputPanelCall::kSHSipPreference);
  EXPECT_EQ(DeviceInputPanelCalls().back().value, DWORD(SIP_DOWN));
}

// Asks for the shell's framing while the dialog is being set up, then ends the dialog with the id
// of whichever command arrives first. A tap on the caption button that comes through as IDOK
// therefore becomes the result of DialogBoxParamW.
INT_PTR CALLBACK FramedProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  (void)wparam;
  if (message == WM_INITDIALOG) {
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, 30 | SHIDIF_DONEBUTTON};
    SHInitDialog(&info);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

// DialogBoxParamW returns only once the dialog has ended, so whatever must happen meanwhile is
// queued beforehand. The posted WM_USER is handled by the dialog's own loop, where the hook reads
// the handle and rectangles of a live window; the scripted tap then closes it. The input panel is
// raised first so that its lowering can be seen.
TEST_F(ShellCallsTest, InitDialogSizesTheDialogBelowTheTaskBarWithADoneButton) {
  SipShowIM(SIPF_ON);
  HWND dialog = nullptr;
  RECT rect{};
  RECT ok{};
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER) {
      dialog = FindWindowW(u"DeviceDialog", u"Plain");
      GetWindowRect(dialog, &rect);
      ok = FrameCaptionOkButton(dialog);
    }
    return false;
  };
  PostMessageW(main, WM_USER, 0, 0);
  // The caption's OK button, at the right end of the caption: a tap there is IDOK.
  std::string error;
  // The dialog starts at y 26 and ends at x 240, so this point is 10 pixels below its top and 20
  // from its right edge.
  ASSERT_TRUE(DeviceQueueScript("tap 220 36\n", &error));
  INT_PTR result = DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(200), main, FramedProc, 0);
  EXPECT_EQ(result, IDOK);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 26);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, 320);
  EXPECT_FALSE(IsRectEmpty(&ok));
  EXPECT_FALSE(ShellInputPanelUp()) << "SHIDIF_SIPDOWN";
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(main));
  // The mask lacks SHIDIM_FLAGS, and the call must fail.
  SHINITDLGINFO bad{0, main, 30};
  EXPECT_FALSE(SHInitDialog(&bad));
}

TEST_F(ShellCallsTest, PlatformVersion) {
  OSVERSIONINFOW info{};
  // This is the size of the wide structure: five 4-byte fields and 128 two-byte characters, 20 +
  // 256 = 276. With one-byte characters it would be 20 + 128 = 148, the size refused below.
  info.dwOSVersionInfoSize = 276;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_CE));
  info.dwOSVersionInfoSize = 148;
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_FALSE(GetVersionExW(nullptr));
  DeviceOptions options;
  std::string error;
  // The minor version is read as a whole number, so "4.20" gives 4 and 20, not 4 and 2.
  const char* argv[] = {"orvantis", "--os-version", "4.20"};
  ASSERT_TRUE(DeviceParseOptions(3, argv, &options, &error)) << error;
  ASSERT_TRUE(DeviceStart(options, nullptr, &error));
  // The refused size is still in the structure and must be replaced before the next call.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 4u);
  EXPECT_EQ(info.dwMinorVersion, 20u);
}

TEST_F(ShellCallsTest, AcceleratorsTurnKeysIntoCommands) {
  HACCEL table = LoadAcceleratorsW(DeviceInstance(), MAKEINTRESOURCEW(3));
  ASSERT_NE(table, nullptr);
  // The test resources hold an accelerator table 3 but no table 4.
  EXPECT_EQ(LoadAcceleratorsW(DeviceInstance(), MAKEINTRESOURCEW(4)), nullptr);
  struct Case {
    const char* name;
    std::string key;
    UINT message;  // of the key press as the device delivers it
    int command;   // 0: not translated
  } cases[] = {
      {"ctrl+D", "key ctrl+D", WM_KEYDOWN, 119},    {"D alone", "key D", WM_KEYDOWN, 0},
      {"alt+F3", "key alt+F3", WM_SYSKEYDOWN, 116}, {"F3", "key F3", WM_KEYDOWN, 117},
      {"ctrl+F3", "key ctrl+F3", WM_KEYDOWN, 0},
  };
  for (const Case& c : cases) {
    std::vector<MSG> presses;
    Log().Clear();
    Log().hook = [&](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
      // Holding Ctrl or Alt may deliver a key press of its own. Leaving those out lets each case
      // expect exactly one press.
      bool modifier = wparam == VK_CONTROL || wparam == VK_MENU || wparam == VK_SHIFT;
      if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !modifier) {
        MSG msg{hwnd, message, wparam, lparam, 0, {}};
        presses.push_back(msg);
        // The table is applied inside the window's message handling, with the modifiers still held
        // by the script. A match reaches the same window as WM_COMMAND and so lands in the log.
        TranslateAcceleratorW(hwnd, table, &msg);
      }
      return false;
    };
    RunLine(c.key);
    ASSERT_EQ(presses.size(), 1u) << c.name;
    EXPECT_EQ(presses[0].message, c.message) << c.name;
    const LoggedMessage* command = Log().Last(WM_COMMAND);
    if (c.command == 0) {
      // Modifiers must match exactly: D needs Ctrl, and F3 is listed plain and with Alt but not
      // with Ctrl.
      EXPECT_EQ(command, nullptr) << c.name;
    } else {
      ASSERT_NE(command, nullptr) << c.name;
      // The high word 1 marks a command that came from an accelerator, so command 119 arrives as
      // 0x00010077.
      EXPECT_EQ(command->wparam, MAKEWPARAM(c.command, 1)) << c.name;
    }
  }
  // The hook refers to the loop's own list of presses, which no longer exists, so it must go
  // before another message arrives.
  Log().hook = nullptr;
  MSG msg{main, WM_KEYDOWN, 'D', 0, 0, {}};
  EXPECT_EQ(TranslateAcceleratorW(main, nullptr, &msg), 0) << "no table: nothing";
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
}

// What TracedProc saw of one dialog. owner_enabled starts true, so finding it false proves that
// the command branch ran. An end_with of 0 means the dialog ends with the command's id.
struct DialogTrace {
  std::vector<UINT> messages;
  LPARAM init_param = 0;
  bool owner_enabled = true;
  INT_PTR end_with = 0;
};
// TracedProc uses this without a null check, so it must point to a live trace before a dialog is
// created and until that dialog is gone.
DialogTrace* g_trace = nullptr;

INT_PTR CALLBACK TracedProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Recording comes before any handling, so a message sent ahead of WM_INITDIALOG would show up at
  // the front of the list.
  g_trace->messages.push_back(message);
  if (message == WM_INITDIALOG) {
    g_trace->init_param = lparam;
    return TRUE;
  }
  if (message == WM_COMMAND) {
    // The owner is sampled before EndDialog, while the dialog is still modal.
    g_trace->owner_enabled = IsWindowEnabled(GetParent(dialog));
    EndDialog(dialog, g_trace->end_with != 0 ? g_trace->end_with : LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

TEST_F(ShellCallsTest, ModalDialogsRunUntilEndDialog) {
  struct Case {
    const char* name;
    std::string script;
    INT_PTR result;
  } cases[] = {
      {"Return is OK", "key Return\n", IDOK},
      {"Escape is Cancel", "key Escape\n", IDCANCEL},
      {"the script's command reaches the main window, not the dialog", "command 77\nkey Escape\n",
       IDCANCEL},
  };
  for (const Case& c : cases) {
    DialogTrace trace;
    g_trace = &trace;
    std::string error;
    ASSERT_TRUE(DeviceQueueScript(c.script, &error));
    // If command 77 had reached the dialog, TracedProc would have ended it with 77 instead of
    // leaving it for Escape.
    INT_PTR result =
        DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(200), main, TracedProc, 1234);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(trace.init_param, 1234) << c.name;
    EXPECT_FALSE(trace.owner_enabled) << c.name;
    EXPECT_EQ(trace.messages.front(), static_cast<UINT>(WM_INITDIALOG)) << c.name;
    EXPECT_TRUE(IsWindowEnabled(main)) << c.name;
    EXPECT_EQ(GetForegroundWindow(), main) << c.name;
  }
  g_trace = nullptr;
}

TEST_F(ShellCallsTest, TheCaptionOkButtonOfACentredDialog) {
  DialogTrace trace;
  g_trace = &trace;
  RECT ok{}, window{};
  // Once the dialog is up, a tap on its caption's OK button is queued for its loop.
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER) {
      HWND dialog = FindWindowW(u"DeviceDialog", u"With OK");
      ok = FrameCaptionOkButton(dialog);
      GetWindowRect(dialog, &window);
      // The button's rectangle is relative to the dialog window, while a tap takes screen
      // coordinates, so the window's corner is added.
      POINT centre{window.left + (ok.left + ok.right) / 2, window.top + (ok.top + ok.bottom) / 2};
      std::string e;
      EXPECT_TRUE(DeviceQueueScript(
          // The key after the tap keeps the script from running out before the tap's command.
          "tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\nkey F12", &e))
          << e;
    }
    return false;
  };
  PostMessageW(main, WM_USER, 0, 0);
  INT_PTR result = DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(202), main, TracedProc, 0);
  EXPECT_EQ(result, IDOK);
  // The left margin is compared with the right one on the 240-pixel screen. One pixel of
  // difference is allowed because an odd remainder cannot be split evenly.
  EXPECT_NEAR(window.left, 240 - window.right, 1) << "centred";

  EXPECT_FALSE(IsRectEmpty(&ok));
  // WM_CLOSE on a dialog is its Cancel.
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    // The dialog's handle is not available from the blocked call, so the dialog is found by its
    // title.
    if (message == WM_USER) PostMessageW(FindWindowW(u"DeviceDialog", u"With OK"), WM_CLOSE, 0, 0);
    return false;
  };
  PostMessageW(main, WM_USER, 0, 0);
  trace.messages.clear();
  EXPECT_EQ(DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(202), main, TracedProc, 0),
            IDCANCEL);
  g_trace = nullptr;
  Log().hook = nullptr;
}

TEST_F(ShellCallsTest, DialogFailures) {
  DialogTrace trace;
  g_trace = &trace;
  // No dialog 999 is in the resources. Failure is -1, which no command id can be mistaken for.
  EXPECT_EQ(DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(999), main, TracedProc, 0), -1);
  EXPECT_EQ(DialogBoxParamW(DeviceInstance(), MAKEINTRESOURCEW(201), main, TracedProc, 0), -1)
      << "a control whose class does not exist";
  // The failed creation must not leave a half-built dialog window behind.
  EXPECT_EQ(FindWindowW(u"DeviceDialog", nullptr), nullptr);
  EXPECT_EQ(DialogBoxIndirectParamW(DeviceInstance(), nullptr, main, TracedProc, 0), -1);
  EXPECT_FALSE(EndDialog(main, 1)) << "not a dialog";
  // None of the failures may reach the dialog procedure, not even with WM_INITDIALOG.
  EXPECT_TRUE(trace.messages.empty());
  g_trace = nullptr;
}

}  // namespace
