// Device-internal: the one way the edit control reaches the device clipboard (Ctrl+C, Ctrl+X,
// Ctrl+V, WM_COPY, WM_CUT, WM_PASTE): straight to the backend's text clipboard, so that it sees
// what the program's own clipboard calls put there.
#pragma once

#include <string>

// false when the backend has no clipboard or could not take the text.
bool ControlClipboardPut(const std::u16string& text);
// false when there is no text on the clipboard.
bool ControlClipboardTake(std::u16string* text);
