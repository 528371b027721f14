// The dialog manager with real controls: the focus after WM_INITDIALOG, Tab and Shift+Tab
// through the tab stops, the arrows in a radio group, Return and Escape, and the `dialog` line.
#include <gtest/gtest.h>

#include "platform/frame/frame_hooks.h"
#include "tests/platform/dialog_test_support.h"

namespace {

// Runs dialog templates through RunDialog with a script of keys or taps and checks what the dialog
// did. The init callback runs at WM_INITDIALOG, and the other callback sees further messages and
// may take them over. Afterwards the DialogRun holds the described dialog lines and the commands
// that arrived, which is what the tests compare. The dialogs are modal, so each script has to end
// with a key that closes its dialog, or RunDialog would not return.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// A search box: a centred caption, an edit limited by the procedure and a check box.
const DialogItemResource kSearchItems[] = {
    {u"STATIC", u"Search", -1, kChild | SS_CENTER | SS_NOPREFIX, 0, 7, 7, 112, 8},
    {u"EDIT", u"", 1013, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 21, 112, 13},
    {u"BUTTON", u"Match Case", 1014, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 41, 112, 10},
};
// The last value is the number of items and has to follow the array when a control is added or
// removed.
const DialogResource kSearch = {
    0x90C80840 | DS_CENTER, 0x80000000, 0, 0, 126, 58, u"Tamsel", u"System", 8, kSearchItems, 3};

// Two radio groups between push buttons.
const DialogItemResource kChoiceItems[] = {
    {u"BUTTON", u"&One", 11, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 4, 4, 60, 10},
    {u"BUTTON", u"&Two", 12, kChild | BS_AUTORADIOBUTTON, 0, 4, 16, 60, 10},
    {u"BUTTON", u"T&hree", 13, kChild | BS_AUTORADIOBUTTON, 0, 4, 28, 60, 10},
    {u"BUTTON", u"Red", 21, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 70, 4, 50, 10},
    {u"BUTTON", u"Blue", 22, kChild | BS_AUTORADIOBUTTON, 0, 70, 16, 50, 10},
    {u"BUTTON", u"Apply", 30, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 44, 50, 14},
    {u"BUTTON", u"Off", 31, kChild | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, 60, 44, 50, 14},
};
// WS_GROUP on 11, 21 and 30 starts three groups: 11 to 13, 21 to 22, and the push buttons. The
// arrows stay inside one group, so moving a flag or an item changes the expected results below.
const DialogResource kChoices = {0x90C80840 | DS_CENTER, 0, 0, 0, 126, 64, u"Choices", u"System", 8,
                                 kChoiceItems,           7};

using DialogKeysTest = DialogTest;

TEST_F(DialogKeysTest, TypingTabSpaceAndReturnInASearchBox) {
  DialogRun run;
  run.init = [](HWND dialog) {
    SendDlgItemMessageW(dialog, 1013, EM_LIMITTEXT, 33, 0);
    SetDlgItemTextW(dialog, 1013, u"old");
    return TRUE;
  };
  std::string script =
      "dialog\n"
      "type new text\n"
      "key Tab\n"
      "key Space\n"
      "key shift+Tab\n"
      "key Return\n";
  EXPECT_EQ(RunDialog(kSearch, main, script, &run), IDOK);
  ASSERT_FALSE(run.described.empty());
  // The first tab stop got the focus with its text selected, so typing replaced it.
  EXPECT_EQ(run.described.back(),
            "dialog: Tamsel: -1 STATIC \"Search\" | 1013 EDIT \"new text\" [focus] | "
            "1014 BUTTON \"Match Case\" [checked]");
}

TEST_F(DialogKeysTest, TheFocusAfterInitDialog) {
  struct Case {
    const char* name;
    bool result;
    int focus_by_procedure;  // 0: none
    const char* expected;
  } cases[] = {
      {"TRUE: the first tab stop", true, 0, "1013 EDIT \"\" [focus]"},
      {"TRUE overrides the procedure", true, 1014, "1013 EDIT \"\" [focus]"},
      {"FALSE: where the procedure put it", false, 1014, "1014 BUTTON \"Match Case\" [focus]"},
  };
  for (const Case& c : cases) {
    DialogRun run;
    run.init = [&](HWND dialog) -> INT_PTR {
      if (c.focus_by_procedure) SetFocus(GetDlgItem(dialog, c.focus_by_procedure));
      return c.result;
    };
    EXPECT_EQ(RunDialog(kSearch, main, "key Escape\n", &run), IDCANCEL) << c.name;
    ASSERT_EQ(run.described.size(), 1u) << c.name;
    EXPECT_NE(run.described[0].find(c.expected), std::string::npos)
        << c.name << ": " << run.described[0];
  }
}

TEST_F(DialogKeysTest, ArrowsMoveInARadioGroupAndTabBetweenGroups) {
  struct Case {
    const char* name;
    const char* keys;
    int focus;
    std::vector<int> checked;
  } cases[] = {
      {"Down checks the next of the group", "key Down\n", 12, {12}},
      {"Up wraps inside the group", "key Up\n", 13, {13}},
      {"Right then Down wraps to the first", "key Right\nkey Down\nkey Down\n", 11, {11}},
      {"Tab goes to the next group", "key Down\nkey Tab\nkey Down\n", 22, {12, 22}},
      {"Tab skips a disabled button and wraps", "key Tab\nkey Tab\nkey Tab\n", 11, {}},
      {"Shift+Tab wraps backwards", "key shift+Tab\n", 30, {}},
      {"Shift+Tab leaves a group from its checked button", "key Down\nkey shift+Tab\n", 30, {12}},
      {"Shift+Tab from the second group reaches the first",
       "key Tab\nkey Down\nkey shift+Tab\n",
       11,
       {22}},
      {"Tab into a group lands on its checked button",
       "key Up\nkey Tab\nkey shift+Tab\n",
       13,
       {13}},
  };
  for (const Case& c : cases) {
    DialogRun run;
    RunDialog(kChoices, main, std::string(c.keys) + "key Escape\n", &run);
    ASSERT_FALSE(run.described.empty()) << c.name;
    const std::string& line = run.described.back();
    EXPECT_NE(line.find(std::to_string(c.focus) + " BUTTON"), std::string::npos) << c.name;
    size_t at = line.find(std::to_string(c.focus) + " BUTTON");
    EXPECT_NE(line.find("[focus]", at), std::string::npos) << c.name << ": " << line;
    EXPECT_LT(line.find("[focus]", at), line.find(" | ", at)) << c.name << ": " << line;
    size_t checked = 0;
    for (size_t p = line.find("[checked]"); p != std::string::npos;
         p = line.find("[checked]", p + 1)) {
      ++checked;
    }
    EXPECT_EQ(checked, c.checked.size()) << c.name << ": " << line;
  }
}

// Radio buttons that are not automatic: the procedure checks the one clicked, and the arrows
// click the button they reach as a tap would.
const DialogItemResource kManualItems[] = {
    {u"BUTTON", u"Left", 41, kChild | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON, 0, 4, 4, 60, 10},
    {u"BUTTON", u"Right", 42, kChild | BS_RADIOBUTTON, 0, 4, 16, 60, 10},
    {u"BUTTON", u"OK", IDOK, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 30, 50, 14},
};
const DialogResource kManual = {0x90C80840 | DS_CENTER, 0, 0, 0, 126, 48, u"Manual", u"System", 8,
                                kManualItems,           3};

TEST_F(DialogKeysTest, ArrowsClickARadioButtonThatIsNotAutomatic) {
  DialogRun run;
  run.other = [](HWND dialog, UINT message, WPARAM wparam, LPARAM, INT_PTR*) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED && LOWORD(wparam) >= 41 &&
        LOWORD(wparam) <= 42) {
      CheckRadioButton(dialog, 41, 42, LOWORD(wparam));
    }
    return false;
  };
  RunDialog(kManual, main, "key Down\nkey Escape\n", &run);
  std::vector<std::pair<int, int>> expected = {{42, BN_CLICKED}, {IDCANCEL, BN_CLICKED}};
  EXPECT_EQ(run.commands, expected);
  ASSERT_EQ(run.described.size(), 1u);
  EXPECT_NE(run.described[0].find("42 BUTTON \"Right\" [focus] [checked]"), std::string::npos)
      << run.described[0];
}

