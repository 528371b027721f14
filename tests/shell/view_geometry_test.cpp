// Where the menu bar and the article view go: the two menu-bar forms by platform version and
// vendor switch, the view inside the client area less the bar and the gutter, resizing, and the
// toolbar and Bookmark item on both bars.
#include <string>
#include <vector>

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"
#include "shell/common/registry_settings.h"
#include "shell/main_window.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

class ViewGeometryTest : public ReaderWindowTest {
 protected:
  void UseVersion(DWORD major, DWORD minor) {
    options.os_version_given = true;
    options.os_major = major;
    options.os_minor = minor;
    StartDevice();
  }
  RECT ViewRect() const {
    return {g_app.View->X, g_app.View->Y, g_app.View->X + g_app.View->Width,
            g_app.View->Y + g_app.View->Height};
  }
};

struct MenuBarCase {
  const char* name;
  DWORD major, minor;
  DWORD vendor_switch;
  bool shell_menu_bar;
};

TEST_F(ViewGeometryTest, ThePlatformVersionAndTheVendorSwitchChooseTheMenuBar) {
  const MenuBarCase cases[] = {
      {"4.20, switch off: command bar", 4, 20, 0, false},
      {"4.20, switch on: shell menu bar", 4, 20, 1, true},
      {"4.21: shell menu bar", 4, 21, 0, true},
      {"5.0: shell menu bar", 5, 0, 0, true},
      {"3.0: command bar", 3, 0, 0, false},
  };
  for (const MenuBarCase& c : cases) {
    UseVersion(c.major, c.minor);
    StoreDword(VendorKey, u"MenuBarOnBottom", c.vendor_switch);
    StoreSetting(u"Flags", 0);  // no scroll bar: the client area is the whole work area
    ASSERT_TRUE(StartReaderWindow()) << c.name;
    ASSERT_TRUE(g_app.MenuBar) << c.name;
    EXPECT_EQ(g_app.MenuBarOnBottom != 0, c.shell_menu_bar) << c.name;
    EXPECT_EQ(g_app.MenuBarHeight, 26) << c.name;
    bool child = (GetWindowLongW(g_app.MenuBar, GWL_STYLE) & WS_CHILD) != 0;
    EXPECT_EQ(child, !c.shell_menu_bar) << c.name << ": the command bar is in the window";
    RECT client{};
    GetClientRect(window, &client);
    RECT view = ViewRect();
    if (c.shell_menu_bar) {
      EXPECT_EQ(view.top, 0) << c.name;
      EXPECT_EQ(view.bottom, client.bottom - 26) << c.name;
      RECT bar{};
      GetWindowRect(g_app.MenuBar, &bar);
      EXPECT_EQ(bar.right - bar.left, DeviceScreenSize().cx - GetSystemMetrics(SM_CXVSCROLL))
          << c.name << ": room is left for the scroll bar";
    } else {
      EXPECT_EQ(view.top, 26) << c.name;
      EXPECT_EQ(view.bottom, client.bottom) << c.name;
    }
    DestroyWindow(window);
  }
}

TEST_F(ViewGeometryTest, TheGutterIsKeptFreeAroundTheView) {
  UseVersion(4, 20);
  StoreDword(VendorKey, u"SurroundingGutter", 10);
  StoreSetting(u"Flags", 0);
  ASSERT_TRUE(StartReaderWindow());
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_EQ(client.right, 240);
  ASSERT_EQ(client.bottom, 294);
  EXPECT_EQ(g_app.View->X, 10);
  EXPECT_EQ(g_app.View->Y, 36);
  EXPECT_EQ(g_app.View->Width, 220);
  EXPECT_EQ(g_app.View->Height, 248);
}

TEST_F(ViewGeometryTest, AGutterThatDoesNotFitTwiceIsNotAppliedOnThatAxis) {
  UseVersion(4, 20);
  // The largest gutter the 240 x 320 screen allows, a quarter of its smaller side; then a
  // client area too narrow for it twice across (100 <= 120) but tall enough down.
  StoreDword(VendorKey, u"SurroundingGutter", 60);
  StoreSetting(u"Flags", 0);
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_EQ(g_app.View->X, 60);
  EXPECT_EQ(g_app.View->Width, 120);
  EXPECT_EQ(g_app.View->Y, 26 + 60);
  EXPECT_EQ(g_app.View->Height, 268 - 120);
  EXPECT_EQ(Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 300)), 0);
  EXPECT_EQ(g_app.View->Width, 100);
  EXPECT_EQ(g_app.View->Height, 300 - 120 - 26);
}

