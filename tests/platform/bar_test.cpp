// The command bar and the shell menu bar: their size and place, the popups of their menu
// buttons, toolbar buttons and their tooltips, and the close button.
#include <gtest/gtest.h>

#include "platform/bars/bar_model.h"
#include "platform/menus/menu_popup.h"
#include "tests/platform/device_test_support.h"

namespace {

const WCHAR* const kTips[] = {nullptr, u"Previous Article", u"Choose Article", u"Next Article"};

RECT ButtonRect(HWND bar, int index) {
  RECT r{};
  EXPECT_TRUE(SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
  MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string TapAt(const RECT& r) {
  return "tap " + std::to_string((r.left + r.right) / 2) + " " +
         std::to_string((r.top + r.bottom) / 2);
}

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main =
        MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  }
  void AddToolbar(HWND bar) {
    SendMessageW(bar, TB_SETTOOLTIPS, 4, reinterpret_cast<LPARAM>(kTips));
    EXPECT_EQ(CommandBar_AddBitmap(bar, DeviceInstance(), 2, 3, 1, 2), 0);
    TBBUTTON buttons[3] = {{0, 110, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
                           {1, 119, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
                           {2, 109, 0, TBSTYLE_BUTTON, {}, 0, -1}};  // disabled
    EXPECT_TRUE(SendMessageW(bar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons)));
  }
  // The WM_COMMAND ids the main window got.
  std::vector<WORD> Commands() {
    DeviceSettle();
    std::vector<WORD> ids;
    for (const auto& m : Log().messages) {
      if (m.message == WM_COMMAND && m.hwnd == main) ids.push_back(LOWORD(m.wparam));
    }
    return ids;
  }
  // Runs a script line now; `later` is what a popup or box it opens will get.
  void Run(const std::string& line, const std::string& later = "") {
    std::string error;
    if (!later.empty()) {
      ASSERT_TRUE(DeviceQueueScript(later, &error)) << error;
    }
    ASSERT_TRUE(DeviceRunScriptLine(line, &error)) << error;
    DeviceSettle();
  }
  ScopedDevice device;
  HWND main = nullptr;
};

TEST_F(BarTest, CommandBarSitsAtTheTopWithTheMenusPopups) {
  HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(CommandBar_Height(bar), 26);
  ASSERT_TRUE(CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0));
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 2);
  RECT window;
  GetWindowRect(bar, &window);
  EXPECT_EQ(window.top, 26);
  EXPECT_EQ(window.bottom - window.top, 26);
  EXPECT_EQ(window.right - window.left, 240);
  HMENU menu = CommandBar_GetMenu(bar, 0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(CheckMenuItem(menu, 123, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // The Go button opens its popup below the bar; a tap on Bookmark reaches the owner.
  RECT go = ButtonRect(bar, 1);
  std::vector<RECT> items = MenuPopupItemRects(GetSubMenu(menu, 1), 0, go.left, go.bottom);
  ASSERT_FALSE(items.empty());
  EXPECT_GE(items[0].top, go.bottom);
  Log().Clear();
  SendMessageW(main, WM_NULL, 0, 0);
  Run(TapAt(go), TapAt(items[0]));
  EXPECT_EQ(Commands(), std::vector<WORD>{123});
  EXPECT_EQ(MenuPopupWindow(), nullptr);
  EXPECT_TRUE(CommandBar_Show(bar, FALSE));
  EXPECT_FALSE(IsWindowVisible(bar));
}

// From the keyboard: F10 opens the first menu, Alt with a menu's letter that menu, each with its
// first item lit for Return; Left and Right move between the menus, round the ends; a letter
// that is no menu's opens nothing.
TEST_F(BarTest, KeyboardOpensTheMenusAndMovesBetweenThem) {
  HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0));
  HMENU menu = CommandBar_GetMenu(bar, 0);
  const WORD file_first = static_cast<WORD>(GetMenuItemID(GetSubMenu(menu, 0), 0));
  const WORD go_first = static_cast<WORD>(GetMenuItemID(GetSubMenu(menu, 1), 0));
  ASSERT_NE(file_first, go_first);
  struct Case {
    const char* key;
    const char* in_menu;
    std::vector<WORD> commands;
  } const cases[] = {
      {"key F10", "key Return", {file_first}},
      {"key alt+f", "key Return", {file_first}},
      {"key alt+g", "key Return", {go_first}},
      {"key alt+g", "key Left\nkey Return", {file_first}},
      {"key alt+f", "key Right\nkey Return", {go_first}},
      {"key alt+g", "key Right\nkey Return", {file_first}},  // round the end
      {"key alt+g", "key Escape", {}},
      {"key alt+q", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " then " + c.in_menu);
    Log().Clear();
    Run(c.key, c.in_menu);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(MenuPopupWindow(), nullptr);
  }
}

// The owner may change its bar as a menu of it opens (WM_INITMENUPOPUP): Left and Right then
// move only among the menus the bar still holds, and a bar destroyed there opens nothing.
TEST_F(BarTest, ABarChangedAsItsMenuOpensMovesOnlyAmongWhatItStillHolds) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "the bar destroyed" : "its buttons deleted");
    HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
    ASSERT_TRUE(CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0));
    Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
      if (message != WM_INITMENUPOPUP) return false;
      if (destroy) {
        DestroyWindow(bar);
      } else {
        while (SendMessageW(bar, TB_DELETEBUTTON, 0, 0)) {
        }
      }
      return false;
    };
    Log().Clear();
    Run("key alt+f", "key Right\nkey Return\nkey Escape\n");
    Log().hook = nullptr;
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(MenuPopupWindow(), nullptr);
    DestroyWindow(bar);
  }
}

