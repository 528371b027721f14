// The templates of Choose Font (105), About (103) and Search (115) as the program's resource table
// holds them: the frame, the caption and its font, and each control's class, id, place and styles
// (WS_CHILD and WS_VISIBLE aside: the dialog makes every control a child, and each is shown).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/win32.h"
#include "platform/windlg.h"
#include "platform/winuser.h"
#include "resources/ui_font_dialog.h"
#include "resources/ui_ids.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kList =
    WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

struct ItemCase {
  std::u16string window_class;
  int id;
  DWORD style;  // without kShown
  short x, y, cx, cy;
};

struct TemplateCase {
  const char* name;
  unsigned resource;
  std::u16string caption;
  short cx, cy;
  std::vector<ItemCase> items;  // the template's first controls, in tab order
  size_t count;                 // all its controls
};

const DialogResource* Template(unsigned id) {
  HRSRC found = FindResourceW(DeviceInstance(), MAKEINTRESOURCEW(id), RT_DIALOG);
  if (found == nullptr) return nullptr;
  return static_cast<const DialogResource*>(LoadResource(DeviceInstance(), found));
}

TEST(DialogTemplates, FrameAndControlsOfChooseFontAboutAndSearch) {
  ScopedDevice device;
  const TemplateCase cases[] = {
      {"Choose Font",
       kResFontDialog,
       u"Choose Font",
       152,
       167,
       {
           {u"LISTBOX", kFontFaceList, kList | LBS_SORT, 7, 7, 107, 94},
           {u"LISTBOX", kFontSizeList, kList, 120, 44, 25, 56},
           {u"EDIT", kFontSample, WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL, 7, 106,
            138, 50},
       },
       6},  // and the three sample alphabets
      {"About",
       kResAboutDialog,
       u"Tamsel",
       130,
       85,
       {
           {u"STATIC", -1, SS_LEFT | SS_NOPREFIX, 7, 7, 81, 8},
           {u"STATIC", -1, SS_BITMAP, 88, 7, 47, 20},
           {u"STATIC", -1, SS_LEFT, 7, 24, 45, 8},
           {u"STATIC", -1, SS_LEFT, 7, 41, 80, 8},
           {u"BUTTON", kIdcHomePageLink, BS_OWNERDRAW | WS_TABSTOP, 7, 58, 100, 8},
       },
       5},
      {"Search",
       kResSearchDialog,
       u"Tamsel",
       126,
       58,
       {
           {u"STATIC", -1, SS_CENTER | SS_NOPREFIX, 7, 7, 112, 8},
           {u"EDIT", kIdcSearchText, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 21, 112, 13},
           {u"BUTTON", kIdcMatchCase, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 41, 112, 10},
       },
       3},
  };
  for (const TemplateCase& c : cases) {
    const DialogResource* dialog = Template(c.resource);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(std::u16string(dialog->caption), c.caption) << c.name;
    EXPECT_EQ(dialog->cx, c.cx) << c.name;
    EXPECT_EQ(dialog->cy, c.cy) << c.name;
    EXPECT_EQ(std::u16string(dialog->font_face), u"System") << c.name;
    EXPECT_EQ(dialog->font_point_size, 8) << c.name;
    EXPECT_TRUE(dialog->style & DS_CENTER) << c.name;
    EXPECT_EQ(dialog->ex_style & WS_EX_CAPTIONOKBTN, WS_EX_CAPTIONOKBTN) << c.name;
    ASSERT_EQ(dialog->count, c.count) << c.name;
    for (size_t i = 0; i < c.items.size(); ++i) {
      const ItemCase& want = c.items[i];
      const DialogItemResource& item = dialog->items[i];
      EXPECT_EQ(std::u16string(item.window_class), want.window_class) << c.name << " " << i;
      EXPECT_EQ(item.id, want.id) << c.name << " " << i;
      EXPECT_EQ(item.style & ~kShown, want.style)
          << c.name << " " << i << std::hex << ": extra styles "
          << (item.style & ~kShown & ~want.style);
      EXPECT_TRUE(item.style & WS_VISIBLE) << c.name << " " << i;
      EXPECT_EQ(item.ex_style, 0u) << c.name << " " << i;
      EXPECT_EQ((std::vector<short>{item.x, item.y, item.cx, item.cy}),
                (std::vector<short>{want.x, want.y, want.cx, want.cy}))
          << c.name << " " << i;
    }
  }
}

// Choose Font has no push buttons: its only buttons are the sample alphabets, one group of
// automatic radio buttons after the three controls of the template.
TEST(DialogTemplates, ChooseFontsOnlyButtonsAreTheAlphabets) {
  ScopedDevice device;
  const DialogResource* dialog = Template(kResFontDialog);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->count, 6u);
  const int alphabets[] = {kFontAlphabetLatin, kFontAlphabetAccented, kFontAlphabetHebrew};
  for (size_t i = 3; i < dialog->count; ++i) {
    const DialogItemResource& item = dialog->items[i];
    EXPECT_EQ(std::u16string(item.window_class), u"BUTTON") << i;
    EXPECT_EQ(item.id, alphabets[i - 3]) << i;
    EXPECT_EQ(item.style & 0xF, static_cast<DWORD>(BS_AUTORADIOBUTTON)) << i;
    EXPECT_EQ((item.style & WS_GROUP) != 0, i == 3) << i << ": one group";
  }
}

}  // namespace
