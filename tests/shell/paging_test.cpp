// Paging with keys, the scroll bar and taps, on a made-up article of 100 one-line rows with
// RowsDrawn set to 10, so that a page is 9 rows (or 5 with the half-page bits).
#include <string>

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

constexpr DWORD kHalfKeyPage = 0xD1240040;  // the default with 2 in the keyboard page bits
constexpr DWORD kHalfTapPage = 0xD2140040;  // the default with 2 in the tap page bits

class PagingTest : public ReaderWindowTest {
 protected:
  void Start(DWORD flags, LONG gutter = 0) {
    options.os_version_given = true;  // the command bar: the view starts under it
    options.os_major = 4;
    options.os_minor = 20;
    StartDevice();
    StoreSetting(u"Flags", flags);
    StoreDword(VendorKey, u"SurroundingGutter", static_cast<DWORD>(gutter));
    ASSERT_TRUE(StartReaderWindow());
    ShowArticle(100, 0);
    last_top = g_app.View->LastTopLine;
    ASSERT_GT(last_top, 40) << "the article is longer than the view";
  }
  WORD Top() const { return g_app.View->TopLine; }
  void SetTop(WORD top) {
    g_app.View->TopLine = top;
    g_app.View->RowsDrawn = 10;
  }
  WORD last_top = 0;
};

struct KeyCase {
  const char* name;
  WPARAM key;
  WORD from;
  int to;  // -1: LastTopLine
};

TEST_F(PagingTest, KeysScrollByTheirRowsAndAPageOfTheRowsDrawnLessOne) {
  Start(kDefaultFlags);
  const KeyCase cases[] = {
      {"page down", VK_NEXT, 20, 29},
      {"page up", VK_PRIOR, 20, 11},
      {"page up near the top", VK_PRIOR, 4, 0},
      {"down", VK_DOWN, 20, 21},
      {"up", VK_UP, 20, 19},
      {"up at the top", VK_UP, 0, 0},
      {"home", VK_HOME, 20, 0},
      {"home at the top pages back: no movement", VK_HOME, 0, 0},
      {"end", VK_END, 0, -1},
      {"end from the middle", VK_END, 20, -1},
  };
  for (const KeyCase& c : cases) {
    SetTop(c.from);
    EXPECT_EQ(Send(WM_KEYDOWN, c.key), 0) << c.name;
    EXPECT_EQ(Top(), c.to < 0 ? last_top : c.to) << c.name;
  }
}

TEST_F(PagingTest, EndWithNoLastTopLinePagesForwardAndCannotMove) {
  Start(kDefaultFlags);
  SetTop(0);
  g_app.View->LastTopLine = 0;
  EXPECT_EQ(Send(WM_KEYDOWN, VK_END), 0);
  EXPECT_EQ(Top(), 0);
}

// End reaches the last full screen from anywhere: after a Page Down from the top (where adding
// LastTopLine would overshoot to a part page), from below the last full screen, and there.
TEST_F(PagingTest, EndGoesToTheLastFullScreenFromAnywhere) {
  Start(kDefaultFlags);
  const WORD froms[] = {
      9, 1, static_cast<WORD>(last_top - 1), last_top, static_cast<WORD>(last_top + 2), 100};
  for (WORD from : froms) {
    SetTop(from);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_END), 0) << from;
    EXPECT_EQ(Top(), last_top) << from;
  }
}

struct SmallPageCase {
  const char* name;
  DWORD flags;
  LONG rows_drawn;
};

