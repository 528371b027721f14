// Modal dialogs from dialog templates: DialogBoxIndirectParamW makes the dialog window and its
// controls, sends WM_INITDIALOG, shows it and runs a nested message loop (the owner disabled)
// until EndDialog; then destroys it and returns EndDialog's result. The dialog window's own
// procedure runs the program's dialog procedure first and the default dialog handling after.
#include "platform/dialog_manager/modal_dialog.h"

#include <algorithm>
#include <map>

#include "platform/device.h"
#include "platform/device/device_state.h"
#include "platform/frame/ui_draw.h"
#include "platform/message/modal_loop.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"
#include "platform/windlg.h"
#include "platform/window/window_frame.h"
#include "platform/wingdi.h"

namespace {

constexpr WCHAR kClassName[] = u"DeviceDialog";
constexpr int kDefaultPointSize = 8;
constexpr WCHAR kDefaultFace[] = u"System";

struct DialogRecord {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;  // made for the template; deleted with the dialog
  SIZE base{4, 8};
  bool modal = false;
  bool done = false;
  INT_PTR result = 0;
};

}  // namespace

// The dialogs of the device run, by window.
struct DialogsState {
  std::map<HWND, DialogRecord> dialogs;
};

namespace {

std::map<HWND, DialogRecord>& Dialogs() {
  return Device().dialogs.Get().dialogs;
}

DialogRecord* Find(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it != Dialogs().end() ? &it->second : nullptr;
}

// Messages whose dialog-procedure result is the message's result itself.
bool ResultIsReturned(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG;
}

// The dialog's own end: its template font goes and its loop may stop, whatever the dialog
// procedure answered to WM_DESTROY.
void Destroyed(HWND hwnd) {
  DialogRecord* record = Find(hwnd);
  if (record == nullptr) return;
  if (record->font != nullptr) DeleteObject(record->font);
  record->done = true;
  record->font = nullptr;
  record->proc = nullptr;
}

LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  DialogRecord* record = Find(hwnd);
  if (record != nullptr && record->proc != nullptr && message != WM_CREATE) {
    INT_PTR handled = record->proc(hwnd, message, wparam, lparam);
    if (message == WM_DESTROY) Destroyed(hwnd);
    if (ResultIsReturned(message)) return handled;
    if (handled) return GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
  }
  if (message == WM_DESTROY) Destroyed(hwnd);
  return DefDlgProcW(hwnd, message, wparam, lparam);
}

HFONT MakeFont(const DialogResource& t) {
  LOGFONTW lf{};
  int points =
      (t.style & DS_SETFONT) && t.font_point_size != 0 ? t.font_point_size : kDefaultPointSize;
  lf.lfHeight = -(points * 96 + 36) / 72;
  lf.lfWeight = FW_NORMAL;
  const WCHAR* face =
      (t.style & DS_SETFONT) && t.font_face && t.font_face[0] ? t.font_face : kDefaultFace;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

SIZE BaseUnitsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  static const WCHAR kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE all{};
  GetTextExtentPoint32W(dc, kAlphabet, 52, &all);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  SIZE base{(all.cx / 26 + 1) / 2, tm.tmHeight};
  if (base.cx <= 0) base.cx = 4;
  if (base.cy <= 0) base.cy = 8;
  return base;
}

RECT ToPixels(SIZE base, int x, int y, int cx, int cy) {
  return RECT{x * base.cx / 4, y * base.cy / 8, (x + cx) * base.cx / 4, (y + cy) * base.cy / 8};
}

// The window rectangle whose client area has the given size, for the frame of this style.
SIZE WindowSizeFor(DWORD style, DWORD ex_style, int client_width, int client_height) {
  RECT client;
  WindowGetFrameHooks().client_rect(nullptr, style, ex_style, 1000, 1000, &client);
  return SIZE{client_width + 1000 - (client.right - client.left),
              client_height + 1000 - (client.bottom - client.top)};
}

