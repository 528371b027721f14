// MessageBoxW: a modal box drawn by the device, centred on the screen, with its caption ("Error"
// when none is given), its icon, its text and its buttons. A tap on a button, Return or Space
// (the focused button, at first the default one), the letter of Yes, No, Abort, Retry or Ignore,
// or Escape (Cancel where there is one) ends it; so does an answer the script queued. Tab,
// Shift+Tab and the arrows move the focus between the buttons. It runs a nested message loop with
// its owner disabled, and leaves the record and the "messagebox:" line on standard error that every
// box leaves. A box that no input can reach any more (the script has run out) takes its default
// button.
#include <cmath>
#include <map>

#include "platform/device/device_state.h"
#include "platform/frame/ui_draw.h"
#include "platform/pocket_shell/messagebox_layout.h"
#include "platform/window/messagebox_record.h"

namespace {

constexpr WCHAR kClassName[] = u"DeviceMessageBox";

struct Box {
  HWND hwnd = nullptr;
  UINT type = 0;
  MessageBoxLayout layout;
  int pressed = -1;  // a button index while the stylus is down on it
  int focused = -1;  // the button index Return and Space answer with
  bool done = false;
  int result = 0;
};

}  // namespace

// The open boxes of the device run by window (a box may open over another; each lives on the
// stack of its MessageBoxW).
struct MessageBoxesState {
  std::map<HWND, Box*> open;
};

namespace {

std::map<HWND, Box*>& OpenBoxes() {
  return Device().message_boxes.Get().open;
}

Box* BoxOf(HWND hwnd) {
  auto it = OpenBoxes().find(hwnd);
  return it != OpenBoxes().end() ? it->second : nullptr;
}

void FillDisc(HDC dc, const RECT& r, COLORREF colour) {
  int radius = (r.right - r.left) / 2;
  int cx = r.left + radius, cy = r.top + radius;
  for (int dy = -radius; dy < radius; ++dy) {
    double y = dy + 0.5;
    int half = static_cast<int>(std::sqrt(radius * radius - y * y) + 0.5);
    ui::Line(dc, cx - half, cy + dy, cx + half, cy + dy, colour);
  }
}

void PaintIcon(HDC dc, const RECT& r, UINT type) {
  UINT icon = type & MB_ICONMASK;
  if (icon == MB_ICONEXCLAMATION) {
    int w = r.right - r.left;
    for (int row = 0; row < w - 2; ++row) {
      int half = row / 2 + 1;
      int x = (r.left + r.right) / 2;
      ui::Line(dc, x - half, r.top + 2 + row, x + half, r.top + 2 + row, RGB(0xF0, 0xC0, 0x00));
    }
    ui::Text(dc, u"!", RECT{r.left, r.top + 8, r.right, r.bottom},
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ui::kText, true);
    return;
  }
  COLORREF disc = icon == MB_ICONHAND ? RGB(0xD0, 0x20, 0x20) : RGB(0x20, 0x50, 0xC0);
  FillDisc(dc, r, disc);
  const char16_t* mark = icon == MB_ICONHAND ? u"\u00D7" : icon == MB_ICONQUESTION ? u"?" : u"i";
  ui::Text(dc, mark, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ui::kWindow, true);
}

void Paint(Box* box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box->hwnd, &ps);
  RECT c;
  GetClientRect(box->hwnd, &c);
  ui::Fill(dc, c, ui::kWindow);
  if (!IsRectEmpty(&box->layout.icon)) PaintIcon(dc, box->layout.icon, box->type);
  for (size_t i = 0; i < box->layout.lines.size(); ++i) {
    ui::Text(dc, box->layout.paragraphs[i], box->layout.lines[i],
             DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, ui::kText);
  }
  for (size_t i = 0; i < box->layout.buttons.size(); ++i) {
    const MessageBoxButton& b = box->layout.buttons[i];
    bool pressed = static_cast<int>(i) == box->pressed;
    ui::Button(dc, b.rect, pressed);
    if (static_cast<int>(i) == box->focused) {
      RECT inner = b.rect;
      InflateRect(&inner, -1, -1);
      ui::Frame(dc, inner, ui::kShadow);  // the default button's double outline
    }
    ui::Text(dc, b.label, b.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
             pressed ? ui::kHighlightText : ui::kText);
  }
  EndPaint(box->hwnd, &ps);
}

int ButtonAt(const Box& box, POINT p) {
  for (size_t i = 0; i < box.layout.buttons.size(); ++i) {
    if (PtInRect(&box.layout.buttons[i].rect, p)) return static_cast<int>(i);
  }
  return -1;
}

void Finish(Box* box, int result) {
  box->result = result;
  box->done = true;
}

