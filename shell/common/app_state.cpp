// The storage of the reader's global record and vendor switches.
#include "shell/common/app_state.h"

#include <cstring>

AppState App;

DWORD IgnoreActivate;
DWORD FullScreen;
DWORD AllowSipInHebrewSearch;
HWND TaskBarWindow;
bool TaskBarWasVisible;

void ClearAppState(HINSTANCE instance) {
  std::memset(&App, 0, sizeof App);
  App.Instance = instance;
  IgnoreActivate = 0;
  FullScreen = 0;
  AllowSipInHebrewSearch = 0;
  TaskBarWindow = nullptr;
  TaskBarWasVisible = false;
}
