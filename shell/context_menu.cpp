// The context menu's items: a command, its text and its key after the character 8, as the
// menus show shortcuts.
#include "shell/context_menu.h"

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/place_history.h"
#include "view/article_view.h"

namespace {

struct ContextItem {
  unsigned Command;  // 0: a separator
  const WCHAR* Text;
};

// Shown top to bottom in this order. A new command also needs its case in RunCommand, or picking
// it only gets default handling.
constexpr ContextItem kItems[] = {
    {kCmdBack, u"&Back\bAlt+Left"},
    {kCmdForward, u"&Forward\bAlt+Right"},
    {kCmdGoToArticle, u"&Go to Article...\bCtrl+G"},
    {kCmdFindAll, u"Find &All...\bCtrl+Shift+F"},
    {kCmdSearchPrevious, u"Search Bac&kward\bShift+F3"},
    {0, nullptr},
    {kCmdLargerText, u"&Larger Text\bCtrl++"},
    {kCmdSmallerText, u"&Smaller Text\bCtrl+-"},
    {kCmdDefaultTextSize, u"&Default Text Size\bCtrl+0"},
    {0, nullptr},
    {kCmdFullScreen, u"F&ull Screen\bF11"},
    {kCmdNightReading, u"&Night Reading\bCtrl+Shift+N"},
};

// The result is ORed into the item's flags, so 0 leaves it enabled and unchecked. State is read
// only while the menu is being built, which is why ShowContextMenu builds a new one each time.
UINT StateOf(unsigned command) {
  switch (command) {
    case kCmdBack:
      return PlaceHistoryBackCount() ? 0 : MF_GRAYED;
    case kCmdForward:
      return PlaceHistoryForwardCount() ? 0 : MF_GRAYED;
    case kCmdFullScreen:
      return DesktopIsFullScreen() ? MF_CHECKED : 0;
    case kCmdNightReading:
      return DesktopNightColours() ? MF_CHECKED : 0;
    default:
      return 0;
  }
}

}  // namespace

HMENU BuildContextMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const ContextItem& item : kItems) {
    if (item.Command == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING | StateOf(item.Command), item.Command, item.Text);
    }
  }
  return menu;
}

void ShowContextMenu(HWND window, int x, int y) {
  HMENU menu = BuildContextMenu();
  if (!menu) return;
  // Without TPM_RETURNCMD the pick reaches the window as WM_COMMAND, which MainWindowProc hands to
  // RunCommand, so the menu can be destroyed right after this call.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0, window, nullptr);
  DestroyMenu(menu);
}

void ShowContextMenuForKey(HWND window) {
  POINT at{0, 0};
  // The view's X and Y are client coordinates, hence the conversion below; with no view the menu
  // opens at the client area's corner.
  if (g_app.View) at = POINT{g_app.View->X, g_app.View->Y};
  ClientToScreen(window, &at);
  ShowContextMenu(window, at.x, at.y);
}
