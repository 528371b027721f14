// The Choose Section dialog driven through headless scripts on the real table of contents: what
// OK, Cancel and taps return, the keys, the scroll codes, dragging the thumb, the Bookmarks
// section on top, and a dialog whose outline could not be made. Where a tap lands is worked out
// on a model: the same outline built by BuildIndexOutline on a memory device context of the
// dialog's final client size.
#include <string>

#include "bookmarks/bookmark_list.h"
#include "content/toc_stream.h"
#include "index/index_dialog.h"
#include "platform/heap_control.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "tests/shell/reader_test_support.h"
#include "tests/shell/reader_window_support.h"

namespace {

// Where the dialog's client area starts on the screen, and its size: the dialog fills the work
// area, so a window of its frame there has its client area at the same place.
RECT DialogClientOnScreen() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"ClientProbe";
  RegisterClassW(&wc);
  RECT work = DeviceWorkArea();
  HWND probe = CreateWindowExW(WS_EX_CAPTIONOKBTN, u"ClientProbe", u"", WS_POPUP | WS_CAPTION,
                               work.left, work.top, work.right - work.left, work.bottom - work.top,
                               nullptr, nullptr, DeviceInstance(), nullptr);
  POINT origin{0, 0};
  ClientToScreen(probe, &origin);
  RECT client{};
  GetClientRect(probe, &client);
  DestroyWindow(probe);
  OffsetRect(&client, origin.x, origin.y);
  return client;
}

class IndexDialogTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ClearAppState(DeviceInstance());
    ProbeClientArea();
    font = g_app.FontSpec;
  }
  void TearDown() override {
    DropModel();
    FreeBookmarks();
    ReaderTest::TearDown();
  }

  void ProbeClientArea() {
    RECT screen = DialogClientOnScreen();
    origin = POINT{screen.left, screen.top};
    client = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  }

  // The outline the dialog shows for `current` once its scroll bar (when it has one) is there.
  OutlineView* Model(WORD current, bool scroll_bar) {
    DropModel();
    memory = CreateCompatibleDC(nullptr);
    g_index_dialog = IndexDialogState{};
    g_index_dialog.Result = current;
    g_index_dialog.Font = &font;
    g_index_dialog.Dc = memory;
    g_index_dialog.Rect = client;
    if (scroll_bar) g_index_dialog.Rect.right -= GetSystemMetrics(SM_CXVSCROLL);
    BuildIndexOutline();
    model = g_index_dialog.Outline;
    g_index_dialog.Outline = nullptr;
    return model;
  }
  void DropModel() {
    OutlineDestroy(model);
    model = nullptr;
    if (memory != nullptr) DeleteDC(memory);
    memory = nullptr;
  }
  // The middle of visible row `row` below the model's top row, in client coordinates.
  int RowMiddle(int row) const {
    int top = 0;
    int seen = 0;
    for (DWORD i = OutlineFirstRow(model); model->LineTable[i].Style != 0; ++i) {
      const OutlineLine& line = model->LineTable[i];
      if (!(line.Style & kOutlineVisible)) continue;
      if (seen++ == row) return top + line.Height / 2;
      top += line.Height;
    }
    ADD_FAILURE() << "no row " << row;
    return 0;
  }

  // A tap at client coordinates of the dialog.
  std::string Tap(int x, int y) const {
    return "tap " + std::to_string(origin.x + x) + " " + std::to_string(origin.y + y) + "\n";
  }

  // Runs the dialog for article `current` with `script` queued; the script should end it.
  WORD Run(WORD current, const std::string& script) {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    return RunIndexDialog(DeviceInstance(), nullptr, current, &font);
  }

  static void Bookmark(std::initializer_list<WORD> articles) {
    for (WORD a : articles) {
      g_app.Lesson = a;
      AddBookmark();
    }
  }
  static constexpr std::initializer_list<WORD> kMany = {
      7, 3, 12, 1, 2, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

  POINT origin{};
  RECT client{};
  FontSpec font{};
  HDC memory = nullptr;
  OutlineView* model = nullptr;
};

TEST_F(IndexDialogTest, OkReturnsTheCurrentArticleAndCancelNone) {
  EXPECT_EQ(Run(100, "key Return\n"), 100);
  EXPECT_EQ(Run(100, "key Escape\n"), 0);
}

