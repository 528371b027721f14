// Device-internal: what the shell keeps for the whole device run: whether the task bar's start
// icon and the input-panel button are shown (SHFullScreen), whether the input panel is up
// (SipShowIM, SHSipPreference), and the start of each device run.
#pragma once

#include "platform/wintypes.h"

// Called by the device at every start, after its own windows exist: installs the device's
// window frame (captions, scroll bars) and clears the shell state.
void ShellPartsStart();

bool ShellStartIconShown();
bool ShellSipButtonShown();
bool ShellInputPanelUp();
