// Device-internal: the non-client parts of a window (the vertical scroll bar strip of WS_VSCROLL
// windows, and whatever frame a later module draws) behind a small table of hooks, so that a
// scroll-bar module can take them over without the window code knowing how it draws or reacts.
// The defaults keep a plain strip of SM_CXVSCROLL pixels that ignores the stylus.
#pragma once

#include "platform/wintypes.h"
#include "platform/winuser.h"

struct WindowFrameHooks {
  // The client rectangle inside a window of this size and style, in window coordinates
  // ((0, 0) is the window's top-left corner).
  void (*client_rect)(HWND hwnd, DWORD style, DWORD ex_style, int width, int height, RECT* client);
  // Draws the parts outside the client rectangle. dc covers the whole window, origin at its
  // top-left corner; the hook must not release it.
  void (*paint)(HWND hwnd, HDC window_dc);
  // A stylus message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP) that landed outside the client
  // area, at window coordinates. After a down outside the client area, every move and the up go
  // to this hook for the same window until the stylus is lifted.
  void (*pointer)(HWND hwnd, UINT message, POINT window_point);
  // The keyboard's way into the menu bar of top-level window hwnd (F10, Alt and a letter):
  // opens the menu with that mnemonic (0: the first). false when there is none.
  bool (*menu_key)(HWND hwnd, WCHAR mnemonic);
};

WindowFrameHooks WindowDefaultFrameHooks();
const WindowFrameHooks& WindowGetFrameHooks();
// Takes effect for every window at once (client rectangles are worked out again).
void WindowSetFrameHooks(const WindowFrameHooks& hooks);

// Asks for the frame to be drawn again before the window's next paint.
void WindowInvalidateFrame(HWND hwnd);
// The scroll state that SetScrollInfo keeps for the window's SB_VERT bar (NULL if none).
SCROLLINFO* WindowVerticalScrollInfo(HWND hwnd);
