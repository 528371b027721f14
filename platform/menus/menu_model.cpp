// Menus as records: loading them from menu resources, building and changing them, and the
// check and enable states. Drawing and tracking live in menu_popup.cpp.
#include "platform/menus/menu_model.h"

#include <set>

#include "platform/device/device_state.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"

// The menus of the device run; those the program did not destroy go with the run.
struct MenusState : DeviceOwnedRecords<MenuRecord> {};

namespace {

std::set<MenuRecord*>& LiveMenus() {
  return Device().menus.Get().live;
}

// The record joins the live set at once; without that MenuFind would refuse its handle.
MenuRecord* NewMenu() {
  MenuRecord* record = new MenuRecord();
  LiveMenus().insert(record);
  return record;
}

// Makes a separate record for each popup it reaches, so a popup resource used twice becomes two
// menus that change independently. A null resource gives an empty menu, not a null one. Depths 0
// to 16 get their items, and a menu at depth 17 is left empty.
MenuRecord* CopyResource(const MenuResource* resource, int depth) {
  MenuRecord* record = NewMenu();
  if (resource == nullptr || depth > 16) return record;  // a menu that holds itself stops here
  for (size_t i = 0; i < resource->count; ++i) {
    const MenuItemResource& from = resource->items[i];
    MenuItemRecord item;
    // MF_BYPOSITION tells how a call names an item; it is not part of an item's state.
    item.flags = from.flags & ~static_cast<UINT>(MF_BYPOSITION);
    item.id = from.id;
    if (from.text != nullptr && !(from.flags & MF_SEPARATOR)) item.text = from.text;
    if (from.flags & MF_POPUP) item.popup = CopyResource(from.popup, depth + 1);
    record->items.push_back(std::move(item));
  }
  return record;
}

void Destroy(MenuRecord* record) {
  // Leaving the live set comes first because it ends the recursion: when menus hold one another,
  // or one popup sits in two items, the second visit erases nothing and returns without reading
  // the record.
  if (LiveMenus().erase(record) == 0) return;
  // A menu that still holds it (its parent, or another that shares it) keeps the item, without
  // the popup.
  for (MenuRecord* other : LiveMenus()) {
    for (MenuItemRecord& item : other->items) {
      if (item.popup == record) item.popup = nullptr;
    }
  }
  // Popups go down with their parent even when another menu shares them; the nested call clears
  // that menu's pointer. This must wait until the loop over the live set is over, since each
  // nested call erases from that set.
  for (MenuItemRecord& item : record->items) {
    if (item.popup != nullptr) Destroy(item.popup);
  }
  delete record;
}

// Searches depth first, so a match inside an earlier popup wins over a later item of this menu.
// Popup items and separators are passed over: a popup item made by MakeItem keeps id 0 and would
// otherwise answer to command 0. The depth limit ends the search in a menu that holds itself.
MenuItemRecord* FindByCommand(MenuRecord* record, UINT id, int depth) {
  if (depth > 16) return nullptr;
  for (MenuItemRecord& item : record->items) {
    if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id) return &item;
    if (item.popup != nullptr) {
      if (MenuItemRecord* found = FindByCommand(item.popup, id, depth + 1)) return found;
    }
  }
  return nullptr;
}

// The item to insert from AppendMenuW / InsertMenuW's arguments; false for a bad popup.
bool MakeItem(UINT flags, UINT_PTR id, LPCWSTR text, MenuItemRecord* item) {
  item->flags = flags & (MF_SEPARATOR | MF_POPUP | MF_CHECKED | MF_GRAYED | MF_DISABLED);
  if (flags & MF_POPUP) {
    // With MF_POPUP the id argument carries a menu handle, and only a live one is accepted. The
    // item shares that record rather than copying it, so later changes to the popup show here too.
    item->popup = MenuFind(reinterpret_cast<HMENU>(id));
    if (item->popup == nullptr) return false;
  } else {
    item->id = static_cast<UINT>(id);
  }
  if (text != nullptr && !(flags & MF_SEPARATOR)) item->text = text;
  return true;
}

}  // namespace

