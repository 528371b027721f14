// The bar window: its record, layout, painting, the stylus on its buttons and the toolbar
// messages. A tap on a menu button opens its popup (TrackPopupMenu, commands go to the owner);
// a tap on a toolbar button posts WM_COMMAND with its id to the owner; the close button posts
// WM_CLOSE; while the stylus is held on a button, or a desktop pointer rests on it, its
// tooltip shows.
#include <algorithm>
#include <map>

#include "platform/bars/bar_model.h"
#include "platform/device.h"
#include "platform/frame/ui_draw.h"
#include "platform/menus/menu_model.h"
#include "platform/menus/menu_popup.h"
#include "platform/pocketshell.h"

namespace {

constexpr WCHAR kClassName[] = u"DeviceToolbar";
constexpr int kMenuPadding = 16;
constexpr int kImagePadding = 8;
constexpr int kSeparatorWidth = 6;
constexpr int kCloseWidth = 24;
constexpr int kSipWidth = 28;
constexpr COLORREF kImageFace = RGB(192, 192, 192);  // the background of toolbar pictures

std::map<HWND, BarRecord>& Bars() {
  static std::map<HWND, BarRecord>* bars = new std::map<HWND, BarRecord>();
  return *bars;
}

RECT ClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

RECT CloseRect(const BarRecord& bar) {
  RECT c = ClientOf(bar.hwnd);
  return RECT{c.right - kCloseWidth, c.top + 1, c.right - 1, c.bottom - 1};
}

RECT SipRect(const BarRecord& bar) {
  RECT c = ClientOf(bar.hwnd);
  int right = c.right - (bar.close_button ? kCloseWidth : 0);
  return RECT{right - kSipWidth, c.top + 1, right - 1, c.bottom - 1};
}

bool SipShown(const BarRecord& bar) {
  return bar.sip_button && DeviceInputPanelButtonShown();
}

const BarImages* ImagesOf(const BarRecord& bar, int image) {
  for (const BarImages& set : bar.images) {
    if (image >= set.first && image < set.first + set.count) return &set;
  }
  return nullptr;
}

void PaintImage(HDC dc, const BarRecord& bar, const BarButton& b) {
  const BarImages* set = ImagesOf(bar, b.image);
  if (set == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, set->bitmap);
  int x = (b.rect.left + b.rect.right - set->width) / 2;
  int y = (b.rect.top + b.rect.bottom - set->height) / 2;
  // Toolbar pictures are drawn on button-face silver; that silver takes the colour of the bar
  // (or of the pressed button) under it, as a toolbar maps its images to the face colour, so
  // that no button looks pressed.
  const int source_x = (b.image - set->first) * set->width;
  for (int py = 0; py < set->height; ++py) {
    for (int px = 0; px < set->width; ++px) {
      COLORREF c = GetPixel(memory, source_x + px, py);
      if (c != kImageFace && c != CLR_INVALID) SetPixel(dc, x + px, y + py, c);
    }
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

void PaintButton(HDC dc, const BarRecord& bar, int index) {
  const BarButton& b = bar.buttons[static_cast<size_t>(index)];
  // A button left out for want of room draws nothing: centred on its empty place, its picture
  // would lie over the button before it.
  if ((b.state & TBSTATE_HIDDEN) || b.rect.right <= b.rect.left) return;
  if (b.style & TBSTYLE_SEP) {
    int x = (b.rect.left + b.rect.right) / 2;
    ui::Line(dc, x, b.rect.top + 3, x, b.rect.bottom - 3, ui::kShadow);
    return;
  }
  bool pressed = (bar.pressed == index && bar.inside) || (b.state & TBSTATE_CHECKED);
  if (pressed) ui::Fill(dc, b.rect, ui::kHighlight);
  bool enabled = (b.state & TBSTATE_ENABLED) != 0;
  COLORREF colour = !enabled ? ui::kGrayText : pressed ? ui::kHighlightText : ui::kText;
  if (b.image != I_IMAGENONE && ImagesOf(bar, b.image) != nullptr) {
    PaintImage(dc, bar, b);
  } else if (!b.text.empty()) {
    ui::Text(dc, b.text, b.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour);
  }
}

void Paint(BarRecord* bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar->hwnd, &ps);
  RECT c = ClientOf(bar->hwnd);
  ui::Fill(dc, c, bar->background != 0xFFFFFFFF ? bar->background : ui::kFace);
  int edge = bar->at_bottom ? c.top : c.bottom - 1;
  ui::Line(dc, c.left, edge, c.right, edge, ui::kShadow);
  for (size_t i = 0; i < bar->buttons.size(); ++i) PaintButton(dc, *bar, static_cast<int>(i));
  if (SipShown(*bar)) {
    RECT s = SipRect(*bar);
    bool pressed = bar->pressed == kBarSip && bar->inside;
    ui::Button(dc, s, pressed);
    // A keyboard: a box with a row of keys.
    RECT k{s.left + 6, s.top + 7, s.right - 6, s.bottom - 7};
    ui::Frame(dc, k, ui::kText);
    for (int x = k.left + 3; x < k.right - 2; x += 3)
      ui::Line(dc, x, k.top + 3, x + 1, k.top + 3, ui::kText);
  }
  if (bar->close_button) {
    RECT x = CloseRect(*bar);
    bool pressed = bar->pressed == kBarClose && bar->inside;
    ui::Button(dc, x, pressed);
    int cx = (x.left + x.right) / 2, cy = (x.top + x.bottom) / 2;
    COLORREF colour = ui::kText;
    for (int t = 0; t < 2; ++t) {
      ui::Line(dc, cx - 4 + t, cy - 4, cx + 5 + t, cy + 5, colour);
      ui::Line(dc, cx - 4 + t, cy + 4, cx + 5 + t, cy - 5, colour);
    }
  }
  EndPaint(bar->hwnd, &ps);
}

// The menu button after index in direction step (wrapping), or index when it is the only one.
int NeighbourMenu(const BarRecord& bar, int index, int step) {
  int n = static_cast<int>(bar.buttons.size());
  for (int k = 1; k < n; ++k) {
    int i = ((index + step * k) % n + n) % n;
    const BarButton& b = bar.buttons[static_cast<size_t>(i)];
    if (b.popup != nullptr && (b.state & TBSTATE_ENABLED)) return i;
  }
  return index;
}

// Opens the popup of a menu button next to the bar; the popup's pick goes to the owner. Left
// and Right in it move on to the neighbouring menu, as long as one is open.
void OpenPopup(BarRecord* bar, int index, bool by_keyboard) {
  HWND hwnd = bar->hwnd;
  for (;;) {
    BarButton b = bar->buttons[static_cast<size_t>(index)];
    POINT corner{b.rect.left, bar->at_bottom ? b.rect.top : b.rect.bottom};
    ClientToScreen(hwnd, &corner);
    HWND owner = bar->owner;
    bar->pressed = index;
    bar->inside = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(b.popup), index);
    MenuPopupFromBar(by_keyboard);
    TrackPopupMenu(b.popup, TPM_LEFTALIGN | (bar->at_bottom ? TPM_BOTTOMALIGN : TPM_TOPALIGN),
                   corner.x, corner.y, 0, owner, nullptr);
    bar = BarFind(hwnd);
    if (bar == nullptr) return;
    bar->pressed = kBarNothing;
    InvalidateRect(hwnd, nullptr, FALSE);
    int step = MenuPopupStep();
    if (step == 0) return;
    index = NeighbourMenu(*bar, index, step);
    by_keyboard = true;
  }
}

void Activate(BarRecord* bar, int part) {
  if (part == kBarClose) {
    PostMessageW(bar->owner, WM_CLOSE, 0, 0);
    return;
  }
  if (part == kBarSip) {
    SipShowIM(DeviceInputPanelUp() ? SIPF_OFF : SIPF_ON);
    return;
  }
  if (part < 0) return;
  BarButton& b = bar->buttons[static_cast<size_t>(part)];
  if (!(b.state & TBSTATE_ENABLED) || (b.style & TBSTYLE_SEP)) return;
  if (b.popup != nullptr) {
    OpenPopup(bar, part, false);
    return;
  }
  if (b.style & TBSTYLE_CHECK) b.state ^= TBSTATE_CHECKED;
  PostMessageW(bar->owner, WM_COMMAND, MAKEWPARAM(b.command, 0),
               reinterpret_cast<LPARAM>(bar->hwnd));
}

bool Tippable(const BarRecord& bar, int part) {
  return part >= 0 && !BarTooltipOf(bar, part).empty();
}

void Pointer(BarRecord* bar, UINT message, WPARAM keys, POINT point) {
  RECT c = ClientOf(bar->hwnd);
  bool over_bar = PtInRect(&c, point) != 0;
  int part = over_bar ? BarHitTest(*bar, point) : kBarNothing;
  HWND hwnd = bar->hwnd;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (bar->hovering && !over_bar) {
        // A desktop pointer that hovered here clicks elsewhere: hand the click on.
        bar->hovering = false;
        ReleaseCapture();
        BarShowTooltip(bar, kBarNothing);
        POINT screen = point;
        ClientToScreen(hwnd, &screen);
        HWND target = WindowFromPoint(screen);
        if (target != nullptr && target != hwnd) {
          ScreenToClient(target, &screen);
          PostMessageW(target, WM_LBUTTONDOWN, keys, MAKELPARAM(screen.x, screen.y));
        }
        return;
      }
      bar->hovering = false;
      bar->pressed = part;
      bar->inside = true;
      if (part != kBarNothing) SetCapture(hwnd);
      BarShowTooltip(bar, Tippable(*bar, part) ? part : kBarNothing);
      InvalidateRect(hwnd, nullptr, FALSE);
      return;
    case WM_MOUSEMOVE:
      if (bar->pressed != kBarNothing && (keys & MK_LBUTTON)) {
        bool inside = part == bar->pressed;
        if (inside != bar->inside) {
          bar->inside = inside;
          BarShowTooltip(bar, inside && Tippable(*bar, part) ? part : kBarNothing);
          InvalidateRect(hwnd, nullptr, FALSE);
        }
        return;
      }
      // Hover of a desktop pointer: the bar keeps the capture while the pointer is over it.
      if (over_bar && Tippable(*bar, part)) {
        if (!bar->hovering) SetCapture(hwnd);
        bar->hovering = true;
        BarShowTooltip(bar, part);
      } else {
        if (bar->hovering && GetCapture() == hwnd) ReleaseCapture();
        bar->hovering = false;
        BarShowTooltip(bar, kBarNothing);
      }
      return;
    case WM_LBUTTONUP: {
      int pressed = bar->pressed;
      bool inside = part == pressed;
      bar->pressed = kBarNothing;
      bar->inside = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      BarShowTooltip(bar, kBarNothing);
      InvalidateRect(hwnd, nullptr, FALSE);
      if (inside) Activate(bar, pressed);
      return;
    }
    default:
      return;
  }
}

