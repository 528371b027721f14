// The reader's menus: menu 102 with its File and Go popups, the shell menu bar 102 whose two
// buttons open them (texts: strings 303 "File" and 302 "Go"), and accelerator table 3, which
// makes the shortcuts the menus show work. A shortcut follows its label after the character 8.
#include "resources/ui_menus.h"

#include "resources/ui_ids.h"

namespace {

const MenuItemResource FileItems[] = {
    {MF_STRING, CmdAbout, u"&About", nullptr},
    {MF_STRING, CmdCheckForUpdates, u"Check For &Updates", nullptr},
    {MF_STRING, CmdChooseArticle, u"&Choose Article\bCtrl+D", nullptr},
    {MF_STRING, CmdFont, u"F&ont\bCtrl+F", nullptr},
    {MF_STRING, CmdCopy, u"&Copy\bCtrl+C", nullptr},
    {MF_STRING, CmdAppendToClipboard, u"&Append to ClipBoard\bCtrl+E", nullptr},
    {MF_STRING, CmdExit, u"E&xit\bCtrl+Q", nullptr},
};
const MenuResource FileMenu = {FileItems, sizeof FileItems / sizeof FileItems[0]};

const MenuItemResource GoItems[] = {
    {MF_STRING, CmdChooseArticle, u"&Index\bCtrl+D", nullptr},
    {MF_STRING, CmdBookmark, u"&Bookmark", nullptr},
    {MF_STRING, CmdPreviousArticle, u"&Previous Article", nullptr},
    {MF_STRING, CmdNextArticle, u"&Next Article", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {MF_STRING, CmdSearch, u"&Search\bAlt+F3", nullptr},
    {MF_STRING, CmdSearchAgain, u"Search A&gain\bF3", nullptr},
};
const MenuResource GoMenu = {GoItems, sizeof GoItems / sizeof GoItems[0]};

const MenuItemResource MainMenuItems[] = {
    {MF_POPUP, 0, u"&File", &FileMenu},
    {MF_POPUP, 0, u"&Go", &GoMenu},
};

constexpr BYTE DropDown = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
const ShellMenuBarButton MenuBarButtons[] = {
    {I_IMAGENONE, CmdFileMenu, TBSTATE_ENABLED, DropDown, ResStringFile, 0},
    {I_IMAGENONE, CmdGoMenu, TBSTATE_ENABLED, DropDown, ResStringGo, 1},
};

const StringTableEntry MenuBarStrings[] = {
    {ResStringGo, u"Go"},
    {ResStringFile, u"File"},
};

const ACCEL ShortcutEntries[] = {
    {FVIRTKEY | FCONTROL, 'D', CmdChooseArticle},
    {FVIRTKEY | FCONTROL, 'F', CmdFont},
    {FVIRTKEY | FCONTROL, 'C', CmdCopy},
    {FVIRTKEY | FCONTROL, 'E', CmdAppendToClipboard},
    {FVIRTKEY | FCONTROL, 'Q', CmdExit},
    {FVIRTKEY | FALT, VK_F3, CmdSearch},
    {FVIRTKEY, VK_F3, CmdSearchAgain},
    // The desktop reader's additions, on keys the handheld's never used.
    {FVIRTKEY | FALT, VK_LEFT, CmdBack},
    {FVIRTKEY, VK_BACK, CmdBack},
    {FVIRTKEY, VK_BROWSER_BACK, CmdBack},
    {FVIRTKEY | FALT, VK_RIGHT, CmdForward},
    {FVIRTKEY, VK_BROWSER_FORWARD, CmdForward},
    {FVIRTKEY | FCONTROL, 'G', CmdGoToArticle},
    {FVIRTKEY | FCONTROL, VK_OEM_PLUS, CmdLargerText},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, CmdLargerText},  // Ctrl and the + it types
    {FVIRTKEY | FCONTROL, VK_ADD, CmdLargerText},
    {FVIRTKEY | FCONTROL, VK_OEM_MINUS, CmdSmallerText},
    {FVIRTKEY | FCONTROL, VK_SUBTRACT, CmdSmallerText},
    {FVIRTKEY | FCONTROL, '0', CmdDefaultTextSize},
    {FVIRTKEY, VK_F11, CmdFullScreen},
    {FVIRTKEY | FCONTROL | FSHIFT, 'N', CmdNightReading},
    // The desktop reader's search additions, on keys the handheld's never used.
    {FVIRTKEY | FCONTROL | FSHIFT, 'F', CmdFindAll},
    {FVIRTKEY | FSHIFT, VK_F3, CmdSearchPrevious},
};

}  // namespace

const MenuResource MainMenu = {MainMenuItems, sizeof MainMenuItems / sizeof MainMenuItems[0]};
const ShellMenuBarResource MainMenuBar = {ResMainMenu, MenuBarButtons,
                                          sizeof MenuBarButtons / sizeof MenuBarButtons[0]};
const StringTableResource MenuBarStringTable = {MenuBarStrings,
                                                sizeof MenuBarStrings / sizeof MenuBarStrings[0]};
const AcceleratorTableResource Shortcuts = {ShortcutEntries,
                                            sizeof ShortcutEntries / sizeof ShortcutEntries[0]};
