// The context menu (a right click, or the keyboard's Menu key, on the main window): the desktop
// reader's additions with their keys, drawn by the device's menus.
#pragma once

#include "platform/win32.h"

// The menu as it stands now: Back and Forward greyed without a place to go to, Full Screen and
// Night Reading checked when on. The caller destroys it.
HMENU BuildContextMenu();
// Shows the menu at (x, y) on the screen; a pick arrives as the command.
void ShowContextMenu(HWND window, int x, int y);
// The same from the keyboard: at the view's top left corner.
void ShowContextMenuForKey(HWND window);
