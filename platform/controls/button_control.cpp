// The "BUTTON" control: push buttons (the one Return presses drawn with a heavier frame), check
// boxes (BS_CHECKBOX, BS_AUTOCHECKBOX), radio buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON: checking
// one clears the others of its WS_GROUP group), group boxes and owner-drawn buttons (the
// parent paints them on WM_DRAWITEM; the device draws nothing itself). A tap released inside
// the button, or Space, clicks it: BN_CLICKED to the parent.
#include <algorithm>

#include "platform/controls/control_base.h"
#include "platform/frame/ui_draw.h"

namespace {

// Window messages change a small per-control record, and painting reads it later.
// ButtonControlProc lets ControlStandardMessage make, fetch or free the record, then answers the
// message or passes stylus and key input to Input. SetCheck and SetPressed store a new state and
// invalidate the window; Paint then picks the drawing routine from the style bits. A finished tap
// or Space ends in Click, which settles the check state before telling the parent. The parent may
// destroy the control in that call, so the record must not be used after Click returns.
struct ButtonRecord {
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the stylus went down on it and is still down
  bool space = false;     // Space is held on it
  UINT draw_action = ODA_DRAWENTIRE;
};

UINT TypeOf(HWND hwnd) {
  return static_cast<UINT>(GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK);
}

bool IsRadio(UINT type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
bool IsCheckBox(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}
bool IsPush(UINT type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Nothing is drawn here. The action waits in draw_action until Paint hands it to an owner-drawn
// button's parent; a second call before that paint replaces the first.
void Redraw(HWND hwnd, ButtonRecord* r, UINT action) {
  r->draw_action = action;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void DrawOwner(HWND hwnd, ButtonRecord* r, HDC dc) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = r->draw_action;
  if (r->pressed) item.itemState |= ODS_SELECTED;
  if (!ControlEnabled(hwnd)) item.itemState |= ODS_DISABLED | ODS_GRAYED;
  if (GetFocus() == hwnd) item.itemState |= ODS_FOCUS;
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = ControlClient(hwnd);
  if (HWND parent = GetParent(hwnd)) {
    SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
                 reinterpret_cast<LPARAM>(&item));
  }
}

// The round mark of a radio button: an octagon, filled in the middle when checked.
void RadioMark(HDC dc, const RECT& box, bool checked, COLORREF colour) {
  // The right and bottom edges lie outside a RECT, hence the -1 below. A 13 pixel box gives c = 4,
  // so the top edge runs from left + 4 to left + 8. Polyline does not close the figure, so the
  // ninth point repeats the first.
  int s = box.right - box.left, c = s / 3;
  POINT p[9] = {{box.left + c, box.top},
                {box.right - 1 - c, box.top},
                {box.right - 1, box.top + c},
                {box.right - 1, box.bottom - 1 - c},
                {box.right - 1 - c, box.bottom - 1},
                {box.left + c, box.bottom - 1},
                {box.left, box.bottom - 1 - c},
                {box.left, box.top + c},
                {box.left + c, box.top}};
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  Polyline(dc, p, 9);
  SelectObject(dc, old);
  if (pen) DeleteObject(pen);
  if (checked) {
    RECT dot = box;
    InflateRect(&dot, -(s / 4 + 1), -(s / 4 + 1));
    ui::Fill(dc, dot, colour);
  }
}

void PaintChoice(HWND hwnd, ButtonRecord* r, HDC dc, const RECT& client, UINT type) {
  // Depends on the font the caller selected. A line of 16 gives 14, clamped to 13; a control 10
  // pixels high cuts the mark to 10.
  int line = ControlLineHeight(dc);
  // The mark follows the font, but never reaches out of a low control: cut, it looks broken.
  int size = std::min(std::clamp(line - 2, 9, 13), std::max(client.bottom - client.top, 3));
  int top = client.top + (client.bottom - client.top - size) / 2;
  RECT box{client.left + 1, top, client.left + 1 + size, top + size};
  COLORREF ink = ControlEnabled(hwnd) ? ui::kText : ui::kGrayText;
  if (IsRadio(type)) {
    RadioMark(dc, box, r->check == BST_CHECKED, ink);
  } else {
    ui::Fill(dc, box, r->pressed ? ui::kFace : ui::kWindow);
    ui::Frame(dc, box, ink);
    if (r->check == BST_CHECKED) ui::Check(dc, box, ink);
    if (r->check == BST_INDETERMINATE) {
      RECT inner = box;
      InflateRect(&inner, -3, -3);
      ui::Fill(dc, inner, ui::kGrayText);
    }
  }
  RECT text{box.right + 4, client.top, client.right, client.bottom};
  WCHAR caption[256];
  int n = GetWindowTextW(hwnd, caption, 256);
  DrawTextW(dc, caption, n, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (GetFocus() == hwnd && n > 0) {
    // DT_CALCRECT shrinks the rectangle to the caption, so a copy is measured. With a client 20
    // high and text 16 high, the mark runs from 1 to 19.
    RECT measure = text;
    DrawTextW(dc, caption, n, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    int height = measure.bottom - measure.top;
    RECT mark{text.left - 2, (client.bottom - height) / 2 - 1,
              std::min(measure.right + 2, client.right), (client.bottom + height) / 2 + 1};
    ControlFocusMark(dc, mark);
  }
}

bool IsPushButton(HWND hwnd) {
  // The window may be a sibling or focus holder of another class, where the low style bits mean
  // something else, so the class is tested too.
  WCHAR name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return std::u16string_view(name) == u"BUTTON" && IsPush(TypeOf(hwnd));
}

// The heavy frame marks the button Return presses: a push button with the focus, else the
// default push button.
bool Heavy(HWND hwnd, UINT type) {
  // With the focus on Cancel, Cancel is heavy and a default OK is not; with the focus in an edit
  // field, OK is heavy again.
  HWND focus = GetFocus();
  if (focus == hwnd) return true;
  if (type != BS_DEFPUSHBUTTON) return false;
  return !(focus && GetParent(focus) == GetParent(hwnd) && IsPushButton(focus));
}

// A push button taking or losing the focus moves the heavy frame from or to the default one.
void RedrawDefaultButtons(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent || !IsPushButton(hwnd)) return;
  // This only marks siblings for repainting. Heavy decides from GetFocus when they paint, so one
  // loop serves both gaining and losing the focus.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c != hwnd && IsPushButton(c) && TypeOf(c) == BS_DEFPUSHBUTTON) {
      InvalidateRect(c, nullptr, FALSE);
    }
  }
}

void PaintPush(HWND hwnd, ButtonRecord* r, HDC dc, const RECT& client, UINT type) {
  ui::Button(dc, client, r->pressed);
  if (Heavy(hwnd, type)) {
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    ui::Frame(dc, inner, ui::kText);
  }
  WCHAR caption[256];
  int n = GetWindowTextW(hwnd, caption, 256);
  RECT text = client;
  if (r->pressed) OffsetRect(&text, 1, 1);
  DrawTextW(dc, caption, n, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (GetFocus() == hwnd) {
    RECT mark = client;
    InflateRect(&mark, -3, -3);
    ControlFocusMark(dc, mark);
  }
}

void PaintGroup(HWND hwnd, HDC dc, const RECT& client) {
  WCHAR caption[256];
  int n = GetWindowTextW(hwnd, caption, 256);
  int line = ControlLineHeight(dc);
  RECT frame{client.left, client.top + line / 2, client.right, client.bottom};
  ui::Frame(dc, frame, ui::kShadow);
  if (n == 0) return;
  RECT text{client.left + 6, client.top, client.right - 6, client.top + line};
  RECT measure = text;
  DrawTextW(dc, caption, n, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  RECT gap{text.left - 2, text.top, std::min(measure.right + 2, text.right), text.bottom};
  // The caption interrupts the frame, so the order is frame, gap, text. The gap uses the DC's
  // background colour, which the parent may have set while answering WM_CTLCOLORSTATIC.
  ui::Fill(dc, gap, GetBkColor(dc));
  DrawTextW(dc, caption, n, &text, DT_LEFT | DT_SINGLELINE);
}

void Paint(HWND hwnd, ButtonRecord* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  UINT type = TypeOf(hwnd);
  RECT client = ControlClient(hwnd);
  if (type == BS_OWNERDRAW) {
    // The parent draws on the button's font, as it would on the device.
    HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
    DrawOwner(hwnd, r, dc);
    SelectObject(dc, old);
  } else {
    // Push buttons ask for WM_CTLCOLORBTN; check boxes, radio buttons and group boxes sit on
    // the dialog's background as statics do.
    HBRUSH brush = ControlColors(hwnd, dc, IsPush(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    // WM_ERASEBKGND is answered without erasing, so this fill is what removes the old mark and
    // caption.
    if (!IsPush(type)) FillRect(dc, &client, brush);
    HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
    if (IsPush(type)) {
      PaintPush(hwnd, r, dc, client, type);
    } else if (type == BS_GROUPBOX) {
      PaintGroup(hwnd, dc, client);
    } else {
      PaintChoice(hwnd, r, dc, client, type);
    }
    SelectObject(dc, old);
  }
  // A later paint that did not come through Redraw, such as the window being uncovered, must ask
  // the parent for the entire button.
  r->draw_action = ODA_DRAWENTIRE;
  EndPaint(hwnd, &ps);
}

void SetCheck(HWND hwnd, ButtonRecord* r, UINT check) {
  if (r->check == check) return;
  r->check = check;
  Redraw(hwnd, r, ODA_SELECT);
}

// An automatic radio button that is checked clears the others of its group (from the WS_GROUP
// control at or before it to the next), disabled and hidden ones too.
void CheckInGroup(HWND hwnd, ButtonRecord* r) {
  SetCheck(hwnd, r, BST_CHECKED);
  HWND first = hwnd;
  // For siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, this walks back to A; the loop
  // below clears A and B, skips C and stops at D.
  while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
    HWND before = GetWindow(first, GW_HWNDPREV);
    if (!before) break;
    first = before;
  }
  for (HWND other = first; other; other = GetWindow(other, GW_HWNDNEXT)) {
    if (other != first && (GetWindowLongW(other, GWL_STYLE) & WS_GROUP)) break;
    WCHAR name[16];
    GetClassNameW(other, name, 16);
    if (other != hwnd && std::u16string_view(name) == u"BUTTON" && IsRadio(TypeOf(other))) {
      // The other buttons have their own records, so they are cleared by message. BM_SETCHECK does
      // not lead back to CheckInGroup, so this cannot recurse.
      SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

void Click(HWND hwnd, ButtonRecord* r) {
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, r, r->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
      SetCheck(hwnd, r, (r->check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      CheckInGroup(hwnd, r);
      break;
  }
  // Comes last, so a parent that asks for the check state gets the new one, and r is not touched
  // if the parent destroys the control.
  ControlNotify(hwnd, BN_CLICKED);
}

void SetPressed(HWND hwnd, ButtonRecord* r, bool pressed) {
  // While the stylus is dragged, this early return limits repaints to the moments it crosses the
  // button's edge.
  if (r->pressed == pressed) return;
  r->pressed = pressed;
  Redraw(hwnd, r, ODA_SELECT);
}

bool Inside(HWND hwnd, LPARAM lparam) {
  RECT client = ControlClient(hwnd);
  // The coordinates are signed, since with the capture held the stylus can be left of or above the
  // control. A width of 50 accepts x from 0 to 49.
  return PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) != FALSE;
}

LRESULT DialogCode(UINT type) {
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

LRESULT Input(HWND hwnd, ButtonRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick taps arrives as a double click; treated
    // as a press, it counts as a tap too.
    case WM_LBUTTONDBLCLK:
      if (TypeOf(hwnd) == BS_GROUPBOX) return 0;
      // On false the focus change may have destroyed the control and freed r, so r must not be
      // touched.
      if (!ControlTrackStart(hwnd, &r->tracking)) return 0;
      SetPressed(hwnd, r, true);
      return 0;
    case WM_MOUSEMOVE:
      if (r->tracking) SetPressed(hwnd, r, Inside(hwnd, lparam));
      return 0;
    case WM_LBUTTONUP:
      if (!ControlTrackEnd(&r->tracking)) return 0;
      SetPressed(hwnd, r, false);
      if (Inside(hwnd, lparam)) Click(hwnd, r);
      return 0;
    case WM_KEYDOWN:
      // The space flag filters out auto-repeat, which sends more WM_KEYDOWN messages while the key
      // is held.
      if (wparam == VK_SPACE && !r->space) {
        r->space = true;
        SetPressed(hwnd, r, true);
      }
      return 0;
    case WM_KEYUP:
      // A release whose press was not seen here, or was cancelled by losing the focus, does not
      // click.
      if (wparam == VK_SPACE && r->space) {
        r->space = false;
        SetPressed(hwnd, r, false);
        Click(hwnd, r);
      }
      return 0;
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK ButtonControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ButtonRecord* r = nullptr;
  LRESULT result = 0;
  if (ControlStandardMessage(hwnd, message, &r, &result) == ControlStep::kAnswered) return result;
  // There is no record before WM_CREATE attaches one or after WM_DESTROY frees it, and the cases
  // below rely on r.
  if (!r) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_PAINT:
      Paint(hwnd, r);
      return 0;
    case WM_SETFONT:
      // The handle is stored, not owned: nothing here deletes it, so the font must stay valid
      // while the control uses it.
      r->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(lparam)) Redraw(hwnd, r, ODA_DRAWENTIRE);
      return 0;
    case WM_SETTEXT: {
      LRESULT done = DefWindowProcW(hwnd, message, wparam, lparam);
      Redraw(hwnd, r, ODA_DRAWENTIRE);
      return done;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KILLFOCUS) {
        r->space = false;
        SetPressed(hwnd, r, false);
      }
      Redraw(hwnd, r, ODA_FOCUS);
      RedrawDefaultButtons(hwnd);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the tap is dropped without a click. After a normal
      // release ControlTrackEnd has already cleared tracking, and this does nothing.
      if (r->tracking && reinterpret_cast<HWND>(lparam) != hwnd) {
        r->tracking = false;
        SetPressed(hwnd, r, false);
      }
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(TypeOf(hwnd));
    case BM_GETCHECK:
      return r->check;
    case BM_SETCHECK:
      // Other button types ignore the message. A value above BST_INDETERMINATE counts as
      // unchecked, which keeps check within 0 to 2.
      if (IsRadio(TypeOf(hwnd)) || IsCheckBox(TypeOf(hwnd))) {
        SetCheck(hwnd, r,
                 static_cast<UINT>(wparam) > BST_INDETERMINATE ? BST_UNCHECKED
                                                               : static_cast<UINT>(wparam));
      }
      return 0;
    case BM_GETSTATE:
      // The check value sits in the low two bits and the flags above it: checked with the focus is
      // 1 | 8 = 9.
      return r->check | (r->pressed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPressed(hwnd, r, wparam != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongW(hwnd, GWL_STYLE);
      // Replaces the type bits and keeps the others, such as WS_GROUP, on which radio groups
      // depend.
      SetWindowLongW(hwnd, GWL_STYLE,
                     (style & ~BS_TYPEMASK) | (static_cast<LONG>(wparam) & BS_TYPEMASK));
      if (LOWORD(lparam)) Redraw(hwnd, r, ODA_DRAWENTIRE);
      return 0;
    }
    case BM_CLICK:
      if (ControlEnabled(hwnd)) Click(hwnd, r);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
      return Input(hwnd, r, message, wparam, lparam);
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}
