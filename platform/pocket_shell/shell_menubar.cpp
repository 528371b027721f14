// SHCreateMenuBar: the shell's menu bar, a top-level window of its own across the bottom of the
// screen, owned by the window it serves. Its buttons come from a shell menu-bar resource (text
// buttons that open the popups of a menu resource) or, with SHCMBF_HMENU, from a menu's popups.
#include "platform/bars/bar_model.h"
#include "platform/pocket_shell/shell_state.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"
#include "platform/winctl.h"

namespace {

constexpr DWORD kSizeWithoutColour = 32;  // the record's historical size without clrBk

// The buttons of a shell menu-bar resource; false when the resource or its menu is missing.
bool AddResourceButtons(BarRecord* bar, HINSTANCE instance, UINT id) {
  const ResourceEntry* entry = ResourceLookup(kResourceShellMenuBar, MAKEINTRESOURCEW(id));
  if (entry == nullptr || entry->data == nullptr) return false;
  auto* resource = static_cast<const ShellMenuBarResource*>(entry->data);
  HMENU menu = nullptr;
  if (resource->menu_id != 0) {
    menu = LoadMenuW(instance, MAKEINTRESOURCEW(resource->menu_id));
    if (menu == nullptr) return false;
  }
  bar->menu = menu;
  for (size_t i = 0; i < resource->count; ++i) {
    const ShellMenuBarButton& from = resource->buttons[i];
    BarButton b;
    b.image = from.image;
    b.command = static_cast<int>(from.command);
    b.state = from.state;
    b.style = from.style;
    b.menu = true;
    if (from.string_id != 0) {
      const WCHAR* text = nullptr;
      int length = LoadStringW(instance, from.string_id, reinterpret_cast<LPWSTR>(&text), 0);
      if (text != nullptr && length > 0) b.text.assign(text, static_cast<size_t>(length));
    }
    if (from.popup_index >= 0 && menu != nullptr) b.popup = GetSubMenu(menu, from.popup_index);
    bar->buttons.push_back(std::move(b));
  }
  return true;
}

}  // namespace

BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info) {
  if (info == nullptr || info->cbSize < kSizeWithoutColour || !IsWindow(info->hwndParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HWND hwnd = BarCreate(info->hwndParent, true, !(info->dwFlags & SHCMBF_HIDDEN));
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr) return FALSE;
  bool made = true;
  if (info->dwFlags & SHCMBF_EMPTYBAR) {
    made = true;
  } else if (info->dwFlags & SHCMBF_HMENU) {
    HMENU menu = LoadMenuW(info->hInstRes, MAKEINTRESOURCEW(info->nToolBarId));
    made = menu != nullptr && BarInsertMenu(bar, menu, 0);
  } else {
    made = AddResourceButtons(bar, info->hInstRes, info->nToolBarId);
  }
  if (!made) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  bar->sip_button = !(info->dwFlags & SHCMBF_HIDESIPBUTTON);
  if ((info->dwFlags & SHCMBF_COLORBK) && info->cbSize >= sizeof(SHMENUBARINFO)) {
    bar->background = info->clrBk;
  }
  if (info->nBmpId != 0 && info->cBmpImages > 0) {
    CommandBar_AddBitmap(hwnd, info->hInstRes, info->nBmpId, info->cBmpImages, 16, 16);
  }
  BarLayout(bar);
  info->hwndMB = hwnd;
  return TRUE;
}
