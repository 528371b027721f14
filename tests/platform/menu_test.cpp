// Menus: loading menu resources, check marks and states, and the popup that TrackPopupMenu
// shows: a tap on an item reaches the owner as WM_COMMAND, a tap outside or Escape picks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/menus/menu_popup.h"
#include "tests/platform/device_test_support.h"

namespace {

// Checks menus first as data, then as a popup on the screen. The data tests load or build a menu
// and read back its ids, texts and states. The popup tests queue input first and then call
// TrackPopupMenu, which plays it and returns once the popup has closed. To look at an open popup
// they post a message beforehand and inspect the screen from the log's hook, which runs inside
// that call. Item rectangles come from the same position and flags as the popup, so taps aimed at
// them land on the items.
POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string TapLine(POINT p) {
  return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// The script only waits here until something pumps input, so it has to be queued before the popup
// is shown. It must also close the popup, or the tracking call would not return.
void Queue(const std::string& script) {
  std::string error;
  ASSERT_TRUE(DeviceQueueScript(script, &error)) << error;
}

TEST(MenuModel, LoadsTheResourceAsPopupsOfItems) {
  ScopedDevice device;
  HMENU menu = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0), go = GetSubMenu(menu, 1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(GetSubMenu(menu, 2), nullptr);
  EXPECT_EQ(GetMenuItemID(file, 3), 40005u);
  EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu) << "a popup has no id";
  WCHAR text[32];
  // The count leaves out the terminator: five characters for the label with its &, one for the \b
  // and six for the shortcut. The & marks the mnemonic and the \b parts label and shortcut.
  EXPECT_EQ(GetMenuStringW(file, 40005, text, 32, MF_BYCOMMAND), 12);
  EXPECT_EQ(std::u16string(text), u"E&xit\bCtrl+Q");
  // The state is masked because other bits may be set beside the one under test.
  EXPECT_EQ(GetMenuState(go, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(file, 129, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(999)), nullptr);
  // Each load is a copy of its own.
  HMENU other = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
  CheckMenuItem(other, 123, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 123, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(file)) << "its popups go with it";
  // The handle died with the first call, so a second one is refused.
  EXPECT_FALSE(DestroyMenu(menu));
  DestroyMenu(other);
}

TEST(MenuModel, CheckMarksReturnTheOldState) {
  ScopedDevice device;
  HMENU menu = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
  struct Step {
    HMENU in;
    UINT item;
    UINT flags;
    // The state before the call, or 0xFFFFFFFF when there is no such item. The steps build on each
    // other: the first checks item 123, the second finds it checked, and the third reaches the
    // same item through its popup.
    DWORD old;
  } steps[] = {
      {menu, 123, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},  // found inside the Go popup
      {menu, 123, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED},
      {GetSubMenu(menu, 1), 123, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED},
      {GetSubMenu(menu, 1), 0, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED},
      {menu, 4242, MF_BYCOMMAND | MF_CHECKED, 0xFFFFFFFF},
      {GetSubMenu(menu, 1), 9, MF_BYPOSITION | MF_CHECKED, 0xFFFFFFFF},
      {nullptr, 123, MF_BYCOMMAND, 0xFFFFFFFF},
  };
  for (const Step& s : steps) EXPECT_EQ(CheckMenuItem(s.in, s.item, s.flags), s.old) << s.item;
  EXPECT_EQ(EnableMenuItem(menu, 109, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, 109, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  DestroyMenu(menu);
}

TEST(MenuModel, BuildingMenusByHand) {
  ScopedDevice device;
  HMENU popup = CreatePopupMenu();
  EXPECT_TRUE(AppendMenuW(popup, MF_STRING, 10, u"Ten"));
  EXPECT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
  // Position 0 puts Nine before Ten. Eight then goes before the item with id 10, so the order is
  // 9, 8, 10 and the separator.
  EXPECT_TRUE(InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, 9, u"Nine"));
  EXPECT_TRUE(InsertMenuW(popup, 10, MF_BYCOMMAND | MF_STRING, 8, u"Eight"));  // before Ten
  HMENU bar = CreateMenu();
  EXPECT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"&Numbers"));
  // 12345 is not the handle of a menu, so it cannot be attached.
  EXPECT_FALSE(AppendMenuW(bar, MF_POPUP, 12345, u"bad popup"));
  EXPECT_EQ(GetMenuItemID(popup, 0), 9u);
  EXPECT_EQ(GetMenuItemID(popup, 1), 8u);
  EXPECT_EQ(GetMenuItemID(popup, 2), 10u);
  // A search by command goes down into popups, so asking the bar removes Ten from the popup and
  // leaves three of its four items.
  EXPECT_TRUE(RemoveMenu(bar, 10, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  // DeleteMenu destroys the popup attached to the item as well, so the popup needs no DestroyMenu
  // of its own.
  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(popup));
  DestroyMenu(bar);
}

// A popup destroyed while a menu still holds it (by itself, or with another menu that shares
// it) leaves its item in that menu without a popup: nothing reaches the freed record.
TEST(MenuModel, AMenuKeepsNoPopupThatWasDestroyed) {
  ScopedDevice device;
  struct Case {
    const char* name;
    bool shared;  // destroyed with another menu that holds it too, not by itself
  };
  for (const Case& c :
       {Case{"destroyed by itself", false}, Case{"destroyed with a sharer", true}}) {
    HMENU menu = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
    HMENU file = GetSubMenu(menu, 0);
    HMENU sharer = CreateMenu();
    ASSERT_TRUE(AppendMenuW(sharer, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File"));
    EXPECT_TRUE(DestroyMenu(c.shared ? sharer : file)) << c.name;
    EXPECT_FALSE(IsMenu(file)) << c.name;
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr) << c.name;
    EXPECT_EQ(GetMenuItemCount(menu), 2) << c.name << ": the item stays";
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & 0xFF00u, 0u) << c.name;
    EXPECT_EQ(CheckMenuItem(menu, 40005, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu) << c.name;
    EXPECT_EQ(CheckMenuItem(menu, 117, MF_BYCOMMAND | MF_CHECKED), 0u) << c.name;
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION)) << c.name;
    DestroyMenu(sharer);
    EXPECT_TRUE(DestroyMenu(menu)) << c.name;
  }
}

class MenuPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
    menu = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
    file = GetSubMenu(menu, 0);
    Log().Clear();
  }
  void TearDown() override { DestroyMenu(menu); }
  // Shows the File popup at (20, 60) and lets the queued script act on it.
  BOOL Track(UINT flags = 0) {
    return TrackPopupMenu(file, TPM_LEFTALIGN | TPM_TOPALIGN | flags, 20, 60, 0, owner, nullptr);
  }
  std::vector<RECT> Items() { return MenuPopupItemRects(file, TPM_LEFTALIGN, 20, 60); }
  std::vector<WPARAM> Commands() {
    DeviceSettle();
    std::vector<WPARAM> ids;
    for (const auto& m : Log().messages) {
      if (m.message == WM_COMMAND && m.hwnd == owner) ids.push_back(m.wparam);
    }
    return ids;
  }
  ScopedDevice device;
  HWND owner = nullptr;
  HMENU menu = nullptr;
  HMENU file = nullptr;
};