TEST_F(ViewGeometryTest, AResizeLaysOutAgainOnlyWhenTheViewSizeChanges) {
  UseVersion(4, 20);
  StoreDword(VendorKey, u"SurroundingGutter", 10);
  StoreSetting(u"Flags", 0);
  ASSERT_TRUE(StartReaderWindow());
  ShowArticle(100, 0);
  // Every layout clears the highlight, so a highlight that stays tells that none ran.
  g_app.View->HighlightStart = 2;
  g_app.View->HighlightEnd = 5;
  EXPECT_EQ(Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 294)), 0);
  EXPECT_EQ(g_app.View->HighlightEnd, 5) << "same size: no layout";
  EXPECT_EQ(Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 250)), 0);
  EXPECT_EQ(g_app.View->HighlightEnd, 0);
  EXPECT_EQ(g_app.View->Width, 180);
  EXPECT_EQ(g_app.View->Height, 230 - 26);
  EXPECT_EQ(g_app.View->X, 10) << "the position stays";
  EXPECT_EQ(g_app.View->Y, 36);
}

TEST_F(ViewGeometryTest, TheBookmarkItemIsCheckedOnBookmarkedArticlesInBothForms) {
  for (DWORD major : {4u, 5u}) {
    UseVersion(major, major == 4 ? 20 : 0);
    StoreSetting(u"Lesson", 3);
    StoreBytes(ProductKey, u"Bookmarks", {3, 0, 0, 0});
    ASSERT_TRUE(StartReaderWindow());
    HMENU menu =
        g_app.MenuBarOnBottom
            ? reinterpret_cast<HMENU>(SendMessageW(g_app.MenuBar, SHCMBM_GETSUBMENU, 0, kCmdGoMenu))
            : CommandBar_GetMenu(g_app.MenuBar, 0);
    ASSERT_TRUE(menu);
    auto checked = [&] {
      return (GetMenuState(menu, kCmdBookmark, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked()) << major;
    Send(WM_COMMAND, kCmdNextArticle);
    EXPECT_FALSE(checked()) << major;
    Send(WM_COMMAND, kCmdBookmark);
    EXPECT_TRUE(checked()) << major;
    Send(WM_COMMAND, kCmdPreviousArticle);
    EXPECT_TRUE(checked()) << major;
    Exit();
    EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({3, 0, 4, 0, 0, 0}));
  }
}

}  // namespace

namespace {

std::vector<unsigned> g_commands_seen;
LRESULT CALLBACK PassingProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == WM_COMMAND) g_commands_seen.push_back(LOWORD(w_param));
  return MainWindowProc(window, message, w_param, l_param);
}

// A tap on each toolbar button, on either bar, sends the button's command.
TEST_F(ViewGeometryTest, TheToolbarButtonsSendTheirCommandsOnBothBars) {
  const unsigned buttons[] = {kCmdPreviousArticle, kCmdChooseArticle, kCmdNextArticle, kCmdFont,
                              kCmdSearch,          kCmdSearchAgain};
  for (DWORD major : {4u, 5u}) {
    UseVersion(major, major == 4 ? 20 : 0);
    ASSERT_TRUE(StartReaderWindow());
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassingProc));
    g_commands_seen.clear();
    for (unsigned command : buttons) {
      LRESULT index = SendMessageW(g_app.MenuBar, TB_COMMANDTOINDEX, command, 0);
      ASSERT_GE(index, 0) << major << ": " << command;
      RECT r{};
      ASSERT_TRUE(SendMessageW(g_app.MenuBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
      POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(g_app.MenuBar, &middle);
      std::string error;
      // Choose Article, Search and Font open their dialogs, which Escape closes again.
      if (command == kCmdChooseArticle || command == kCmdSearch || command == kCmdFont) {
        ASSERT_TRUE(DeviceQueueScript("key Escape\n", &error));
      }
      ASSERT_TRUE(DeviceRunScriptLine(
          "tap " + std::to_string(middle.x) + " " + std::to_string(middle.y), &error))
          << error;
    }
    EXPECT_EQ(g_commands_seen, std::vector<unsigned>(std::begin(buttons), std::end(buttons)))
        << major;
    EXPECT_EQ(g_app.Lesson, 1) << "previous, then next";
    Exit();
  }
}

}  // namespace

namespace {

struct FramedDialog {
  RECT rect;
  LONG ex_style;
};
FramedDialog g_framed;

INT_PTR CALLBACK FramingDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  FrameDialog(dialog, 30);
  GetWindowRect(dialog, &g_framed.rect);
  g_framed.ex_style = GetWindowLongW(dialog, GWL_EXSTYLE);
  EndDialog(dialog, IDOK);
  return TRUE;
}

struct FrameCase {
  const char* name;
  DWORD full_screen;
  LONG top;
  bool done_button;
};

