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

const ResourceEntry UiEntries[] = {
    {kResourceMenu, ResMainMenu, &MainMenu, sizeof MainMenu},
    {kResourceShellMenuBar, ResMainMenu, &MainMenuBar, sizeof MainMenuBar},
    {kResourceString, ResStringGo, &MenuBarStringTable, sizeof MenuBarStringTable},
    {kResourceAccelerator, ResAccelerators, &Shortcuts, sizeof Shortcuts},
    {kResourceBitmap, ResToolbarBitmap, &ToolbarBitmap, sizeof ToolbarBitmap},
    {kResourceIcon, ResAppIcon, &AppIcon, sizeof AppIcon},
    {kResourceDialog, ResIndexDialog, &IndexDialogTemplate, sizeof IndexDialogTemplate},
    {kResourceDialog, ResFontDialog, &FontDialogTemplate, sizeof FontDialogTemplate},
    {kResourceDialog, ResSearchDialog, &SearchDialogTemplate, sizeof SearchDialogTemplate},
    {kResourceDialog, ResGoToDialog, &GoToDialogTemplate, sizeof GoToDialogTemplate},
    {kResourceDialog, ResFindAllDialog, &FindAllDialogTemplate, sizeof FindAllDialogTemplate},
    {kResourceDialog, ResAboutDialog, &AboutDialogTemplate, sizeof AboutDialogTemplate},
    {kResourceBitmap, ResAboutBitmap, &AboutBitmap, sizeof AboutBitmap},
    {kResourceBitmap, ResOutlineCollapsed, &OutlineCollapsedBitmap, sizeof OutlineCollapsedBitmap},
    {kResourceBitmap, ResOutlineExpanded, &OutlineExpandedBitmap, sizeof OutlineExpandedBitmap},
    {kResourceBitmap, ResOutlineArticle, &OutlineArticleBitmap, sizeof OutlineArticleBitmap},
    {kResourceVersion, 1, ProgramVersion, sizeof ProgramVersion},
};

}  // namespace

const ResourceEntry* UiResources(size_t* count) {
  *count = sizeof UiEntries / sizeof UiEntries[0];
  return UiEntries;
}