TEST_F(MenuPopupTest, ATapOnAnItemSendsItsCommandToTheOwner) {
  Queue(TapLine(Centre(Items()[3])));
  EXPECT_TRUE(Track());
  EXPECT_EQ(Commands(), std::vector<WPARAM>{40005});
  EXPECT_EQ(MenuPopupWindow(), nullptr) << "the popup is gone";
}

TEST_F(MenuPopupTest, WaysOfPickingNothingOrSomething) {
  struct Case {
    const char* name;
    std::string script;
    UINT picked;  // with TPM_RETURNCMD
  };
  std::vector<RECT> items = Items();
  RECT below = items.back();
  // A tap on the grayed item leaves the popup open, so that script needs Escape to end. The first
  // Down takes item 0 and the second skips the grayed item 1, so Return picks item 2, which is
  // 119.
  const Case cases[] = {
      {"tap outside", "tap 200 300\n", 0},
      {"escape", "key Escape\n", 0},
      {"grayed item, then escape", TapLine(Centre(items[1])) + "key Escape\n", 0},
      {"down and return", "key Down\nkey Down\nkey Return\n", 119},  // the grayed item skipped
      {"up wraps to the last", "key Up\nkey Return\n", 40005},
      {"mnemonic", "type x\n", 40005},
      {"mnemonic from its key", "key x\n", 40005},
      {"mnemonic from its key with shift", "key shift+x\n", 40005},
      {"drag from one item to another",
       "drag " + std::to_string(Centre(items[0]).x) + " " + std::to_string(Centre(items[0]).y) +
           " " + std::to_string(Centre(items[2]).x) + " " + std::to_string(Centre(items[2]).y) +
           "\n",
       119},
      {"just below the last item", TapLine(POINT{below.left + 5, below.bottom + 1}), 0},
  };
  for (const Case& c : cases) {
    Queue(c.script);
    EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), c.picked) << c.name;
    EXPECT_EQ(MenuPopupWindow(), nullptr) << c.name;
  }
  EXPECT_TRUE(Commands().empty()) << "TPM_RETURNCMD posts nothing";
}

