// Faces behind fonts: the FixedTest numbers, the default face and its fallbacks, heights and
// weights of real faces.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "gdi_test_support.h"
#include "platform/fonts/font_face_internal.h"
#include "tests/platform/device_test_support.h"

namespace {

// Checks which face a LOGFONTW leads to and what it measures. Tests select a font into a small
// canvas, then read it back through text metrics, text extents, GetObjectW or the GDI trace.
// FixedTest has exact numbers that follow from its height and weight, while the real default face
// is held to ranges and comparisons, except where a positive height fixes the cell. The trace is
// where the name of the face actually drawn with, and its count of missing glyphs, can be read; it
// has to be started before the text is drawn.
TEST(FontTest, FixedTestMetrics) {
  struct Case {
    LONG height;
    LONG weight;
    // The descent is a quarter of the cell and the ascent the rest; the advance is half the cell.
    // For 13 that is 13 / 4 = 3, 13 - 3 = 10 and 13 / 2 = 6, and bold adds one to the advance,
    // giving 7.
    LONG cell, ascent, descent, advance;
  };
  const Case cases[] = {
      {16, FW_NORMAL, 16, 12, 4, 8},
      {-16, FW_NORMAL, 16, 12, 4, 8},  // a character height counts
                                       // the same for this face
      {0, FW_NORMAL, 16, 12, 4, 8},    // the default cell
      {13, FW_NORMAL, 13, 10, 3, 6},   // integer division throughout
      {7, FW_NORMAL, 7, 6, 1, 3},
      {1, FW_NORMAL, 1, 1, 0, 0},
      {16, 599, 16, 12, 4, 8},
      {16, FW_SEMIBOLD, 16, 12, 4, 9},  // 600 and above: one pixel more
      {13, FW_BOLD, 13, 10, 3, 7},
  };
  Canvas canvas(8, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " weight " << c.weight);
    SelectedFont f(canvas.dc, u"FixedTest", c.height, c.weight);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.cell);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmAveCharWidth, c.advance);
    EXPECT_EQ(tm.tmMaxCharWidth, 2 * c.advance);
    SIZE size{};
    // Five units: a letter, a space, a letter, an accented letter and an ideograph. At height 16
    // and normal weight they come to 5 * 8 = 40 pixels.
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"a b\u00e9\u4e00", 5, &size));
    EXPECT_EQ(size.cx, 5 * c.advance) << "the space and every other character alike";
    EXPECT_EQ(size.cy, c.cell);
  }
}

TEST(FontTest, FixedTestNameIgnoresCase) {
  Canvas canvas(8, 8);
  SelectedFont f(canvas.dc, u"fixedtest", 20);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  // Half of 20 is 10, the FixedTest advance, although the name was asked for in lower case.
  EXPECT_EQ(tm.tmAveCharWidth, 10);
}

TEST(FontTest, GetObjectGivesTheLogFontBack) {
  LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -13, FW_BOLD);
  lf.lfUnderline = 1;
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTW back{};
  // The size of a LOGFONTW: five 4-byte numbers, eight single bytes and 32 two-byte units of face
  // name, 20 + 8 + 64 = 92.
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), 92);
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  // Without a buffer the call only reports the size needed.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
  LOGFONTW part{};
  // Four bytes hold lfHeight alone, so lfWeight behind it keeps the zero it was initialised with.
  EXPECT_EQ(GetObjectW(font, 4, &part), 4) << "copies no more than asked";
  EXPECT_EQ(part.lfHeight, -13);
  EXPECT_EQ(part.lfWeight, 0);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0) << "a deleted font";
}

TEST(FontTest, UnterminatedFaceNameIsCut) {
  LOGFONTW lf{};
  // Fills all 32 units, which leaves no room for a terminator.
  for (WCHAR& c : lf.lfFaceName) c = u'x';
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTW back{};
  GetObjectW(font, sizeof back, &back);
  // The stored name gives up its last unit to the terminator and keeps 31 letters at most.
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], 0);
  DeleteObject(font);
}