// Right on to a menu that has been emptied meanwhile opens nothing and ends there: the step
// that led to it is not taken again, round and round the bar's empty menus.
TEST_F(BarTest, MovingOnToMenusEmptiedMeanwhileStops) {
  HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
  ASSERT_TRUE(CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0));
  HMENU menu = CommandBar_GetMenu(bar, 0);
  int opened = 0;
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITMENUPOPUP || ++opened != 2) return false;
    for (int i = 0; i < 2; ++i) {
      while (DeleteMenu(GetSubMenu(menu, i), 0, MF_BYPOSITION)) {
      }
    }
    return false;
  };
  Log().Clear();
  Run("key alt+f", "key Right\n");
  Log().hook = nullptr;
  EXPECT_EQ(opened, 2) << "File, then Go, which could not open";
  EXPECT_EQ(MenuPopupWindow(), nullptr);
  DestroyWindow(bar);
}

TEST_F(BarTest, ToolbarButtonsSendTheirCommandsAndShowTooltipsWhileHeld) {
  HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
  CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0);
  AddToolbar(bar);
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 5);
  BarRecord* record = BarFind(bar);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(BarTooltipOf(*record, 0), u"") << "menu buttons have none";
  EXPECT_EQ(BarTooltipOf(*record, 2), u"Previous Article");
  EXPECT_EQ(BarTooltipOf(*record, 3), u"Choose Article");
  Log().Clear();
  RECT second = ButtonRect(bar, 3), disabled = ButtonRect(bar, 4);
  Run(TapAt(second));
  Run(TapAt(disabled));
  EXPECT_EQ(Commands(), std::vector<WORD>{119}) << "the disabled button sends nothing";

  // A press held on a button shows its tooltip next to the bar; lifting the stylus hides it.
  POINT p{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
  ScreenToClient(bar, &p);
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  HWND tip = FindWindowW(u"DeviceTooltip", nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  WCHAR text[32];
  GetWindowTextW(tip, text, 32);
  EXPECT_EQ(std::u16string(text), u"Choose Article");
  RECT tip_rect;
  GetWindowRect(tip, &tip_rect);
  EXPECT_GE(tip_rect.top, second.bottom) << "below a bar at the top";
  // Sliding off the button hides it and the release there sends nothing.
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y + 40));
  EXPECT_EQ(FindWindowW(u"DeviceTooltip", nullptr), nullptr);
  Log().Clear();
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y + 40));
  EXPECT_TRUE(Commands().empty());
  // A desktop pointer resting on a button shows it too.
  SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  EXPECT_NE(FindWindowW(u"DeviceTooltip", nullptr), nullptr);
  SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y + 40));
  EXPECT_EQ(FindWindowW(u"DeviceTooltip", nullptr), nullptr);
}