TEST_F(MenuPopupTest, ATapOutsideGoesNoFurther) {
  Queue("tap 200 300\n");
  Track();
  DeviceSettle();
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, owner), 0);
  EXPECT_TRUE(Commands().empty());
}

// A new screen size closes the open popup, and a tap beyond the new screen's edge reaches no
// window: neither the popup's hidden items nor a box that kept its place.
TEST_F(MenuPopupTest, ANewScreenSizeClosesThePopupAndATapOffTheScreenGoesNowhere) {
  const POINT last = Centre(Items().back());
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 40, 200, 260, owner);
  Log().Clear();
  Queue("resize 480 " + std::to_string(last.y - 4) + "\n" + TapLine(last));
  EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), 0u) << "the popup closed with no pick";
  EXPECT_EQ(MenuPopupWindow(), nullptr);
  testing::internal::CaptureStderr();
  std::string error;
  EXPECT_TRUE(
      DeviceRunScriptLine("tap " + std::to_string(last.x) + " " + std::to_string(last.y), &error))
      << error;
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is off the 480x"), std::string::npos) << err;
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, box), 0) << "the tap off the screen was delivered";
  EXPECT_EQ(Log().Count(WM_LBUTTONUP, box), 0);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuPopupTest, ThePopupIsAboveEverythingAndKeptOnTheScreen) {
  std::vector<RECT> near_edge = MenuPopupItemRects(file, TPM_LEFTALIGN, 230, 310);
  ASSERT_FALSE(near_edge.empty());
  EXPECT_LE(near_edge.back().bottom, 320);
  EXPECT_LE(near_edge[0].right, 240);
  std::vector<RECT> items = Items();
  // The popup covers the task bar's band too when it opens there.
  std::vector<RECT> high = MenuPopupItemRects(file, TPM_LEFTALIGN, 0, 0);
  EXPECT_EQ(high[0].top, 1);
  HWND seen = nullptr;
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER + 1) {
      seen = MenuPopupWindow();
      POINT p = Centre(Items()[0]);
      EXPECT_EQ(WindowFromPoint(p), seen);
    }
    return false;
  };
  PostMessageW(owner, WM_USER + 1, 0, 0);
  Queue("key Escape\n");
  Track();
  EXPECT_NE(seen, nullptr);
}

TEST_F(MenuPopupTest, ShortcutTextsAndCheckMarksAreDrawn) {
  CheckMenuItem(file, 40004, MF_BYCOMMAND | MF_CHECKED);
  std::vector<RECT> items = Items();
  uint32_t check_dark = 0, shortcut_dark = 0, gap_dark = 0;
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message != WM_USER + 2) return false;
    UpdateWindow(MenuPopupWindow());
    DeviceComposeScreen();
    auto dark_in = [&](const RECT& r) {
      uint32_t n = 0;
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) n += (ScreenPixel(x, y) & 0xFF) < 0x80;
      }
      return n;
    };
    const RECT& first = items[0];
    check_dark = dark_in(RECT{first.left, first.top, first.left + 16, first.bottom});
    const RECT& exit = items[3];
    // "Ctrl+Q" stands at the right end; between the label and it there is nothing.
    shortcut_dark = dark_in(RECT{exit.right - 20, exit.top, exit.right - 6, exit.bottom});
    gap_dark = dark_in(RECT{exit.left + 50, exit.top, exit.left + 60, exit.bottom});
    return false;
  };
  PostMessageW(owner, WM_USER + 2, 0, 0);
  Queue("key Escape\n");
  Track();
  EXPECT_GT(check_dark, 0u);
  EXPECT_GT(shortcut_dark, 0u);
  EXPECT_EQ(gap_dark, 0u);
}