TEST_F(IndexDialogTest, TheCurrentArticlesRevealedLinkClosesTheDialogWithIt) {
  Model(1, false);
  // The first section's heading, then the revealed article 1 and the entry after it.
  ASSERT_EQ(OutlineHitTest(model, 40, RowMiddle(1)), 1);
  EXPECT_EQ(Run(1, Tap(40, RowMiddle(1))), 1);
}

TEST_F(IndexDialogTest, ATapOnAHeadingOrBelowTheRowsKeepsTheDialogOpen) {
  Model(1, false);
  const int heading = RowMiddle(0);
  EXPECT_EQ(Run(1, Tap(40, heading) + Tap(40, client.bottom - 2) + "key Escape\n"), 0);
}

TEST_F(IndexDialogTest, BookmarksComeFirstInTheOrderOfAddingAndOpenTheirArticle) {
  Bookmark({7, 3, 12});
  Model(1, false);
  EXPECT_EQ(Run(1, Tap(40, RowMiddle(1))), 7);
  EXPECT_EQ(Run(1, Tap(40, RowMiddle(2))), 3);
  EXPECT_EQ(Run(1, Tap(40, RowMiddle(3))), 12);
}

TEST_F(IndexDialogTest, PageKeysMoveOneRowLikeTheArrowsAndOtherKeysDoNothing) {
  Bookmark(kMany);
  Model(50, true);
  ASSERT_GT(model->LastTopLine, 3);
  const int top = RowMiddle(0);
  EXPECT_EQ(Run(50, "key Next\nkey Down\nkey Delete\nkey End\nkey Home\nkey F3\n" + Tap(40, top) +
                        "key Escape\n"),
            3)
      << "two rows down the top row is the second bookmark";
  EXPECT_EQ(Run(50, "key Next\nkey Next\nkey Prior\nkey Up\n" + Tap(40, top) + "key Escape\n"), 0)
      << "back at the top the tap only toggles the Bookmarks heading";
}

// The Bookmarks heading closed so that the outline fits: the scroll bar goes, the dialog is
// laid out again for its wider client area, and the heading stays closed; a section opened so
// that the scroll bar comes back keeps it closed too. Row 1 is then a section heading (a tap
// opens or closes it) and not bookmark 7 (a tap would end the dialog with it).
TEST_F(IndexDialogTest, WhatTheUserClosedStaysClosedWhenTheScrollBarGoesOrComes) {
  Bookmark(kMany);
  Model(12, true);
  const int bookmarks = RowMiddle(0);
  const int second = RowMiddle(1);
  ASSERT_GT(model->LastTopLine, 0);
  ASSERT_LT(OutlineHitTest(model, 40, bookmarks), 0);
  ASSERT_EQ(model->LastTopLine, 0) << "closed, the Bookmarks section lets the outline fit";
  EXPECT_EQ(Run(12, Tap(40, bookmarks) + Tap(40, second) + "key Escape\n"), 0)
      << "the scroll bar went";

  // Sections opened from the last up (the rows above stay where they are) until the scroll
  // bar is needed again.
  std::string opening;
  for (int section = 4; section >= 1 && model->LastTopLine == 0; --section) {
    ASSERT_LT(OutlineHitTest(model, 40, RowMiddle(section)), 0);
    opening += Tap(40, RowMiddle(section));
  }
  ASSERT_GT(model->LastTopLine, 0) << "the sections opened fit without the scroll bar";
  EXPECT_EQ(Run(12, Tap(40, bookmarks) + opening + Tap(40, second) + "key Escape\n"), 0)
      << "the scroll bar came back";
}

