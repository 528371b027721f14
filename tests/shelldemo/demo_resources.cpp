// The demo program's resources: the menu and shell menu bar of the reader's shape, the strings
// of the bar's buttons and a toolbar bitmap of six 16 x 16 images.
#include "platform/resource_menus.h"
#include "platform/resource_table.h"
#include "platform/resource_types.h"

namespace {

const MenuItemResource kFileItems[] = {
    {0, 40004, u"&About", nullptr},
    {0, 119, u"&Choose Article\bCtrl+D", nullptr},
    {0, 40005, u"E&xit\bCtrl+Q", nullptr},
};
const MenuItemResource kGoItems[] = {
    {0, 123, u"&Bookmark", nullptr},       {0, 110, u"&Previous Article", nullptr},
    {0, 109, u"&Next Article", nullptr},   {MF_SEPARATOR, 0, nullptr, nullptr},
    {0, 116, u"&Search\bAlt+F3", nullptr}, {0, 117, u"Search A&gain\bF3", nullptr},
};
const MenuResource kFileMenu = {kFileItems, 3};
const MenuResource kGoMenu = {kGoItems, 6};
const MenuItemResource kBarItems[] = {
    {MF_POPUP, 0, u"&File", &kFileMenu},
    {MF_POPUP, 0, u"&Go", &kGoMenu},
};
const MenuResource kMenu = {kBarItems, 2};

const ShellMenuBarButton kBarButtons[] = {
    {-2, 40001, 4, 24, 303, 0},
    {-2, 40002, 4, 24, 302, 1},
};
const ShellMenuBarResource kMenuBar = {102, kBarButtons, 2};

const StringTableEntry kStrings[] = {{302, u"Go"}, {303, u"File"}};
const StringTableResource kStringTable = {kStrings, 2};

// Six images side by side, each a frame in one of the standard colours, 4 bits per pixel.
struct ToolbarBits {
  BYTE bytes[16 * 48];
  ToolbarBits() {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 96; ++x) {
        int image = x / 16, ix = x % 16;
        bool edge = ix == 1 || ix == 14 || y == 1 || y == 14;
        bool inside = ix > 1 && ix < 14 && y > 1 && y < 14;
        BYTE colour = edge ? 0 : inside && (ix + y) % 4 == image % 4 ? 9 + image : 15;
        BYTE& b = bytes[y * 48 + x / 2];
        b = x % 2 == 0 ? static_cast<BYTE>((b & 0x0F) | (colour << 4))
                       : static_cast<BYTE>((b & 0xF0) | colour);
      }
    }
  }
};
const ToolbarBits kToolbarBits;
const BitmapResource kToolbar = {96, 16, 4, kToolbarBits.bytes, 48, nullptr, 0};

const ResourceEntry kTable[] = {
    {kResourceMenu, 102, &kMenu, sizeof kMenu},
    {kResourceShellMenuBar, 102, &kMenuBar, sizeof kMenuBar},
    {kResourceString, 1, &kStringTable, sizeof kStringTable},
    {kResourceBitmap, 114, &kToolbar, sizeof kToolbar},
};

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}
