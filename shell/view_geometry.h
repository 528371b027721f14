// The article view's place in the main window: the client area less the menu bar's strip and
// the surrounding gutter, and the view's device context, which the shell holds for the view's
// whole life.
#pragma once

#include "platform/win32.h"

// Creates AppState.View on a device context of the window and loads the current article into
// it at the stored position. A failure leaves the window without a view or with an empty one.
void CreateView(HWND window);
// The view's new size after the client area became w x h; no new layout when it is unchanged.
void ResizeView(HWND window, LONG w, LONG h);
// Gives back the device context CreateView took, when it holds one.
void ReleaseViewDc(HWND window);