// The keyboard cursor starts on the current article (1: "Welcome to the reader", revealed with
// "Reading and paging" under "Using the reader"). Return acts on its entry: an article ends the
// dialog with it, a heading opens or closes.
TEST_F(IndexDialogTest, TheKeyboardCursorMovesOpensClosesAndChooses) {
  const struct {
    const char* name;
    std::string script;
    WORD result;
  } cases[] = {
      {"Return alone: the current article, as OK", "key Return\n", 1},
      {"Tab: the next visible entry", "key Tab\nkey Return\n", 2},
      {"Shift+Tab to the heading, whose Return opens it: its third article is visible",
       "key shift+Tab\nkey Return\nkey Tab\nkey Tab\nkey Tab\nkey Return\n", 3},
      {"Left closes the section around the cursor, Right opens the one under it",
       "key Left\nkey Tab\nkey Right\nkey Tab\nkey Right\nkey Tab\nkey Return\n", 14},
      {"typed letters: the next title that begins with them", "type rea\nkey Return\n", 2},
      {"the same letter again goes on to the next title it begins",
       "type rr\nkey Return\nkey Tab\nkey Right\nkey Tab\nkey Return\n", 90},
      {"Escape still cancels", "key Tab\nkey Escape\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(1, c.script), c.result) << c.name;
}

// The outline scrolls so that the cursor's rows stay on the screen: the row at the top after
// the steps is the one the engine puts there for the same cursor.
TEST_F(IndexDialogTest, TheOutlineScrollsToKeepTheCursorInView) {
  Bookmark(kMany);
  Model(7, true);
  ASSERT_EQ(model->TopLine, 0);
  std::string tabs;
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(OutlineCursorStep(model, +1));
    OutlineShowCursor(model);
    tabs += "key Tab\n";
  }
  ASSERT_GT(model->TopLine, 0) << "the cursor left the first screen";
  const LONG top = OutlineHitTest(model, 40, RowMiddle(0));
  ASSERT_GT(top, 0) << "an article at the top";
  EXPECT_EQ(Run(7, tabs + Tap(40, RowMiddle(0))), top);
  EXPECT_EQ(Run(7, tabs + "key Return\n"),
            TocIdNumber(model->LineTable[OutlineEntryLine(model, model->Cursor)].Id));
  for (int k = 0; k < 20; ++k) tabs += "key shift+Tab\n";
  EXPECT_EQ(Run(7, tabs + "key Return\n"), 7) << "back on the current article's bookmark";
}

TEST_F(IndexDialogTest, DraggingTheThumbToTheEndShowsTheLastFullScreen) {
  Bookmark(kMany);
  Model(50, true);
  model->TopLine = model->LastTopLine;
  const int x = 40;
  const int y = RowMiddle(0);
  const LONG expected = OutlineHitTest(model, x, y);
  ASSERT_GT(expected, 0) << "the last full screen starts with an article";
  const int strip = origin.x + client.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
  const int thumb = origin.y + GetSystemMetrics(SM_CXVSCROLL) + 3;
  const std::string drag = "drag " + std::to_string(strip) + " " + std::to_string(thumb) + " " +
                           std::to_string(strip) + " " +
                           std::to_string(origin.y + client.bottom + 40) + "\n";
  EXPECT_EQ(Run(50, drag + Tap(x, y) + "key Escape\n"), expected);
}

// In full-screen mode the dialog reaches to the top of the screen and hides the task bar again
// when it is activated.
TEST_F(IndexDialogTest, InFullScreenModeActivationHidesTheTaskBar) {
  FullScreen = 1;
  TaskBarWindow = DeviceTaskBarWindow();
  ShowWindow(TaskBarWindow, SW_SHOW);
  EXPECT_EQ(Run(1, "key Return\n"), 1);
  EXPECT_FALSE(IsWindowVisible(TaskBarWindow));
  FullScreen = 0;
  TaskBarWindow = nullptr;
}

TEST_F(IndexDialogTest, ScrollCodesMoveByTheirRows) {
  Bookmark(kMany);
  Model(50, true);
  g_index_dialog = IndexDialogState{};
  g_index_dialog.Outline = model;
  model->TopLine = 5;
  model->RowsDrawn = 12;
  const struct {
    WORD code;
    WORD position;
    LONG delta;
  } cases[] = {{SB_LINEUP, 0, -1},          {SB_LINEDOWN, 0, 1},      {SB_PAGEUP, 0, -12},
               {SB_PAGEDOWN, 0, 12},        {SB_THUMBPOSITION, 9, 4}, {SB_THUMBTRACK, 2, -3},
               {SB_THUMBTRACK, 0xFFFF, -6}, {SB_TOP, 0, -5},          {SB_BOTTOM, 0, 1},
               {SB_ENDSCROLL, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(IndexScrollDelta(MAKEWPARAM(c.code, c.position)), c.delta) << c.code;
  }
  g_index_dialog.Outline = nullptr;
  EXPECT_EQ(IndexScrollDelta(MAKEWPARAM(SB_LINEDOWN, 0)), 0) << "no outline";
}

// The scroll bar after a tap: a toggled heading or a tap below the rows refreshes it, a tap
// that does nothing leaves it.
TEST_F(IndexDialogTest, ATapOnAHeadingOrBelowTheRowsRefreshesTheScrollBar) {
  Bookmark(kMany);
  Model(50, true);
  const WORD last_top = model->LastTopLine;
  ASSERT_GT(last_top, 0);
  RECT screen = DialogClientOnScreen();
  HWND window =
      CreateWindowExW(0, u"ClientProbe", u"", WS_POPUP, screen.left, screen.top, client.right,
                      client.bottom, nullptr, nullptr, DeviceInstance(), nullptr);
  ASSERT_NE(window, nullptr);
  g_index_dialog = IndexDialogState{};
  g_index_dialog.Dialog = window;
  g_index_dialog.Outline = model;
  auto stale = [&] {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 99, 0, 7, 0};
    SetScrollInfo(window, SB_VERT, &info, FALSE);
  };
  auto range = [&] {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_VERT, &info);
    return std::to_string(info.nMax) + "/" + std::to_string(info.nPos);
  };
  const std::string current =
      std::to_string(model->LastTopLine) + "/" + std::to_string(model->TopLine);

  stale();
  const LPARAM right = MAKELPARAM(model->Width - 1, RowMiddle(0));
  ASSERT_EQ(OutlineHitTest(model, model->Width - 1, RowMiddle(0)), 0);
  IndexDialogProc(window, WM_LBUTTONDOWN, 0, right);
  EXPECT_EQ(range(), "99/7") << "a tap right of a heading's text changes nothing";

  IndexDialogProc(window, WM_LBUTTONDOWN, 0, MAKELPARAM(40, model->Height - 1));
  EXPECT_EQ(range(), current) << "below the rows";

  // The Bookmarks heading closes: the outline fits again.
  stale();
  IndexDialogProc(window, WM_LBUTTONDOWN, 0, MAKELPARAM(40, RowMiddle(0)));
  ASSERT_LT(model->LastTopLine, last_top);
  EXPECT_EQ(range(), std::to_string(model->LastTopLine) + "/0") << "a toggled heading";

  g_index_dialog.Outline = nullptr;
  DestroyWindow(window);
}

