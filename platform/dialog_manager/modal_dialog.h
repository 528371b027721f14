// Device-internal: the dialog windows that DialogBoxIndirectParamW makes, for the dialog
// manager, the script's `dialog` action and the tests.
#pragma once

#include <string>

#include "platform/winctl.h"

// The dialog's base units in pixels: a quarter of its font's average character width across
// and an eighth of its height down make one dialog unit.
SIZE DialogBaseUnits(HWND dialog);
// Gives the focus to a dialog's control as the keyboard reaches it: an edit gets its text
// selected.
void DialogFocusControl(HWND control);
// Whether hwnd is a dialog that a modal loop is running for.
bool DialogIsModal(HWND dialog);
// The script's `dialog` line for the foreground dialog: "dialog: CAPTION: " and each control as
// ID CLASS "TEXT" with [focus], [checked], [disabled] and, for a list box, sel=N count=N, the
// controls joined by " | "; "dialog: (none)" when the foreground window is no dialog.
std::string DialogDescribeForeground();
// Forgets every dialog (a new device run starts; window handles begin again).
void DialogsReset();
