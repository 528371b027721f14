// The clipboard under its Win32 names. Text (CF_UNICODETEXT) is the one format: on the desktop
// it is the desktop's clipboard, headless an in-process one (the backend's get/set of clipboard
// text is the one place the text lives). Implemented in platform/clip_store/.
//
// Error contract: as Win32 answers (FALSE / NULL, with GetLastError).
#pragma once

#include "platform/wintypes.h"

#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// NULL owner: the clipboard is held by the program, not by a window. Fails while another window
// holds it open; the same owner may open it again.
BOOL WINAPI OpenClipboard(HWND owner);
BOOL WINAPI CloseClipboard(void);
// Needs the clipboard open; the opener becomes the owner and the clipboard holds no text.
BOOL WINAPI EmptyClipboard(void);
// Needs the clipboard open. data: a LocalAlloc / GlobalAlloc block of UTF-16 text, which ends
// at its first 0 unit (or at the block's end); on success the clipboard owns and frees it.
// Only CF_UNICODETEXT is kept.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
// Needs the clipboard open. A block the clipboard owns (valid until its contents change), or
// NULL: with ERROR_SUCCESS when it holds no text, ERROR_READ_FAULT when its text could not be
// read whole (another program's large text cut short).
HANDLE WINAPI GetClipboardData(UINT format);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats(void);
HWND WINAPI GetClipboardOwner(void);
HWND WINAPI GetOpenClipboardWindow(void);
