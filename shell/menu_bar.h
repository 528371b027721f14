// The menu bar with its toolbar (a command bar at the top of the window, or the shell's menu
// bar at the bottom of the screen) and the Bookmark item's check mark.
#pragma once

#include "platform/win32.h"

// Creates AppState.MenuBar for AppState.MainWindow and sets MenuBarHeight; newer platform
// versions always get the shell menu bar.
void CreateMenuBar();
// Checks the Bookmark item exactly when the current article is bookmarked; the shell's library
// reaches it as SetBookmarkCheck (shell/common/shell_hooks.h).
void MenuBarShowBookmarkCheck();