TEST_F(ViewGeometryTest, FramedDialogsFillTheScreenAndGetADoneButtonUnlessFullScreen) {
  const FrameCase cases[] = {
      {"normal", 0, 26, true},
      {"full screen: up to the top, no Done button", 1, 0, false},
  };
  static const DialogResource kTemplate = {
      WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 60, u"Framed", nullptr, 0, nullptr, 0};
  for (const FrameCase& c : cases) {
    StartDevice();
    StoreDword(VendorKey, u"FullScreen", c.full_screen);
    ASSERT_TRUE(StartReaderWindow());
    g_framed = {};
    EXPECT_EQ(DialogBoxIndirectParamW(g_app.Instance, &kTemplate, window, FramingDialogProc, 0),
              IDOK);
    EXPECT_EQ(g_framed.rect.top, c.top) << c.name;
    EXPECT_EQ(g_framed.rect.right - g_framed.rect.left, DeviceScreenSize().cx) << c.name;
    EXPECT_EQ((g_framed.ex_style & WS_EX_CAPTIONOKBTN) != 0, c.done_button) << c.name;
    Exit();
  }
}

}  // namespace

namespace {

// A new screen size reaches the view through WM_SIZE; its position stays.
TEST_F(ViewGeometryTest, ANewScreenSizeLaysTheViewOutForIt) {
  UseVersion(4, 20);
  StoreDword(VendorKey, u"SurroundingGutter", 4);
  StoreSetting(u"Flags", 0);
  ASSERT_TRUE(StartReaderWindow());
  ASSERT_TRUE(DeviceResizeScreen(320, 240));
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_EQ(client.right, 320);
  EXPECT_EQ(g_app.View->Width, 320 - 8);
  EXPECT_EQ(g_app.View->Height, client.bottom - 8 - 26);
  EXPECT_EQ(g_app.View->X, 4);
  EXPECT_EQ(g_app.View->Y, 30);
}

}  // namespace

namespace {

class CommandBarLayoutTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    options.os_version_given = true;
    options.os_major = 4;
    options.os_minor = 20;
    StartDevice();
    StoreDword(VendorKey, u"FullScreen", 1);
  }
  std::vector<RECT> Buttons() const {
    std::vector<RECT> rects;
    int count = static_cast<int>(SendMessageW(g_app.MenuBar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      RECT r{};
      EXPECT_TRUE(SendMessageW(g_app.MenuBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)));
      rects.push_back(r);
    }
    return rects;
  }
};

// With the close button, every button of the full-screen command bar (File, Go and the six
// toolbar buttons) shows whole, none over another or under the close button at the bar's right
// end, and a tap on the middle of each gives its command, never a close.
TEST_F(CommandBarLayoutTest, TheFullScreenCommandBarsButtonsDoNotOverlapTheCloseButton) {
  ASSERT_TRUE(StartReaderWindow());
  ASSERT_FALSE(g_app.MenuBarOnBottom);
  RECT bar{};
  GetClientRect(g_app.MenuBar, &bar);
  std::vector<RECT> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 8u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_GT(buttons[i].right - buttons[i].left, 16) << i << ": shown whole";
    if (i > 0) {
      EXPECT_GE(buttons[i].left, buttons[i - 1].right) << i;
    }
  }
  // The close button takes the right 24 pixels of the bar.
  EXPECT_LE(buttons.back().right, bar.right - 24);
  const unsigned commands[] = {kCmdPreviousArticle, kCmdChooseArticle, kCmdNextArticle, kCmdFont,
                               kCmdSearch,          kCmdSearchAgain};
  for (size_t i = 2; i < buttons.size(); ++i) {
    TBBUTTON b{};
    ASSERT_TRUE(SendMessageW(g_app.MenuBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(static_cast<unsigned>(b.idCommand), commands[i - 2]);
  }
  // A tap on the middle of Search Again searches again (nothing to search yet): the reader
  // stays.
  std::string error;
  const RECT& last = buttons.back();
  POINT middle{(last.left + last.right) / 2, (last.top + last.bottom) / 2};
  MapWindowPoints(g_app.MenuBar, nullptr, &middle, 1);
  ASSERT_TRUE(DeviceRunScriptLine(
      "tap " + std::to_string(middle.x) + " " + std::to_string(middle.y), &error))
      << error;
  DeviceSettle();
  EXPECT_TRUE(IsWindow(window)) << "Search Again is not the close button";
}

// The command bar follows a new screen width, wider and narrower.
TEST_F(CommandBarLayoutTest, TheCommandBarFollowsANewScreenWidth) {
  ASSERT_TRUE(StartReaderWindow());
  for (int width : {480, 200, 320}) {
    ASSERT_TRUE(DeviceResizeScreen(width, 320));
    DeviceSettle();
    RECT client{}, bar{};
    GetClientRect(window, &client);
    GetWindowRect(g_app.MenuBar, &bar);
    EXPECT_EQ(bar.right - bar.left, client.right) << width;
    std::vector<RECT> buttons = Buttons();
    EXPECT_LE(buttons.back().right, client.right - 24) << width << ": clear of the close button";
  }
}

}  // namespace