TEST_F(BarTest, CloseButtonSendsWmCloseToTheOwner) {
  HWND bar = CommandBar_Create(DeviceInstance(), main, 1);
  CommandBar_InsertMenubar(bar, DeviceInstance(), 102, 0);
  ASSERT_TRUE(CommandBar_AddAdornments(bar, 0, 0));
  Log().Clear();
  Log().hook = [](HWND, UINT message, WPARAM, LPARAM) { return message == WM_CLOSE; };
  Run("tap 230 39");
  EXPECT_EQ(Log().Count(WM_CLOSE, main), 1);
}

TEST_F(BarTest, ShellMenuBarIsATopLevelWindowAtTheBottom) {
  SHMENUBARINFO info{};
  info.cbSize = 32;
  info.hwndParent = main;
  info.dwFlags = SHCMBF_HIDESIPBUTTON;
  info.nToolBarId = 102;
  info.hInstRes = DeviceInstance();
  ASSERT_TRUE(SHCreateMenuBar(&info));
  HWND bar = info.hwndMB;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetParent(bar), main) << "owned by the window it serves";
  EXPECT_FALSE(GetWindowLongW(bar, GWL_STYLE) & WS_CHILD);
  RECT r;
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 294);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  ASSERT_TRUE(MoveWindow(bar, r.left, r.top, r.right - 13 - r.left, r.bottom - r.top, TRUE));
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.right, 227);
  // The buttons carry the strings' texts and open the menu's popups.
  HMENU go = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 40002));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(GetMenuItemID(go, 0), 123u);
  EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 4242), 0);
  BarRecord* record = BarFind(bar);
  ASSERT_EQ(record->buttons.size(), 2u);
  EXPECT_EQ(record->buttons[0].text, u"File");
  EXPECT_EQ(record->buttons[1].text, u"Go");
  EXPECT_FALSE(record->sip_button);
  RECT go_button = ButtonRect(bar, 1);
  std::vector<RECT> items = MenuPopupItemRects(go, TPM_BOTTOMALIGN, go_button.left, go_button.top);
  EXPECT_LE(items.back().bottom, go_button.top) << "the popup opens above the bar";
  Log().Clear();
  Run(TapAt(go_button), TapAt(items[1]));
  EXPECT_EQ(Commands(), std::vector<WORD>{109});
  // The bar goes with its owner.
  DestroyWindow(main);
  EXPECT_FALSE(IsWindow(bar));
}

TEST_F(BarTest, ShellMenuBarRefusals) {
  SHMENUBARINFO info{};
  info.cbSize = 32;
  info.hwndParent = main;
  info.nToolBarId = 999;  // no such resource
  info.hInstRes = DeviceInstance();
  EXPECT_FALSE(SHCreateMenuBar(&info));
  EXPECT_EQ(info.hwndMB, nullptr);
  info.nToolBarId = 102;
  info.cbSize = 16;
  EXPECT_FALSE(SHCreateMenuBar(&info));
  info.cbSize = sizeof info;
  info.hwndParent = nullptr;
  EXPECT_FALSE(SHCreateMenuBar(&info));
  // Without SHCMBF_HIDESIPBUTTON the bar has the input panel's button.
  info.hwndParent = main;
  ASSERT_TRUE(SHCreateMenuBar(&info));
  EXPECT_TRUE(BarFind(info.hwndMB)->sip_button);
}

}  // namespace
