// The Go to Article dialog: the label names the numbers there are, the edit takes digits only
// and opens on the current article's number, selected, so that typing replaces it.
#include "dialogs/goto_dialog.h"

#include "content/content_container.h"
#include "resources/ui_ids.h"

namespace {

constexpr WCHAR kCaption[] = u"Go to Article";
constexpr int kNumberUnits = 8;  // more digits than any article number has, with the NUL
constexpr int kNumberDigits = 5;

void Initialise(HWND dialog, unsigned current) {
  WCHAR text[64];
  wsprintfW(text, u"Article (1 to %d)", kArticleCount);
  SetDlgItemTextW(dialog, kIdcArticleRange, text);
  HWND edit = GetDlgItem(dialog, kIdcArticleNumber);
  SendMessageW(edit, EM_LIMITTEXT, kNumberDigits, 0);
  wsprintfW(text, u"%u", current);
  SetWindowTextW(edit, text);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

INT_PTR Ok(HWND dialog) {
  WCHAR text[kNumberUnits] = {};
  HWND edit = GetDlgItem(dialog, kIdcArticleNumber);
  if (edit) GetWindowTextW(edit, text, kNumberUnits);
  if (unsigned n = ArticleNumberFromText(text)) {
    EndDialog(dialog, static_cast<INT_PTR>(n));
    return TRUE;
  }
  WCHAR message[96];
  wsprintfW(message, u"The articles are numbered 1 to %d.", kArticleCount);
  MessageBoxW(dialog, message, kCaption, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  return TRUE;
}

}  // namespace

unsigned ArticleNumberFromText(const WCHAR* text) {
  unsigned n = 0;
  int digits = 0;
  for (; *text; ++text) {
    if (*text < u'0' || *text > u'9' || ++digits > kNumberDigits) return 0;
    n = n * 10 + static_cast<unsigned>(*text - u'0');
  }
  return n >= 1 && n <= static_cast<unsigned>(kArticleCount) ? n : 0;
}

INT_PTR CALLBACK GoToDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog, static_cast<unsigned>(l_param));
      return FALSE;  // the focus is set: the number, selected
    case WM_COMMAND:
      if (LOWORD(w_param) == IDOK) return Ok(dialog);
      if (LOWORD(w_param) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return 0;
    default:
      return 0;
  }
}

unsigned RunGoToDialog(HINSTANCE instance, HWND owner, unsigned current) {
  const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(kResGoToDialog), owner,
                                         GoToDialogProc, static_cast<LPARAM>(current));
  return result > 0 ? static_cast<unsigned>(result) : 0;
}
