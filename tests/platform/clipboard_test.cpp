// The clipboard calls over the headless clipboard: who may open it, what each call needs, the
// text of a data block, the blocks the clipboard owns, and the script's clipboard actions
// (standing in for another program that copies and pastes).
#include <gtest/gtest.h>

#include "platform/heap_control.h"
#include "tests/platform/clipboard_text_support.h"
#include "tests/platform/device_test_support.h"

namespace {

// Hands text blocks to the Win32 clipboard calls and checks what they return, which error they
// leave and what can be read back. Block makes the memory, Put runs the full open, empty, set and
// close order, and PrintLine catches what the script's print action writes to stderr. The
// clipboard is state shared by the calls of one test, and ClipboardText opens and closes it by
// itself, so a test closes it before reading that way.
class ClipboardTest : public ::testing::Test {
 protected:
  // A member, so each test, which gets a fixture object of its own, starts with its own device.
  ScopedDevice device;

  // A moveable block holding units (no 0 is added).
  static HLOCAL Block(const std::u16string& units) {
    // The size is in bytes and exact: u"xyz" takes 6, with no room for a 0. A text that needs its
    // end marked must bring the 0 in units.
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE, units.size() * sizeof(char16_t));
    units.copy(static_cast<char16_t*>(LocalLock(block)), units.size());
    return block;
  }
  // A failed ASSERT leaves only Put, not the calling test, which then runs on with whatever the
  // clipboard holds. The block belongs to the clipboard once it is set, so nothing is freed here.
  static void Put(const std::u16string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, Block(text + u'\0')), nullptr);
    ASSERT_TRUE(CloseClipboard());
  }
  static std::string PrintLine() {
    testing::internal::CaptureStderr();
    RunLine("clipboard print");
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(ClipboardTest, CallsOtherThanOpeningNeedItOpen) {
  HLOCAL block = Block(u"x");
  // Cleared before each call, so that the code read afterwards comes from that call and not from
  // the one before.
  SetLastError(0);
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  SetLastError(0);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  SetLastError(0);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  SetLastError(0);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(LocalFree(block), nullptr);  // a refused block stays the caller's
}

TEST_F(ClipboardTest, OneHolderAtATime) {
  HWND a = MakeLogged(u"A", 0, 0, 0, 10, 10);
  HWND b = MakeLogged(u"B", 0, 0, 0, 10, 10);
  // From here a holds the clipboard, so b and the null window are both refused until it closes.
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  EXPECT_TRUE(OpenClipboard(a)) << "the holder may open it again";
  SetLastError(0);
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), a);
  // One close is enough although a opened twice: b gets in on the next line.
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(b));
  // b has not closed the clipboard. If destroying it did not let go, the next opening would be
  // refused.
  DestroyWindow(b);
  EXPECT_TRUE(OpenClipboard(nullptr)) << "a destroyed holder holds nothing";
  EXPECT_TRUE(CloseClipboard());
  // Nobody holds the clipboard now, so the refusal is due to the handle, which names no window.
  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x7777)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(ClipboardTest, TextRoundTripsAndEndsAtItsFirstZero) {
  struct Case {
    const char* name;
    std::u16string block;  // the units handed over
    std::u16string text;   // what is on the clipboard after
  };
  // The lengths are given because a string made from a bare pointer would end at its first 0. The
  // first row counts 9 units: two letters, three CR LF pairs and the closing 0.
  const Case cases[] = {
      {"plain with CR LF", std::u16string(u"A\r\n\r\nB\r\n\0", 9), u"A\r\n\r\nB\r\n"},
      {"Latin-1 and beyond", std::u16string(u"\u0095\u00e9\u05d0\0", 4), u"\u0095\u00e9\u05d0"},
      {"stops at the first zero", std::u16string(u"ab\0cd\0", 6), u"ab"},
      {"no zero: the block's end", u"xyz", u"xyz"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HLOCAL block = Block(c.block);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block) << c.name;
    ASSERT_TRUE(CloseClipboard());
    // ClipboardText reads up to a 0, so for the block without one the clipboard has to supply the
    // end itself.
    EXPECT_EQ(ClipboardText(), c.text) << c.name;
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << c.name;
    EXPECT_EQ(CountClipboardFormats(), 1) << c.name;
  }
}

TEST_F(ClipboardTest, EmptiedItHoldsNoText) {
  Put(u"old");
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  // The clipboard is open here, so null means that there is no text, not that the call was
  // refused.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(CountClipboardFormats(), 0);
  EXPECT_EQ(PrintLine(), "clipboard: (no text)\n");
}

