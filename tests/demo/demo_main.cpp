// A small program on the device layer, standing in for the reader: one window that draws text in
// the default face and in the FixedTest face, and shows the last input it got, so that a
// headless script can drive it to a screenshot. Uses only platform/ headers, as the reader does.
#include <chrono>
#include <string>
#include <thread>

#include "platform/resource_table.h"
#include "platform/win32.h"
#include "tests/demo/demo_dialog.h"
#include "tests/demo_window.h"

namespace {

constexpr int kCommandIgnoreClose = 1001;  // from then on WM_CLOSE is refused
constexpr int kCommandHang = 1002;         // stops handling messages altogether
constexpr int kCommandAskOnClose = 1003;   // a message box asks before the demo ends

bool g_ignore_close = false;
bool g_ask_on_close = false;
std::u16string g_last = u"nothing yet";

HFONT MakeFont(LPCWSTR face, LONG height, LONG weight) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

void DrawLine(HDC dc, HFONT font, LPCWSTR text, RECT* area, COLORREF colour) {
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, colour);
  RECT line = *area;
  int height = DrawTextW(dc, text, -1, &line, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
  area->top += height + 6;
  SelectObject(dc, old);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  RECT area{8, 8, client.right - 8, client.bottom - 8};
  HFONT title = MakeFont(u"", -16, FW_BOLD);
  HFONT body = MakeFont(u"", -12, 400);
  HFONT fixed = MakeFont(u"FixedTest", 16, 400);
  SetBkMode(dc, TRANSPARENT);
  DrawLine(dc, title, u"Orvantis device demo", &area, RGB(0, 0, 0xFF));
  DrawLine(dc, body, u"The default face draws this line with real glyphs.", &area, RGB(0, 0, 0));
  DrawLine(dc, fixed, u"FixedTest boxes", &area, RGB(0xFF, 0, 0));
  std::u16string last = u"Last input: " + g_last;
  DrawLine(dc, body, last.c_str(), &area, RGB(0, 0x80, 0));
  HBRUSH yellow = CreateSolidBrush(RGB(0xFF, 0xFF, 0));
  HGDIOBJ old_brush = SelectObject(dc, yellow);
  Rectangle(dc, 8, area.top, client.right - 8, area.top + 30);
  SelectObject(dc, old_brush);
  DeleteObject(yellow);
  DeleteObject(title);
  DeleteObject(body);
  DeleteObject(fixed);
  EndPaint(hwnd, &ps);
}

std::u16string Number(long n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_F2) {  // the dialog on the desktop, where no script sends a command
        PostMessageW(hwnd, WM_COMMAND, kCommandDemoDialog, 0);
        return 0;
      }
      g_last = u"key " + Number(static_cast<long>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CHAR:
      g_last = u"character ";
      g_last += static_cast<char16_t>(wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      g_last = u"tap " + Number(GET_X_LPARAM(lparam)) + u"," + Number(GET_Y_LPARAM(lparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kCommandIgnoreClose) g_ignore_close = true;
      if (LOWORD(wparam) == kCommandAskOnClose) g_ask_on_close = true;
      if (LOWORD(wparam) == kCommandDemoDialog) {
        INT_PTR result = DemoRunDialog(
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWL_HINSTANCE)), hwnd);
        g_last = u"dialog " + Number(static_cast<long>(result));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
      }
      if (LOWORD(wparam) == kCommandHang) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      }
      g_last = u"command " + Number(LOWORD(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CLOSE:
      if (g_ignore_close) return 0;
      break;
    case WM_HIBERNATE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY: {
      // The answer becomes the exit code, so that a script can show it reached the box.
      bool yes = !g_ask_on_close || MessageBoxW(hwnd, u"Save the demo?\nIt has nothing to save.",
                                                u"Demo", MB_YESNO) == IDYES;
      PostQuitMessage(yes ? 0 : 1);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  return DemoResources(count);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  HWND hwnd = DemoCreateMainWindow(instance, u"OrvantisDemo", DemoProc);
  if (!hwnd) return 0;
  return DemoRunMessageLoop(hwnd, show);
}
