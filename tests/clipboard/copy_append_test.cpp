// Copy and Append in the reader: the commands and their keys, the clipboard's old text kept
// whole by Append, a clipboard without text or that cannot be opened, and running out of
// memory on each allocation of the way (message, orderly end, clipboard as it was).
#include <gtest/gtest.h>

#include <string>

#include "clipboard/clipboard_export.h"
#include "content/content_store.h"
#include "platform/device.h"
#include "platform/heap_control.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/main_window.h"
#include "tests/clipboard/clipboard_test_support.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

const std::vector<TestRecord> kFirst = {{0xCC, 0, "First"}, {0x01, 0x0C, "one \x95"}};
const std::vector<TestRecord> kSecond = {{0xCC, 0, "Second"}, {0xC7, 172, ""}, {0x01, 0, "two"}};
const std::u16string kFirstText = u"First\r\n\r\none \u2022\r\n";
const std::u16string kSecondText =
    u"Second\r\n\r\n" + std::u16string(24, u'-') + u"\r\n\r\ntwo\r\n";

class CopyAppendTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    ASSERT_TRUE(StartReaderWindow());
  }
  void Show(const std::vector<TestRecord>& records) {
    ASSERT_EQ(ArticleLayout(g_app.View, StreamBlock(records), TRUE), kArticleOk);
  }
  void Copy() { EXPECT_EQ(Send(WM_COMMAND, kCmdCopy), 0); }
  void Append() { EXPECT_EQ(Send(WM_COMMAND, kCmdAppendToClipboard), 0); }
};

TEST_F(CopyAppendTest, CopyReplacesAndAppendAddsTheNextArticleOnANewLine) {
  SetClipboardText(u"something else");
  Show(kFirst);
  Copy();
  EXPECT_EQ(ClipboardText(), kFirstText);
  Show(kSecond);
  Append();
  EXPECT_EQ(ClipboardText(), kFirstText + kSecondText);
  Copy();
  EXPECT_EQ(ClipboardText(), kSecondText);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

TEST_F(CopyAppendTest, AppendKeepsTheWholeOldText) {
  const std::u16string olds[] = {
      u"A",                    // zero bytes in its UTF-16 form from the first unit on
      u"AB\r\n",               // already ends its line
      u"\u00e9t\u00e9",        // Latin-1 letters
      u"\u05d0\u05d1 \u2603",  // beyond U+00FF
      u"no line end",          // the article then follows on the same line
  };
  Show(kFirst);
  for (const std::u16string& old : olds) {
    SetClipboardText(old);
    Append();
    EXPECT_EQ(ClipboardText(), old + kFirstText);
  }
}

TEST_F(CopyAppendTest, AppendWithoutOldTextWorksAsCopy) {
  Show(kFirst);
  EXPECT_EQ(ClipboardText(), u"<none>") << "a fresh device's clipboard is empty";
  Append();
  EXPECT_EQ(ClipboardText(), kFirstText) << "an empty clipboard";
  SetClipboardText(u"old");
  ClipboardFailOpen(1);  // the read; the write that follows opens it
  Append();
  EXPECT_EQ(ClipboardText(), kFirstText) << "a clipboard that cannot be opened for reading";
}

// Old text that cannot be read whole (another program's large text cut short) is not taken for
// an empty clipboard: Append leaves the clipboard as it was; Copy still replaces it.
TEST_F(CopyAppendTest, AppendKeepsAClipboardWhoseTextCannotBeReadWhole) {
  Show(kFirst);
  SetClipboardText(u"old");
  ClipboardFailRead(1);
  Append();
  ClipboardFailRead(0);
  EXPECT_EQ(ClipboardText(), u"old");
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  ClipboardFailRead(1);
  Copy();
  ClipboardFailRead(0);
  EXPECT_EQ(ClipboardText(), kFirstText);
}

TEST_F(CopyAppendTest, AClipboardThatCannotBeOpenedForWritingKeepsItsText) {
  Show(kFirst);
  struct Case {
    const char* name;
    unsigned command;
    unsigned failing_open;
  } cases[] = {{"Copy", kCmdCopy, 1}, {"Append", kCmdAppendToClipboard, 2}};
  for (const Case& c : cases) {
    SetClipboardText(u"old");
    ClipboardFailOpen(c.failing_open);
    Send(WM_COMMAND, c.command);
    ClipboardFailOpen(0);
    EXPECT_EQ(ClipboardText(), u"old") << c.name;
  }
  // Held open by a window all along: neither the read nor the write gets it.
  SetClipboardText(u"old");
  ASSERT_TRUE(OpenClipboard(window));
  Append();
  Copy();
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), u"old");
}