int IndexOf(const Box& box, int id) {
  for (size_t i = 0; i < box.layout.buttons.size(); ++i) {
    if (box.layout.buttons[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void MoveFocus(Box* box, int step) {
  int n = static_cast<int>(box->layout.buttons.size());
  if (n == 0) return;
  box->focused = ((box->focused < 0 ? 0 : box->focused + step) % n + n) % n;
  InvalidateRect(box->hwnd, nullptr, FALSE);
}

void AnswerFocused(Box* box) {
  if (box->focused >= 0) {
    Finish(box, box->layout.buttons[static_cast<size_t>(box->focused)].id);
  } else {
    Finish(box, MessageBoxDefaultAnswer(box->type));
  }
}

// The buttons whose label underlines its first letter on the platform: Yes, No, Abort, Retry and
// Ignore (OK and Cancel have Return and Escape instead).
void AnswerByLetter(Box* box, WCHAR c) {
  auto fold = [](WCHAR ch) { return ch >= u'a' && ch <= u'z' ? static_cast<WCHAR>(ch - 32) : ch; };
  for (const MessageBoxButton& b : box->layout.buttons) {
    bool lettered =
        b.id == IDYES || b.id == IDNO || b.id == IDABORT || b.id == IDRETRY || b.id == IDIGNORE;
    if (lettered && b.label != nullptr && fold(b.label[0]) == fold(c)) {
      Finish(box, b.id);
      return;
    }
  }
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Box* box = BoxOf(hwnd);
  if (box == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (message) {
    case WM_PAINT:
      Paint(box);
      return 0;
    case WM_LBUTTONDOWN:
      box->pressed = ButtonAt(*box, p);
      if (box->pressed >= 0) SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      int pressed = box->pressed;
      box->pressed = -1;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, FALSE);
      if (pressed >= 0 && ButtonAt(*box, p) == pressed) {
        Finish(box, box->layout.buttons[static_cast<size_t>(pressed)].id);
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (wparam) {
        case VK_RETURN:
        case VK_SPACE:
          AnswerFocused(box);
          break;
        case VK_ESCAPE:
          if (MessageBoxEscapeAnswer(box->type) != 0) {
            Finish(box, MessageBoxEscapeAnswer(box->type));
          }
          break;
        case VK_TAB:
          MoveFocus(box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
          break;
        case VK_LEFT:
        case VK_UP:
          MoveFocus(box, -1);
          break;
        case VK_RIGHT:
        case VK_DOWN:
          MoveFocus(box, 1);
          break;
        default:
          break;
      }
      return 0;
    case WM_CHAR:
      AnswerByLetter(box, static_cast<WCHAR>(wparam));
      return 0;
    case WM_CLOSE:
      if (MessageBoxEscapeAnswer(box->type) != 0) Finish(box, MessageBoxEscapeAnswer(box->type));
      return 0;
    case WM_DESTROY:
      if (!box->done) Finish(box, 0);  // its owner went away underneath it
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

// A script's answer ends the box at once.
void TakeScriptedAnswer(Box* box) {
  int answer = 0;
  if (!box->done && MessageBoxTakeAnswer(&answer)) Finish(box, answer);
}

// The box's nested loop, with its owner disabled meanwhile. Unlike other modal loops it looks
// whether input can still come before it waits: a box that no input can reach any more (a
// script that has run out) takes its default button instead of holding the program until the
// device gives up on it. false when the program quit underneath the box.
bool RunBox(Box* box, HWND owner) {
  bool reenable = owner != nullptr && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  bool quit = false;
  MSG msg;
  while (!box->done) {
    TakeScriptedAnswer(box);
    if (box->done) break;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops outside
        quit = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    const Backend* backend = Device().backend;
    BackendEvent event;
    BackendWait wait = backend != nullptr ? backend->wait(0, &event) : BackendWait::kEnded;
    if (wait == BackendWait::kEvent) {
      DeviceHandleEvent(event);
    } else if (wait == BackendWait::kEnded) {
      Finish(box, MessageBoxDefaultAnswer(box->type));  // its "messagebox:" line tells of it
    } else if (!WaitMessage()) {
      quit = true;
      break;
    }
  }
  if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
  return !quit;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd != nullptr && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

}  // namespace

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  int result = 0;
  if (MessageBoxTakeAnswer(&result)) {
    MessageBoxRecordAdd(owner, text, caption, type, result);
    return result;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = BoxProc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first box of this device run
  Box box;
  box.type = type;
  box.layout = MessageBoxLay(text != nullptr ? text : u"", type);
  box.focused = IndexOf(box, MessageBoxDefaultAnswer(type));
  const RECT& w = box.layout.window;
  HWND top = TopLevelOf(IsWindow(owner) ? owner : nullptr);
  box.hwnd = CreateWindowExW(0, kClassName, caption != nullptr ? caption : u"Error",
                             WS_POPUP | WS_CAPTION, w.left, w.top, w.right - w.left,
                             w.bottom - w.top, top, nullptr, nullptr, nullptr);
  if (box.hwnd == nullptr) {
    MessageBoxRecordAdd(owner, text, caption, type, 0);
    return 0;
  }
  OpenBoxes()[box.hwnd] = &box;
  HWND old_focus = GetFocus();
  HWND old_front = GetForegroundWindow();
  ShowWindow(box.hwnd, SW_SHOW);
  SetForegroundWindow(box.hwnd);
  SetFocus(box.hwnd);
  RunBox(&box, top);
  if (IsWindow(box.hwnd)) DestroyWindow(box.hwnd);
  OpenBoxes().erase(box.hwnd);
  if (old_front != nullptr && IsWindow(old_front)) SetForegroundWindow(old_front);
  if (old_focus != nullptr && IsWindow(old_focus)) SetFocus(old_focus);
  MessageBoxRecordAdd(owner, text, caption, type, box.result);
  return box.result;
}
