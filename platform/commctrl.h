// The common controls under the Win32 names: the command bar at the top of a window and the
// toolbar messages that both bars (command bar, shell menu bar) answer. Implemented in
// platform/bars/. Depends on winuser.h and the menu records.
//
// Error contract: as Win32 answers (NULL / FALSE / -1 on failure).
#pragma once

// The records and calls below keep their Win32 names.
// NOLINTBEGIN(readability-identifier-naming)

#include "platform/resource_menus.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
#define ICC_BAR_CLASSES 0x00000004
#define ICC_COOL_CLASSES 0x00000400

void WINAPI InitCommonControls(void);
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---- Toolbar buttons and messages --------------------------------------------------------------

struct TBBUTTON {
  int iBitmap;    // image index into the bar's bitmap, or I_IMAGENONE
  int idCommand;  // sent as WM_COMMAND to the bar's owner when the button is tapped
  BYTE fsState;   // TBSTATE_*
  BYTE fsStyle;   // TBSTYLE_*
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;  // -1: no text; otherwise the text (a string pointer)
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

#define I_IMAGENONE (-2)

#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20

#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_CHECK 0x02
#define TBSTYLE_GROUP 0x04
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define TBSTYLE_NOPREFIX 0x20
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_FLAT 0x0800

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_ADDBUTTONSW (WM_USER + 68)
#define TB_INSERTBUTTONW (WM_USER + 67)
#define TB_SETTOOLTIPS (WM_USER + 81)
#define TB_ADDBUTTONS TB_ADDBUTTONSW

// TB_SETTOOLTIPS: wParam the number of texts, lParam an array of that many LPCWSTR. The first
// entry belongs to the bar's menu and is normally NULL; the others go, in order, to the buttons
// added with TB_ADDBUTTONSW.

// ---- The command bar ---------------------------------------------------------------------------

// A child window of parent, across the top of its client area, CommandBar_Height pixels high.
HWND WINAPI CommandBar_Create(HINSTANCE instance, HWND parent, int id);
int WINAPI CommandBar_Height(HWND bar);  // 26
// Menu resource menu_id as one button per popup, inserted before button position.
BOOL WINAPI CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menu_id, WORD position);
BOOL WINAPI CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPCWSTR menu, WORD position);
// Adds count images of width x height from bitmap resource bitmap_id (side by side); the index
// of the first of them, -1 on failure.
int WINAPI CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmap_id, int count, int width,
                                int height);
BOOL WINAPI CommandBar_AddButtons(HWND bar, UINT count, LPCTBBUTTON buttons);
#define CMDBAR_HELP 0x0001
#define CMDBAR_OK 0x0002
// A close button at the right end that sends WM_CLOSE to the owner.
BOOL WINAPI CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved);
BOOL WINAPI CommandBar_Show(HWND bar, BOOL show);
BOOL WINAPI CommandBar_IsVisible(HWND bar);
// The menu behind the menu button at position (the whole menu of CommandBar_InsertMenubar).
HMENU WINAPI CommandBar_GetMenu(HWND bar, WORD position);
#define CommandBar_Destroy(bar) DestroyWindow(bar)

// NOLINTEND(readability-identifier-naming)