TEST_F(CopyAppendTest, OutOfMemoryOnTheWayLeavesTheClipboardAlone) {
  struct Case {
    const char* name;
    unsigned command;
    unsigned failing_allocation;
    bool ends;  // the out-of-memory stop: message, settings saved, quit
  } cases[] = {
      {"the working buffer", kCmdCopy, 1, true},
      {"the copy of the old text", kCmdAppendToClipboard, 2, true},
      {"the block for the clipboard", kCmdCopy, 2, false},
      {"the joined block for the clipboard", kCmdAppendToClipboard, 3, false},
  };
  for (const Case& c : cases) {
    StartDevice();
    ASSERT_TRUE(StartReaderWindow()) << c.name;
    Show(kFirst);
    SetClipboardText(u"old");  // a block of the clipboard's own: reading it allocates nothing
    const size_t blocks = HeapLiveBlocks();
    if (c.ends) DeviceQueueMessageBoxAnswer(IDOK);
    HeapFailAllocation(c.failing_allocation);
    Send(WM_COMMAND, c.command);
    EXPECT_EQ(HeapPendingFailure(), 0u) << c.name << ": the failing allocation was reached";
    HeapFailAllocation(0);
    EXPECT_EQ(ClipboardText(), u"old") << c.name;
    if (c.ends) {
      ASSERT_EQ(DeviceMessageBoxes().size(), 1u) << c.name;
      EXPECT_EQ(DeviceMessageBoxes()[0].text, u"There is not enough memory, aborting") << c.name;
      EXPECT_EQ(g_app.View, nullptr) << c.name << ": the settings store has released the view";
      MSG message;
      EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << c.name;
    } else {
      EXPECT_TRUE(DeviceMessageBoxes().empty()) << c.name;
      EXPECT_EQ(HeapLiveBlocks(), blocks) << c.name << ": nothing is left behind";
    }
  }
}

TEST_F(CopyAppendTest, NothingWithoutAViewOrAStream) {
  SetClipboardText(u"old");
  CopyArticleText(nullptr, FALSE);
  ArticleLayout(g_app.View, nullptr, TRUE);  // the view gives its stream up
  ASSERT_EQ(g_app.View->Stream, nullptr);
  const size_t allocations = HeapAllocationCount();
  Copy();
  Append();
  EXPECT_EQ(HeapAllocationCount(), allocations);
  EXPECT_EQ(ClipboardText(), u"old");
}

// Every article of the collection: the copied text is its stream's records converted one by
// one (the reference loop of the test support, not the export's own walk).
TEST_F(CopyAppendTest, EveryArticleCopiesAsItsParagraphs) {
  for (int article = 1; article <= 235; ++article) {
    size_t length = 0;
    BYTE* stream = LoadContent(article, nullptr, &length);
    ASSERT_NE(stream, nullptr) << article;
    const std::u16string expected = ExpectedText(stream);
    ASSERT_EQ(ArticleLayout(g_app.View, stream, TRUE), kArticleOk) << article;
    Copy();
    ASSERT_EQ(ClipboardText(), expected) << "article " << article;
  }
}

// The menus' shortcuts through the program's own message loop: Ctrl+C copies the current
// article, Ctrl+E appends the next one after it.
TEST_F(CopyAppendTest, CtrlCCopiesAndCtrlEAppends) {
  DestroyWindow(window);
  window = nullptr;
  StartDevice();
  std::string error;
  ASSERT_TRUE(DeviceQueueScript("key ctrl+c\nkey Right\nkey ctrl+e\nkey ctrl+q\n", &error))
      << error;
  EXPECT_EQ(WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW), 0);
  BYTE* first = LoadContent(1, nullptr);
  BYTE* second = LoadContent(2, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ClipboardText(), ExpectedText(first) + ExpectedText(second));
  ReleaseContent(first);
  ReleaseContent(second);
}

}  // namespace
