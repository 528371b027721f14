// The main window's commands and messages: moving between articles with wrap-around, Exit and
// the hibernate request saving the settings, the settings surviving a restart, messages the
// window leaves to the default handling, an article that cannot be loaded, and painting.
#include <vector>

#include "platform/gdi_trace.h"
#include "platform/heap_control.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/main_window.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

// Drives the reader's main window by commands, keys and window messages, then checks the article
// and top row in g_app, the registry settings and the message boxes. Stored settings must be in
// place before StartReaderWindow, which opens the article and row they name. ShowArticle puts up
// an article at a chosen top row where a test needs a known position. Tests of saving end the
// window first and read the registry afterwards.
class MainWindowTest : public ReaderWindowTest {};

struct StepCase {
  const char* name;
  WORD from;
  unsigned command;
  WORD to;
};

TEST_F(MainWindowTest, NextAndPreviousWrapAroundTheCollection) {
  // The articles run from 1 to 235, so the last two cases cross the ends: 235 goes on to 1, and 1
  // goes back to 235.
  const StepCase cases[] = {
      {"next", 7, kCmdNextArticle, 8},
      {"previous", 7, kCmdPreviousArticle, 6},
      {"next from the last", 235, kCmdNextArticle, 1},
      {"previous from the first", 1, kCmdPreviousArticle, 235},
  };
  for (const StepCase& c : cases) {
    StartDevice();
    StoreSetting(u"Lesson", c.from);
    // Not 0, so that the TopLine check after the step shows a reset: a step that kept the old row
    // would leave 3.
    StoreSetting(u"LastPosition", 3);
    ASSERT_TRUE(StartReaderWindow());
    EXPECT_EQ(g_app.Lesson, c.from) << c.name;
    EXPECT_EQ(g_app.View->TopLine, 3) << c.name;
    EXPECT_EQ(Send(WM_COMMAND, c.command), 0) << c.name;
    EXPECT_EQ(g_app.Lesson, c.to) << c.name;
    EXPECT_EQ(g_app.View->TopLine, 0) << c.name << ": a new article starts at the top";
    DestroyWindow(window);
  }
}

TEST_F(MainWindowTest, TheArrowKeysStepBetweenArticles) {
  StoreSetting(u"Lesson", 235);
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_EQ(Send(WM_KEYDOWN, VK_RIGHT), 0);
  EXPECT_EQ(g_app.Lesson, 1);
  EXPECT_EQ(Send(WM_KEYDOWN, VK_LEFT), 0);
  EXPECT_EQ(g_app.Lesson, 235);
}

TEST_F(MainWindowTest, AnArticleThatCannotBeLoadedKeepsTheCurrentOne) {
  StoreSetting(u"Lesson", 12);
  ASSERT_TRUE(StartReaderWindow());
  ShowArticle(100, 20);
  // Queued before the command, because a message box opens inside Send and the test cannot answer
  // it there.
  DeviceQueueMessageBoxAnswer(IDOK);
  HeapFailAllocation(1);  // the unpacking of the next article
  Send(WM_COMMAND, kCmdNextArticle);
  // Turns the forced failure off, so the second step can load article 13.
  HeapFailAllocation(0);
  EXPECT_EQ(g_app.Lesson, 12);
  EXPECT_EQ(g_app.View->TopLine, 20);
  Send(WM_COMMAND, kCmdNextArticle);
  EXPECT_EQ(g_app.Lesson, 13) << "the next step starts again from the current article";
}

TEST_F(MainWindowTest, ExitSavesTheArticleAndThePositionAndTheyComeBack) {
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_EQ(g_app.Lesson, 1) << "first start: article 1";
  Send(WM_COMMAND, kCmdNextArticle);
  Send(WM_COMMAND, kCmdNextArticle);
  Send(WM_KEYDOWN, VK_DOWN);
  Send(WM_KEYDOWN, VK_DOWN);
  ASSERT_EQ(g_app.View->TopLine, 2);
  Exit();
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(3));
  EXPECT_EQ(LoadSetting(u"LastPosition"), DwordValue(2));
  EXPECT_EQ(LoadSetting(u"Flags"), DwordValue(kDefaultFlags));
  // With no bookmarks the value is still written, as one 16-bit zero.
  EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({0, 0}));

  // The new device uses the same registry file, so article 3 and row 2 must come back from what
  // Exit saved.
  StartDevice();
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_EQ(g_app.Lesson, 3);
  EXPECT_EQ(g_app.View->TopLine, 2);
}

TEST_F(MainWindowTest, TheHibernateRequestEndsTheProgramWithItsSettingsSaved) {
  StoreSetting(u"Lesson", 40);
  ASSERT_TRUE(StartReaderWindow());
  ShowArticle(100, 17);
  EXPECT_EQ(Send(WM_HIBERNATE), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LoadSetting(u"LastPosition"), DwordValue(17));
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(40));
  MSG message{};
  // The window is already gone, so the end of the program shows in the message queue: WM_QUIT
  // carries the exit code in wParam.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
}