// Empty names, "System" and names the machine lacks all give the default face.
TEST(FontTest, DefaultFaceAndFallbacks) {
  Canvas canvas(8, 8);
  GdiTraceStart(canvas.dc);
  const char16_t* names[] = {u"",       u"System",     u"system", u"No Such Face 123",
                             u"Tahoma", u"DejaVu Sans"};
  SIZE reference{};
  for (const char16_t* name : names) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    SelectedFont f(canvas.dc, name, 16);
    // Leaves the trace empty for this name, so the single record found below belongs to this pass.
    GdiTraceClear(canvas.dc);
    RECT r{0, 0, 100, 20};
    DrawTextW(canvas.dc, u"Measure me", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    ASSERT_EQ(GdiTrace(canvas.dc).size(), 1u);
    EXPECT_EQ(GdiTrace(canvas.dc)[0].face, u"DejaVu Sans");
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Measure me", 10, &size);
    // The first name sets the width that the later ones must match; a width of 0 marks it as not
    // yet measured.
    if (reference.cx == 0) reference = size;
    EXPECT_EQ(size.cx, reference.cx);
    EXPECT_EQ(size.cy, 16);
  }
}

TEST(FontTest, RealFaceHeights) {
  Canvas canvas(8, 8);
  struct Case {
    LONG height;
    LONG min_cell, max_cell;
  };
  // A positive height asks for the whole cell and is met exactly, and 0 stands for 16. The
  // negative one asks for the character height without the leading, so the cell may fall anywhere
  // from 14 to 17.
  const Case cases[] = {
      {16, 16, 16}, {9, 9, 9},     {40, 40, 40},
      {0, 16, 16},  {-13, 14, 17},  // a character height: the cell is larger by the face's leading
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    SelectedFont f(canvas.dc, u"", c.height);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    EXPECT_GE(tm.tmHeight, c.min_cell);
    EXPECT_LE(tm.tmHeight, c.max_cell);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    // The widest character of 8-bit text, not a wide symbol of the face: a few average widths.
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_LE(tm.tmMaxCharWidth, 3 * tm.tmAveCharWidth);
  }
}

TEST(FontTest, BoldIsWiderThanRegular) {
  Canvas canvas(8, 8);
  SIZE regular{}, bold{};
  {
    // Each font has its own block, so the regular one goes out of scope before the bold one is
    // selected.
    SelectedFont f(canvas.dc, u"DejaVu Sans", 16, FW_NORMAL);
    GetTextExtentPoint32W(canvas.dc, u"Weighty words", 13, &regular);
  }
  {
    SelectedFont f(canvas.dc, u"DejaVu Sans", 16, FW_BOLD);
    GetTextExtentPoint32W(canvas.dc, u"Weighty words", 13, &bold);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
  }
  EXPECT_GT(bold.cx, regular.cx);
  EXPECT_EQ(bold.cy, regular.cy);
}

TEST(FontTest, EnumeratesTheDefaultFamily) {
  Canvas canvas(8, 8);
  struct Seen {
    int count = 0;
    bool dejavu = false;
  } seen;
  // The lambda captures nothing, because only then does it convert to the plain callback pointer;
  // its tally travels through the LPARAM instead.
  auto proc = [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM param) -> int {
    auto* s = reinterpret_cast<Seen*>(param);
    s->count++;
    EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    if (std::u16string(lf->lfFaceName) == u"DejaVu Sans") s->dejavu = true;
    // A nonzero result asks for the next family; zero would end the enumeration.
    return 1;
  };
  // The call returns what the callback returned last, here 1.
  EXPECT_EQ(EnumFontFamiliesW(canvas.dc, nullptr, proc, reinterpret_cast<LPARAM>(&seen)), 1);
  EXPECT_TRUE(seen.dejavu);
  Seen one;
  // Naming a family limits the enumeration to it, again without regard to case, and reports it
  // once.
  EnumFontFamiliesW(canvas.dc, u"dejavu sans", proc, reinterpret_cast<LPARAM>(&one));
  EXPECT_EQ(one.count, 1);
  Seen none;
  // With no match the callback is never run, and the result is 0.
  EXPECT_EQ(EnumFontFamiliesW(canvas.dc, u"No Such Face", proc, reinterpret_cast<LPARAM>(&none)),
            0);
  EXPECT_EQ(none.count, 0);
}

}  // namespace

