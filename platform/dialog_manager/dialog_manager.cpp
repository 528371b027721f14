// The dialog manager: the keys a dialog handles for its controls (Tab and Shift+Tab through the
// tab stops, the arrows within a group, Return for the default button, Escape for Cancel, each
// unless WM_GETDLGCODE says the control keeps the key) and the helpers that reach a dialog's
// items by id.
#include <string>

#include "platform/dialog_manager/modal_dialog.h"
#include "platform/windlg.h"

namespace {

LONG StyleOf(HWND hwnd) {
  return GetWindowLongW(hwnd, GWL_STYLE);
}

bool CanTakeFocus(HWND hwnd) {
  LONG style = StyleOf(hwnd);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's child that holds hwnd (hwnd itself when it is one), or NULL.
HWND ItemOf(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) {
    if (!(StyleOf(hwnd) & WS_CHILD)) return nullptr;
    hwnd = GetParent(hwnd);
  }
  return hwnd;
}

HWND Next(HWND dialog, HWND item, bool previous) {
  HWND next = GetWindow(item, previous ? GW_HWNDPREV : GW_HWNDNEXT);
  if (next) return next;
  HWND first = GetWindow(dialog, GW_CHILD);
  return previous ? GetWindow(first, GW_HWNDLAST) : first;
}

bool IsButtonOfType(HWND hwnd, LONG type) {
  WCHAR name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return std::u16string_view(name) == u"BUTTON" && (StyleOf(hwnd) & BS_TYPEMASK) == type;
}

// The id Return stands for: a focused push button's own, else the default push button's, else
// IDOK.
int DefaultId(HWND dialog, HWND focus) {
  if (focus &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    return GetDlgCtrlID(focus);
  }
  LRESULT asked = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(asked) == DC_HASDEFID) return LOWORD(asked);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsButtonOfType(c, BS_DEFPUSHBUTTON)) return GetDlgCtrlID(c);
  }
  return IDOK;
}

void Command(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Tab into a group of radio buttons lands on the checked one.
HWND CheckedRadioOfGroup(HWND dialog, HWND control) {
  if (!(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) return control;
  if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) return control;
  for (HWND other = GetNextDlgGroupItem(dialog, control, FALSE); other && other != control;
       other = GetNextDlgGroupItem(dialog, other, FALSE)) {
    if ((SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
        SendMessageW(other, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return other;
    }
  }
  return control;
}

// The control that begins the WS_GROUP group holding item.
HWND GroupStart(HWND item) {
  while (!(StyleOf(item) & WS_GROUP)) {
    HWND before = GetWindow(item, GW_HWNDPREV);
    if (!before) break;
    item = before;
  }
  return item;
}

// Tab and Shift+Tab from a radio button leave its group: the group's other tab stops (its
// first button's, most often) would only lead back to the checked button.
HWND TabTarget(HWND dialog, HWND item, bool previous, LRESULT code) {
  HWND next = GetNextDlgTabItem(dialog, item, previous ? TRUE : FALSE);
  if (!item || !(code & DLGC_RADIOBUTTON)) return next;
  HWND group = GroupStart(item);
  for (HWND at = next; at && at != item;) {
    if (GroupStart(at) != group) return at;
    at = GetNextDlgTabItem(dialog, at, previous ? TRUE : FALSE);
    if (at == next) break;  // every tab stop is in the group
  }
  return next;
}

// The arrows move the focus within a group; a radio button reached so is clicked (an automatic
// one checks itself, any other tells its parent, which checks it).
bool Arrow(HWND dialog, HWND item, UINT vk) {
  bool previous = vk == VK_LEFT || vk == VK_UP;
  HWND next = GetNextDlgGroupItem(dialog, item, previous ? TRUE : FALSE);
  if (!next || next == item) return true;
  DialogFocusControl(next);
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
    SendMessageW(next, BM_CLICK, 0, 0);
  }
  return true;
}

}  // namespace

void DialogFocusControl(HWND control) {
  SetFocus(control);
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(control, EM_SETSEL, 0, -1);
  }
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  HWND first = GetWindow(dialog, GW_CHILD);
  if (!first) return nullptr;
  HWND start = control ? ItemOf(dialog, control) : nullptr;
  HWND at = start;
  if (!at) at = previous ? first : GetWindow(first, GW_HWNDLAST);
  HWND from = at;
  do {
    at = Next(dialog, at, previous != FALSE);
    if ((StyleOf(at) & WS_TABSTOP) && CanTakeFocus(at)) return at;
  } while (at != from);
  return start && CanTakeFocus(start) ? start : nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  HWND item = ItemOf(dialog, control);
  if (!item) return GetNextDlgTabItem(dialog, nullptr, previous);
  // The group runs from the WS_GROUP control at or before item to the next WS_GROUP one.
  HWND group_start = GroupStart(item);
  HWND at = item;
  for (;;) {
    if (previous) {
      if (at == group_start) {
        // Wrap to the group's last control.
        HWND last = group_start;
        for (HWND n = GetWindow(last, GW_HWNDNEXT); n && !(StyleOf(n) & WS_GROUP);
             n = GetWindow(n, GW_HWNDNEXT)) {
          last = n;
        }
        at = last;
      } else {
        at = GetWindow(at, GW_HWNDPREV);
      }
    } else {
      HWND n = GetWindow(at, GW_HWNDNEXT);
      at = (!n || (StyleOf(n) & WS_GROUP)) ? group_start : n;
    }
    if (at == item) return item;
    if (CanTakeFocus(at)) return at;
  }
}

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  UINT vk = static_cast<UINT>(msg->wParam);
  HWND focus = GetFocus();
  HWND item = focus && IsChild(dialog, focus) ? ItemOf(dialog, focus) : nullptr;
  LRESULT code =
      item ? SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
  if (code & DLGC_WANTMESSAGE) return FALSE;
  switch (vk) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      HWND next = TabTarget(dialog, item, GetKeyState(VK_SHIFT) < 0, code);
      if (next) DialogFocusControl(CheckedRadioOfGroup(dialog, next));
      return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (!item || (code & DLGC_WANTARROWS)) return FALSE;
      return Arrow(dialog, item, vk) ? TRUE : FALSE;
    case VK_RETURN:
      Command(dialog, DefaultId(dialog, item ? focus : nullptr));
      return TRUE;
    case VK_ESCAPE:
      Command(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max_count) {
  if (!buffer || max_count <= 0) return 0;
  buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextW(item, buffer, max_count)) : 0;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  // The whole text: a piece cut from a longer one could read as a number the text is not.
  const int length = GetWindowTextLengthW(item);
  if (length <= 0) return 0;
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  if (GetWindowTextW(item, text.data(), length + 1) == 0) return 0;
  const WCHAR* p = text.c_str();
  while (*p == u' ') ++p;
  bool negative = is_signed && *p == u'-';
  if (negative) ++p;
  unsigned long long value = 0;
  if (*p < u'0' || *p > u'9') return 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + static_cast<unsigned>(*p - u'0');
    if (value > (is_signed ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  while (*p == u' ') ++p;
  if (*p != 0 || (is_signed && !negative && value > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  return negative ? static_cast<UINT>(0u - static_cast<UINT>(value)) : static_cast<UINT>(value);
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  WCHAR text[16];
  wsprintfW(text, is_signed ? u"%d" : u"%u", value);
  return SetDlgItemTextW(dialog, id, text);
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam,
                                   LPARAM lparam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, wparam, lparam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check) {
  bool found = false;
  for (int id = first; id <= last; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) continue;
    found = true;
    SendMessageW(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return found ? TRUE : FALSE;
}