// A view that drew no row, or only one (a font so large that one row fills it), still pages by
// one row each way: by key, by the scroll bar and by taps.
TEST_F(PagingTest, APageIsNeverLessThanOneRow) {
  const SmallPageCase cases[] = {
      {"no row drawn", kDefaultFlags, 0},
      {"one row drawn", kDefaultFlags, 1},
      {"one row, half pages", kHalfKeyPage | kHalfTapPage, 1},
  };
  for (const SmallPageCase& c : cases) {
    Start(c.flags);
    const ArticleView* view = g_app.View;
    const struct {
      const char* what;
      UINT message;
      WPARAM w_param;
      LPARAM l_param;
      int by;
    } moves[] = {
        {"page down", WM_KEYDOWN, VK_NEXT, 0, 1},
        {"page up", WM_KEYDOWN, VK_PRIOR, 0, -1},
        {"bar page down", WM_VSCROLL, SB_PAGEDOWN, 0, 1},
        {"bar page up", WM_VSCROLL, SB_PAGEUP, 0, -1},
        {"tap forward", WM_LBUTTONDOWN, MK_LBUTTON,
         MAKELPARAM(view->X + view->Width / 2, view->Y + view->Height - 2), 1},
        {"tap back", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->X + view->Width / 2, view->Y + 2),
         -1},
    };
    for (const auto& m : moves) {
      SetTop(20);
      g_app.View->RowsDrawn = c.rows_drawn;
      Send(m.message, m.w_param, m.l_param);
      EXPECT_EQ(Top(), 20 + m.by) << c.name << ": " << m.what;
    }
    DestroyWindow(window);
  }
}

// Space pages forward and Shift+Space back in the main window, as Page Down and Page Up do.
TEST_F(PagingTest, SpaceAndShiftSpacePageForwardAndBack) {
  Start(kDefaultFlags);
  SetTop(20);
  std::string error;
  ASSERT_TRUE(DeviceRunScriptLine("key Space", &error)) << error;
  const WORD forward = Top();
  EXPECT_GT(forward, 20);
  SetTop(forward);
  ASSERT_TRUE(DeviceRunScriptLine("key shift+Space", &error)) << error;
  EXPECT_EQ(Top(), forward - 9);
  SetTop(20);
  EXPECT_EQ(Send(WM_KEYDOWN, VK_SPACE), 0);
  EXPECT_EQ(Top(), 29);
}

TEST_F(PagingTest, TheKeyboardPageBitsHalveTheKeyPageButNotTheScrollBarPage) {
  Start(kHalfKeyPage);
  SetTop(20);
  Send(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(Top(), 25);
  SetTop(25);
  Send(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(Top(), 20);
  SetTop(20);
  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Top(), 29);
}

TEST_F(PagingTest, UnlistedKeysAreRefusedAndReturnKeysAreHandled) {
  Start(kDefaultFlags);
  SetTop(20);
  EXPECT_EQ(Send(WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(Send(WM_KEYDOWN, 'A'), 1);
  EXPECT_EQ(Send(WM_KEYDOWN, VK_RETURN), 0) << "no search text: nothing happens";
  EXPECT_EQ(Top(), 20);
}

struct ScrollCase {
  const char* name;
  WORD code;
  SHORT position;
  WORD from;
  WORD to;
};

TEST_F(PagingTest, ScrollBarCodesScrollTheirRowsAndTheBarFollows) {
  Start(kDefaultFlags);
  const ScrollCase cases[] = {
      {"line up", SB_LINEUP, 0, 20, 19},
      {"line down", SB_LINEDOWN, 0, 20, 21},
      {"page up", SB_PAGEUP, 0, 20, 11},
      {"page down", SB_PAGEDOWN, 0, 20, 29},
      {"thumb position", SB_THUMBPOSITION, 33, 20, 33},
      {"thumb track", SB_THUMBTRACK, 7, 20, 7},
      {"top", SB_TOP, 0, 20, 0},
      {"bottom moves one row down", SB_BOTTOM, 0, 20, 21},
      {"end scroll", SB_ENDSCROLL, 0, 20, 20},
  };
  for (const ScrollCase& c : cases) {
    SetTop(c.from);
    EXPECT_EQ(Send(WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(c.position))), 1) << c.name;
    EXPECT_EQ(Top(), c.to) << c.name;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info)) << c.name;
    if (c.to != c.from) {
      EXPECT_EQ(info.nPos, c.to) << c.name;
      EXPECT_EQ(info.nMin, 0) << c.name;
      EXPECT_EQ(info.nMax, last_top) << c.name;
    }
  }
}