namespace {

// 8-bit content widened byte for byte holds U+0080 to U+009F; the default face shows and
// measures them as the Windows-1252 characters at those positions, pixel for pixel, and counts
// no missing glyph for them. The five positions the code page leaves empty stay missing.
TEST(FontTest, C1UnitsShowAsTheWindows1252Characters) {
  const struct {
    char16_t unit, shown;
  } cases[] = {{0x95, 0x2022}, {0x85, 0x2026}, {0x82, 0x201A}, {0x80, 0x20AC},
               {0x93, 0x201C}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9F, 0x0178}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "unit " << int{c.unit});
    Canvas widened(40, 24), symbol(40, 24);
    SelectedFont f1(widened.dc, u"", 16), f2(symbol.dc, u"", 16);
    SIZE a{}, b{};
    ASSERT_TRUE(GetTextExtentPoint32W(widened.dc, &c.unit, 1, &a));
    ASSERT_TRUE(GetTextExtentPoint32W(symbol.dc, &c.shown, 1, &b));
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_GT(a.cx, 0);
    GdiTraceStart(widened.dc);
    ExtTextOutW(widened.dc, 4, 4, 0, nullptr, &c.unit, 1, nullptr);
    ExtTextOutW(symbol.dc, 4, 4, 0, nullptr, &c.shown, 1, nullptr);
    EXPECT_EQ(widened.surface.pixels, symbol.surface.pixels);
    ASSERT_EQ(GdiTrace(widened.dc).size(), 1u);
    EXPECT_EQ(GdiTrace(widened.dc)[0].missing_glyphs, 0);
    GdiTraceStop(widened.dc);
  }
  Canvas canvas(40, 24);
  SelectedFont f(canvas.dc, u"", 16);
  GdiTraceStart(canvas.dc);
  const char16_t empty[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D, u'a'};
  ExtTextOutW(canvas.dc, 0, 0, 0, nullptr, empty, 6, nullptr);
  ASSERT_EQ(GdiTrace(canvas.dc).size(), 1u);
  EXPECT_EQ(GdiTrace(canvas.dc)[0].missing_glyphs, 5);
  GdiTraceStop(canvas.dc);
}

}  // namespace