int IndexOfCommand(const BarRecord& bar, int command) {
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    if (bar.buttons[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

// TB_ADDBUTTONSW: the records as buttons at the end of the bar.
LRESULT AddButtons(BarRecord* bar, size_t count, const TBBUTTON* records) {
  if (records == nullptr) return FALSE;
  for (size_t i = 0; i < count; ++i) {
    const TBBUTTON& r = records[i];
    BarButton b;
    b.image = r.iBitmap;
    b.command = r.idCommand;
    b.state = r.fsState;
    b.style = r.fsStyle;
    b.data = r.dwData;
    if (r.iString != -1 && r.iString != 0 && !IS_INTRESOURCE(r.iString)) {
      b.text = reinterpret_cast<const WCHAR*>(r.iString);
    }
    bar->buttons.push_back(std::move(b));
  }
  BarLayout(bar);
  return TRUE;
}

// The toolbar and menu-bar messages; false when the message is not one of them.
bool ToolbarMessage(BarRecord* bar, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* out) {
  int index = IndexOfCommand(*bar, static_cast<int>(wparam));
  BarButton* b = index >= 0 ? &bar->buttons[static_cast<size_t>(index)] : nullptr;
  auto set_state = [&](BYTE bit, bool on) {
    if (b == nullptr) return static_cast<LRESULT>(FALSE);
    b->state = static_cast<BYTE>(on ? (b->state | bit) : (b->state & ~bit));
    BarLayout(bar);
    return static_cast<LRESULT>(TRUE);
  };
  switch (message) {
    case TB_ADDBUTTONSW:
      *out = AddButtons(bar, wparam, reinterpret_cast<const TBBUTTON*>(lparam));
      return true;
    case TB_SETTOOLTIPS: {
      bar->tooltips.clear();
      auto* texts = reinterpret_cast<const WCHAR* const*>(lparam);
      for (size_t i = 0; texts != nullptr && i < wparam; ++i) {
        bar->tooltips.push_back(texts[i] != nullptr ? std::u16string(texts[i]) : u"");
      }
      *out = TRUE;
      return true;
    }
    case TB_BUTTONCOUNT:
      *out = static_cast<LRESULT>(bar->buttons.size());
      return true;
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE:
      *out = TRUE;
      return true;
    case TB_GETBUTTON: {
      auto* record = reinterpret_cast<TBBUTTON*>(lparam);
      if (wparam >= bar->buttons.size() || record == nullptr) {
        *out = FALSE;
        return true;
      }
      const BarButton& g = bar->buttons[wparam];
      *record = TBBUTTON{g.image, g.command, g.state, g.style, {}, g.data, -1};
      *out = TRUE;
      return true;
    }
    case TB_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      *out = FALSE;
      if (wparam < bar->buttons.size() && rect != nullptr) {
        *rect = bar->buttons[wparam].rect;
        *out = TRUE;
      }
      return true;
    }
    case TB_COMMANDTOINDEX:
      *out = index;
      return true;
    case TB_ENABLEBUTTON:
      *out = set_state(TBSTATE_ENABLED, LOWORD(lparam) != 0);
      return true;
    case TB_CHECKBUTTON:
      *out = set_state(TBSTATE_CHECKED, LOWORD(lparam) != 0);
      return true;
    case TB_PRESSBUTTON:
      *out = set_state(TBSTATE_PRESSED, LOWORD(lparam) != 0);
      return true;
    case TB_HIDEBUTTON:
      *out = set_state(TBSTATE_HIDDEN, LOWORD(lparam) != 0);
      return true;
    case TB_ISBUTTONENABLED:
      *out = b != nullptr && (b->state & TBSTATE_ENABLED);
      return true;
    case TB_ISBUTTONCHECKED:
      *out = b != nullptr && (b->state & TBSTATE_CHECKED);
      return true;
    case TB_GETSTATE:
      *out = b != nullptr ? b->state : -1;
      return true;
    case TB_SETSTATE:
      *out = FALSE;
      if (b != nullptr) {
        b->state = static_cast<BYTE>(LOWORD(lparam));
        BarLayout(bar);
        *out = TRUE;
      }
      return true;
    case TB_DELETEBUTTON:
      *out = FALSE;
      if (wparam < bar->buttons.size()) {
        bar->buttons.erase(bar->buttons.begin() + static_cast<long>(wparam));
        BarLayout(bar);
        *out = TRUE;
      }
      return true;
    case SHCMBM_GETSUBMENU: {
      int i = IndexOfCommand(*bar, static_cast<int>(lparam));
      *out = i >= 0 ? reinterpret_cast<LRESULT>(bar->buttons[static_cast<size_t>(i)].popup) : 0;
      return true;
    }
    case SHCMBM_SETSUBMENU: {
      int i = IndexOfCommand(*bar, static_cast<int>(wparam));
      *out = 0;
      if (i >= 0) {
        HMENU old = bar->buttons[static_cast<size_t>(i)].popup;
        bar->buttons[static_cast<size_t>(i)].popup = reinterpret_cast<HMENU>(lparam);
        *out = reinterpret_cast<LRESULT>(old);
      }
      return true;
    }
    case SHCMBM_GETMENU:
      *out = reinterpret_cast<LRESULT>(bar->menu);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK BarProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  LRESULT result = 0;
  switch (message) {
    case WM_PAINT:
      Paint(bar);
      return 0;
    case WM_SIZE:
      BarLayout(bar);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      Pointer(bar, message, wparam, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_CAPTURECHANGED:
      bar->hovering = false;
      return 0;
    case WM_DESTROY:
      BarShowTooltip(bar, kBarNothing);
      if (bar->menu != nullptr) DestroyMenu(bar->menu);
      for (BarImages& set : bar->images) DeleteObject(set.bitmap);
      Bars().erase(hwnd);
      return 0;
    default:
      if (ToolbarMessage(bar, message, wparam, lparam, &result)) return result;
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

HWND BarCreate(HWND parent, bool at_bottom, bool visible) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = BarProc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first bar of this device run
  HWND hwnd;
  DWORD shown = visible ? WS_VISIBLE : 0;
  if (at_bottom) {
    SIZE screen = DeviceScreenSize();
    hwnd = CreateWindowExW(WS_EX_NOACTIVATE, kClassName, u"", WS_POPUP | shown, 0,
                           screen.cy - ui::kBarHeight, screen.cx, ui::kBarHeight, parent, nullptr,
                           nullptr, nullptr);
  } else {
    RECT client{};
    if (!GetClientRect(parent, &client)) return nullptr;
    hwnd = CreateWindowExW(0, kClassName, u"", WS_CHILD | shown, 0, 0, client.right, ui::kBarHeight,
                           parent, nullptr, nullptr, nullptr);
  }
  if (hwnd == nullptr) return nullptr;
  BarRecord& bar = Bars()[hwnd];
  bar = BarRecord{};
  bar.hwnd = hwnd;
  bar.owner = parent;
  bar.at_bottom = at_bottom;
  return hwnd;
}

BarRecord* BarFind(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end()) return nullptr;
  return &it->second;
}

void BarsReset() {
  Bars().clear();
}

namespace {

// Paddings around a menu button's text and a toolbar image, widest first: a bar that cannot
// hold its buttons at one spacing takes the next, closer one.
struct BarSpacing {
  int menu;
  int image;
};
constexpr BarSpacing kSpacings[] = {{kMenuPadding, kImagePadding}, {10, 4}, {6, 2}};

int ButtonWidth(HDC dc, const BarRecord& bar, const BarButton& b, const BarSpacing& spacing) {
  if (b.state & TBSTATE_HIDDEN) return 0;
  if (b.style & TBSTYLE_SEP) return b.image > 0 ? b.image : kSeparatorWidth;
  if (b.image != I_IMAGENONE && ImagesOf(bar, b.image) != nullptr)
    return ImagesOf(bar, b.image)->width + spacing.image;
  return ui::TextWidth(dc, b.text) + spacing.menu;
}

}  // namespace

void BarLayout(BarRecord* bar) {
  HDC dc = GetDC(bar->hwnd);
  RECT c = ClientOf(bar->hwnd);
  // The buttons end where the close and input-panel buttons begin, so that none lies under
  // them: a tap on what shows as a button is that button's.
  int room = c.right;
  if (bar->close_button) room -= kCloseWidth;
  if (SipShown(*bar)) room -= kSipWidth;
  const BarSpacing* spacing = &kSpacings[0];
  for (const BarSpacing& s : kSpacings) {
    spacing = &s;
    int total = 0;
    for (const BarButton& b : bar->buttons) total += ButtonWidth(dc, *bar, b, s);
    if (total <= room) break;
  }
  int x = c.left;
  for (BarButton& b : bar->buttons) {
    int width = ButtonWidth(dc, *bar, b, *spacing);
    // A button that still does not fit whole is left out rather than half covered.
    if (x + width > room) width = 0;
    b.rect = RECT{x, c.top + 1, x + width, c.bottom - 1};
    x += width;
  }
  ReleaseDC(bar->hwnd, dc);
  InvalidateRect(bar->hwnd, nullptr, FALSE);
}

// The "&" letter of a button's text, else its first character, folded to upper case.
WCHAR ButtonMnemonic(const BarButton& b) {
  WCHAR marked = MenuMnemonic(b.text);
  if (marked != 0) return marked;
  return b.text.empty() ? 0 : MenuFoldLetter(b.text[0]);
}

bool BarMenuKey(HWND window, WCHAR mnemonic) {
  WCHAR wanted = MenuFoldLetter(mnemonic);
  for (auto& [hwnd, bar] : Bars()) {
    if (bar.owner != window || !IsWindowVisible(hwnd)) continue;
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
      const BarButton& b = bar.buttons[i];
      if (b.popup == nullptr || !(b.state & TBSTATE_ENABLED)) continue;
      if (wanted == 0 || ButtonMnemonic(b) == wanted) {
        OpenPopup(&bar, static_cast<int>(i), true);
        return true;
      }
    }
  }
  return false;
}

void BarsFollowOwner(HWND owner) {
  std::vector<HWND> following;
  for (const auto& [hwnd, bar] : Bars())
    if (!bar.at_bottom && bar.owner == owner) following.push_back(hwnd);
  RECT client{};
  if (following.empty() || !GetClientRect(owner, &client)) return;
  for (HWND hwnd : following) {
    RECT r{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) continue;
    if (r.right - r.left != client.right)
      MoveWindow(hwnd, 0, 0, client.right, r.bottom - r.top, TRUE);
  }
}

bool BarInsertMenu(BarRecord* bar, HMENU menu, size_t position) {
  MenuRecord* record = MenuFind(menu);
  if (record == nullptr) return false;
  if (bar->menu != nullptr && bar->menu != menu) DestroyMenu(bar->menu);
  bar->menu = menu;
  std::vector<BarButton> inserted;
  for (size_t i = 0; i < record->items.size(); ++i) {
    const MenuItemRecord& item = record->items[i];
    if (item.popup == nullptr) continue;
    BarButton b;
    b.command = static_cast<int>(item.id);
    b.text = item.text;
    b.style = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
    b.popup = MenuHandleOf(item.popup);
    b.menu = true;
    inserted.push_back(std::move(b));
  }
  position = std::min(position, bar->buttons.size());
  bar->buttons.insert(bar->buttons.begin() + static_cast<long>(position), inserted.begin(),
                      inserted.end());
  BarLayout(bar);
  return true;
}

void BarsRefreshAll() {
  // The input-panel button came or went: the buttons beside it are laid out again.
  for (auto& [hwnd, bar] : Bars()) {
    if (IsWindow(hwnd)) BarLayout(&bar);
  }
}

std::u16string BarTooltipOf(const BarRecord& bar, int index) {
  // Entry 0 is the menu's; the others go in order to the buttons that are not menu buttons or
  // separators.
  size_t entry = 0;
  for (int i = 0; i <= index && i < static_cast<int>(bar.buttons.size()); ++i) {
    const BarButton& b = bar.buttons[static_cast<size_t>(i)];
    if (b.menu || (b.style & TBSTYLE_SEP)) {
      if (i == index) return u"";
      continue;
    }
    ++entry;
  }
  return entry < bar.tooltips.size() ? bar.tooltips[entry] : u"";
}

int BarHitTest(const BarRecord& bar, POINT point) {
  if (bar.close_button) {
    RECT r = CloseRect(bar);
    if (PtInRect(&r, point)) return kBarClose;
  }
  if (SipShown(bar)) {
    RECT r = SipRect(bar);
    if (PtInRect(&r, point)) return kBarSip;
  }
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    const BarButton& b = bar.buttons[i];
    if (!(b.state & TBSTATE_HIDDEN) && PtInRect(&b.rect, point)) return static_cast<int>(i);
  }
  return kBarNothing;
}
