// The search dialog. OK reads the Match Case box first, in every case, then the text (33
// characters at most, each kept as its Windows-1252 byte); an empty text closes the
// dialog without a search, a text found nowhere keeps it open with the whole text selected so
// that a new one can be typed at once. The dialog shows the main window's input-panel button
// while it is active (AllowSipInHebrewSearch) and puts the input panel away when it closes.
#include <cstring>

#include "platform/windlg.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"

namespace {

constexpr int kSearchTextLimit = kSearchStringBytes - 1;  // 33 characters

// The dialog's results.
constexpr INT_PTR kSearchClosedByOk = 1;
constexpr INT_PTR kSearchCancelled = 2;

void Initialise(HWND dialog) {
  SendDlgItemMessageW(dialog, kIdcSearchText, EM_LIMITTEXT, kSearchTextLimit, 0);
  SearchTextToEdit(GetDlgItem(dialog, kIdcSearchText));
  const bool match_case = (g_app.Flags & kFlagMatchCase) != 0;
  SendDlgItemMessageW(dialog, kIdcMatchCase, BM_SETCHECK, match_case ? BST_CHECKED : BST_UNCHECKED,
                      0);
}

void Activate(WPARAM w_param) {
  if (LOWORD(w_param) == WA_INACTIVE) return;
  if (AllowSipInHebrewSearch) SHFullScreen(g_app.MainWindow, SHFS_SHOWSIPBUTTON);
  DialogKeepTaskBarHidden(w_param);
}

INT_PTR Close(HWND dialog, INT_PTR result) {
  EndDialog(dialog, result);
  SHSipPreference(g_app.MainWindow, SIP_FORCEDOWN);
  SipShowIM(SIPF_OFF);
  SHFullScreen(g_app.MainWindow, SHFS_HIDESIPBUTTON);
  return TRUE;
}

INT_PTR Ok(HWND dialog) {
  if (SendDlgItemMessageW(dialog, kIdcMatchCase, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    g_app.Flags |= kFlagMatchCase;
  } else {
    g_app.Flags &= ~kFlagMatchCase;
  }
  HWND edit = GetDlgItem(dialog, kIdcSearchText);
  char bytes[kSearchStringBytes] = {};
  if (!SearchTextFromEdit(edit, bytes)) {
    // A character without a byte in the collection's code page can match nothing: the search
    // fails at once and the stored text stays as it was.
    MessageBoxW(dialog, u"Not Found!", u"Tamsel", MB_OK);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return TRUE;
  }
  std::memcpy(g_app.SearchString, bytes, kSearchStringBytes);
  if (g_app.SearchString[0] == 0) return Close(dialog, kSearchClosedByOk);
  if (SearchNext(dialog) == kSearchNoHit) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return TRUE;
  }
  return Close(dialog, kSearchClosedByOk);
}

}  // namespace

bool SearchTextFromEdit(HWND edit, char* bytes) {
  std::memset(bytes, 0, kSearchStringBytes);
  WCHAR text[kSearchStringBytes] = {};
  int n = edit ? GetWindowTextW(edit, text, kSearchStringBytes) : 0;
  if (n <= 0) return true;
  if (n > kSearchTextLimit) n = kSearchTextLimit;
  BOOL unmatched = FALSE;
  WideCharToMultiByte(kCodePageWindows1252, 0, text, n, bytes, n, nullptr, &unmatched);
  if (!unmatched) return true;
  std::memset(bytes, 0, kSearchStringBytes);
  return false;
}

void SearchTextToEdit(HWND edit) {
  // The characters the reader shows for the stored bytes, so that OK unchanged finds them again.
  WCHAR text[kSearchStringBytes] = {};
  MultiByteToWideChar(kCodePageWindows1252, 0, g_app.SearchString, -1, text, kSearchStringBytes);
  SetWindowTextW(edit, text);
}

INT_PTR CALLBACK SearchDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog);
      return TRUE;  // the dialog manager gives the focus to the first tab stop, the text
    case WM_ACTIVATE:
      Activate(w_param);
      return 0;
    case WM_COMMAND:
      if (LOWORD(w_param) == IDOK) return Ok(dialog);
      if (LOWORD(w_param) == IDCANCEL) return Close(dialog, kSearchCancelled);
      return 0;
    default:
      return 0;
  }
}

void RunSearchDialog(HINSTANCE instance, HWND owner) {
  DialogBoxParamW(instance, MAKEINTRESOURCEW(kResSearchDialog), owner, SearchDialogProc, 0);
}
