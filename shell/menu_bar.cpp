// The two forms of the menu bar, with the same toolbar on both: a command bar at the top of
// the main window on older platform versions, the shell's menu bar at the bottom of the screen
// on newer ones (or when the vendor switch asks for it).
#include "shell/menu_bar.h"

#include "bookmarks/bookmark_list.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/toolbar.h"

namespace {

constexpr int CommandBarId = 1;
// The size of the shell menu bar's record in the form without a background colour.
constexpr DWORD MenuBarInfoSize = 32;

bool ShellMenuBarVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(&version)) return false;
  return (version.dwMajorVersion == 4 && version.dwMinorVersion >= 21) ||
         version.dwMajorVersion >= 5;
}

void CreateCommandBar() {
  App.MenuBar = CommandBar_Create(App.Instance, App.MainWindow, CommandBarId);
  App.MenuBarHeight = CommandBar_Height(App.MenuBar);
  CommandBar_InsertMenubar(App.MenuBar, App.Instance, ResMainMenu, 0);
}

void CreateShellMenuBar() {
  SHMENUBARINFO info{};
  info.cbSize = MenuBarInfoSize;
  info.hwndParent = App.MainWindow;
  info.dwFlags = SHCMBF_HIDESIPBUTTON;
  info.nToolBarId = ResMainMenu;
  info.hInstRes = App.Instance;
  if (!SHCreateMenuBar(&info)) {
    App.MenuBar = nullptr;
    App.MenuBarHeight = 0;
    return;
  }
  App.MenuBar = info.hwndMB;
  RECT r{};
  GetWindowRect(App.MenuBar, &r);
  App.MenuBarHeight = r.bottom - r.top;
  // Leave room beside the bar for the main window's scroll bar.
  MoveWindow(App.MenuBar, r.left, r.top, (r.right - GetSystemMetrics(SM_CXVSCROLL)) - r.left,
             r.bottom - r.top, TRUE);
}

}  // namespace

void CreateMenuBar() {
  if (ShellMenuBarVersion()) App.MenuBarOnBottom = 1;
  if (App.MenuBarOnBottom) {
    CreateShellMenuBar();
  } else {
    CreateCommandBar();
  }
  if (!App.MenuBar) return;
  SendMessageW(App.MenuBar, TB_SETTOOLTIPS, ToolbarButtonCount + 1,
               reinterpret_cast<LPARAM>(ToolbarTooltips));
  CommandBar_AddBitmap(App.MenuBar, App.Instance, ResToolbarBitmap, ToolbarButtonCount,
                       ToolbarImageSize, ToolbarImageSize);
  SendMessageW(App.MenuBar, TB_ADDBUTTONSW, ToolbarButtonCount,
               reinterpret_cast<LPARAM>(ToolbarButtons));
  if (FullScreen && !App.MenuBarOnBottom) CommandBar_AddAdornments(App.MenuBar, 0, 0);
  CommandBar_Show(App.MenuBar, TRUE);
}

void MenuBarShowBookmarkCheck() {
  if (!App.MenuBar) return;
  HMENU menu =
      App.MenuBarOnBottom
          ? reinterpret_cast<HMENU>(SendMessageW(App.MenuBar, SHCMBM_GETSUBMENU, 0, CmdGoMenu))
          : CommandBar_GetMenu(App.MenuBar, 0);
  UINT check = IsBookmarked() ? MF_CHECKED : MF_UNCHECKED;
  CheckMenuItem(menu, CmdBookmark, MF_BYCOMMAND | check);
}
