// Message boxes as modal boxes: answered by a tap, a key or the script; the owner disabled but
// still painting while the box is open; the box's caption, text and place.
#include <gtest/gtest.h>

#include "platform/pocket_shell/messagebox_layout.h"
#include "tests/platform/device_test_support.h"
#include "tests/platform/dialog_test_support.h"

namespace {

// Opens message boxes on a simulated device and checks which button id comes back, what the owner
// window does meanwhile and how the box is laid out. MessageBoxW returns only once the box has
// ended, so input has to be queued first: Box queues a script, opens the box and keeps what was
// written to stderr. TapOn takes a button's place from the same layout function that the layout
// tests measure. A test that must act while the box is open posts WM_USER to the main window and
// works in the log's hook, which runs when the box's message loop delivers it.
const char16_t kBookmarkText[] = u"Remove Bookmark?\n\nCancel - Don't ask again";

// Gives a whole script line, ending in a line feed, so that further lines can follow it. An id
// that the type has no button for fails the running test and gives an empty script.
std::string TapOn(UINT type, int id) {
  MessageBoxLayout layout = MessageBoxLay(kBookmarkText, type);
  for (const MessageBoxButton& b : layout.buttons) {
    if (b.id == id) {
      POINT p{(b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2};
      // Client to screen: inside the border and under the caption.
      p.x += layout.window.left + 1;
      // A button centred at client (60, 80) in a window placed at (20, 100) is tapped at x = 60 +
      // 20 + 1 = 81 and y = 80 + 100 + 1 + 22 = 203.
      p.y += layout.window.top + 1 + 22;
      return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
  }
  ADD_FAILURE() << "no button " << id;
  return "";
}

// The dialog tests' fresh device, whose main window owns the boxes.
class MessageBoxTest : public DialogTest {
 protected:
  // Each call replaces stderr_text, so after several boxes it holds only the last one's output.
  int Box(const std::string& script, UINT type = MB_YESNOCANCEL, LPCWSTR caption = u"Bookmark") {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    testing::internal::CaptureStderr();
    int result = MessageBoxW(main, kBookmarkText, caption, type);
    stderr_text = testing::internal::GetCapturedStderr();
    return result;
  }
  std::string stderr_text;
};

TEST_F(MessageBoxTest, AnsweredByTapKeyOrScript) {
  struct Case {
    const char* name;
    UINT type;
    std::string script;
    int answer;
  };
  // Where an input should do nothing, a second key follows it: the answer then shows that the box
  // was still open and its focus unmoved. Focus starts on the default button, so Right, Right,
  // Left goes Yes, No, Cancel, No.
  const Case cases[] = {
      {"tap on No", MB_YESNOCANCEL, TapOn(MB_YESNOCANCEL, IDNO), IDNO},
      {"tap on Cancel", MB_YESNOCANCEL, TapOn(MB_YESNOCANCEL, IDCANCEL), IDCANCEL},
      {"Return takes the default button", MB_YESNOCANCEL, "key Return\n", IDYES},
      {"Return on a second default", MB_YESNOCANCEL | MB_DEFBUTTON2, "key Return\n", IDNO},
      {"Escape is Cancel", MB_YESNOCANCEL, "key Escape\n", IDCANCEL},
      {"Escape on an OK box", MB_OK | MB_ICONERROR, "key Escape\n", IDOK},
      {"Escape where there is no Cancel does nothing", MB_YESNO, "key Escape\nkey Return\n", IDYES},
      {"a tap beside the buttons does nothing", MB_OK, "tap 5 300\nkey Return\n", IDOK},
      {"other keys do nothing", MB_YESNOCANCEL, "key A\nkey Escape\n", IDCANCEL},
      {"Tab moves to the next button", MB_YESNOCANCEL, "key Tab\nkey Return\n", IDNO},
      {"Shift+Tab wraps to the last", MB_YESNOCANCEL, "key shift+Tab\nkey Return\n", IDCANCEL},
      {"Tab from a second default", MB_YESNOCANCEL | MB_DEFBUTTON2, "key Tab\nkey Return\n",
       IDCANCEL},
      {"the arrows move both ways", MB_YESNOCANCEL, "key Right\nkey Right\nkey Left\nkey Return\n",
       IDNO},
      {"Space presses the focused button", MB_YESNOCANCEL, "key Tab\nkey Space\n", IDNO},
      {"the letter of No", MB_YESNOCANCEL, "key N\n", IDNO},
      {"the letter of Yes, typed", MB_YESNO | MB_DEFBUTTON2, "type y\n", IDYES},
      {"the script's answer while the box is open", MB_YESNOCANCEL, "answer IDNO\n", IDNO},
      {"Escape is No where the type asks", MB_YESNOCANCEL | kMessageBoxEscapeAnswersNo,
       "key Escape\n", IDNO},
      {"the Cancel button stays Cancel there", MB_YESNOCANCEL | kMessageBoxEscapeAnswersNo,
       TapOn(MB_YESNOCANCEL, IDCANCEL), IDCANCEL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Box(c.script, c.type), c.answer) << c.name;
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(DeviceMessageBoxes().empty());
    EXPECT_EQ(DeviceMessageBoxes().back().result, c.answer) << c.name;
    // The window must be gone, or a later search by class name could find the old box.
    EXPECT_EQ(FindWindowW(u"DeviceMessageBox", nullptr), nullptr) << c.name;
  }
  // The line feeds of the text come out as a backslash and an n, which keeps each box on one line
  // of output.
  EXPECT_EQ(stderr_text, "messagebox: Bookmark: Remove Bookmark?\\n\\nCancel - Don't ask again\n");
}

// The window's close answers as Escape does.
TEST_F(MessageBoxTest, TheWindowsCloseAnswersAsEscape) {
  // An answer of 0 marks a type that a close cannot answer. MB_OKCANCEL has no No button, so the
  // flag leaves its answer at IDCANCEL.
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_YESNOCANCEL, IDCANCEL},
               {MB_YESNOCANCEL | kMessageBoxEscapeAnswersNo, IDNO},
               {MB_OKCANCEL | kMessageBoxEscapeAnswersNo, IDCANCEL},
               {MB_YESNO, 0}};
  for (const auto& c : cases) EXPECT_EQ(MessageBoxEscapeAnswer(c.type), c.answer) << c.type;
  // A box that is shown and closed: Return afterwards answers only a box the close left open.
  for (const auto& c : cases) {
    Log().hook = [this](HWND hwnd, UINT message, WPARAM, LPARAM) {
      if (hwnd == main && message == WM_USER)
        PostMessageW(FindWindowW(u"DeviceMessageBox", nullptr), WM_CLOSE, 0, 0);
      return false;
    };
    PostMessageW(main, WM_USER, 0, 0);
    // Return would give Yes or OK, so getting Cancel or No proves that the close ended the box.
    // For MB_YESNO the close does nothing and Return then presses Yes.
    EXPECT_EQ(Box("key Return\n", c.type), c.answer != 0 ? c.answer : IDYES) << c.type;
    Log().hook = nullptr;
  }
}

TEST_F(MessageBoxTest, AnAnswerQueuedBeforehandEndsTheBoxAtOnce) {
  RunLine("answer IDCANCEL");
  // Drops the activations logged before the call, so that the count below covers only the box.
  Log().Clear();
  EXPECT_EQ(Box(""), IDCANCEL);
  EXPECT_EQ(Log().Count(WM_ACTIVATE, main), 0) << "no box was shown";
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledButStillPaints) {
  // Both flags start at the opposite of what is expected, so the test also fails if the hook never
  // runs.
  bool enabled_while_open = true;
  bool box_visible = false;
  std::u16string caption;
  Log().hook = [&](HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (hwnd == main && message == WM_USER) {
      enabled_while_open = IsWindowEnabled(main);
      HWND box = FindWindowW(u"DeviceMessageBox", nullptr);
      box_visible = box != nullptr && IsWindowVisible(box);
      WCHAR text[32] = {};
      GetWindowTextW(box, text, 32);
      caption = text;
      // Makes a paint due while the owner is disabled; the count of WM_PAINT below depends on it.
      InvalidateRect(main, nullptr, TRUE);
    }
    return false;
  };
  PostMessageW(main, WM_USER, 0, 0);
  Log().Clear();
  // A tap on the owner where the box does not cover it gets nowhere.
  EXPECT_EQ(Box("tap 120 40\nkey Return\n", MB_OK, nullptr), IDOK);
  EXPECT_FALSE(enabled_while_open);
  EXPECT_TRUE(box_visible);
  // A null caption is shown as "Error".
  EXPECT_EQ(caption, u"Error");
  EXPECT_EQ(Log().Count(WM_PAINT, main), 1) << "the owner painted under the box";
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, main), 0);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetForegroundWindow(), main);
}

