// The menu bar with its toolbar (a command bar at the top of the window, or the shell's menu
// bar at the bottom of the screen), the Bookmark item's check mark, and the set-up the Index and
// Font dialogs apply to themselves.
#pragma once

#include "platform/win32.h"

// Creates AppState.MenuBar for AppState.MainWindow and sets MenuBarHeight; newer platform
// versions always get the shell menu bar.
void CreateMenuBar();
// Checks the Bookmark item exactly when the current article is bookmarked.
void SetBookmarkCheck();
// Full-screen dialog set-up (callers pass 30); in full-screen mode the dialog is stretched to
// the top of the screen and has no Done button.
void FrameDialog(HWND dialog, DWORD flags);
