// Device-internal: what every message box leaves behind, whoever draws it: the record that tests
// read (DeviceMessageBoxes), the "messagebox: CAPTION: TEXT" line on standard error, and the
// answers a script queued for the next boxes.
#pragma once

#include "platform/winuser.h"

// Writes the standard-error line (headless runs) and appends the record.
void MessageBoxRecordAdd(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, int result);
// The next scripted answer, taken off the queue; false when none is waiting.
bool MessageBoxTakeAnswer(int* id);
// What Return gives on a box of this type: its default button.
int MessageBoxDefaultAnswer(UINT type);