HWND FirstTabStop(HWND dialog) {
  return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

// The focus that WM_INITDIALOG's TRUE asks for: as when Tab reaches the control.
void GiveFirstFocus(HWND dialog, HWND first) {
  if (first == nullptr) {
    SetFocus(dialog);
    return;
  }
  DialogFocusControl(first);
}

bool DialogKeys(MSG* msg, void* context) {
  return IsDialogMessageW(static_cast<HWND>(context), msg) != FALSE;
}

// A dialog larger than the screen as it is about to show (at its template size, where its
// procedure did not size it) is moved onto the screen and cut to it, below the task bar, so that
// its caption and the caption's OK button stay where a tap reaches them.
void FitOnScreen(HWND dialog) {
  RECT r{};
  if (!GetWindowRect(dialog, &r)) return;
  const SIZE screen = DeviceScreenSize();
  const int top = static_cast<int>(DeviceWorkArea().top);
  POINT at{r.left, r.top};
  SIZE size{r.right - r.left, r.bottom - r.top};
  if (at.x + size.cx > screen.cx) at.x = std::max(0, static_cast<int>(screen.cx - size.cx));
  if (at.y + size.cy > screen.cy) at.y = std::max(top, static_cast<int>(screen.cy - size.cy));
  size.cx = std::min(size.cx, screen.cx - at.x);
  size.cy = std::min(size.cy, screen.cy - at.y);
  if (at.x != r.left || at.y != r.top || size.cx != r.right - r.left || size.cy != r.bottom - r.top)
    MoveWindow(dialog, at.x, at.y, size.cx, size.cy, FALSE);
}

// Makes the dialog window and its controls; NULL (everything undone) when one cannot be made.
HWND CreateDialogWindow(HINSTANCE instance, const DialogResource& t, HWND owner, DLGPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DialogWindowProc;
  wc.cbWndExtra = 3 * 4;  // DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first dialog of this device run
  HFONT font = MakeFont(t);
  SIZE base = BaseUnitsOf(font);
  DWORD style = (t.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  RECT client = ToPixels(base, t.x, t.y, t.cx, t.cy);
  SIZE size =
      WindowSizeFor(style, t.ex_style, client.right - client.left, client.bottom - client.top);
  POINT at{client.left, client.top};
  if (t.style & DS_CENTER) {
    // On the screen, but never so high that the caption lies under the task bar.
    SIZE screen = DeviceScreenSize();
    at = POINT{std::max(0, static_cast<int>(screen.cx - size.cx) / 2),
               std::max(static_cast<int>(DeviceWorkArea().top),
                        static_cast<int>(screen.cy - size.cy) / 2)};
  } else if (!(t.style & DS_ABSALIGN) && owner != nullptr) {
    ClientToScreen(owner, &at);
  }
  HWND dialog = CreateWindowExW(t.ex_style, kClassName, t.caption ? t.caption : u"", style, at.x,
                                at.y, size.cx, size.cy, owner, nullptr, instance, nullptr);
  if (dialog == nullptr) {
    DeleteObject(font);
    return nullptr;
  }
  DialogRecord& record = Dialogs()[dialog];
  record = DialogRecord{proc, font, base, true, false, 0};
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  for (size_t i = 0; i < t.count; ++i) {
    const DialogItemResource& item = t.items[i];
    RECT r = ToPixels(base, item.x, item.y, item.cx, item.cy);
    HWND control =
        CreateWindowExW(item.ex_style, item.window_class, item.text, item.style | WS_CHILD, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
    if (control == nullptr) {
      if (t.style & DS_NOFAILCREATE) continue;
      Dialogs()[dialog].proc = nullptr;  // its procedure never saw WM_INITDIALOG
      DestroyWindow(dialog);
      Dialogs().erase(dialog);
      return nullptr;
    }
    // Template order is z-order from the top, which the tab order follows.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return dialog;
}

}  // namespace

void DialogsReset() {
  Dialogs().clear();
}

SIZE DialogBaseUnits(HWND dialog) {
  DialogRecord* record = Find(dialog);
  return record != nullptr ? record->base : SIZE{4, 8};
}

bool DialogIsModal(HWND dialog) {
  DialogRecord* record = Find(dialog);
  return record != nullptr && record->modal && !record->done;
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialog_template,
                                       HWND owner, DLGPROC procedure, LPARAM param) {
  if (dialog_template == nullptr) return -1;
  HWND dialog = CreateDialogWindow(instance, *dialog_template, owner, procedure);
  if (dialog == nullptr) return -1;
  HWND old_focus = GetFocus();
  HWND first = FirstTabStop(dialog);
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param)) {
    if (IsWindow(dialog)) GiveFirstFocus(dialog, first);
  }
  DialogRecord* record = Find(dialog);
  if (record != nullptr && !record->done && IsWindow(dialog)) {
    FitOnScreen(dialog);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (GetFocus() == nullptr || !IsChild(dialog, GetFocus())) {
      SetFocus(first != nullptr ? first : dialog);
    }
    UpdateWindow(dialog);
    ModalLoopRun(owner, &record->done, DialogKeys, dialog);
  }
  record = Find(dialog);
  INT_PTR result = record != nullptr ? record->result : 0;
  if (IsWindow(dialog)) DestroyWindow(dialog);
  Dialogs().erase(dialog);
  if (owner != nullptr && IsWindow(owner)) {
    HWND top = owner;
    while (GetParent(top) != nullptr && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) {
      top = GetParent(top);
    }
    SetForegroundWindow(top);
    if (old_focus != nullptr && IsWindow(old_focus)) SetFocus(old_focus);
  }
  return result;
}

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                               LPARAM param) {
  const ResourceEntry* entry = ResourceLookup(kResourceDialog, name);
  if (entry == nullptr || entry->data == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return DialogBoxIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(entry->data), owner,
                                 procedure, param);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  DialogRecord* record = Find(dialog);
  if (record == nullptr || !IsWindow(dialog)) return FALSE;
  record->result = result;
  record->done = true;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      // Closing a dialog is its Cancel.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return 0;
    case WM_GETFONT: {
      DialogRecord* record = Find(dialog);
      return record != nullptr ? reinterpret_cast<LRESULT>(record->font) : 0;
    }
    case WM_INITDIALOG:
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND next = lparam ? reinterpret_cast<HWND>(wparam)
                         : GetNextDlgTabItem(dialog, GetFocus(), wparam ? TRUE : FALSE);
      if (next != nullptr && IsChild(dialog, next)) DialogFocusControl(next);
      return 0;
    }
    default:
      return DefWindowProcW(dialog, message, wparam, lparam);
  }
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  if (rect == nullptr || Find(dialog) == nullptr) return FALSE;
  SIZE base = DialogBaseUnits(dialog);
  *rect = ToPixels(base, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}
