// The reader's menus: menu 102 with its File and Go popups, the shell menu bar 102 whose two
// buttons open them (texts: strings 303 "File" and 302 "Go"), and accelerator table 3, which
// makes the shortcuts the menus show work. A shortcut follows its label after the character 8.
#include "resources/ui_menus.h"

#include "resources/ui_ids.h"

namespace {

const MenuItemResource kFileItems[] = {
    {MF_STRING, kCmdAbout, u"&About", nullptr},
    {MF_STRING, kCmdCheckForUpdates, u"Check For &Updates", nullptr},
    {MF_STRING, kCmdChooseArticle, u"&Choose Article\bCtrl+D", nullptr},
    {MF_STRING, kCmdFont, u"F&ont\bCtrl+F", nullptr},
    {MF_STRING, kCmdCopy, u"&Copy\bCtrl+C", nullptr},
    {MF_STRING, kCmdAppendToClipboard, u"&Append to ClipBoard\bCtrl+E", nullptr},
    {MF_STRING, kCmdExit, u"E&xit\bCtrl+Q", nullptr},
};
const MenuResource kFileMenu = {kFileItems, sizeof kFileItems / sizeof kFileItems[0]};

const MenuItemResource kGoItems[] = {
    {MF_STRING, kCmdChooseArticle, u"&Index\bCtrl+D", nullptr},
    {MF_STRING, kCmdBookmark, u"&Bookmark", nullptr},
    {MF_STRING, kCmdPreviousArticle, u"&Previous Article", nullptr},
    {MF_STRING, kCmdNextArticle, u"&Next Article", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {MF_STRING, kCmdSearch, u"&Search\bAlt+F3", nullptr},
    {MF_STRING, kCmdSearchAgain, u"Search A&gain\bF3", nullptr},
};
const MenuResource kGoMenu = {kGoItems, sizeof kGoItems / sizeof kGoItems[0]};

const MenuItemResource kMainMenuItems[] = {
    {MF_POPUP, 0, u"&File", &kFileMenu},
    {MF_POPUP, 0, u"&Go", &kGoMenu},
};

constexpr BYTE kDropDown = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
const ShellMenuBarButton kMenuBarButtons[] = {
    {I_IMAGENONE, kCmdFileMenu, TBSTATE_ENABLED, kDropDown, kResStringFile, 0},
    {I_IMAGENONE, kCmdGoMenu, TBSTATE_ENABLED, kDropDown, kResStringGo, 1},
};

const StringTableEntry kMenuBarStrings[] = {
    {kResStringGo, u"Go"},
    {kResStringFile, u"File"},
};

const ACCEL kShortcutEntries[] = {
    {FVIRTKEY | FCONTROL, 'D', kCmdChooseArticle},
    {FVIRTKEY | FCONTROL, 'F', kCmdFont},
    {FVIRTKEY | FCONTROL, 'C', kCmdCopy},
    {FVIRTKEY | FCONTROL, 'E', kCmdAppendToClipboard},
    {FVIRTKEY | FCONTROL, 'Q', kCmdExit},
    {FVIRTKEY | FALT, VK_F3, kCmdSearch},
    {FVIRTKEY, VK_F3, kCmdSearchAgain},
    // The desktop reader's additions, on keys the handheld's never used.
    {FVIRTKEY | FALT, VK_LEFT, kCmdBack},
    {FVIRTKEY, VK_BACK, kCmdBack},
    {FVIRTKEY, VK_BROWSER_BACK, kCmdBack},
    {FVIRTKEY | FALT, VK_RIGHT, kCmdForward},
    {FVIRTKEY, VK_BROWSER_FORWARD, kCmdForward},
    {FVIRTKEY | FCONTROL, 'G', kCmdGoToArticle},
    {FVIRTKEY | FCONTROL, VK_OEM_PLUS, kCmdLargerText},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, kCmdLargerText},  // Ctrl and the + it types
    {FVIRTKEY | FCONTROL, VK_ADD, kCmdLargerText},
    {FVIRTKEY | FCONTROL, VK_OEM_MINUS, kCmdSmallerText},
    {FVIRTKEY | FCONTROL, VK_SUBTRACT, kCmdSmallerText},
    {FVIRTKEY | FCONTROL, '0', kCmdDefaultTextSize},
    {FVIRTKEY, VK_F11, kCmdFullScreen},
    {FVIRTKEY | FCONTROL | FSHIFT, 'N', kCmdNightReading},
    // The desktop reader's search additions, on keys the handheld's never used.
    {FVIRTKEY | FCONTROL | FSHIFT, 'F', kCmdFindAll},
    {FVIRTKEY | FSHIFT, VK_F3, kCmdSearchPrevious},
};

}  // namespace

const MenuResource kMainMenu = {kMainMenuItems, sizeof kMainMenuItems / sizeof kMainMenuItems[0]};
const ShellMenuBarResource kMainMenuBar = {kResMainMenu, kMenuBarButtons,
                                           sizeof kMenuBarButtons / sizeof kMenuBarButtons[0]};
const StringTableResource kMenuBarStringTable = {
    kMenuBarStrings, sizeof kMenuBarStrings / sizeof kMenuBarStrings[0]};
const AcceleratorTableResource kShortcuts = {kShortcutEntries,
                                             sizeof kShortcutEntries / sizeof kShortcutEntries[0]};