// Only the address is compared, so a handle that is not live is never read through. Null is not in
// the set and gives null back.
MenuRecord* MenuFind(HMENU menu) {
  MenuRecord* record = reinterpret_cast<MenuRecord*>(menu);
  return LiveMenus().count(record) ? record : nullptr;
}

HMENU MenuHandleOf(MenuRecord* record) {
  return reinterpret_cast<HMENU>(record);
}

// The result points into the menu's item vector, so use it before any item is added or removed or
// the menu is destroyed.
MenuItemRecord* MenuFindItem(HMENU menu, UINT item, UINT flags) {
  MenuRecord* record = MenuFind(menu);
  if (record == nullptr) return nullptr;
  // A position counts this menu's own items, separators and popups included, and does not reach
  // into popups.
  if (flags & MF_BYPOSITION) return item < record->items.size() ? &record->items[item] : nullptr;
  return FindByCommand(record, item, 0);
}

void MenuSplitText(const std::u16string& text, std::u16string* label, std::u16string* shortcut) {
  // Only the first separator splits; a later one stays in the shortcut. Without a separator the
  // whole text is the label.
  size_t split = text.find_first_of(u"\b\t");
  *label = text.substr(0, split);
  *shortcut = split == std::u16string::npos ? std::u16string() : text.substr(split + 1);
}

WCHAR MenuFoldLetter(WCHAR c) {
  return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - 32) : c;
}

WCHAR MenuMnemonic(const std::u16string& text) {
  // Stopping one short of the end means a trailing "&" marks nothing, and i + 1 keeps an empty
  // text from wrapping the unsigned size. In "Save && E&xit" the pair is skipped and the result is
  // 'X'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return MenuFoldLetter(text[i + 1]);
    ++i;  // "&&" is an ampersand
  }
  return 0;
}

HMENU WINAPI LoadMenuW(HINSTANCE, LPCWSTR name) {
  const ResourceEntry* entry = ResourceLookup(kResourceMenu, name);
  if (entry == nullptr || entry->data == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MenuHandleOf(CopyResource(static_cast<const MenuResource*>(entry->data), 0));
}

HMENU WINAPI CreateMenu(void) {
  return MenuHandleOf(NewMenu());
}
// Bars and popups are the same kind of record, so either handle works wherever a menu is expected.
HMENU WINAPI CreatePopupMenu(void) {
  return MenuHandleOf(NewMenu());
}

BOOL WINAPI DestroyMenu(HMENU menu) {
  MenuRecord* record = MenuFind(menu);
  if (record == nullptr) return FALSE;
  Destroy(record);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) {
  return MenuFind(menu) != nullptr;
}

BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuRecord* record = MenuFind(menu);
  MenuItemRecord item;
  if (record == nullptr || !MakeItem(flags, id, text, &item)) return FALSE;
  record->items.push_back(std::move(item));
  return TRUE;
}

BOOL WINAPI InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuRecord* record = MenuFind(menu);
  MenuItemRecord item;
  if (record == nullptr || !MakeItem(flags, id, text, &item)) return FALSE;
  size_t at = record->items.size();  // a position past the end appends, as Win32 does
  if (flags & MF_BYPOSITION) {
    if (position < at) at = position;
  } else {
    // Without MF_BYPOSITION, position is a command id, looked for among this menu's own items and
    // not in its popups. The new item goes before the match, or at the end when there is none.
    for (size_t i = 0; i < record->items.size(); ++i) {
      const MenuItemRecord& other = record->items[i];
      if (!(other.flags & (MF_POPUP | MF_SEPARATOR)) && other.id == position) {
        at = i;
        break;
      }
    }
  }
  record->items.insert(record->items.begin() + static_cast<long>(at), std::move(item));
  return TRUE;
}

