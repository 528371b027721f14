// Paging through the current article with keys, the scroll bar and taps on the view. Page
// sizes come from the rows the last drawing showed and from the option bits.
#pragma once

#include "platform/win32.h"

// WM_KEYDOWN: true for the keys the reader uses (the message result is then 0), false for
// every other key.
bool ArticleKeyDown(HWND window, WPARAM key);
// WM_VSCROLL: scrolls by the scroll-bar code and passes the message on to DefWindowProcW.
void ArticleScrollBar(HWND window, WPARAM w_param, LPARAM l_param);
// What TapPage yields.
enum TapResult {
  kTapNotPaged = 0,  // no view, a tap outside it and its gutter, or tap paging off
  kTapPaged = 1,
};
// WM_LBUTTONDOWN at (x, y) in client coordinates.
int TapPage(HWND window, int x, int y);
