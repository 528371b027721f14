// The search dialog in the reader, driven by headless script lines queued before command 116
// runs it: typing, Tab to the check box, Space, Return (OK) and Escape (Cancel); then the
// settings, the registry after Exit, the input-panel calls and the screen are checked. The
// `dialog` action describes the open dialog on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_container.h"
#include "platform/device.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/main_window.h"
#include "tests/search/search_test_support.h"
#include "view/article_view.h"

namespace {

class SearchDialogTest : public SearchReaderTest {
 protected:
  // Queues `script`, runs command 116 and gives back what the script wrote on standard error.
  std::string RunDialog(const std::string& script) {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCommand(window, kCmdSearch), 0);
    return testing::internal::GetCapturedStderr();
  }
  static std::string Text() { return g_app.SearchString; }
};

// One line of the dialog as the `dialog` action writes it, with the text box's contents and
// the check box's state.
std::string DialogLine(const std::string& text, bool checked, bool focus_on_text = true) {
  return std::string("dialog: Tamsel: -1 STATIC \"Search\" | 1013 EDIT \"") + text + "\"" +
         (focus_on_text ? " [focus]" : "") + " | 1014 BUTTON \"Match Case\"" +
         (focus_on_text ? "" : " [focus]") + (checked ? " [checked]" : "") + "\n";
}

TEST_F(SearchDialogTest, OpensWithTheLastTextAndTheMatchCaseBit) {
  struct Case {
    const char* text;
    DWORD flags;
    bool checked;
  } cases[] = {{"", kDefaultFlags, false}, {"Abc", kDefaultFlags | kFlagMatchCase, true}};
  for (const Case& c : cases) {
    StoreSetting(u"Flags", c.flags);
    Start(1);
    SetSearchText(c.text);
    EXPECT_EQ(RunDialog("dialog\nkey Escape\n"), DialogLine(c.text, c.checked));
    Exit();
    StartDevice();
  }
}

