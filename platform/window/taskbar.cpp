// The device's task bar: the "HHTaskBar" window across the top of the screen. It shows the
// foreground window's title and nothing else (no clock), so that screenshots are stable.
#include "platform/device/device_state.h"
#include "platform/window/window_record.h"
#include "platform/wingdi.h"

namespace {

constexpr COLORREF kBarColour = RGB(0x00, 0x30, 0x80);
constexpr COLORREF kTitleColour = RGB(0xFF, 0xFF, 0xFF);
constexpr int kTitleIndent = 6;

void PaintTaskBar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // Without a DC nothing was begun that EndPaint must close, so the paint stops here.
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(kBarColour);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  HWND front = GetForegroundWindow();
  if (front && front != hwnd) {
    std::u16string title = WindowFind(front)->title;
    RECT text = client;
    text.left += kTitleIndent;
    int old_mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old_colour = SetTextColor(dc, kTitleColour);
    // The length is passed explicitly, and DT_NOPREFIX draws an ampersand in a title as it stands
    // instead of turning it into an underline.
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, old_colour);
    SetBkMode(dc, old_mode);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK TaskBarProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PaintTaskBar(hwnd);
    return 0;
  }
  // The handle is forgotten only when the window being destroyed is the registered bar.
  if (message == WM_DESTROY && hwnd == Windows().task_bar) Windows().task_bar = nullptr;
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

void TaskBarCreate() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = TaskBarProc;
  wc.lpszClassName = u"HHTaskBar";
  RegisterClassW(&wc);
  auto& table = Windows();
  // The flag is raised for this one CreateWindowExW call and lowered right after it, so windows
  // created later do not see it.
  table.creating_device_window = true;
  SIZE screen = DeviceScreenSize();
  // WS_EX_NOACTIVATE makes CanActivate turn the bar down, so it is not picked when another window
  // leaves the foreground.
  Windows().task_bar =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"HHTaskBar", u"", WS_POPUP | WS_VISIBLE, 0,
                      0, screen.cx, kTaskBarHeight, nullptr, nullptr, nullptr, nullptr);
  table.creating_device_window = false;
}

void TaskBarInvalidate() {
  // This only marks the bar invalid. The title is read when WM_PAINT arrives, so several changes
  // in a row cost one repaint.
  if (WindowFind(Windows().task_bar)) InvalidateRect(Windows().task_bar, nullptr, TRUE);
}

HWND DeviceTaskBarWindow() {
  return WindowFind(Windows().task_bar) ? Windows().task_bar : nullptr;
}
