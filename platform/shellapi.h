// The shell's ShellExecuteEx under its Win32 name: the "Open" verb on an http or https address
// opens it in the desktop's browser. Implemented in platform/pocket_shell/shell_execute.cpp.
//
// Error contract: as Win32 answers (FALSE with GetLastError, and hInstApp an SE_ERR_ value).
#pragma once

#include "platform/wintypes.h"

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

// hInstApp after a failure (32 and below); above 32 after a success.
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

struct SHELLEXECUTEINFOW {
  DWORD cbSize;    // sizeof(SHELLEXECUTEINFOW), or 60: the same record's size on the handheld
  ULONG fMask;     // SEE_MASK_*
  HWND hwnd;       // owner of an error box (none with SEE_MASK_FLAG_NO_UI)
  LPCWSTR lpVerb;  // "Open" (any case) or NULL
  LPCWSTR lpFile;  // the address
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // out
  void* lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;  // out: always NULL (the browser is not the caller's to wait for)
};
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOW LPSHELLEXECUTEINFO;

// Opens an http or https address (at most 2048 units, no spaces or control characters) in the
// browser and returns at once. Anything else is refused before any program starts
// (ERROR_INVALID_PARAMETER, hInstApp SE_ERR_NOASSOC); a browser that cannot be started gives
// ERROR_FILE_NOT_FOUND. Without SEE_MASK_FLAG_NO_UI a failure also shows a message box.
BOOL WINAPI ShellExecuteExW(LPSHELLEXECUTEINFOW info);
#define ShellExecuteEx ShellExecuteExW
