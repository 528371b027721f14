// The storage of the reader's global record and vendor switches.
#include "shell/common/app_state.h"

#include <cstring>

AppState g_app;

DWORD IgnoreActivate;
DWORD FullScreen;
DWORD AllowSipInHebrewSearch;
HWND TaskBarWindow;
bool TaskBarWasVisible;

void ClearAppState(HINSTANCE instance) {
  std::memset(&g_app, 0, sizeof g_app);
  g_app.Instance = instance;
  IgnoreActivate = 0;
  FullScreen = 0;
  AllowSipInHebrewSearch = 0;
  TaskBarWindow = nullptr;
  TaskBarWasVisible = false;
}
