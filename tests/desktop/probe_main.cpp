// A small program for the desktop tests: one window titled "Probe" that fills the work area,
// writes each input message it gets to standard output as one line, and paints a pattern whose
// device pixels the tests find again in the desktop window (nearest-neighbour zoom, position).
// Its scroll bar runs over 0 to 100. Uses only the device layer's program headers, as the
// reader does. Icon 101 is a 16 x 16 red
// square with a transparent corner, for the window icon. F7 puts a fixed text on the clipboard
// and F8 logs the clipboard's text as UTF-16 units ("paste 0041 000d", "paste none").
#include <cstdio>

#include "platform/resource_table.h"
#include "platform/resource_types.h"
#include "platform/win32.h"
#include "tests/demo_window.h"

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

// Text with what the desktop's copy has to carry: Latin-1, a character beyond it, CR LF, and a
// lone surrogate at the end (U+FFFD in the desktop's copy).
constexpr char16_t kCopied[] = u"Gr\u00f6\u00dfe \u2603\r\nline two\xd800";

void CopyText(HWND hwnd) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, sizeof kCopied);
  if (!block) return;
  for (size_t i = 0; i < sizeof kCopied / sizeof kCopied[0]; ++i) {
    static_cast<WCHAR*>(LocalLock(block))[i] = kCopied[i];
  }
  if (!OpenClipboard(hwnd)) {
    LocalFree(block);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, block)) LocalFree(block);
  CloseClipboard();
  Log("copied");
}

void LogPaste() {
  if (!OpenClipboard(nullptr)) return;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  char line[4096] = "paste";
  size_t used = 5;
  if (!data) {
    std::snprintf(line + used, sizeof line - used, " none");
  } else {
    for (const WCHAR* unit = static_cast<const WCHAR*>(data); *unit && used + 6 < sizeof line;
         ++unit) {
      used += static_cast<size_t>(
          std::snprintf(line + used, sizeof line - used, " %04x", static_cast<unsigned>(*unit)));
    }
  }
  CloseClipboard();
  std::printf("%s\n", line);
  std::fflush(stdout);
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
      if (wparam == VK_F7) CopyText(hwnd);
      if (wparam == VK_F8) LogPaste();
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
  // Something to scroll over, so that the scroll bar's arrows act.
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &scroll, TRUE);
  const int code = DemoRunMessageLoop(hwnd, show);
  Log("quit");
  return code;
}