// The program may take items out of a menu, or destroy it, from a message it handles while the
// menu's popup is open: the popup then picks nothing the menu no longer holds.
TEST_F(MenuPopupTest, AMenuChangedUnderItsOpenPopupPicksNothingItNoLongerHolds) {
  struct Case {
    const char* name;
    std::function<void(HMENU whole, HMENU popup)> change;
  };
  const Case cases[] = {
      {"every item deleted",
       [](HMENU, HMENU popup) {
         while (DeleteMenu(popup, 0, MF_BYPOSITION)) {
         }
       }},
      {"the menu destroyed", [](HMENU whole, HMENU) { DestroyMenu(whole); }},
  };
  for (const Case& c : cases) {
    HMENU whole = LoadMenuW(DeviceInstance(), MAKEINTRESOURCEW(102));
    HMENU popup = GetSubMenu(whole, 0);
    Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
      if (message == WM_USER + 4) c.change(whole, popup);
      return false;
    };
    PostMessageW(owner, WM_USER + 4, 0, 0);
    Queue("key Return\nkey Escape\n");
    MenuPopupFromBar(true);  // the first item lit, ready for Return
    UINT picked = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 20, 60, 0, owner, nullptr));
    EXPECT_EQ(picked, 0u) << c.name;
    EXPECT_EQ(MenuPopupWindow(), nullptr) << c.name;
    Log().hook = nullptr;
    DeviceSettle();
    DestroyMenu(whole);
  }
}

// What a bar asks of its popup belongs to that popup alone: when the bar's menu cannot open (it
// is empty), the next popup of the program is not taken for the bar's (first item lit, Left and
// Right leaving it), and no step of an earlier popup is reported again.
TEST_F(MenuPopupTest, ARequestOfABarWhosePopupCannotOpenIsNotLeftForTheNext) {
  HMENU empty = CreatePopupMenu();
  MenuPopupFromBar(true);
  Queue("key Right\n");
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);
  ASSERT_EQ(MenuPopupStep(), 1) << "left for the bar's next menu";
  MenuPopupFromBar(true);
  EXPECT_FALSE(TrackPopupMenu(empty, TPM_LEFTALIGN, 20, 60, 0, owner, nullptr));
  EXPECT_EQ(MenuPopupStep(), 0) << "the refused popup left it for no neighbour either";
  Queue("key Down\nkey Right\nkey Return\n");
  EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), 40004u) << "the first item, picked here";
  DestroyMenu(empty);
}

// A popup narrowed to a small screen keeps a gap between a long label (one word, so that no word
// space passes for the gap) and its shortcut: the label gives way rather than run under it.
TEST_F(MenuPopupTest, ANarrowPopupKeepsItsLabelsClearOfTheShortcuts) {
  ASSERT_TRUE(DeviceResizeScreen(160, 160));
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(popup, MF_STRING, 1, u"&AppendToClipBoardAndMore\bCtrl+E"));
  std::vector<RECT> items = MenuPopupItemRects(popup, TPM_LEFTALIGN, 0, 0);
  ASSERT_EQ(items.size(), 1u);
  const RECT row = items[0];
  EXPECT_LE(row.right, 160);
  int widest_blank_run = 0;
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message != WM_USER + 3) return false;
    UpdateWindow(MenuPopupWindow());
    DeviceComposeScreen();
    // Columns with ink, from the label's start to the shortcut's end.
    int first = -1, last = -1;
    std::vector<bool> ink(static_cast<size_t>(row.right), false);
    for (int x = row.left + 18; x < row.right; ++x) {
      for (int y = row.top; y < row.bottom; ++y) {
        if ((ScreenPixel(x, y) & 0xFF) < 0x80) ink[static_cast<size_t>(x)] = true;
      }
      if (ink[static_cast<size_t>(x)]) {
        if (first < 0) first = x;
        last = x;
      }
    }
    int run = 0;
    for (int x = first; x >= 0 && x <= last; ++x) {
      run = ink[static_cast<size_t>(x)] ? 0 : run + 1;
      widest_blank_run = std::max(widest_blank_run, run);
    }
    return false;
  };
  PostMessageW(owner, WM_USER + 3, 0, 0);
  Queue("key Escape\n");
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, 0, 0, 0, owner, nullptr);
  EXPECT_GE(widest_blank_run, 4) << "the label stops short of the shortcut";
  DestroyMenu(popup);
}

}  // namespace
