// Device-internal: the popup window of TrackPopupMenu, and its layout for tests and the bars.
#pragma once

#include <vector>

#include "platform/winctl.h"

// The screen rectangles of a popup's items when TrackPopupMenu shows it with these arguments
// (the same arithmetic the popup uses). Empty for a menu that is not live.
std::vector<RECT> MenuPopupItemRects(HMENU menu, UINT flags, int x, int y);
// The open popup window, or NULL.
HWND MenuPopupWindow();
// The next popup belongs to a menu bar: Left and Right leave it for the neighbouring menu
// (MenuPopupStep then says which way), and opened from the keyboard its first item is lit.
void MenuPopupFromBar(bool by_keyboard);
// -1 (Left) or +1 (Right) when the last popup was left for a neighbour, else 0.
int MenuPopupStep();