namespace {

// Runs the test named again in a child process whose fontconfig sees only folder/fonts.conf
// (fontconfig loads its configuration once a process), with marker set so that the child
// takes the test's own checks; then removes folder and checks that the child's test passed.
void RunWithPrivateFonts(const std::string& folder, const char* marker, const std::string& test) {
  const std::string filter = "--gtest_filter=" + test;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(marker, "1", 1);
    setenv("FONTCONFIG_FILE", (folder + "/fonts.conf").c_str(), 1);
    execl("/proc/self/exe", "font_child", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  RemoveTestFolder(folder);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's test failed (its output is above)";
}

// A fresh folder (in *folder) holding a copy of DejaVu Sans as fonts/<name>.ttf for each name.
void CopyDejaVuSans(const char* stem, const std::vector<std::string>& names, std::string* folder) {
  *folder = MakeTestFolder(stem);
  ASSERT_FALSE(folder->empty());
  const std::string source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  mkdir((*folder + "/fonts").c_str(), 0700);
  for (const std::string& name : names) {
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in) << source;
    std::ofstream(*folder + "/fonts/" + name + ".ttf", std::ios::binary) << in.rdbuf();
  }
}

// folder/fonts.conf: a configuration that sees only folder/fonts, with rules of its own.
void WriteFontsConf(const std::string& folder, const std::string& rules) {
  std::ofstream(folder + "/fonts.conf")
      << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << folder << "/fonts</dir>\n<cachedir>"
      << folder << "/cache</cachedir>\n"
      << rules << "</fontconfig>\n";
}

// Every family FontListFamilies gives, in its order.
std::vector<std::u16string> ListedFamilies() {
  std::vector<std::u16string> listed;
  FontListFamilies(
      [](const char16_t* family, void* context) {
        static_cast<std::vector<std::u16string>*>(context)->push_back(family);
      },
      &listed);
  return listed;
}

// A family whose name lies outside the Basic Multilingual Plane: fontconfig's scan renames a
// copy of DejaVu Sans, in a process of its own (fontconfig loads its configuration once).
constexpr char16_t kAstralFamily[] = u"Emoji \U0001F600 Face";

TEST(FontNames, AFamilyOutsideTheBmpIsListedAndFoundWhole) {
  if (std::getenv("ORV_FONT_NAMES_CHILD")) {
    const std::vector<std::u16string> listed = ListedFamilies();
    ASSERT_EQ(listed.size(), 1u) << "the one face of the private configuration";
    EXPECT_EQ(listed[0], kAstralFamily);
    std::string file;
    int index = 0;
    std::u16string matched;
    EXPECT_TRUE(FontMatchFile(kAstralFamily, false, &file, &index, &matched));
    EXPECT_EQ(matched, kAstralFamily);
    return;
  }
  std::string folder;
  ASSERT_NO_FATAL_FAILURE(CopyDejaVuSans("fontnames", {"face"}, &folder));
  WriteFontsConf(folder,
                 "<match target=\"scan\"><test name=\"family\"><string>DejaVu Sans</string>"
                 "</test><edit name=\"family\" mode=\"assign\">"
                 "<string>Emoji \xF0\x9F\x98\x80 Face</string></edit></match>\n");
  RunWithPrivateFonts(folder, "ORV_FONT_NAMES_CHILD",
                      "FontNames.AFamilyOutsideTheBmpIsListedAndFoundWhole");
}

}  // namespace

namespace {

// Only families that can show the Latin letters are listed: three renamed copies of DejaVu
// Sans in a private configuration (in a process of its own), one left as it is, one whose
// character set fontconfig holds to circled digits (a dingbat font) and one marked as a symbol
// font.
TEST(FontNames, FamiliesWithoutLatinLettersAreNotListed) {
  if (std::getenv("ORV_FONT_LETTERS_CHILD")) {
    EXPECT_EQ(ListedFamilies(), std::vector<std::u16string>{u"Letters"});
    return;
  }
  std::string folder;
  ASSERT_NO_FATAL_FAILURE(CopyDejaVuSans("fontletters", {"letters", "marks", "symbols"}, &folder));
  auto rename = [](const char* file, const char* family, const std::string& more) {
    return std::string("<match target=\"scan\"><test name=\"file\" compare=\"contains\"><string>") +
           file + "</string></test><edit name=\"family\" mode=\"assign\"><string>" + family +
           "</string></edit>" + more + "</match>\n";
  };
  WriteFontsConf(folder,
                 rename("letters.ttf", "Letters", "") +
                     rename("marks.ttf", "Marks",
                            "<edit name=\"charset\" mode=\"assign\"><charset><range>"
                            "<int>0x2460</int><int>0x2469</int></range></charset></edit>") +
                     rename("symbols.ttf", "Symbols",
                            "<edit name=\"symbol\" mode=\"assign\"><bool>true</bool></edit>"));
  RunWithPrivateFonts(folder, "ORV_FONT_LETTERS_CHILD",
                      "FontNames.FamiliesWithoutLatinLettersAreNotListed");
}

// GetTextFaceW names the face the device draws with: the default face for an empty, "System"
// or missing name; cut to the buffer with its terminating 0.
TEST(FontTest, GetTextFaceNamesTheFaceDrawn) {
  Canvas canvas(8, 8);
  const struct {
    const char16_t* asked;
    const char16_t* drawn;
  } k_cases[] = {{u"", u"DejaVu Sans"},
                 {u"System", u"DejaVu Sans"},
                 {u"No Such Face 123", u"DejaVu Sans"},
                 {u"dejavu serif", u"DejaVu Serif"},
                 {u"FixedTest", u"FixedTest"}};
  for (const auto& c : k_cases) {
    SelectedFont f(canvas.dc, c.asked, 16);
    WCHAR name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(canvas.dc, LF_FACESIZE, name);
    EXPECT_EQ(std::u16string(name), c.drawn);
    EXPECT_EQ(length, static_cast<int>(std::char_traits<char16_t>::length(c.drawn)));
  }
  SelectedFont f(canvas.dc, u"", 16);
  WCHAR cut[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetTextFaceW(canvas.dc, 4, cut), 3);
  EXPECT_EQ(std::u16string(cut), u"Dej");
  EXPECT_EQ(GetTextFaceW(canvas.dc, 0, nullptr), 12) << "DejaVu Sans and its 0";
  EXPECT_EQ(GetTextFaceW(nullptr, 4, cut), 0);
}

}  // namespace

