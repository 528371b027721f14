// The stylus on a bar (press, slide off and back, release on the part it pressed), a desktop
// pointer's hover that shows tooltips, and the keys into the bar's menus (F10, Alt and a
// letter); a menu button's popup, and Left and Right on to the neighbouring menu.
#include "platform/bars/bar_model.h"
#include "platform/bars/bar_parts.h"
#include "platform/device.h"
#include "platform/menus/menu_model.h"
#include "platform/menus/menu_popup.h"
#include "platform/pocketshell.h"

namespace {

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
void BarOpenPopup(BarRecord* bar, int index, bool by_keyboard) {
  HWND hwnd = bar->hwnd;
  // The owner's WM_INITMENUPOPUP and the messages handled while the popup is open may change
  // the bar's buttons or destroy the bar: nothing of it is used across them unchecked.
  for (;;) {
    if (index < 0 || static_cast<size_t>(index) >= bar->buttons.size()) return;
    BarButton b = bar->buttons[static_cast<size_t>(index)];
    if (b.popup == nullptr) return;
    bool at_bottom = bar->at_bottom;
    POINT corner{b.rect.left, at_bottom ? b.rect.top : b.rect.bottom};
    ClientToScreen(hwnd, &corner);
    HWND owner = bar->owner;
    bar->pressed = index;
    bar->inside = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(b.popup), index);
    MenuPopupFromBar(by_keyboard);
    TrackPopupMenu(b.popup, TPM_LEFTALIGN | (at_bottom ? TPM_BOTTOMALIGN : TPM_TOPALIGN), corner.x,
                   corner.y, 0, owner, nullptr);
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
    BarOpenPopup(bar, part, false);
    return;
  }
  if (b.style & TBSTYLE_CHECK) b.state ^= TBSTATE_CHECKED;
  PostMessageW(bar->owner, WM_COMMAND, MAKEWPARAM(b.command, 0),
               reinterpret_cast<LPARAM>(bar->hwnd));
}

bool Tippable(const BarRecord& bar, int part) {
  return part >= 0 && !BarTooltipOf(bar, part).empty();
}

// The "&" letter of a button's text, else its first character, folded to upper case.
WCHAR ButtonMnemonic(const BarButton& b) {
  WCHAR marked = MenuMnemonic(b.text);
  if (marked != 0) return marked;
  return b.text.empty() ? 0 : MenuFoldLetter(b.text[0]);
}

}  // namespace

void BarPointer(BarRecord* bar, UINT message, WPARAM keys, POINT point) {
  RECT c = BarClientOf(bar->hwnd);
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

bool BarMenuKey(HWND window, WCHAR mnemonic) {
  WCHAR wanted = MenuFoldLetter(mnemonic);
  for (auto& [hwnd, bar] : BarRecords()) {
    if (bar.owner != window || !IsWindowVisible(hwnd)) continue;
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
      const BarButton& b = bar.buttons[i];
      if (b.popup == nullptr || !(b.state & TBSTATE_ENABLED)) continue;
      if (wanted == 0 || ButtonMnemonic(b) == wanted) {
        BarOpenPopup(&bar, static_cast<int>(i), true);
        return true;
      }
    }
  }
  return false;
}
