// Full screen (F11 and the context menu): the device's screen becomes the display's, and the
// article is laid out for it; leaving it, by F11 or from the window manager, gives back the
// window's earlier size and the reading place it had, which the larger screen may have moved.
#pragma once

#include "platform/win32.h"

void ToggleFullScreen();
// After the main window took a new size: back from full screen, the place it left is shown.
void FullScreenResized(HWND window);
