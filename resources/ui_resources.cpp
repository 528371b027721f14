// The table of the reader's user-interface resources, which the program's resource table
// joins with the content and the dialogs.
#include "resources/resource_tables.h"

#include "resources/ui_about.h"
#include "resources/ui_bitmaps.h"
#include "resources/ui_font_dialog.h"
#include "resources/ui_goto.h"
#include "resources/ui_ids.h"
#include "resources/ui_index.h"
#include "resources/ui_menus.h"
#include "resources/ui_search.h"

namespace {

// Each row gives a type, a number, the record's address and the record's size. That size covers
// the record alone: for a bitmap or dialog it leaves out the pixels or controls the record points
// to. A number need only be unique within its type, as 102 serves both the menu and the shell menu
// bar. The string table has one row, under 302, though it also holds string 303.
const ResourceEntry kUiEntries[] = {
    {kResourceMenu, kResMainMenu, &kMainMenu, sizeof kMainMenu},
    {kResourceShellMenuBar, kResMainMenu, &kMainMenuBar, sizeof kMainMenuBar},
    {kResourceString, kResStringGo, &kMenuBarStringTable, sizeof kMenuBarStringTable},
    {kResourceAccelerator, kResAccelerators, &kShortcuts, sizeof kShortcuts},
    {kResourceBitmap, kResToolbarBitmap, &kToolbarBitmap, sizeof kToolbarBitmap},
    {kResourceIcon, kResAppIcon, &kAppIcon, sizeof kAppIcon},
    {kResourceDialog, kResIndexDialog, &kIndexDialogTemplate, sizeof kIndexDialogTemplate},
    {kResourceDialog, kResFontDialog, &kFontDialogTemplate, sizeof kFontDialogTemplate},
    {kResourceDialog, kResSearchDialog, &kSearchDialogTemplate, sizeof kSearchDialogTemplate},
    {kResourceDialog, kResGoToDialog, &kGoToDialogTemplate, sizeof kGoToDialogTemplate},
    {kResourceDialog, kResFindAllDialog, &kFindAllDialogTemplate, sizeof kFindAllDialogTemplate},
    {kResourceDialog, kResAboutDialog, &kAboutDialogTemplate, sizeof kAboutDialogTemplate},
    {kResourceBitmap, kResAboutBitmap, &kAboutBitmap, sizeof kAboutBitmap},
    {kResourceBitmap, kResOutlineCollapsed, &kOutlineCollapsedBitmap,
     sizeof kOutlineCollapsedBitmap},
    {kResourceBitmap, kResOutlineExpanded, &kOutlineExpandedBitmap, sizeof kOutlineExpandedBitmap},
    {kResourceBitmap, kResOutlineArticle, &kOutlineArticleBitmap, sizeof kOutlineArticleBitmap},
    {kResourceVersion, 1, kProgramVersion, sizeof kProgramVersion},
};

}  // namespace

// The count is taken from the array itself, so a row added above is included without further
// change; at present it is 17. It is written unconditionally, so count must not be null.
const ResourceEntry* UiResources(size_t* count) {
  *count = sizeof kUiEntries / sizeof kUiEntries[0];
  // The table has no closing row, so a caller must stop at the count. It is constant static data,
  // not to be freed.
  return kUiEntries;
}
