// TrackPopupMenu: a popup window above every other window that lists a menu's items, with
// check marks, "&" mnemonics and right-aligned shortcut texts, and runs a nested message loop
// until an item is picked or the popup is dismissed (a tap outside it, Escape).
#include "platform/menus/menu_popup.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/device/device_state.h"
#include "platform/frame/ui_draw.h"
#include "platform/menus/menu_model.h"
#include "platform/message/modal_loop.h"

namespace {

// Shows a menu in a temporary window and returns or posts the picked command. TrackPopupMenuEx
// measures the rows with MakeLayout, creates the window and keeps the state in a Popup on its own
// stack, which g_popup exposes to PopupProc for painting. With the capture set to that window,
// ModalLoopRun runs with Filter, which moves the selection or calls Finish to set done. A menu bar
// calls MenuPopupFromBar before the popup and MenuPopupStep after it, so file-level state carries
// one request in and one step out.
constexpr WCHAR kClassName[] = u"DeviceMenuPopup";
constexpr int kCheckColumn = 18;  // the check mark's column at the left
constexpr int kRightMargin = 8;
constexpr int kShortcutGap = 16;
constexpr int kItemPadding = 7;
constexpr int kSeparatorHeight = 7;

struct Layout {
  RECT window{};            // screen
  std::vector<RECT> items;  // client coordinates
};

// Items that hold a popup count as not selectable too, so keys, mnemonics and taps do not pick
// them.
bool Selectable(const MenuItemRecord& item) {
  return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP));
}

// Measures the items, then places the window around the anchor point x, y. Rows start at 0, 0
// inside the border, while the window rectangle includes it. MenuPopupItemRects relies on this
// giving the same result as for a real popup.
Layout MakeLayout(const MenuRecord& menu, UINT flags, int x, int y) {
  Layout layout;
  HDC dc = GetDC(nullptr);
  int row = ui::TextHeight(dc) + kItemPadding;
  int label_width = 0, shortcut_width = 0, top = 0;
  for (const MenuItemRecord& item : menu.items) {
    int height = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : row;
    layout.items.push_back(RECT{0, top, 0, top + height});
    top += height;
    std::u16string label, shortcut;
    MenuSplitText(item.text, &label, &shortcut);
    label_width = std::max(label_width, ui::TextWidth(dc, label));
    if (!shortcut.empty()) {
      shortcut_width = std::max(shortcut_width, ui::TextWidth(dc, shortcut, false, true));
    }
  }
  ReleaseDC(nullptr, dc);
  SIZE screen = DeviceScreenSize();
  int width = kCheckColumn + label_width + kRightMargin;
  if (shortcut_width > 0) width += kShortcutGap + shortcut_width;
  // A label 80 wide with a shortcut 40 wide gives 18 + 80 + 8 + 16 + 40 = 162, or 164 with the
  // border. The minimum of 60 applies before the border is added.
  width = std::min<int>(std::max(width, 60) + 2, screen.cx);  // + the border
  int height = std::min<int>(top + 2, screen.cy);
  // Filled in afterwards because the width depends on the widest item; the 2 taken off is the
  // border, which lies outside the client area.
  for (RECT& r : layout.items) r.right = width - 2;
  int left = (flags & TPM_RIGHTALIGN) ? x - width : (flags & TPM_CENTERALIGN) ? x - width / 2 : x;
  int upper = (flags & TPM_BOTTOMALIGN)    ? y - height
              : (flags & TPM_VCENTERALIGN) ? y - height / 2
                                           : y;
  // Pushes a popup that would cross an edge back onto the screen. The sizes were capped to the
  // screen above, so the upper bound cannot fall below 0, which std::clamp requires.
  left = std::clamp<int>(left, 0, screen.cx - width);
  upper = std::clamp<int>(upper, 0, screen.cy - height);
  layout.window = RECT{left, upper, left + width, upper + height};
  return layout;
}

struct Popup {
  HWND hwnd = nullptr;
  MenuRecord* menu = nullptr;
  Layout layout;
  // Index of the highlighted item, -1 for none. The pointer can put it on a separator or a
  // disabled item, so test Selectable before acting on it.
  int selected = -1;
  // Set by a press inside the popup. A release without one picks nothing, such as the release of a
  // press that began before the popup opened.
  bool pressed = false;
  bool done = false;
  UINT result = 0;
  bool from_bar = false;  // Left and Right leave it for the bar's neighbouring menu
  int step = 0;           // -1 or +1 once left that way
};

// What MenuPopupFromBar asked of the next popup, and which way the last one was left.
struct BarRequest {
  bool pending = false;
  bool by_keyboard = false;
};

}  // namespace

// The popup of the device run: the one open now (on the stack of TrackPopupMenuEx), what the bar
// asked of the next, and which way the last was left.
struct MenuPopupState {
  Popup* open = nullptr;
  BarRequest bar_request;
  int last_step = 0;
};