TEST_F(ClipboardTest, SettingWithoutEmptyingFirstReplacesTheText) {
  Put(u"first");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, Block(std::u16string(u"second\0", 7))), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(ClipboardText(), u"second");
}

TEST_F(ClipboardTest, OnlyUnicodeTextIsTakenOrAnswered) {
  Put(u"text");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HLOCAL block = Block(u"x");
  // A refused format leaves the block with the caller, which is why the test frees it at the end.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr) << "no delayed rendering";
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(ClipboardText(), u"text");
  EXPECT_EQ(LocalFree(block), nullptr);
}

TEST_F(ClipboardTest, TheClipboardFreesTheBlocksItOwns) {
  // Taken before the first Put, so the later counts show only what the clipboard keeps.
  size_t before = HeapLiveBlocks();
  Put(u"one");
  Put(u"two");  // emptying frees the first block
  EXPECT_EQ(HeapLiveBlocks(), before + 1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE first = GetClipboardData(CF_UNICODETEXT);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), first) << "the same text, the same block";
  // Works without an opening of its own while the test holds the clipboard. The next
  // GetClipboardData must give the new text, not the block it handed out before.
  RunLine("clipboard set other");  // another program copies while the clipboard is open
  HANDLE second = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(second)), u"other");
  EXPECT_TRUE(CloseClipboard());
  // Of the blocks for "two" and "other" only one is left, so first must not be read any more.
  EXPECT_EQ(HeapLiveBlocks(), before + 1);
  // Stopped by hand, while the fixture still lives, so that the count can be checked after the
  // stop.
  DeviceStop();
  EXPECT_EQ(HeapLiveBlocks(), before) << "a stopped device's clipboard keeps no block";
}

TEST_F(ClipboardTest, ScriptActionsSetAndPrintWithEscapes) {
  struct Case {
    const char* line;
    std::u16string text;  // on the clipboard
    const char* printed;  // after "clipboard: "
  };
  // Each doubled backslash is a single one in the script line. Printing escapes control characters
  // with upper-case hex digits, so \x7f comes back as \x7F and a raw tab as \x09, while U+00A0 and
  // letters are printed as they are.
  const Case cases[] = {
      {"clipboard set plain words", u"plain words", "plain words"},
      {"clipboard set a\\r\\nb\\\\c", u"a\r\nb\\c", "a\\r\\nb\\\\c"},
      {"clipboard set \\x01\\x7f\\x9F\\xa0\\x41", u"\u0001\u007f\u009f\u00a0A",
       "\\x01\\x7F\\x9F\u00a0A"},
      {"clipboard set tab\there", u"tab\there", "tab\\x09here"},
      {"clipboard set caf\u00e9 \u05d0", u"caf\u00e9 \u05d0", "caf\u00e9 \u05d0"},
  };
  for (const Case& c : cases) {
    RunLine(c.line);
    EXPECT_EQ(ClipboardText(), c.text) << c.line;
    EXPECT_EQ(PrintLine(), std::string("clipboard: ") + c.printed + "\n") << c.line;
  }
  RunLine("clipboard set");
  EXPECT_EQ(PrintLine(), "clipboard: (no text)\n");
  // In order: an unknown escape, a hex escape one digit short, a backslash with nothing after it,
  // no action, a word too many, and a byte that is not UTF-8.
  const char* bad[] = {"clipboard set a\\qb", "clipboard set \\x4",  "clipboard set end\\",
                       "clipboard",           "clipboard print now", "clipboard set \xff"};
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(DeviceRunScriptLine(line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST_F(ClipboardTest, AGlobalBlockServesAsWell) {
  // 8 bytes hold the 4 units of "hey" and its 0.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  std::u16string(u"hey\0", 4).copy(static_cast<char16_t*>(GlobalLock(block)), 4);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(ClipboardText(), u"hey");
}

TEST_F(ClipboardTest, TheFailSwitchRefusesOneOpeningOnly) {
  // Counts openings from here: the first passes, the second fails, the third passes. An extra
  // OpenClipboard in between, such as the one in ClipboardText, would shift which one fails.
  ClipboardFailOpen(2);
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
  SetLastError(0);
  // The clipboard was closed just before, so the refusal comes from the switch and not from
  // another holder.
  EXPECT_FALSE(OpenClipboard(nullptr)) << "the second opening fails";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(OpenClipboard(nullptr)) << "and only that one";
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