TEST_F(PagingTest, WithoutTheScrollBarBitsTheWindowHasNoScrollBar) {
  Start(kDefaultFlags & ~kFlagScrollBar);
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL, 0);
  SetTop(20);
  Send(WM_KEYDOWN, VK_NEXT);
  Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Top(), 30);
  // Had the bar been set, it would hold the position and range by now.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 0) << "no scroll-bar call was made";
  EXPECT_EQ(info.nMax, 0);
}

struct TapCase {
  const char* name;
  int dx, dy;  // from the view's top-left corner; the view is 240 x 268 at (0, 26) + gutter
  WORD to;     // from TopLine 20
};

TEST_F(PagingTest, TapsPageByHalfOfTheViewAlongTheAxisWithinTheGutter) {
  Start(kDefaultFlags, 10);
  const ArticleView* view = g_app.View;
  const LONG w = view->Width, h = view->Height;
  const TapCase cases[] = {
      {"lower half", w / 2, h - 5, 29},
      {"upper half", w / 2, 5, 11},
      {"exactly at the middle pages forward", w / 2, h / 2, 29},
      {"just above the middle", w / 2, h / 2 - 1, 11},
      {"left gutter counts by y", -5, h - 5, 29},
      {"right gutter counts by y", w + 5, 5, 11},
      {"outer edge of the gutter", -10, -10, 11},
      {"outer bottom-right edge", w + 10, h + 10, 29},
      {"just outside the gutter", -11, h - 5, 20},
      {"just below the gutter", w / 2, h + 11, 20},
  };
  for (const TapCase& c : cases) {
    SetTop(20);
    int x = view->X + c.dx, y = view->Y + c.dy;
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)), 0) << c.name;
    EXPECT_EQ(Top(), c.to) << c.name;
  }
}

struct TapFlagsCase {
  const char* name;
  DWORD flags;
  bool left_side;  // tap in the left (or upper) quarter, else in the right (or lower) one
  WORD to;         // from TopLine 20
};

TEST_F(PagingTest, TheTapBitsChooseTheAxisThePageAndWhetherTapsPage) {
  const TapFlagsCase cases[] = {
      {"horizontal axis, left half", kDefaultFlags & ~kFlagTapAxisVertical, true, 11},
      {"horizontal axis, right half", kDefaultFlags & ~kFlagTapAxisVertical, false, 29},
      {"half tap page", kHalfTapPage, false, 25},
      {"half tap page back", kHalfTapPage, true, 15},
      {"tap paging off", kDefaultFlags & ~kFlagTapPaging, false, 20},
  };
  for (const TapFlagsCase& c : cases) {
    Start(c.flags);
    SetTop(20);
    const ArticleView* view = g_app.View;
    // In the upper-left or lower-right quarter, so the point is on the same side either way.
    int x = view->X + (c.left_side ? view->Width / 4 : view->Width * 3 / 4);
    int y = view->Y + (c.left_side ? view->Height / 4 : view->Height * 3 / 4);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(Top(), c.to) << c.name;
    DestroyWindow(window);
  }
}

}  // namespace

namespace {

// The scroll bar's arrows, beside the shell menu bar (which leaves room for them), scroll by
// one row when tapped.
TEST_F(PagingTest, TappingTheScrollBarArrowsBesideTheMenuBarScrollsByARow) {
  options.os_version_given = false;  // 5.1: the shell menu bar
  StartDevice();
  ASSERT_TRUE(StartReaderWindow());
  ShowArticle(100, 20);
  RECT frame{};
  GetWindowRect(window, &frame);
  int x = frame.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
  std::string error;
  ASSERT_TRUE(DeviceRunScriptLine(
      "tap " + std::to_string(x) + " " + std::to_string(frame.bottom - 3), &error))
      << error;
  EXPECT_EQ(Top(), 21) << "the down arrow at the bottom of the window";
  ASSERT_TRUE(
      DeviceRunScriptLine("tap " + std::to_string(x) + " " + std::to_string(frame.top + 3), &error))
      << error;
  EXPECT_EQ(Top(), 20) << "the up arrow at the top";
}

}  // namespace
