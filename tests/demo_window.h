// The main window and message loop that the small demo programs on the device layer share. Uses
// only platform/ headers, as the reader does; header-only so that each demo stays one target.
#pragma once

#include "platform/win32.h"

// Registers `class_name` with `proc` and creates the visible main window with a vertical scroll
// bar; NULL when the device refuses it.
inline HWND DemoCreateMainWindow(HINSTANCE instance, LPCWSTR class_name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = class_name;
  RegisterClassW(&wc);
  return CreateWindowExW(WS_EX_WINDOWEDGE, class_name, u"Demo", WS_VISIBLE | WS_VSCROLL,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                         nullptr, instance, nullptr);
}

// Shows the window and runs the message loop; the exit code is what PostQuitMessage gave.
inline int DemoRunMessageLoop(HWND hwnd, int show) {
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
