// The start icon and the input-panel marker on the task bar: the task bar draws itself, then
// these are drawn over its right end. See taskbar_marks.h.
#include "platform/pocket_shell/taskbar_marks.h"

#include "platform/device.h"
#include "platform/frame/ui_draw.h"
#include "platform/pocket_shell/shell_state.h"

namespace {

constexpr int kMarkWidth = 22;

WNDPROC g_task_bar_proc = nullptr;

void DrawStartIcon(HDC dc, const RECT& r) {
  // Four small squares in a window-like grid.
  int x = (r.left + r.right) / 2 - 6, y = (r.top + r.bottom) / 2 - 6;
  ui::Fill(dc, RECT{x, y, x + 6, y + 6}, RGB(0xE0, 0x40, 0x30));
  ui::Fill(dc, RECT{x + 7, y, x + 13, y + 6}, RGB(0x40, 0xB0, 0x40));
  ui::Fill(dc, RECT{x, y + 7, x + 6, y + 13}, RGB(0x30, 0x80, 0xE0));
  ui::Fill(dc, RECT{x + 7, y + 7, x + 13, y + 13}, RGB(0xF0, 0xC0, 0x20));
}

void DrawInputPanelMark(HDC dc, const RECT& r) {
  RECT k{r.left + 3, (r.top + r.bottom) / 2 - 5, r.right - 3, (r.top + r.bottom) / 2 + 5};
  ui::Fill(dc, k, ui::kWindow);
  ui::Frame(dc, k, ui::kText);
  for (int x = k.left + 2; x < k.right - 2; x += 3) {
    ui::Line(dc, x, k.top + 3, x + 2, k.top + 3, ui::kText);
    ui::Line(dc, x, k.top + 6, x + 2, k.top + 6, ui::kText);
  }
}

void DrawMarks(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  HDC dc = GetDC(hwnd);
  RECT slot{c.right - kMarkWidth, c.top, c.right, c.bottom};
  if (ShellStartIconShown()) {
    DrawStartIcon(dc, slot);
    OffsetRect(&slot, -kMarkWidth, 0);
  }
  if (ShellInputPanelUp()) DrawInputPanelMark(dc, slot);
  ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK MarksProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = CallWindowProcW(g_task_bar_proc, hwnd, message, wparam, lparam);
  if (message == WM_PAINT) DrawMarks(hwnd);
  return result;
}

}  // namespace

void TaskBarMarksInstall() {
  HWND bar = DeviceTaskBarWindow();
  if (bar == nullptr) return;
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(bar, GWLP_WNDPROC));
  if (proc == nullptr || proc == MarksProc) return;
  g_task_bar_proc = proc;
  SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MarksProc));
  InvalidateRect(bar, nullptr, TRUE);
}

void TaskBarMarksRefresh() {
  if (HWND bar = DeviceTaskBarWindow()) InvalidateRect(bar, nullptr, TRUE);
}
