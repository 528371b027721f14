// Start-up and shut-down of the reader around its message loop: the vendor switches, the
// single-instance rule, the settings, the main window; afterwards the task bar restored.
#include "shell/start_up.h"

#include "bookmarks/bookmark_list.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/registry_settings.h"
#include "shell/common/settings.h"
#include "shell/common/shell_hooks.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/place_caption.h"

namespace {

// The gutter is a count of pixels from 0 to a quarter of the smaller screen side: a larger one
// (a stored 0xFFFFFFF6, say) would leave no room for the article, and its
// doubling in the view geometry would overflow.
LONG GutterPixels(DWORD stored) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  const DWORD limit = static_cast<DWORD>((cx < cy ? cx : cy) / 4);
  return static_cast<LONG>(stored < limit ? stored : limit);
}

void ReadVendorSwitches() {
  IgnoreActivate = static_cast<DWORD>(ReadNumber(VendorKey, u"IgnoreActivate", 0));
  FullScreen = static_cast<DWORD>(ReadNumber(VendorKey, u"FullScreen", 0));
  AllowSipInHebrewSearch = static_cast<DWORD>(ReadNumber(VendorKey, u"AllowSipInHebrewSearch", 1));
  if (FullScreen) TaskBarWindow = FindWindowW(u"HHTaskBar", u"");
  TaskBarWasVisible = TaskBarWindow && IsWindowVisible(TaskBarWindow);
  g_app.MenuBarOnBottom = ReadNumber(VendorKey, u"MenuBarOnBottom", 0);
  g_app.SurroundingGutter =
      GutterPixels(static_cast<DWORD>(ReadNumber(VendorKey, u"SurroundingGutter", 0)));
}

// A running instance takes over: in front (and not behind one of its dialogs) it opens Choose
// Article; behind another program it comes to the front. True when one was found.
bool HandOverToRunningInstance() {
  HWND running = FindWindowW(kMainWindowClass, kMainWindowTitle);
  if (!running) return false;
  HWND foreground = GetForegroundWindow();
  HWND root = foreground;
  while (root) {
    HWND parent = GetParent(root);
    if (!parent) break;
    root = parent;
  }
  if (running == foreground) SendMessageW(running, WM_COMMAND, kCmdChooseArticle, 0);
  if (running != root) SetForegroundWindow(running);
  return true;
}

void RegisterMainWindowClass() {
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = g_app.Instance;
  window_class.hIcon = LoadIconW(g_app.Instance, MAKEINTRESOURCEW(kResAppIcon));
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = kMainWindowClass;
  RegisterClassW(&window_class);  // a failure shows up as failed window creation
}

HWND CreateMainWindow() {
  DWORD style = WS_VISIBLE | ((g_app.Flags & kFlagScrollBar) ? WS_VSCROLL : 0);
  return CreateWindowExW(WS_EX_WINDOWEDGE, kMainWindowClass, kMainWindowTitle, style, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                         g_app.Instance, nullptr);
}

// Full-screen mode: the window reaches up to the top of the screen.
void StretchToTop(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
  MoveWindow(window, r.left, 0, r.right, r.bottom, FALSE);
}

}  // namespace

void InstallShellHooks() {
  g_shell_hooks.LoadBookmarks = LoadBookmarks;
  g_shell_hooks.SaveBookmarks = SaveBookmarks;
  g_shell_hooks.FreeBookmarks = FreeBookmarks;
  g_shell_hooks.ShowBookmarkCheck = MenuBarShowBookmarkCheck;
  g_shell_hooks.ShowPlace = ShowPlaceCaption;
}

void RestoreTaskBar() {
  if (TaskBarWindow && TaskBarWasVisible) ShowWindow(TaskBarWindow, SW_SHOW);
}

int RunMessageLoop() {
  HACCEL shortcuts = LoadAcceleratorsW(g_app.Instance, MAKEINTRESOURCEW(kResAccelerators));
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(message.hwnd, shortcuts, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

StartResult StartReader(HINSTANCE instance, int show_command) {
  InstallShellHooks();
  ClearAppState(instance);
  ReadVendorSwitches();
  if (HandOverToRunningInstance()) return kStartHandedOver;

  ClearSettingsState();
  InitCommonControls();
  if (TaskBarWindow) ShowWindow(TaskBarWindow, SW_HIDE);
  LoadSettings();
  SetCurrentArticle(0);
  // Memory ran out while the settings were read: they are saved and the quit message is
  // waiting, so no window is made.
  if (SettingsSaved()) return kStartRunning;

  RegisterMainWindowClass();
  HWND window = CreateMainWindow();
  if (!window) {
    RestoreTaskBar();
    return kStartFailed;
  }
  if (FullScreen) StretchToTop(window);
  ShowWindow(window, show_command);
  UpdateWindow(window);
  return kStartRunning;
}

void EndReader() {
  // After an out-of-memory stop the window outlives the loop; it goes now, with nothing more
  // written.
  if (g_app.MainWindow) DestroyWindow(g_app.MainWindow);
  RestoreTaskBar();
}