TEST_F(DialogKeysTest, ReturnSendsTheDefaultButtonAndEscapeCancel) {
  DialogRun run;
  RunDialog(kChoices, main, "key Return\nkey Escape\n", &run);
  std::vector<std::pair<int, int>> expected = {{30, BN_CLICKED}, {IDCANCEL, BN_CLICKED}};
  EXPECT_EQ(run.commands, expected);
}

// Return in a multi-line edit presses the dialog's default button, unless the edit asks for
// Return with ES_WANTRETURN; a single-line edit never keeps it.
TEST_F(DialogKeysTest, ReturnInAnEditKeepsItOnlyWithWantReturn) {
  struct Case {
    const char* name;
    DWORD style;
    const char* script;
    INT_PTR result;    // what the dialog ended with
    const char* edit;  // the edit in the `dialog` line at the end
  };
  const Case k_cases[] = {
      {"multi-line", ES_MULTILINE | ES_AUTOVSCROLL, "type a\nkey Return\n", IDOK,
       "1013 EDIT \"a\" [focus]"},
      {"multi-line wanting Return", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
       "type a\nkey Return\ntype b\nkey Escape\n", IDCANCEL, "1013 EDIT \"a\\r\\nb\" [focus]"},
      {"single line", ES_AUTOHSCROLL, "type a\nkey Return\n", IDOK, "1013 EDIT \"a\" [focus]"},
  };
  for (const Case& c : k_cases) {
    const DialogItemResource items[] = {
        {u"EDIT", u"", 1013, static_cast<DWORD>(kChild | WS_BORDER | WS_TABSTOP | c.style), 0, 7, 7,
         112, 30},
        {u"BUTTON", u"OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 40, 50, 14},
    };
    const DialogResource dialog = {
        0x90C80840 | DS_CENTER, 0, 0, 0, 126, 58, u"Notes", u"System", 8, items, 2};
    DialogRun run;
    EXPECT_EQ(RunDialog(dialog, main, c.script, &run), c.result) << c.name;
    ASSERT_FALSE(run.described.empty()) << c.name;
    EXPECT_NE(run.described.back().find(c.edit), std::string::npos)
        << c.name << ": " << run.described.back();
  }
}

TEST_F(DialogKeysTest, TapsReachTheDialogsControls) {
  DialogRun run;
  run.init = [](HWND dialog) {
    // Where the check box and the edit lie is known once the dialog is made.
    auto middle = [&](int id) {
      RECT r;
      GetWindowRect(GetDlgItem(dialog, id), &r);
      return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
    };
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(
        "tap " + middle(1014) + "\ntap " + middle(1013) + "\ntype typed\nkey Return\n", &error))
        << error;
    return TRUE;
  };
  EXPECT_EQ(RunDialog(kSearch, main, "", &run), IDOK);
  ASSERT_EQ(run.described.size(), 1u);
  EXPECT_EQ(run.described[0],
            "dialog: Tamsel: -1 STATIC \"Search\" | 1013 EDIT \"typed\" [focus] | "
            "1014 BUTTON \"Match Case\" [checked]");
}

}  // namespace

