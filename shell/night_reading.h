// Night reading: the device shows every colour in its dark counterpart. Toggled by
// Ctrl+Shift+N and the context menu, kept across runs under the Desktop key ("NightReading").
#pragma once

#include "platform/win32.h"

// The stored choice, given to the device (at the main window's creation).
void LoadNightReading();
// On when off and off when on; stored at once.
void ToggleNightReading();
