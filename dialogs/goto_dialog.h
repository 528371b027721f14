// Go to Article (template 130): a number from 1 to the collection's last; OK with a number
// outside the collection says which numbers there are and keeps the dialog open with the text
// selected. The shell goes to the article it yields.
#pragma once

#include "platform/win32.h"

// The article chosen, or 0 when the dialog was cancelled or could not be made. `current` is
// the number the dialog opens with.
unsigned RunGoToDialog(HINSTANCE instance, HWND owner, unsigned current);
INT_PTR CALLBACK GoToDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param);
// The article number a text names: decimal digits only, 1 to the collection's last; else 0.
unsigned ArticleNumberFromText(const WCHAR* text);
