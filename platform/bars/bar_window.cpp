// The bar window: its records and its window procedure, and the calls that find, make and
// forget bars. A tap on a menu button opens its popup (TrackPopupMenu, commands go to the
// owner); a tap on a toolbar button posts WM_COMMAND with its id to the owner; the close button
// posts WM_CLOSE; while the stylus is held on a button, or a desktop pointer rests on it, its
// tooltip shows. The other jobs are in the files bar_parts.h names.
#include <algorithm>
#include <map>

#include "platform/bars/bar_model.h"
#include "platform/bars/bar_parts.h"
#include "platform/device.h"
#include "platform/device/device_state.h"
#include "platform/frame/ui_draw.h"
#include "platform/menus/menu_model.h"

namespace {

constexpr WCHAR kClassName[] = u"DeviceToolbar";

LRESULT CALLBACK BarProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  LRESULT result = 0;
  switch (message) {
    case WM_PAINT:
      BarPaint(bar);
      return 0;
    case WM_SIZE:
      BarLayout(bar);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      BarPointer(bar, message, wparam, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_CAPTURECHANGED:
      bar->hovering = false;
      return 0;
    case WM_DESTROY:
      BarShowTooltip(bar, kBarNothing);
      if (bar->menu != nullptr) DestroyMenu(bar->menu);
      for (BarImages& set : bar->images) DeleteObject(set.bitmap);
      BarRecords().erase(hwnd);
      return 0;
    default:
      if (BarToolbarMessage(bar, message, wparam, lparam, &result)) return result;
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

// The bars of the device run, by window.
struct BarsState {
  std::map<HWND, BarRecord> bars;
};

std::map<HWND, BarRecord>& BarRecords() {
  return Device().bars.Get().bars;
}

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
  BarRecord& bar = BarRecords()[hwnd];
  bar = BarRecord{};
  bar.hwnd = hwnd;
  bar.owner = parent;
  bar.at_bottom = at_bottom;
  return hwnd;
}

BarRecord* BarFind(HWND hwnd) {
  auto it = BarRecords().find(hwnd);
  if (it == BarRecords().end()) return nullptr;
  return &it->second;
}

void BarsReset() {
  BarRecords().clear();
}

void BarsFollowOwner(HWND owner) {
  std::vector<HWND> following;
  for (const auto& [hwnd, bar] : BarRecords())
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
  // The bar owns one menu, so the one it replaces is destroyed, unless the same handle is inserted
  // again.
  if (bar->menu != nullptr && bar->menu != menu) DestroyMenu(bar->menu);
  bar->menu = menu;
  std::vector<BarButton> inserted;
  for (size_t i = 0; i < record->items.size(); ++i) {
    const MenuItemRecord& item = record->items[i];
    // Items without a popup get no button on the bar.
    if (item.popup == nullptr) continue;
    BarButton b;
    b.command = static_cast<int>(item.id);
    b.text = item.text;
    b.style = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
    b.popup = MenuHandleOf(item.popup);
    // Keeps this button out of the count in BarTooltipOf.
    b.menu = true;
    inserted.push_back(std::move(b));
  }
  // A position past the end, such as the largest size_t, appends.
  position = std::min(position, bar->buttons.size());
  bar->buttons.insert(bar->buttons.begin() + static_cast<long>(position), inserted.begin(),
                      inserted.end());
  BarLayout(bar);
  return true;
}

void BarsRefreshAll() {
  // The input-panel button came or went: the buttons beside it are laid out again.
  for (auto& [hwnd, bar] : BarRecords()) {
    if (IsWindow(hwnd)) BarLayout(&bar);
  }
}

std::u16string BarTooltipOf(const BarRecord& bar, int index) {
  // Entry 0 is the menu's; the others go in order to the buttons that are not menu buttons or
  // separators.
  size_t entry = 0;
  // With a menu button, a separator and buttons A and B, index 2 (A) gets entry 1 and index 3 (B)
  // gets entry 2. A negative index would fall through to entry 0, so callers test for that first.
  for (int i = 0; i <= index && i < static_cast<int>(bar.buttons.size()); ++i) {
    const BarButton& b = bar.buttons[static_cast<size_t>(i)];
    if (b.menu || (b.style & TBSTYLE_SEP)) {
      if (i == index) return u"";
      continue;
    }
    ++entry;
  }
  // A list shorter than the buttons leaves the rest without a tooltip.
  return entry < bar.tooltips.size() ? bar.tooltips[entry] : u"";
}