namespace {

// A character the face lacks is measured and drawn from the face fontconfig gives for it, at
// the face's own em size, pixel for pixel as that face draws it, on the same baseline: DejaVu
// Serif has no Hebrew, DejaVu Sans has. A character no face has keeps the face's missing-glyph
// box, and the metric-only face draws boxes as before.
TEST(FontTest, ACharacterTheFaceLacksComesFromTheFaceThatHasIt) {
  Canvas serif(60, 40), sans(60, 40);
  SelectedFont f1(serif.dc, u"DejaVu Serif", 20);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(serif.dc, &tm));
  const LONG em = tm.tmHeight - tm.tmInternalLeading;
  SelectedFont f2(sans.dc, u"DejaVu Sans", -em);
  SetTextAlign(serif.dc, TA_BASELINE);
  SetTextAlign(sans.dc, TA_BASELINE);
  for (char16_t letter : {u'\u05D0', u'\u05D1', u'\u05E9'}) {
    SCOPED_TRACE(testing::Message() << std::hex << "unit " << int{letter});
    SIZE lacking{}, having{};
    ASSERT_TRUE(GetTextExtentPoint32W(serif.dc, &letter, 1, &lacking));
    ASSERT_TRUE(GetTextExtentPoint32W(sans.dc, &letter, 1, &having));
    EXPECT_EQ(lacking.cx, having.cx);
    EXPECT_EQ(lacking.cy, tm.tmHeight) << "the line keeps the face's own height";
    PatBlt(serif.dc, 0, 0, 60, 40, WHITENESS);
    PatBlt(sans.dc, 0, 0, 60, 40, WHITENESS);
    GdiTraceStart(serif.dc);
    ExtTextOutW(serif.dc, 10, 30, 0, nullptr, &letter, 1, nullptr);
    ExtTextOutW(sans.dc, 10, 30, 0, nullptr, &letter, 1, nullptr);
    EXPECT_EQ(serif.surface.pixels, sans.surface.pixels);
    ASSERT_EQ(GdiTrace(serif.dc).size(), 1u);
    EXPECT_EQ(GdiTrace(serif.dc)[0].missing_glyphs, 0);
    EXPECT_EQ(GdiTrace(serif.dc)[0].face, u"DejaVu Serif") << "the line's face stays";
    GdiTraceStop(serif.dc);
  }
  // U+0378 is no character: no face has it.
  GdiTraceStart(serif.dc);
  const char16_t none[] = {0x0378, u'a'};
  ExtTextOutW(serif.dc, 0, 30, 0, nullptr, none, 2, nullptr);
  EXPECT_EQ(GdiTrace(serif.dc)[0].missing_glyphs, 1);
  GdiTraceStop(serif.dc);
  Canvas fixed(40, 24);
  SelectedFont f3(fixed.dc, u"FixedTest", 16);
  SIZE box{};
  const char16_t hebrew = 0x05D0;
  ASSERT_TRUE(GetTextExtentPoint32W(fixed.dc, &hebrew, 1, &box));
  EXPECT_EQ(box.cx, 8) << "the metric-only face is unchanged";
}

}  // namespace
