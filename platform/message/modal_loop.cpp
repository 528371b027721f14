// The nested message loop of modal boxes and dialogs.
#include "platform/message/modal_loop.h"

#include "platform/window/window_record.h"

bool ModalLoopRun(HWND owner, const bool* done, ModalLoopFilter filter, void* context) {
  Window* top = WindowTopLevelOf(WindowFind(owner));
  HWND disabled = nullptr;
  if (top && !(top->style & WS_DISABLED)) {
    disabled = top->handle;
    EnableWindow(disabled, FALSE);
  }
  bool quit = false;
  MSG msg;
  while (!(done && *done)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The program quits underneath the box: let the loops outside see it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      quit = true;
      break;
    }
    if (filter && filter(&msg, context)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (disabled && IsWindow(disabled)) EnableWindow(disabled, TRUE);
  return !quit;
}
