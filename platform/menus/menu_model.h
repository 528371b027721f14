// Device-internal: what an HMENU is (a list of items, each a command, a separator or a popup)
// and how the popup window and the bars reach it. The calls of winctl.h work on these records;
// a menu handle is the address of its record, checked against the live set before use.
#pragma once

#include <string>
#include <vector>

#include "platform/winctl.h"

struct MenuRecord;

struct MenuItemRecord {
  UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT id = 0;
  std::u16string text;  // with its "&" prefixes and the \b before a shortcut text
  MenuRecord* popup = nullptr;
};

struct MenuRecord {
  std::vector<MenuItemRecord> items;
};

// The record of a live menu, NULL for anything else.
MenuRecord* MenuFind(HMENU menu);
HMENU MenuHandleOf(MenuRecord* record);

// The item named by position (MF_BYPOSITION) or by command (MF_BYCOMMAND, searching popups
// depth first). NULL when there is none.
MenuItemRecord* MenuFindItem(HMENU menu, UINT item, UINT flags);

// The label and the shortcut text of an item's text: "E&xit\bCtrl+Q" gives "E&xit" and "Ctrl+Q".
// A tab separates them as well.
void MenuSplitText(const std::u16string& text, std::u16string* label, std::u16string* shortcut);

// c with an ASCII letter folded to upper case, as mnemonics compare.
WCHAR MenuFoldLetter(WCHAR c);
// The letter a "&" marks in text ("&&" is an ampersand), folded; 0 when none is marked.
WCHAR MenuMnemonic(const std::u16string& text);