namespace {

MenuPopupState& PopupState() {
  return Device().menu_popup.Get();
}

// The popup's menu while it is still live: the program may destroy it from a message it handles
// while the popup is open.
MenuRecord* LiveMenu(const Popup& p) {
  return MenuFind(MenuHandleOf(p.menu));
}

// The item at index of the menu as it is now (items may have been taken out while the popup was
// open), or NULL.
const MenuItemRecord* ItemOf(const Popup& p, int index) {
  MenuRecord* menu = LiveMenu(p);
  if (menu == nullptr || index < 0 || static_cast<size_t>(index) >= menu->items.size()) {
    return nullptr;
  }
  return &menu->items[static_cast<size_t>(index)];
}

int ItemAt(const Popup& p, POINT client) {
  for (size_t i = 0; i < p.layout.items.size(); ++i) {
    // PtInRect leaves out the bottom edge, so a point on the line between two rows belongs to the
    // lower one.
    if (PtInRect(&p.layout.items[i], client)) return static_cast<int>(i);
  }
  return -1;
}

void Select(Popup* p, int index) {
  if (index == p->selected) return;
  p->selected = index;
  // No background erase is asked for, since PopupProc fills the whole client area itself.
  InvalidateRect(p->hwnd, nullptr, FALSE);
}

void Finish(Popup* p, UINT result) {
  p->result = result;
  p->done = true;
}

// Finishes with the item's command when it can be picked.
void Pick(Popup* p, int index) {
  const MenuItemRecord* item = ItemOf(*p, index);
  if (item != nullptr && Selectable(*item)) Finish(p, item->id);
}

void PaintItem(HDC dc, const MenuItemRecord& item, const RECT& r, bool selected) {
  if (item.flags & MF_SEPARATOR) {
    int y = (r.top + r.bottom) / 2;
    ui::Line(dc, r.left + 2, y, r.right - 2, y, ui::kShadow);
    return;
  }
  bool grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
  // The pointer can select a disabled item, which then keeps its gray look instead of being
  // highlighted.
  bool lit = selected && !grayed;
  if (lit) ui::Fill(dc, r, ui::kHighlight);
  COLORREF colour = grayed ? ui::kGrayText : lit ? ui::kHighlightText : ui::kText;
  if (item.flags & MF_CHECKED) {
    ui::Check(dc, RECT{r.left, r.top, r.left + kCheckColumn, r.bottom}, colour);
  }
  std::u16string label, shortcut;
  MenuSplitText(item.text, &label, &shortcut);
  RECT text{r.left + kCheckColumn, r.top, r.right - kRightMargin, r.bottom};
  // A popup narrowed to the screen shortens its labels rather than draw them under the shortcut.
  RECT label_area = text;
  if (!shortcut.empty()) {
    // In the 164-wide example the text area runs from 18 to 154. The shortcut takes 40 and a gap
    // of 4, so the label ends at 110 and its 80 still fit.
    label_area.right -= ui::TextWidth(dc, shortcut, false, true) + kShortcutGap / 4;
  }
  ui::Text(dc, label, label_area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, colour);
  if (!shortcut.empty()) {
    // DT_NOPREFIX draws a "&" in the shortcut as it is, while the label above lets it mark the
    // mnemonic.
    ui::Text(dc, shortcut, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, colour);
  }
  if (item.popup != nullptr) {
    ui::Text(dc, u"\u25B8", text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, colour);
  }
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Popup* p = PopupState().open;
  if (message == WM_PAINT && p != nullptr && p->hwnd == hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    ui::Fill(dc, client, ui::kWindow);
    for (size_t i = 0; i < p->layout.items.size(); ++i) {
      const MenuItemRecord* item = ItemOf(*p, static_cast<int>(i));
      if (item == nullptr) break;
      PaintItem(dc, *item, p->layout.items[i], static_cast<int>(i) == p->selected);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  // A new screen size closes the popup: its items may now lie beyond the screen's edge.
  if (message == WM_DISPLAYCHANGE && p != nullptr && p->hwnd == hwnd) Finish(p, 0);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The next selectable item from `from` in direction step, wrapping; -1 when there is none.
int NextSelectable(const Popup& p, int from, int step) {
  int n = static_cast<int>(p.menu->items.size());
  for (int k = 1; k <= n; ++k) {
    // The second modulo brings negative values back into range: with 5 items, from 0 and step -1
    // give -1, then 4. k runs up to n, so a lone selectable item finds itself again.
    int i = ((from + step * k) % n + n) % n;
    if (Selectable(p.menu->items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// The item whose "&" mnemonic is c, or -1.
int MnemonicItem(const Popup& p, WCHAR c) {
  for (size_t i = 0; i < p.menu->items.size(); ++i) {
    WCHAR mnemonic = MenuMnemonic(p.menu->items[i].text);
    // The mnemonic is already folded, so only c needs folding. A disabled item is passed over,
    // which lets a later one with the same letter answer.
    if (mnemonic != 0 && mnemonic == MenuFoldLetter(c) && Selectable(p.menu->items[i])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool PointerMessage(UINT m) {
  return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}
bool KeyMessage(UINT m) {
  return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

bool Filter(MSG* msg, void* context) {
  Popup* p = static_cast<Popup*>(context);
  if (!IsWindow(p->hwnd) || LiveMenu(*p) == nullptr) {
    Finish(p, 0);
    return false;
  }
  if (PointerMessage(msg->message)) {
    POINT screen = msg->pt;
    POINT client = screen;
    ScreenToClient(p->hwnd, &client);
    bool inside = msg->hwnd == p->hwnd;
    if (inside) {
      client = POINT{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
      RECT area;
      GetClientRect(p->hwnd, &area);
      inside = PtInRect(&area, client) != 0;
    }
    int item = inside ? ItemAt(*p, client) : -1;
    if (msg->message == WM_LBUTTONDOWN) {
      if (!inside) {
        Finish(p, 0);  // a tap outside closes the popup and goes no further
      } else {
        p->pressed = true;
        Select(p, item);
      }
    } else if (msg->message == WM_MOUSEMOVE) {
      Select(p, item);
    } else if (msg->message == WM_LBUTTONUP && p->pressed) {
      p->pressed = false;
      Pick(p, item);
    }
    return true;
  }
  if (KeyMessage(msg->message)) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
      switch (msg->wParam) {
        case VK_ESCAPE:
          Finish(p, 0);
          break;
        case VK_LEFT:
        case VK_RIGHT:
          if (p->from_bar) {
            p->step = msg->wParam == VK_LEFT ? -1 : 1;
            Finish(p, 0);
          }
          break;
        case VK_UP:
          Select(p, NextSelectable(*p, p->selected < 0 ? 0 : p->selected, -1));
          break;
        case VK_DOWN:
          Select(p, NextSelectable(*p, p->selected < 0 ? -1 : p->selected, 1));
          break;
        case VK_RETURN:
          Pick(p, p->selected);
          break;
        default:
          // A letter key picks its item by mnemonic: the WM_CHAR it types comes back here.
          TranslateMessage(msg);
          break;
      }
    } else if (msg->message == WM_CHAR || msg->message == WM_SYSCHAR) {
      Pick(p, MnemonicItem(*p, static_cast<WCHAR>(msg->wParam)));
    }
    return true;
  }
  if (msg->message == WM_CANCELMODE) Finish(p, 0);
  return false;
}

}  // namespace

std::vector<RECT> MenuPopupItemRects(HMENU menu, UINT flags, int x, int y) {
  MenuRecord* record = MenuFind(menu);
  if (record == nullptr) return {};
  Layout layout = MakeLayout(*record, flags, x, y);
  for (RECT& r : layout.items) {
    // Turns client coordinates into screen ones: for a window at left 192, a row from 0 to 106
    // becomes 193 to 299.
    OffsetRect(&r, layout.window.left + 1, layout.window.top + 1);  // inside the border
  }
  return layout.items;
}

HWND MenuPopupWindow() {
  return PopupState().open != nullptr ? PopupState().open->hwnd : nullptr;
}

void MenuPopupFromBar(bool by_keyboard) {
  PopupState().bar_request = BarRequest{true, by_keyboard};
}

int MenuPopupStep() {
  return PopupState().last_step;
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void*) {
  // The bar's request is this popup's, even when it cannot open; and nothing is left that way.
  BarRequest request = PopupState().bar_request;
  PopupState().bar_request = BarRequest{};
  PopupState().last_step = 0;
  MenuRecord* record = MenuFind(menu);
  if (record == nullptr || record->items.empty() || PopupState().open != nullptr) return FALSE;
  WNDCLASSW wc{};
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first popup of this device run
  Popup popup;
  popup.menu = record;
  popup.layout = MakeLayout(*record, flags, x, y);
  popup.from_bar = request.pending;
  const RECT& w = popup.layout.window;
  popup.hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, u"",
                               WS_POPUP | WS_BORDER, w.left, w.top, w.right - w.left,
                               w.bottom - w.top, owner, nullptr, nullptr, nullptr);
  if (popup.hwnd == nullptr) return FALSE;
  PopupState().open = &popup;
  // Opened from the keyboard, the first item is lit at once, ready for Return.
  if (request.by_keyboard) popup.selected = NextSelectable(popup, -1, 1);
  ShowWindow(popup.hwnd, SW_SHOWNOACTIVATE);
  HWND old_capture = SetCapture(popup.hwnd);
  ModalLoopRun(nullptr, &popup.done, Filter, &popup);
  if (GetCapture() == popup.hwnd) ReleaseCapture();
  if (old_capture != nullptr && IsWindow(old_capture)) SetCapture(old_capture);
  PopupState().open = nullptr;
  PopupState().last_step = popup.step;
  DestroyWindow(popup.hwnd);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(popup.result);
  if (popup.result != 0 && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(popup.result, 0), 0);
  }
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
