// Menus, modal dialogs, accelerator tables and the platform version under the Win32 names: the
// parts of the device's core library that sit on top of windows and messages. Menus and dialogs
// come from the record types of platform/resource_menus.h. Implemented in platform/menus/,
// platform/dialog_manager/ and platform/pocket_shell/; the window scroll bar's calls are in
// winuser.h.
//
// Error contract: as Win32 answers (NULL / FALSE / -1 / 0xFFFFFFFF on failure).
#pragma once

#include "platform/resource_menus.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"

// ---- Menus -------------------------------------------------------------------------------------

// A menu resource as a menu whose items are its popups. Each call gives a fresh copy.
HMENU WINAPI LoadMenuW(HINSTANCE instance, LPCWSTR name);
HMENU WINAPI CreateMenu(void);
HMENU WINAPI CreatePopupMenu(void);
// Destroys the menu and its popups.
BOOL WINAPI DestroyMenu(HMENU menu);
BOOL WINAPI IsMenu(HMENU menu);
// flags: MF_STRING (item is text, id its command), MF_POPUP (id is the popup's HMENU),
// MF_SEPARATOR, with MF_CHECKED and MF_GRAYED.
BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
BOOL WINAPI InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text);
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
HMENU WINAPI GetSubMenu(HMENU menu, int position);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a popup
// The item's text into buffer (at most max_count - 1 units and a NUL); its length.
int WINAPI GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int max_count, UINT flags);
// MF_BYCOMMAND searches the popups too. The item's old MF_CHECKED / MF_UNCHECKED state, or
// 0xFFFFFFFF when there is no such item.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check);
// The old MF_ENABLED / MF_GRAYED / MF_DISABLED state, or 0xFFFFFFFF.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The item's MF_ flags (for a popup with its item count in the high byte), or 0xFFFFFFFF.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);

#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// Shows the popup at (x, y) on the screen, above every window, and runs until an item is picked
// or the popup is dismissed (a tap outside it, Escape). The pick is sent to owner as WM_COMMAND
// (posted), or returned with TPM_RETURNCMD; 0 when dismissed.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                           const RECT* reserved_rect);
BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void* params);

// ---- Modal dialogs -----------------------------------------------------------------------------

// Creates the dialog from the template (owner disabled meanwhile), sends WM_INITDIALOG with
// param, shows it and runs a nested message loop until EndDialog; destroys it and returns
// EndDialog's result. -1 when the dialog cannot be created.
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialog_template,
                                       HWND owner, DLGPROC procedure, LPARAM param);
// The same, with the template found in the resources by name.
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                               LPARAM param);
#define DialogBoxIndirectW(i, t, o, p) DialogBoxIndirectParamW(i, t, o, p, 0)
#define DialogBoxW(i, n, o, p) DialogBoxParamW(i, n, o, p, 0)
// Ends the modal loop of dialog; DialogBox... returns result once the current message is done.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
// The default procedure of dialog windows: WM_CLOSE is Cancel, WM_GETFONT the dialog font,
// WM_NEXTDLGCTL moves the focus. The keys (Return, Escape, Tab, the arrows) are the dialog
// manager's, in IsDialogMessageW (windlg.h), which the modal loop runs.
LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Maps a rectangle in dialog units to pixels of the dialog's font.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);

// ---- Accelerators ------------------------------------------------------------------------------

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL entries, int count);
BOOL WINAPI DestroyAcceleratorTable(HACCEL table);
// A WM_KEYDOWN (or WM_SYSKEYDOWN) matching an entry is sent to hwnd as WM_COMMAND with the
// entry's command and 1 in the high word of wParam; returns whether it was. table NULL: 0.
int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg);

// ---- Platform version --------------------------------------------------------------------------

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;  // 276: the caller sets it
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
static_assert(sizeof(OSVERSIONINFOW) == 276, "OSVERSIONINFOW is 276 bytes");

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_PLATFORM_WIN32_CE 3

// 5.1 unless the device option --os-version X.Y says otherwise. FALSE (ERROR_INVALID_PARAMETER)
// when the size field is not that of the record.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW info);