namespace {

// The toolbar's pictures sit on the bar's own colour, on both bars: no pixel of a toolbar
// button shows the silver they are drawn on, and the button's corners are the bar's colour.
TEST_F(ViewGeometryTest, ToolbarPicturesSitOnTheBarsOwnColour) {
  for (DWORD major : {4u, 5u}) {
    UseVersion(major, major == 4 ? 20 : 0);
    ASSERT_TRUE(StartReaderWindow());
    UpdateWindow(g_app.MenuBar);
    DeviceSettle();
    HDC dc = GetDC(g_app.MenuBar);
    RECT bar{};
    GetClientRect(g_app.MenuBar, &bar);
    const COLORREF face = GetPixel(dc, bar.right - 2, bar.bottom / 2);
    EXPECT_NE(face, RGB(192, 192, 192)) << major;
    int count = static_cast<int>(SendMessageW(g_app.MenuBar, TB_BUTTONCOUNT, 0, 0));
    int toolbar_buttons = 0, silver = 0;
    for (int i = 0; i < count; ++i) {
      TBBUTTON b{};
      SendMessageW(g_app.MenuBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
      if (b.iBitmap == I_IMAGENONE) continue;
      ++toolbar_buttons;
      RECT r{};
      SendMessageW(g_app.MenuBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
          if (GetPixel(dc, x, y) == RGB(192, 192, 192)) ++silver;
      EXPECT_EQ(GetPixel(dc, r.left + 1, r.top + 1), face) << major << " button " << i;
    }
    ReleaseDC(g_app.MenuBar, dc);
    EXPECT_EQ(toolbar_buttons, 6) << major;
    EXPECT_EQ(silver, 0) << major;
    DestroyWindow(window);
  }
}

}  // namespace

namespace {

// At every screen width, on both bars, each button keeps a place of its own: the buttons lie
// side by side, each shown whole or left out, and every picture shown looks as it does on a
// wide screen (a left-out button draws nothing over the one before it).
TEST_F(ViewGeometryTest, TheBarsButtonsKeepTheirPlacesAtEveryWidth) {
  // The 16 x 16 picture in the middle of each toolbar button, or none for a menu button or a
  // button left out.
  auto pictures = [] {
    std::vector<std::vector<COLORREF>> all;
    HDC dc = GetDC(g_app.MenuBar);
    int count = static_cast<int>(SendMessageW(g_app.MenuBar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TBBUTTON b{};
      RECT r{};
      SendMessageW(g_app.MenuBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
      SendMessageW(g_app.MenuBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      std::vector<COLORREF> picture;
      if (b.iBitmap != I_IMAGENONE && r.right > r.left) {
        int x0 = (r.left + r.right - 16) / 2, y0 = (r.top + r.bottom - 16) / 2;
        for (int y = y0; y < y0 + 16; ++y)
          for (int x = x0; x < x0 + 16; ++x) picture.push_back(GetPixel(dc, x, y));
      }
      all.push_back(picture);
    }
    ReleaseDC(g_app.MenuBar, dc);
    return all;
  };
  for (DWORD major : {4u, 5u}) {
    UseVersion(major, major == 4 ? 20 : 0);
    ASSERT_TRUE(StartReaderWindow());
    ASSERT_TRUE(DeviceResizeScreen(480, 455));
    DeviceSettle();
    UpdateWindow(g_app.MenuBar);
    const std::vector<std::vector<COLORREF>> wide = pictures();
    for (int width = 160; width <= 480; width += 1) {
      ASSERT_TRUE(DeviceResizeScreen(width, 455));
      DeviceSettle();
      UpdateWindow(g_app.MenuBar);
      const std::string name = std::to_string(major) + " at " + std::to_string(width);
      int count = static_cast<int>(SendMessageW(g_app.MenuBar, TB_BUTTONCOUNT, 0, 0));
      int shown_right = 0, left_out = 0;
      for (int i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(g_app.MenuBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        if (r.right <= r.left) {
          ++left_out;
          continue;
        }
        EXPECT_EQ(left_out, 0) << name << ": button " << i << " after a left-out one";
        EXPECT_GE(r.left, shown_right) << name << ": button " << i << " over the one before";
        shown_right = r.right;
      }
      const std::vector<std::vector<COLORREF>> now = pictures();
      ASSERT_EQ(now.size(), wide.size()) << name;
      for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i].empty()) {
          EXPECT_EQ(now[i], wide[i]) << name << ": button " << i;
        }
      }
    }
    DestroyWindow(window);
  }
}

}  // namespace
