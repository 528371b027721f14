// The Pocket PC shell library under its Win32 names: the shell menu bar at the bottom of the
// screen, full-screen control of the task bar, dialog framing, the input panel and settings
// changes. Implemented in platform/pocket_shell/. Depends on winuser.h and commctrl.h.
//
// Error contract: as Win32 answers (NULL / FALSE on failure).
#pragma once

#include "platform/commctrl.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"

// ---- The shell menu bar ------------------------------------------------------------------------

struct SHMENUBARINFO {
  DWORD cbSize;  // 32 (the record without clrBk) or sizeof(SHMENUBARINFO)
  HWND hwndParent;
  DWORD dwFlags;    // SHCMBF_*
  UINT nToolBarId;  // the shell menu-bar resource (kResourceShellMenuBar)
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;     // out: the menu bar
  COLORREF clrBk;  // SHCMBF_COLORBK with the full-size record only
};
typedef SHMENUBARINFO* PSHMENUBARINFO;

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010  // nToolBarId is a menu resource: one button per popup

// The menu bar is a top-level window of its own, 26 pixels high, across the bottom of the
// screen; GetWindowRect reports it and MoveWindow changes it.
BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info);

#define SHCMBM_SETSUBMENU (WM_USER + 400)
// lParam a button's command id: the popup that button opens (NULL if none).
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBM_GETMENU (WM_USER + 402)

// ---- Full screen -------------------------------------------------------------------------------

#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

// Shows or hides the task bar, its start icon and the input-panel button.
BOOL WINAPI SHFullScreen(HWND hwnd, DWORD state);

// ---- Dialog framing ----------------------------------------------------------------------------

struct SHINITDLGINFO {
  DWORD dwMask;  // SHIDIM_FLAGS
  HWND hDlg;
  DWORD dwFlags;  // SHIDIF_*
};
typedef SHINITDLGINFO* PSHINITDLGINFO;

#define SHIDIM_FLAGS 0x0001

#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

// Sizes the dialog to the screen below the task bar and, with SHIDIF_DONEBUTTON, gives it the
// caption's OK button (as WS_EX_CAPTIONOKBTN: a tap sends WM_COMMAND IDOK).
BOOL WINAPI SHInitDialog(PSHINITDLGINFO info);

// ---- Activation, settings and the input panel --------------------------------------------------

struct SHACTIVATEINFO {
  DWORD cbSize;
  HWND hwndLastFocus;
  UINT fSipUp : 1;
  UINT fSipOnDeactivation : 1;
  UINT fActive : 1;
  UINT fReserved : 29;
};
typedef SHACTIVATEINFO* PSHACTIVATEINFO;

#define SPI_SETSIPINFO 224
#define SPI_GETSIPINFO 225

BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM wparam, LPARAM lparam, PSHACTIVATEINFO info);
BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wparam, LPARAM lparam, PSHACTIVATEINFO info,
                               DWORD flags);

enum SIPSTATE {
  SIP_UP = 0,
  SIP_DOWN,
  SIP_FORCEDOWN,
  SIP_UNCHANGED,
  SIP_INPUTDIALOG,
};
BOOL WINAPI SHSipPreference(HWND hwnd, SIPSTATE state);

#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004
// Shows (SIPF_ON) or hides (SIPF_OFF) the input panel; its state is shown as a marker on the
// screen. A desktop keyboard needs nothing more.
BOOL WINAPI SipShowIM(DWORD flags);
