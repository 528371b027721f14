// The script's `dialog` action: one line that says what the foreground dialog holds, so that a
// script run shows it without a screenshot. A list box shows its selected item as its text.
#include <string>

#include "platform/base/utf.h"
#include "platform/dialog_manager/modal_dialog.h"
#include "platform/script/script.h"
#include "platform/windlg.h"

namespace {

std::u16string TextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<size_t>(n > 0 ? n : 0) + 1, u'\0');
  int got = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

std::u16string ClassOf(HWND hwnd) {
  WCHAR name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::u16string SelectedItem(HWND list, int selection) {
  if (selection < 0) return std::u16string();
  LRESULT n = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(selection), 0);
  if (n < 0) return std::u16string();
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(selection),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string Describe(HWND control) {
  std::u16string cls = ClassOf(control);
  bool list = cls == u"LISTBOX";
  int selection = list ? static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0)) : 0;
  std::u16string text = list ? SelectedItem(control, selection) : TextOf(control);
  std::string line = std::to_string(GetDlgCtrlID(control)) + " " + Utf8FromUtf16(cls) + " \"" +
                     ScriptEscapeText(text) + "\"";
  if (GetFocus() == control) line += " [focus]";
  if (cls == u"BUTTON" && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    line += " [checked]";
  }
  if (!IsWindowEnabled(control)) line += " [disabled]";
  if (list) {
    if (selection < 0) selection = -1;
    line += " sel=" + std::to_string(selection) +
            " count=" + std::to_string(SendMessageW(control, LB_GETCOUNT, 0, 0));
  }
  return line;
}

}  // namespace

std::string DialogDescribeForeground() {
  HWND dialog = GetForegroundWindow();
  if (!DialogIsModal(dialog)) return "dialog: (none)";
  std::string line = "dialog: " + ScriptEscapeText(TextOf(dialog)) + ":";
  const char* separator = " ";
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    line += separator + Describe(c);
    separator = " | ";
  }
  return line;
}