TEST_F(MessageBoxTest, ALayoutCentredWithItsLineFeedsKept) {
  MessageBoxLayout layout = MessageBoxLay(kBookmarkText, MB_YESNOCANCEL);
  // On the 240 pixel wide screen a box from 20 to 220 leaves 20 on either side. Down the screen
  // one pixel is allowed for an odd remainder.
  EXPECT_EQ(layout.window.left, 240 - layout.window.right) << "centred across";
  EXPECT_NEAR(layout.window.top, 320 - layout.window.bottom, 1) << "centred down";
  // The text is split at each line feed, so the two in a row give an empty paragraph between the
  // others.
  ASSERT_EQ(layout.paragraphs.size(), 3u);
  EXPECT_EQ(layout.paragraphs[1], u"");
  EXPECT_GT(layout.lines[2].top, layout.lines[0].bottom) << "the blank line keeps its height";
  ASSERT_EQ(layout.buttons.size(), 3u);
  EXPECT_TRUE(IsRectEmpty(&layout.icon));
  // A long text wraps within the screen; a stop icon takes the left.
  std::u16string long_text(300, u'x');
  // Puts spaces at 5, 11, 17 and so on, which makes fifty words of five letters and gives the text
  // places to wrap.
  for (size_t i = 5; i < long_text.size(); i += 6) long_text[i] = u' ';
  MessageBoxLayout wrapped = MessageBoxLay(long_text, MB_OK | MB_ICONERROR);
  EXPECT_FALSE(IsRectEmpty(&wrapped.icon));
  EXPECT_GT(wrapped.lines[0].bottom - wrapped.lines[0].top, 3 * 12);
  EXPECT_LE(wrapped.window.right, 240);
  EXPECT_GE(wrapped.lines[0].left, wrapped.icon.right);
  // A text taller than the screen still shows its buttons.
  std::u16string tall;
  for (int i = 0; i < 60; ++i) tall += u"line\n";
  MessageBoxLayout clipped = MessageBoxLay(tall, MB_OK);
  EXPECT_LE(clipped.window.bottom - clipped.window.top, 294);
  // Button rectangles count from the client area, so the caption's 22 pixels and the two borders
  // are added before comparing with the window's height.
  EXPECT_LE(clipped.buttons[0].rect.bottom + 22 + 2, clipped.window.bottom - clipped.window.top);
}

