// The resource table of the platform tests (the program's own comes from resources/). Shared by
// every platform test in this executable: keep it small and add only what a test reads.
#include "platform/resource_menus.h"
#include "platform/resource_table.h"
#include "platform/resource_types.h"

namespace {

const unsigned char kRcdataBytes[] = {'a', 'b', 'c', 0};

const StringTableEntry kStrings[] = {
    {1, u"Hello"},
    {2, u""},
    {302, u"Go"},
    {303, u"File"},
};
const StringTableResource kStringTable = {kStrings, sizeof kStrings / sizeof kStrings[0]};

// 9 x 9, one bit per pixel, no palette (0 black, 1 white): a black frame with a black centre.
const BYTE kBoxBits[] = {
    0x00, 0x00,  // row 0: all black
    0x7F, 0x00,  // rows 1..7: black, seven white, black
    0x7F, 0x00, 0x7F, 0x00, 0x77, 0x00, 0x7F,
    0x00, 0x7F, 0x00, 0x7F, 0x00, 0x00, 0x00,  // row 8: all black
};
const BitmapResource kBox = {9, 9, 1, kBoxBits, 2, nullptr, 0};

// 3 x 2 at 4 bits with a palette of three; index 3 lies beyond it.
const COLORREF kPalette3[] = {0x0000FF, 0x00FF00, 0xFF0000};
const BYTE kNibbleBits[] = {0x01, 0x20, 0x33, 0x00};
const BitmapResource kNibbles = {3, 2, 4, kNibbleBits, 2, kPalette3, 3};

// 2 x 1 at 24 bits: red, then blue (bytes red, green, blue).
const BYTE kTrueBits[] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
const BitmapResource kTrue = {2, 1, 24, kTrueBits, 0, nullptr, 0};

// Refused: 8 bits per pixel is not a depth of ours.
const BitmapResource kBadDepth = {1, 1, 8, kTrueBits, 0, nullptr, 0};

// 2 x 2 icon, all white, the top-right pixel transparent.
const BYTE kIconBits[] = {0xC0, 0xC0};
const BYTE kIconMask[] = {0x40, 0x00};
const IconResource kIcon = {{2, 2, 1, kIconBits, 0, nullptr, 0}, kIconMask};

// Menu 102 and the shell menu bar 102 that opens its popups, as the reader has them.
const MenuItemResource kFileItems[] = {
    {0, 40004, u"&About", nullptr},
    {MF_GRAYED, 129, u"Check For &Updates", nullptr},
    {0, 119, u"&Choose Article\bCtrl+D", nullptr},
    {0, 40005, u"E&xit\bCtrl+Q", nullptr},
};
const MenuItemResource kGoItems[] = {
    {0, 123, u"&Bookmark", nullptr},
    {0, 109, u"&Next Article", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {0, 117, u"Search A&gain\bF3", nullptr},
};
const MenuResource kFileMenu = {kFileItems, 4};
const MenuResource kGoMenu = {kGoItems, 4};
const MenuItemResource kBarItems[] = {
    {MF_POPUP, 0, u"&File", &kFileMenu},
    {MF_POPUP, 0, u"&Go", &kGoMenu},
};
const MenuResource kMenu102 = {kBarItems, 2};
const ShellMenuBarButton kBarButtons[] = {
    {-2, 40001, 4, 24, 303, 0},
    {-2, 40002, 4, 24, 302, 1},
};
const ShellMenuBarResource kMenuBar102 = {102, kBarButtons, 2};

const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'D', 119},
    {FVIRTKEY | FALT, 0x72 /* F3 */, 116},
    {FVIRTKEY, 0x72 /* F3 */, 117},
};
const AcceleratorTableResource kAcceleratorTable = {kAccelerators, 3};

// A dialog without controls, and one whose control class does not exist.
const DialogResource kPlainDialog = {0x80C80000 /* WS_POPUP | WS_CAPTION | WS_SYSMENU */,
                                     0,
                                     0,
                                     0,
                                     100,
                                     60,
                                     u"Plain",
                                     nullptr,
                                     0,
                                     nullptr,
                                     0};
const DialogItemResource kMissingItems[] = {
    {u"NoSuchClass", u"x", 1000, 0x50000000, 0, 4, 4, 40, 12},
};
const DialogResource kMissingClassDialog = {0x80C80000,    0, 0, 0, 100, 60, u"Broken", nullptr, 0,
                                            kMissingItems, 1};

// A centred dialog with the caption's OK button.
const DialogResource kOkDialog = {0x80C80000 | DS_CENTER,
                                  0x80000000 /* WS_EX_CAPTIONOKBTN */,
                                  0,
                                  0,
                                  100,
                                  60,
                                  u"With OK",
                                  nullptr,
                                  0,
                                  nullptr,
                                  0};

const ResourceEntry kTable[] = {
    {kResourceDialog, 202, &kOkDialog, sizeof kOkDialog},
    {kResourceMenu, 102, &kMenu102, sizeof kMenu102},
    {kResourceShellMenuBar, 102, &kMenuBar102, sizeof kMenuBar102},
    {kResourceAccelerator, 3, &kAcceleratorTable, sizeof kAcceleratorTable},
    {kResourceDialog, 200, &kPlainDialog, sizeof kPlainDialog},
    {kResourceDialog, 201, &kMissingClassDialog, sizeof kMissingClassDialog},
    {kResourceRcdata, 1, kRcdataBytes, sizeof kRcdataBytes},
    {kResourceRcdata, 2, nullptr, 0},
    {kResourceString, 1, &kStringTable, sizeof kStringTable},
    {kResourceBitmap, 1, &kBox, sizeof kBox},
    {kResourceBitmap, 2, &kNibbles, sizeof kNibbles},
    {kResourceBitmap, 3, &kTrue, sizeof kTrue},
    {kResourceBitmap, 4, &kBadDepth, sizeof kBadDepth},
    {kResourceIcon, 1, &kIcon, sizeof kIcon},
};

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}
