// What the device offers a program beyond the handheld's interfaces when it runs on a desktop:
// the desktop window's caption, full screen and night colours. Headless, each works as well
// (the caption as a `caption: TEXT` line on standard error, full screen on a display of
// kHeadlessDisplayWidth x kHeadlessDisplayHeight), so that scripts test them.
// Implemented in platform/pocket_shell/desktop_calls.cpp.
//
// Error contract: as Win32 answers (FALSE on failure).
#pragma once

#include "platform/wintypes.h"

// The headless device's display, which full screen fills.
constexpr int kHeadlessDisplayWidth = 1024;
constexpr int kHeadlessDisplayHeight = 768;

// The caption the desktop shows for the program's main window (the window keeps its own
// title). An empty or NULL text gives the main window's own title back.
BOOL WINAPI DesktopSetCaption(LPCWSTR text);

// Full screen: the device screen becomes the display's size divided by the zoom; leaving it
// gives the window its earlier size and place. FALSE when the backend cannot.
BOOL WINAPI DesktopSetFullScreen(BOOL on);
BOOL WINAPI DesktopIsFullScreen(void);

// Night colours: every colour the device presents (the desktop window, screenshots) is mapped to
// a dark counterpart of the same hue: white paper to a near-black, black text to a light grey.
void WINAPI DesktopSetNightColours(BOOL on);
BOOL WINAPI DesktopNightColours(void);
