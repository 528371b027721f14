// The framing the Index, Font and Find All dialogs apply to themselves when they open: the
// input-panel and full-screen set-up of the Pocket PC shell, stretched to the top of the screen in
// full-screen mode. Depends on the device layer and the vendor switches in AppState only.
#pragma once

#include "platform/win32.h"

// What both dialogs ask for: sized to the screen below the task bar, full screen without a menu
// bar, and the input panel down.
constexpr DWORD kDialogFrameFlags =
    SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR;

// Full-screen dialog set-up; in full-screen mode the dialog is stretched to the top of the
// screen and has no Done button.
void FrameDialog(HWND dialog, DWORD flags);

// A framed dialog activated other than by a tap, in full-screen mode: the task bar stays hidden.
void DialogKeepTaskBarHidden(WPARAM w_param);
