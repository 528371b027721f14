// The demo program: a main window with a vertical scroll bar, the menu bar of its platform
// version (a command bar at the top before 4.21, the shell menu bar at the bottom after), six
// toolbar buttons with tooltips, and a message box on the Bookmark command. It reports what it
// receives on standard error ("demo: ...") so that tests can follow it.
#include <cstdio>

#include "platform/win32.h"
#include "tests/demo_window.h"

namespace {

// Runs one main window whose state lives in these globals. WinMain creates it with DemoProc, whose
// WM_CREATE branch calls CreateBar, so g_bottom is settled before Paint reads it. Scroll messages
// change g_position and the Bookmark box sets g_answer; both then invalidate the window so that
// Paint shows the new values. The Exit command and WM_HIBERNATE go through DestroyWindow, and
// WM_DESTROY posts the quit message that ends the loop.
HWND g_bar = nullptr;
bool g_bottom = false;
int g_position = 0;
int g_answer = 0;

void UpdateScroll(HWND hwnd) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 40, 0, g_position, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void CreateBar(HWND hwnd) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  // The minor version counts only for major version 4: 4.20 gets the command bar, while 4.21 and
  // 5.0 get the shell menu bar.
  g_bottom =
      version.dwMajorVersion > 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion >= 21);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (g_bottom) {
    SHMENUBARINFO info{};
    info.cbSize = 32;
    info.hwndParent = hwnd;
    info.dwFlags = SHCMBF_HIDESIPBUTTON;
    info.nToolBarId = 102;
    info.hInstRes = instance;
    if (SHCreateMenuBar(&info)) g_bar = info.hwndMB;
  } else {
    g_bar = CommandBar_Create(instance, hwnd, 1);
    CommandBar_InsertMenubar(g_bar, instance, 102, 0);
  }
  static const WCHAR* g_tips[] = {nullptr,         u"Previous Article", u"Choose Article",
                                  u"Next Article", u"Choose Font",      u"Search",
                                  u"Search Again"};
  SendMessageW(g_bar, TB_SETTOOLTIPS, 7, reinterpret_cast<LPARAM>(g_tips));
  CommandBar_AddBitmap(g_bar, instance, 114, 6, 16, 16);
  // Button i shows image i and has tip i + 1, so the three orders must agree: command 110 is
  // button 0 with tip 1, Previous Article.
  static const int kCommands[] = {110, 119, 109, 40006, 116, 117};
  TBBUTTON buttons[6] = {};
  for (int i = 0; i < 6; ++i) {
    buttons[i].iBitmap = i;
    buttons[i].idCommand = kCommands[i];
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].iString = -1;
  }
  SendMessageW(g_bar, TB_ADDBUTTONSW, 6, reinterpret_cast<LPARAM>(buttons));
  CommandBar_Show(g_bar, TRUE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // The command bar lies inside the client area, so the text starts below it: the first row then
  // spans 34 to 54 and the second 54 to 74.
  if (!g_bottom) client.top += 26;
  WCHAR line[64];
  const char* texts[] = {"Line at the top: ", "Last answer: "};
  int values[] = {g_position, g_answer};
  for (int i = 0; i < 2; ++i) {
    int n = 0;
    for (const char* c = texts[i]; *c; ++c) line[n++] = static_cast<WCHAR>(*c);
    int v = values[i];
    char digits[12];
    int k = std::snprintf(digits, sizeof digits, "%d", v);
    // The longest line is 17 characters of text and 11 of number, well within 64. No NUL is added,
    // so DrawTextW gets the length.
    for (int d = 0; d < k; ++d) line[n++] = static_cast<WCHAR>(digits[d]);
    RECT r{client.left + 8, client.top + 8 + 20 * i, client.right, client.top + 28 + 20 * i};
    DrawTextW(dc, line, n, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      CreateBar(hwnd);
      UpdateScroll(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_COMMAND:
      std::fprintf(stderr, "demo: command %d\n", LOWORD(wparam));
      if (LOWORD(wparam) == 123) {
        g_answer = MessageBoxW(hwnd, u"Remove Bookmark?\n\nCancel - Don't ask again", u"Bookmark",
                               MB_YESNOCANCEL);
        std::fprintf(stderr, "demo: answer %d\n", g_answer);
        InvalidateRect(hwnd, nullptr, TRUE);
      } else if (LOWORD(wparam) == 40005) {
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_VSCROLL: {
      int code = LOWORD(wparam);
      std::fprintf(stderr, "demo: scroll %d %d\n", code, static_cast<SHORT>(HIWORD(wparam)));
      if (code == SB_LINEDOWN) ++g_position;
      if (code == SB_LINEUP) --g_position;
      if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        // The cast keeps the sign: a high word of 0xFFFF becomes -1, which the clamp below turns
        // into 0.
        g_position = static_cast<SHORT>(HIWORD(wparam));
      }
      // Keeps the position in the range UpdateScroll sets: a line up at 0 stays at 0, a line down
      // at 40 stays at 40.
      g_position = g_position < 0 ? 0 : g_position > 40 ? 40 : g_position;
      UpdateScroll(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_HIBERNATE:
      std::fputs("demo: hibernate\n", stderr);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      std::fputs("demo: destroyed\n", stderr);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  // Comes before the window is created, because handling WM_CREATE already makes the toolbar.
  InitCommonControls();
  HWND hwnd = DemoCreateMainWindow(instance, u"ShellDemo", DemoProc);
  if (!hwnd) return 1;
  return DemoRunMessageLoop(hwnd, show);
}
