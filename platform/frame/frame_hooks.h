// Device-internal: the frame the device draws around windows, set as the window layer's frame
// hooks (platform/window/window_frame.h): a caption strip for WS_CAPTION windows (with the OK
// button of WS_EX_CAPTIONOKBTN windows: a tap posts WM_COMMAND IDOK), a one-pixel border, and
// the vertical scroll bar of WS_VSCROLL windows, whose taps post WM_VSCROLL (an arrow or the
// track held down repeats, on a device timer).
#pragma once

#include "platform/window/window_frame.h"

WindowFrameHooks ShellFrameHooks();

// The strip of the window's vertical scroll bar in window coordinates (empty without one).
RECT FrameScrollStrip(HWND hwnd);
// The caption's OK button in window coordinates (empty without one).
RECT FrameCaptionOkButton(HWND hwnd);