namespace {

// A dialog procedure that answers TRUE to WM_DESTROY (it cleaned up its own things) still has
// the dialog's template font deleted with the dialog.
TEST_F(DialogKeysTest, TheTemplateFontGoesWhateverWmDestroyAnswers) {
  for (bool handled : {false, true}) {
    DialogRun run;
    HFONT font = nullptr;
    run.init = [&font](HWND dialog) {
      font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
      return TRUE;
    };
    run.other = [handled](HWND, UINT message, WPARAM, LPARAM, INT_PTR* result) {
      if (message != WM_DESTROY || !handled) return false;
      *result = TRUE;
      return true;
    };
    EXPECT_EQ(RunDialog(kSearch, main, "key Escape\n", &run), IDCANCEL);
    ASSERT_NE(font, nullptr);
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), 0) << "deleted; handled " << handled;
  }
}

}  // namespace

namespace {

// A dialog shown at its template size that is larger than the screen is moved onto it and cut
// to it below the task bar: its caption and the caption's OK button stay on screen as it shows.
TEST_F(DialogKeysTest, ADialogLargerThanTheScreenKeepsItsCaptionAndOkOnScreen) {
  struct Case {
    const char* name;
    DWORD style;
    short x, y, cx, cy;  // dialog units
  };
  const Case k_cases[] = {
      {"centred, too wide", DS_CENTER, 0, 0, 130, 40},
      {"centred, too wide and too high", DS_CENTER, 0, 0, 150, 160},
      {"placed off to the right", 0, 60, 10, 100, 40},
      {"placed low", 0, 0, 120, 60, 40},
      {"fits", DS_CENTER, 0, 0, 60, 30},
  };
  ASSERT_TRUE(DeviceResizeScreen(160, 160));
  const RECT work = DeviceWorkArea();
  for (const Case& c : k_cases) {
    const DialogItemResource items[] = {
        {u"BUTTON", u"Apply", 30, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 4, 50, 14}};
    const DialogResource dialog = {
        0x90C80840 | c.style, 0x80000000, c.x, c.y, c.cx, c.cy, u"Wide", u"System", 8, items, 1};
    DialogRun run;
    RECT frame{}, ok{};
    run.other = [&](HWND window, UINT message, WPARAM w_param, LPARAM, INT_PTR*) {
      if (message == WM_COMMAND && LOWORD(w_param) == IDCANCEL) {
        GetWindowRect(window, &frame);
        ok = FrameCaptionOkButton(window);
        OffsetRect(&ok, frame.left, frame.top);
      }
      return false;
    };
    RunDialog(dialog, main, "key Escape\n", &run);
    EXPECT_GE(frame.left, 0) << c.name;
    EXPECT_GE(frame.top, work.top) << c.name;
    EXPECT_LE(frame.right, 160) << c.name;
    EXPECT_LE(frame.bottom, 160) << c.name;
    EXPECT_LT(ok.left, ok.right) << c.name;
    EXPECT_GE(ok.left, 0) << c.name;
    EXPECT_LE(ok.right, 160) << c.name;
    EXPECT_GE(ok.top, work.top) << c.name;
  }
}

}  // namespace