// On the smallest screen the three buttons still stand side by side inside the box.
TEST_F(MessageBoxTest, ButtonsFitTheBoxOnASmallScreen) {
  ASSERT_TRUE(DeviceResizeScreen(160, 160));
  MessageBoxLayout layout = MessageBoxLay(kBookmarkText, MB_YESNOCANCEL);
  ASSERT_EQ(layout.buttons.size(), 3u);
  const LONG client_width = layout.window.right - layout.window.left - 2;
  EXPECT_GE(layout.window.left, 0);
  EXPECT_LE(layout.window.right, 160);
  // Holds the right edge of the button before; each button must start at or beyond it.
  LONG right = 0;
  for (const MessageBoxButton& b : layout.buttons) {
    EXPECT_GE(b.rect.left, right) << "in order, apart";
    right = b.rect.right;
    EXPECT_GE(b.rect.right - b.rect.left, 30) << "wide enough for its label";
  }
  EXPECT_GE(layout.buttons.front().rect.left, 0);
  EXPECT_LE(layout.buttons.back().rect.right, client_width);
  EXPECT_NEAR(layout.buttons.front().rect.left, client_width - layout.buttons.back().rect.right, 1)
      << "centred";
}

TEST_F(MessageBoxTest, TheProgramQuittingUnderneathEndsTheBox) {
  PostQuitMessage(0);
  // No button was chosen, so the result is 0 and not an id.
  EXPECT_EQ(Box(""), 0);
  MSG msg;
  // The box's own loop met the quit message, so it must be in the queue again for the program's
  // outer loop to end as well.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the quit message goes on outward";
}

}  // namespace