namespace {

// Takes an item out of the menu that holds it; destroy decides whether its popup goes too.
BOOL Remove(MenuRecord* record, UINT position, UINT flags, bool destroy, int depth) {
  if (record == nullptr || depth > 16) return FALSE;
  for (size_t i = 0; i < record->items.size(); ++i) {
    MenuItemRecord& item = record->items[i];
    bool hit = (flags & MF_BYPOSITION)
                   ? i == position
                   : !(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == position;
    if (hit) {
      // The popup is destroyed while the item still points to it; after the erase that pointer
      // would be gone. A command match never names a popup item, so popups are taken out by
      // position.
      if (destroy && item.popup != nullptr) Destroy(item.popup);
      record->items.erase(record->items.begin() + static_cast<long>(i));
      return TRUE;
    }
    // Only a command search goes down into popups; a position always refers to the menu the caller
    // named.
    if (!(flags & MF_BYPOSITION) && item.popup != nullptr &&
        Remove(item.popup, position, flags, destroy, depth + 1)) {
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

// The removed item's popup stays live: its handle still works and can be put in another menu, but
// destroying this menu no longer takes it along.
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(MenuFind(menu), position, flags, false, 0);
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(MenuFind(menu), position, flags, true, 0);
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) {
  if (position < 0) return nullptr;
  MenuItemRecord* item = MenuFindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item != nullptr && item->popup != nullptr ? MenuHandleOf(item->popup) : nullptr;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  MenuRecord* record = MenuFind(menu);
  return record != nullptr ? static_cast<int>(record->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) {
  if (position < 0) return 0xFFFFFFFF;
  MenuItemRecord* item = MenuFindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  // A popup item has no command of its own, so it gives the same answer as a missing item.
  if (item == nullptr || item->popup != nullptr) return 0xFFFFFFFF;
  return item->id;
}

int WINAPI GetMenuStringW(HMENU menu, UINT id, LPWSTR buffer, int max_count, UINT flags) {
  MenuItemRecord* item = MenuFindItem(menu, id, flags);
  if (item == nullptr) return 0;
  int length = static_cast<int>(item->text.size());
  // Without a usable buffer the result is the full length, not counting the terminator, so a
  // caller can size one first.
  if (buffer == nullptr || max_count <= 0) return length;
  // One place is kept for the terminator: "Exit" with max_count 3 copies "Ex" and returns 2. The
  // text is given raw, with its "&" marks and shortcut part.
  int n = length < max_count - 1 ? length : max_count - 1;
  for (int i = 0; i < n; ++i) buffer[i] = item->text[i];
  buffer[n] = 0;
  return n;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check) {
  // The check argument does two jobs: it holds the new check state and, through MF_BYPOSITION,
  // tells how id names the item.
  MenuItemRecord* item = MenuFindItem(menu, id, check);
  if (item == nullptr) return 0xFFFFFFFF;
  DWORD old = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  MenuItemRecord* item = MenuFindItem(menu, id, enable);
  // Zero already means the item was enabled, so a missing item needs the distinct value -1.
  if (item == nullptr) return -1;
  const UINT mask = MF_GRAYED | MF_DISABLED;
  BOOL old = static_cast<BOOL>(item->flags & mask);
  // Both bits are replaced together, so passing neither enables the item whichever of the two had
  // disabled it.
  item->flags = (item->flags & ~mask) | (enable & mask);
  return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags) {
  MenuItemRecord* item = MenuFindItem(menu, id, flags);
  if (item == nullptr) return 0xFFFFFFFF;
  UINT state = item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
  // A popup's item count goes in bits 8 to 15: 3 items add 0x300. Only the count's low byte is
  // kept, so 256 items add nothing.
  if (item->popup != nullptr) state |= static_cast<UINT>(item->popup->items.size() & 0xFF) << 8;
  return state;
}
