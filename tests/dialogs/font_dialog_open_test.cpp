// Choose Font as it opens: the size list and its selection for the stored size, the face list
// and the stored face, the sample's alphabet, the focus, and what OK or Cancel without a new
// choice leaves in the FontSpec.
#include <algorithm>

#include "resources/ui_font_dialog.h"
#include "tests/dialogs/font_dialog_test_support.h"

namespace {

const std::vector<std::u16string> kListedSizes = {u"10", u"11", u"12", u"14", u"16", u"18", u"20",
                                                  u"22", u"24", u"26", u"28", u"32", u"52", u"72"};

std::vector<std::u16string> WithFirst(const std::u16string& first) {
  std::vector<std::u16string> sizes = {first};
  sizes.insert(sizes.end(), kListedSizes.begin(), kListedSizes.end());
  return sizes;
}

// Return is OK: the size list untouched, OK keeps the stored size, whether it is listed,
// added in front (below 10) or missing from the list.
TEST_F(FontDialogTest, TheSizeListForEachStoredSizeAndOkWithoutANewChoice) {
  struct Case {
    LONG size;
    std::vector<std::u16string> sizes;
    int selection;
  } cases[] = {
      {0, kListedSizes, -1},        // the default: nothing selected
      {8, WithFirst(u"8"), 0},      // below the list: added first and selected
      {1, WithFirst(u"1"), 0},      // not "10", though "10" begins with "1"
      {13, kListedSizes, -1},       // not listed: no selection
      {10, kListedSizes, 0},        //
      {52, kListedSizes, 12},       // 52, not 48
      {72, kListedSizes, 13},       //
      {500, kListedSizes, -1},      // beyond the list
      {-12, WithFirst(u"-12"), 0},  // a size stored below 0 keeps its sign
  };
  for (const Case& c : cases) {
    FontSpec spec = MakeFontSpec(u"DejaVu Serif", c.size, 97);
    EXPECT_EQ(Run(&spec, "key Return\n"), kFontDialogOk) << c.size;
    EXPECT_EQ(opened.sizes, c.sizes) << c.size;
    EXPECT_EQ(opened.size_selection, c.selection) << c.size;
    EXPECT_EQ(spec.FontSize, c.size);
    EXPECT_EQ(std::u16string(spec.FontName), u"DejaVu Serif") << c.size;
  }
}

TEST_F(FontDialogTest, TheFaceListHoldsTheMachinesFamiliesSorted) {
  FontSpec spec = MakeFontSpec(u"", 0, 97);
  EXPECT_EQ(Run(&spec, "key Escape\n"), kFontDialogCancel);
  std::vector<std::u16string> machine = MachineFaces();
  ASSERT_FALSE(machine.empty());
  std::vector<std::u16string> shown = opened.faces;
  std::sort(machine.begin(), machine.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, machine);
  EXPECT_NE(std::find(shown.begin(), shown.end(), u"DejaVu Sans"), shown.end());
  EXPECT_EQ(opened.focus, kFontFaceList);
}

// The stored face selects the first face that begins with it, ignoring case; OK without a
// face selected keeps the stored name, with one selected stores that face. No face stored
// selects the face the reader draws with (the device's default, DejaVu Sans), and OK then
// keeps the name empty: it changes nothing. The sample shows the selected face from the start.
TEST_F(FontDialogTest, TheStoredFaceAndWhatOkStores) {
  struct Case {
    const char16_t* stored;
    const char16_t* selected;  // empty: none
    const char16_t* after_ok;
  } cases[] = {
      {u"DejaVu Serif", u"DejaVu Serif", u"DejaVu Serif"},
      {u"dejavu s", u"DejaVu Sans", u"DejaVu Sans"},  // a face the machine lacks, a prefix
      {u"Nowhere Grotesk", u"", u"Nowhere Grotesk"},  // lacking, and nothing begins with it
      {u"", u"DejaVu Sans", u""},                     // none: the face drawn, not the first
  };
  for (const Case& c : cases) {
    FontSpec spec = MakeFontSpec(c.stored, 12, 97);
    EXPECT_EQ(Run(&spec, "key Return\n"), kFontDialogOk) << Ascii(c.stored);
    EXPECT_EQ(opened.SelectedFace(), c.selected) << Ascii(c.stored);
    EXPECT_EQ(std::u16string(spec.FontName), c.after_ok) << Ascii(c.stored);
    EXPECT_EQ(spec.FontSize, 12);
    if (c.selected[0] != 0) {
      EXPECT_NE(opened.sample_font, nullptr) << Ascii(c.stored) << ": the sample shows the face";
      EXPECT_EQ(std::u16string(opened.sample_look.lfFaceName), c.selected) << Ascii(c.stored);
      EXPECT_EQ(opened.sample_look.lfHeight, 12) << Ascii(c.stored);
    } else {
      EXPECT_EQ(opened.sample_font, nullptr) << Ascii(c.stored) << ": nothing to show";
    }
  }
}

std::u16string Letters(char16_t first) {
  std::u16string letters;
  for (int i = 0; i < 26; ++i) letters += static_cast<char16_t>(first + i);
  return letters;
}

// The sample shows 26 characters of the stored alphabet, whose choice is ticked; 0 is stored
// as 97 on opening, even when the dialog is cancelled.
TEST_F(FontDialogTest, TheSampleAlphabetForEachStoredBase) {
  struct Case {
    LONG base;
    std::u16string sample;
    std::vector<int> checked;
    LONG after_cancel;
  } cases[] = {
      {1488, Letters(0x05D0), {kFontAlphabetHebrew}, 1488},
      {224, Letters(0x00E0), {kFontAlphabetAccented}, 224},
      {97, u"abcdefghijklmnopqrstuvwxyz", {kFontAlphabetLatin}, 97},
      {0, u"abcdefghijklmnopqrstuvwxyz", {kFontAlphabetLatin}, 97},
      {65, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}, 65},  // no choice of its own: none ticked
  };
  for (const Case& c : cases) {
    FontSpec spec = MakeFontSpec(u"DejaVu Sans", 0, c.base);
    EXPECT_EQ(Run(&spec, "key Escape\n"), kFontDialogCancel);
    EXPECT_EQ(opened.sample, c.sample) << c.base;
    EXPECT_EQ(opened.checked, c.checked) << c.base;
    EXPECT_EQ(spec.FontAsciiBase, c.after_cancel) << c.base;
  }
  EXPECT_EQ(Letters(0x05D0).back(), u'\u05E9');
  EXPECT_EQ(Letters(0x00E0).back(), u'\u00F9');
}

// Base 65 has no choice of its own: OK with none ticked leaves it.
TEST_F(FontDialogTest, OkWithNoAlphabetTickedKeepsTheBase) {
  FontSpec spec = MakeFontSpec(u"DejaVu Sans", 0, 65);
  EXPECT_EQ(Run(&spec, "key Return\n"), kFontDialogOk);
  EXPECT_EQ(spec.FontAsciiBase, 65);
}

}  // namespace