TEST_F(SearchDialogTest, OkSearchesWithTheTextAndTheBoxAndShowsTheHit) {
  const int article = 40;
  const std::string text =
      PieceOf(article, 11, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(1);
  const std::string out = RunDialog("type " + text + "\nkey Tab\nkey Space\ndialog\nkey Return\n");
  EXPECT_EQ(out, DialogLine(text, true, false));
  EXPECT_EQ(Text(), text);
  EXPECT_TRUE(g_app.Flags & kFlagMatchCase);
  EXPECT_EQ(g_app.Lesson, article);
  EXPECT_EQ(g_app.View->HighlightStart, FirstIn(article, text));
  // The highlight and the banner are on the screen in yellow.
  const Surface& screen = DeviceComposeScreen();
  EXPECT_GT(std::count(screen.pixels.begin(), screen.pixels.end(), 0x00FFFFu), 0);
  Exit();
  EXPECT_EQ(LoadSetting(u"SearchString"),
            BytesValue(std::vector<uint8_t>(text.begin(), text.end() + 1)));
  EXPECT_EQ(LoadSetting(u"Flags"), DwordValue(kDefaultFlags | kFlagMatchCase));
}

// Not found: the box is owned by the dialog, which stays open with its whole text selected, so
// that what is typed next replaces it.
TEST_F(SearchDialogTest, NotFoundKeepsTheDialogOpenWithItsTextSelected) {
  ASSERT_EQ(CountEverywhere(kNowhere), 0);
  Start(3);
  const std::string out =
      RunDialog(std::string("type ") + kNowhere + "\nanswer IDOK\nkey Return\ndialog\ntype the" +
                "\ndialog\nkey Return\n");
  EXPECT_EQ(out, "messagebox: Tamsel: Not Found!\n" + DialogLine(kNowhere, false) +
                     DialogLine("the", false));
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(DeviceMessageBoxes()[0].text, u"Not Found!");
  EXPECT_NE(DeviceMessageBoxes()[0].owner, window);
  EXPECT_EQ(Text(), "the");
}

TEST_F(SearchDialogTest, CancelChangesNothing) {
  Start(5);
  SetSearchText("keep");
  const DWORD flags = g_app.Flags;
  RunDialog("type other\nkey Tab\nkey Space\nkey Escape\n");
  EXPECT_EQ(Text(), "keep");
  EXPECT_EQ(g_app.Flags, flags);
  EXPECT_EQ(g_app.Lesson, 5);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

// An empty text: stored with the box's state, the dialog closed without a search; and as an
// empty value is not written back at exit, the last text comes back at the next start.
TEST_F(SearchDialogTest, AnEmptyTextClosesWithoutASearchAndIsNotWrittenBack) {
  StoreBytes(ProductKey, u"SearchString", {'o', 'l', 'd', 0});
  Start(5);
  ASSERT_EQ(Text(), "old");
  RunDialog("key Delete\nkey Tab\nkey Space\nkey Return\n");
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(g_app.Flags & kFlagMatchCase);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  EXPECT_EQ(g_app.Lesson, 5);
  EXPECT_EQ(RunCommand(window, kCmdSearchAgain), 0);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  Exit();
  EXPECT_EQ(LoadSetting(u"SearchString"), BytesValue({'o', 'l', 'd', 0}));
}

TEST_F(SearchDialogTest, TakesThirtyThreeCharactersAndRefusesAThirtyFourth) {
  Start(1);
  const std::string typed = std::string(33, 'q') + "z";
  RunDialog("type " + typed + "\nanswer IDOK\nkey Return\nkey Escape\n");
  EXPECT_EQ(Text(), std::string(33, 'q'));
}

// Typed text is the collection's Windows-1252 bytes, as the reader shows them: a symbol of the
// code page finds its byte and comes back as the same symbol, while a character without a byte
// there finds nothing, says so, keeps the dialog open and leaves the stored text alone.
TEST_F(SearchDialogTest, TypedSymbolsSearchForTheirWindows1252Bytes) {
  const struct {
    const char* name;
    std::string typed;  // UTF-8
    std::string bytes;  // what is searched for; empty: nothing can match
  } cases[] = {
      {"ellipsis", "\xE2\x80\xA6", "\x85"},
      {"bullet", "\xE2\x80\xA2", "\x95"},
      {"low quote", "\xE2\x80\x9A", "\x82"},
      {"A with macron", "\xC4\x80", ""},
      {"k with caron beside Latin-1", "\xC3\xA9\xC7\xA9", ""},
  };
  for (const auto& c : cases) {
    Start(1);
    SetSearchText("keep");
    if (c.bytes.empty()) {
      const std::string out =
          RunDialog("type " + c.typed + "\nanswer IDOK\nkey Return\ndialog\nkey Escape\n");
      EXPECT_EQ(out, "messagebox: Tamsel: Not Found!\n" + DialogLine(c.typed, false)) << c.name;
      EXPECT_EQ(Text(), "keep") << c.name;
      EXPECT_EQ(g_app.Lesson, 1) << c.name;
    } else {
      ASSERT_GT(CountEverywhere(c.bytes), 0) << c.name;
      RunDialog("key Delete\ntype " + c.typed + "\nkey Return\n");
      EXPECT_EQ(Text(), c.bytes) << c.name;
      EXPECT_TRUE(DeviceMessageBoxes().empty()) << c.name;
      ASSERT_NE(g_app.View->HighlightStart, 0) << c.name;
      EXPECT_EQ(g_app.View->HighlightStart,
                FirstIn(g_app.Lesson, c.bytes, g_app.Lesson == 1 ? 1 : 0))
          << c.name;
      EXPECT_EQ(RunDialog("dialog\nkey Escape\n"), DialogLine(c.typed, false)) << c.name;
    }
    Exit();
    StartDevice();
  }
}

// While active the dialog shows the main window's input-panel button (AllowSipInHebrewSearch);
// closing it puts the panel down and off and hides the button again.
TEST_F(SearchDialogTest, ShowsTheInputPanelButtonAndPutsThePanelAwayWhenItCloses) {
  for (DWORD allow : {1u, 0u}) {
    StoreDword(VendorKey, u"AllowSipInHebrewSearch", allow);
    Start(1);
    DeviceClearInputPanelCalls();
    RunDialog("key Escape\n");
    // Each call as "CALL VALUE", the main window's marked with a star.
    std::vector<std::string> calls;
    for (const InputPanelRecord& r : DeviceInputPanelCalls()) {
      const char* names[] = {"SipShowIM", "SHSipPreference", "SHFullScreen"};
      calls.push_back(std::string(names[static_cast<int>(r.call)]) + " " + std::to_string(r.value) +
                      (r.hwnd == window ? "*" : ""));
    }
    const bool shown = std::find(calls.begin(), calls.end(), "SHFullScreen 4*") != calls.end();
    EXPECT_EQ(shown, allow != 0);
    const std::vector<std::string> closing = {"SHSipPreference 2*", "SipShowIM 0",
                                              "SHFullScreen 8*"};
    EXPECT_NE(std::search(calls.begin(), calls.end(), closing.begin(), closing.end()), calls.end());
    Exit();
    StartDevice();
  }
}

// In full-screen mode an activation other than by a tap hides the task bar again.
TEST_F(SearchDialogTest, ActivationHidesTheTaskBarInFullScreenMode) {
  StoreDword(VendorKey, u"FullScreen", 1);
  Start(1);
  ASSERT_NE(TaskBarWindow, nullptr);
  struct Case {
    WPARAM state;
    bool hidden;
  } cases[] = {{WA_ACTIVE, true}, {WA_CLICKACTIVE, false}, {WA_INACTIVE, false}};
  for (const Case& c : cases) {
    ShowWindow(TaskBarWindow, SW_SHOW);
    EXPECT_EQ(SearchDialogProc(window, WM_ACTIVATE, c.state, 0), 0);
    EXPECT_EQ(!IsWindowVisible(TaskBarWindow), c.hidden) << c.state;
  }
}

}  // namespace
