// The reader's menu, shell menu bar, its button texts and the shortcut table, as records of the
// device layer's resource formats.
#pragma once

#include "platform/resource_menus.h"
#include "platform/resource_types.h"
#include "platform/win32.h"

extern const MenuResource kMainMenu;
extern const ShellMenuBarResource kMainMenuBar;
extern const StringTableResource kMenuBarStringTable;
extern const AcceleratorTableResource kShortcuts;
