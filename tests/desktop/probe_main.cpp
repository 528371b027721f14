// A small program for the desktop tests: one window titled "Probe" that fills the work area,
// writes each input message it gets to standard output as one line, and paints a pattern whose
// device pixels the tests find again in the desktop window (nearest-neighbour zoom, position).
// Uses only the device layer's program headers, as the reader does. Icon 101 is a 16 x 16 red
// square with a transparent corner, for the window icon.
#include <cstdio>

#include "platform/resource_table.h"
#include "platform/resource_types.h"
#include "platform/win32.h"

namespace {

void Log(const char* format, unsigned long a = 0, unsigned long b = 0) {
  std::printf(format, a, b);
  std::printf("\n");
  std::fflush(stdout);
}

// The pattern: a black and white checkerboard of single device pixels in the client area's
// top-left 8 x 8 pixels, and a blue box at client (20, 20)-(60, 40), on white.
void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((x + y) % 2 == 0) SetPixel(dc, x, y, RGB(0, 0, 0));
    }
  }
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT box{20, 20, 60, 40};
  FillRect(dc, &box, blue);
  DeleteObject(blue);
  EndPaint(hwnd, &paint);
}

bool Held(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SIZE:
      Log("size %lu %lu", LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_KEYDOWN:
      Log(Held(VK_CONTROL) ? "keydown %lu ctrl"
          : Held(VK_MENU)  ? "keydown %lu alt"
                           : "keydown %lu",
          wparam);
      return 0;
    case WM_SYSKEYDOWN:
      Log("syskeydown %lu", wparam);
      return 0;
    case WM_SYSCHAR:
      Log("syschar %lu", wparam);
      return 0;
    case WM_KEYUP:
      Log("keyup %lu", wparam);
      return 0;
    case WM_CHAR:
      Log("char %lu", wparam);
      return 0;
    case WM_LBUTTONDOWN:
      Log("down %lu %lu", LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_MOUSEMOVE:
      Log("move %lu %lu", LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_LBUTTONUP:
      Log("up %lu %lu", LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_VSCROLL:
      Log("vscroll %lu", LOWORD(wparam));
      return 0;
    case WM_ACTIVATE:
      Log("activate %lu", LOWORD(wparam));
      return 0;
    case WM_CLOSE:
      Log("close");
      break;  // the default destroys the window
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Icon 101: red, with the top-left 4 x 4 pixels transparent.
struct IconPixels {
  BYTE rgb[16 * 16 * 3];
  BYTE mask[16 * 2];
  constexpr IconPixels() : rgb(), mask() {
    for (int i = 0; i < 16 * 16; ++i) rgb[i * 3] = 0xFF;
    for (int row = 0; row < 4; ++row) mask[row * 2] = 0xF0;
  }
};
constexpr IconPixels kIcon;
const IconResource kIconResource = {{16, 16, 24, kIcon.rgb, 0, nullptr, 0}, kIcon.mask};
const ResourceEntry kResources[] = {{kResourceIcon, 101, &kIconResource, sizeof kIconResource}};

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  *count = sizeof kResources / sizeof kResources[0];
  return kResources;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = u"Probe";
  RegisterClassW(&wc);
  HWND hwnd =
      CreateWindowExW(0, u"Probe", u"Probe", WS_VISIBLE | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Log("quit");
  return static_cast<int>(msg.wParam);
}
