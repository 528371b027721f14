// Dialog framing: SHInitDialog with the Done button outside full-screen mode, and in it the
// dialog moved up to the top of the screen.
#include "shell/common/dialog_frame.h"

#include "shell/common/app_state.h"

void FrameDialog(HWND dialog, DWORD flags) {
  SHINITDLGINFO info{};
  info.dwMask = SHIDIM_FLAGS;
  info.hDlg = dialog;
  info.dwFlags = flags | (FullScreen ? 0 : SHIDIF_DONEBUTTON);
  SHInitDialog(&info);
  if (FullScreen) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, r.left, 0, r.right, r.bottom, FALSE);
  }
}

void DialogKeepTaskBarHidden(WPARAM w_param) {
  if (LOWORD(w_param) == WA_ACTIVE && TaskBarWindow != nullptr) ShowWindow(TaskBarWindow, SW_HIDE);
}
