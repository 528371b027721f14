// What a window does with a message its procedure passes on: WM_CLOSE destroys it,
// WM_ERASEBKGND fills with the class brush, WM_PAINT validates, the title messages keep the
// title, activation gives the window the key focus, and F10 or Alt with a letter opens a menu
// of the menu bar.
#include <algorithm>

#include "platform/window/window_frame.h"
#include "platform/window/window_record.h"
#include "platform/wingdi.h"

namespace {

// The top-level window that hwnd belongs to.
HWND RootOf(Window* w) {
  Window* top = WindowTopLevelOf(w);
  return top ? top->handle : w->handle;
}

}  // namespace

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = WindowFind(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      if (!w->background || !wparam) return 0;
      RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
      FillRect(reinterpret_cast<HDC>(wparam), &client, w->background);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      LPCWSTR text = reinterpret_cast<LPCWSTR>(lparam);
      w->title = text ? std::u16string(text) : std::u16string();
      if (WindowIsTopLevel(w)) TaskBarInvalidate();
      return TRUE;
    }
    case WM_GETTEXT: {
      LPWSTR buffer = reinterpret_cast<LPWSTR>(lparam);
      if (!buffer || wparam == 0) return 0;
      size_t n = std::min(w->title.size(), static_cast<size_t>(wparam) - 1);
      std::copy_n(w->title.begin(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->title.size());
    case WM_MOUSEWHEEL: {
      // A window with a scroll bar scrolls three lines a notch; others pass the wheel up.
      if (!(w->style & WS_VSCROLL)) {
        return WindowIsTopLevel(w) ? 0 : SendMessageW(w->parent, message, wparam, lparam);
      }
      int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
      for (int i = 0; i < 3 * (notches < 0 ? -notches : notches) && IsWindow(hwnd); ++i) {
        SendMessageW(hwnd, WM_VSCROLL, code, 0);
      }
      return 0;
    }
    // The keyboard's way into the menu bar: F10 opens the first menu, Alt and a letter the menu
    // of that mnemonic, both through the top-level window's WM_SYSCOMMAND.
    case WM_SYSKEYDOWN:
      if (wparam == VK_F10) SendMessageW(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSCHAR:
      SendMessageW(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wparam));
      return 0;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_KEYMENU) {
        WindowGetFrameHooks().menu_key(hwnd, static_cast<WCHAR>(lparam));
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
  }
  return 0;
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam,
                               LPARAM lparam) {
  return proc ? proc(hwnd, message, wparam, lparam) : 0;
}
