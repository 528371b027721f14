// The tooltip of a bar button: a small window above every other, next to the button (above it
// on the shell menu bar, below it on the command bar), that stays while the stylus is held on
// the button or a desktop pointer rests on it.
#include <algorithm>

#include "platform/bars/bar_model.h"
#include "platform/device.h"
#include "platform/frame/ui_draw.h"

namespace {

constexpr WCHAR kClassName[] = u"DeviceTooltip";
constexpr int kPadding = 4;

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    ui::Fill(dc, c, ui::kTooltip);
    WCHAR text[256];
    int length = GetWindowTextW(hwnd, text, 256);
    ui::Text(dc, std::u16string(text, std::max(length, 0)), c,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ui::kText);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

void BarShowTooltip(BarRecord* bar, int index) {
  if (index == bar->tip) return;
  if (bar->tip_window != nullptr) {
    DestroyWindow(bar->tip_window);
    bar->tip_window = nullptr;
  }
  bar->tip = kBarNothing;
  std::u16string text = index >= 0 ? BarTooltipOf(*bar, index) : u"";
  if (text.empty()) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = TooltipProc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first tooltip of this device run
  HDC dc = GetDC(nullptr);
  int width = ui::TextWidth(dc, text, false, true) + 2 * kPadding + 2;
  int height = ui::TextHeight(dc) + kPadding + 2;
  ReleaseDC(nullptr, dc);
  const RECT& b = bar->buttons[static_cast<size_t>(index)].rect;
  POINT at{b.left, bar->at_bottom ? b.top - height - 2 : b.bottom + 2};
  ClientToScreen(bar->hwnd, &at);
  SIZE screen = DeviceScreenSize();
  at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screen.cx - width));
  at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screen.cy - height));
  bar->tip_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, text.c_str(),
                                    WS_POPUP | WS_BORDER, at.x, at.y, width, height, nullptr,
                                    nullptr, nullptr, nullptr);
  if (bar->tip_window == nullptr) return;
  ShowWindow(bar->tip_window, SW_SHOWNOACTIVATE);
  bar->tip = index;
}
