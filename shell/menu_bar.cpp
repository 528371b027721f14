// The two forms of the menu bar, with the same toolbar on both: a command bar at the top of
// the main window on older platform versions, the shell's menu bar at the bottom of the screen
// on newer ones (or when the vendor switch asks for it).
#include "shell/menu_bar.h"

#include "bookmarks/bookmark_list.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/toolbar.h"

namespace {

constexpr int kCommandBarId = 1;
// The size of the shell menu bar's record in the form without a background colour.
constexpr DWORD kMenuBarInfoSize = 32;

bool ShellMenuBarVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(&version)) return false;
  return (version.dwMajorVersion == 4 && version.dwMinorVersion >= 21) ||
         version.dwMajorVersion >= 5;
}

void CreateCommandBar() {
  g_app.MenuBar = CommandBar_Create(g_app.Instance, g_app.MainWindow, kCommandBarId);
  g_app.MenuBarHeight = CommandBar_Height(g_app.MenuBar);
  CommandBar_InsertMenubar(g_app.MenuBar, g_app.Instance, kResMainMenu, 0);
}

void CreateShellMenuBar() {
  SHMENUBARINFO info{};
  info.cbSize = kMenuBarInfoSize;
  info.hwndParent = g_app.MainWindow;
  info.dwFlags = SHCMBF_HIDESIPBUTTON;
  info.nToolBarId = kResMainMenu;
  info.hInstRes = g_app.Instance;
  if (!SHCreateMenuBar(&info)) {
    g_app.MenuBar = nullptr;
    g_app.MenuBarHeight = 0;
    return;
  }
  g_app.MenuBar = info.hwndMB;
  RECT r{};
  GetWindowRect(g_app.MenuBar, &r);
  g_app.MenuBarHeight = r.bottom - r.top;
  // Leave room beside the bar for the main window's scroll bar.
  MoveWindow(g_app.MenuBar, r.left, r.top, (r.right - GetSystemMetrics(SM_CXVSCROLL)) - r.left,
             r.bottom - r.top, TRUE);
}

}  // namespace

void CreateMenuBar() {
  if (ShellMenuBarVersion()) g_app.MenuBarOnBottom = 1;
  if (g_app.MenuBarOnBottom) {
    CreateShellMenuBar();
  } else {
    CreateCommandBar();
  }
  if (!g_app.MenuBar) return;
  SendMessageW(g_app.MenuBar, TB_SETTOOLTIPS, kToolbarButtonCount + 1,
               reinterpret_cast<LPARAM>(kToolbarTooltips));
  CommandBar_AddBitmap(g_app.MenuBar, g_app.Instance, kResToolbarBitmap, kToolbarButtonCount,
                       kToolbarImageSize, kToolbarImageSize);
  SendMessageW(g_app.MenuBar, TB_ADDBUTTONSW, kToolbarButtonCount,
               reinterpret_cast<LPARAM>(kToolbarButtons));
  if (FullScreen && !g_app.MenuBarOnBottom) CommandBar_AddAdornments(g_app.MenuBar, 0, 0);
  CommandBar_Show(g_app.MenuBar, TRUE);
}

void MenuBarShowBookmarkCheck() {
  if (!g_app.MenuBar) return;
  HMENU menu =
      g_app.MenuBarOnBottom
          ? reinterpret_cast<HMENU>(SendMessageW(g_app.MenuBar, SHCMBM_GETSUBMENU, 0, kCmdGoMenu))
          : CommandBar_GetMenu(g_app.MenuBar, 0);
  UINT check = IsBookmarked() ? MF_CHECKED : MF_UNCHECKED;
  CheckMenuItem(menu, kCmdBookmark, MF_BYCOMMAND | check);
}