TEST_F(IndexDialogTest, WithoutAnOutlineTheDialogIsEmptyAndOkAndCancelStillWork) {
  // Every allocation from the outline's view on fails in turn: the dialog opens with an empty
  // white area or a shorter outline, and still ends.
  for (unsigned n = 1; n <= 8; ++n) {
    std::string error;
    ASSERT_TRUE(DeviceQueueScript(Tap(40, 10) + "key Down\nkey Return\n", &error));
    HeapFailAllocation(n);
    WORD result = RunIndexDialog(DeviceInstance(), nullptr, 9, &font);
    HeapFailAllocation(0);
    EXPECT_TRUE(result == 9 || result == 1) << n << ": " << result;
  }
  EXPECT_EQ(g_index_dialog.Outline, nullptr) << "destroyed with the dialog";
}

// The reader's Choose Article command: the shell goes to the article the dialog returns, and
// stays where it is after OK and Cancel.
class ChooseArticleTest : public ReaderWindowTest {};

TEST_F(ChooseArticleTest, TheReaderGoesToTheTappedArticle) {
  StoreBytes(ProductKey, u"Bookmarks", {7, 0, 0, 0});
  ASSERT_TRUE(StartReaderWindow());
  ASSERT_EQ(g_app.Lesson, 1);
  // The Bookmarks heading and its one entry, both in the normal font.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = MakeStyleFont(&g_app.FontSpec, 1);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  RECT client = DialogClientOnScreen();
  const std::string tap = "tap " + std::to_string(client.left + 40) + " " +
                          std::to_string(client.top + tm.tmHeight * 3 / 2) + "\n";
  std::string error;
  for (const char* script : {"key Return\n", "key Escape\n"}) {
    ASSERT_TRUE(DeviceQueueScript(script, &error)) << error;
    Send(WM_COMMAND, kCmdIndexHidden);
    EXPECT_EQ(g_app.Lesson, 1) << script;
  }
  ASSERT_TRUE(DeviceQueueScript(tap, &error)) << error;
  Send(WM_COMMAND, kCmdChooseArticle);
  EXPECT_EQ(g_app.Lesson, 7);
  HMENU go =
      g_app.MenuBarOnBottom
          ? reinterpret_cast<HMENU>(SendMessageW(g_app.MenuBar, SHCMBM_GETSUBMENU, 0, kCmdGoMenu))
          : GetSubMenu(CommandBar_GetMenu(g_app.MenuBar, 0), 1);
  EXPECT_EQ(GetMenuState(go, kCmdBookmark, MF_BYCOMMAND) & MF_CHECKED, UINT{MF_CHECKED})
      << "the Bookmark item is checked on the bookmarked article";
  Exit();
}

}  // namespace