struct PositionCase {
  const char* name;
  UINT flags;
  bool ends;
};

TEST_F(MainWindowTest, APositionChangeWithHighFlagsAndNoActivateEndsTheProgram) {
  // Ending takes both SWP_NOACTIVATE and a bit in the upper 16; either alone leaves the window
  // open. 0x10000 and 0x80000000 are the lowest and highest of those bits.
  const PositionCase cases[] = {
      {"no activate alone", SWP_NOACTIVATE, false},
      {"high flag alone", 0x10000, false},
      {"both", 0x10000 | SWP_NOACTIVATE, true},
      {"highest flag and no activate", 0x80000000u | SWP_NOACTIVATE, true},
  };
  for (const PositionCase& c : cases) {
    StartDevice();
    ASSERT_TRUE(StartReaderWindow());
    WINDOWPOS position{};
    position.hwnd = window;
    position.flags = c.flags;
    EXPECT_EQ(Send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position)), 0) << c.name;
    EXPECT_EQ(!IsWindow(window), c.ends) << c.name;
    if (IsWindow(window)) DestroyWindow(window);
  }
}

TEST_F(MainWindowTest, UnknownCommandsAreLeftToTheDefault) {
  ASSERT_TRUE(StartReaderWindow());
  for (unsigned command : {0u, 1u, 12345u}) {
    EXPECT_EQ(RunCommand(window, command), kCommandUnknown) << command;
  }
  EXPECT_EQ(RunCommand(window, kCmdNextArticle), kCommandHandled);
  EXPECT_EQ(g_app.Lesson, 2);
}

// A stored article the collection does not have counts as none: the reader opens at article 1,
// at its top, without a message.
TEST_F(MainWindowTest, AStoredArticleThatDoesNotExistOpensArticleOne) {
  StoreSetting(u"Lesson", 300);
  // This row goes with the missing article, so it must be dropped too: article 1 opens at row 0,
  // not 12.
  StoreSetting(u"LastPosition", 12);
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  EXPECT_EQ(g_app.Lesson, 1);
  ASSERT_TRUE(g_app.View);
  EXPECT_NE(g_app.View->Stream, nullptr);
  EXPECT_EQ(g_app.View->TopLine, 0);
  EXPECT_EQ(Send(WM_COMMAND, kCmdNextArticle), 0);
  EXPECT_EQ(g_app.Lesson, 2);
}

TEST_F(MainWindowTest, BookmarkingFromTheMenuAsksBeforeRemoving) {
  StoreSetting(u"Lesson", 7);
  ASSERT_TRUE(StartReaderWindow());
  Send(WM_COMMAND, kCmdBookmark);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  // The second command on article 7 would remove its bookmark, so it asks first, and No keeps it.
  // The answer has to be queued before the box opens.
  DeviceQueueMessageBoxAnswer(IDNO);
  Send(WM_COMMAND, kCmdBookmark);
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(DeviceMessageBoxes()[0].owner, window);
  Exit();
  // Two 16-bit words, low byte first: article 7, then the closing zero.
  EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({7, 0, 0, 0}));
}

}  // namespace

namespace {

// Painting erases the view and draws the article from its top row, on the view's own device
// context (not the one painting hands out).
TEST_F(MainWindowTest, PaintingErasesTheViewAndDrawsFromTheTopRow) {
  ASSERT_TRUE(StartReaderWindow());
  ShowArticle(100, 20);
  // The trace has to start before UpdateWindow, which paints at once, before it returns.
  GdiTraceStart(g_app.View->Dc);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  const std::vector<GdiTraceRecord>& trace = GdiTrace(g_app.View->Dc);
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0].kind, GdiTraceKind::kFill);
  EXPECT_EQ(trace[0].color, 0xFFFFFFu);
  EXPECT_EQ(trace[0].rect.left, g_app.View->X);
  EXPECT_EQ(trace[0].rect.top, g_app.View->Y);
  EXPECT_EQ(trace[0].rect.right, g_app.View->X + g_app.View->Width);
  EXPECT_EQ(trace[0].rect.bottom, g_app.View->Y + g_app.View->Height);
  EXPECT_EQ(trace[1].kind, GdiTraceKind::kText);
  // TopLine counts from 0 and the row texts from 1, so TopLine 20 draws Row 21 first.
  EXPECT_EQ(trace[1].text, u"Row 21");
  EXPECT_EQ(trace[1].rect.top, g_app.View->Y);
  EXPECT_GT(g_app.View->RowsDrawn, 5);
  GdiTraceStop(g_app.View->Dc);
}

}  // namespace
