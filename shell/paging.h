// Paging through the current article with keys, the scroll bar and taps on the view. Page
// sizes come from the rows the last drawing showed and from the option bits.
#pragma once

#include "platform/win32.h"

// WM_KEYDOWN: true for the keys the reader uses (the message result is then 0), false for
// every other key.
bool ArticleKeyDown(HWND window, WPARAM key);
// WM_VSCROLL: scrolls by the scroll-bar code and passes the message on to DefWindowProcW.
void ArticleScrollBar(HWND window, WPARAM wParam, LPARAM lParam);
// WM_LBUTTONDOWN at (x, y) in client coordinates: 1 when the tap paged the view, else 0.
int TapPage(HWND window, int x, int y);
