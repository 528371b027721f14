// Measuring and drawing text: fit counts and extents in both faces, DrawTextW's formats,
// ExtTextOutW, and opaque and transparent backgrounds, checked through the drawing trace.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_test_support.h"

namespace {

// FixedTest 16: every character 8 pixels wide, 16 high.
TEST(TextExtentTest, FitCountsWithFixedTest) {
  // The first count characters of the text are measured against a limit of max pixels; fit is how
  // many of them must lie within it.
  struct Case {
    const char* name;
    int count;
    int max;
    int fit;
  };
  // At 8 pixels a character, a limit of 24 takes exactly 3, while 23 takes only 2 because a partly
  // fitting character does not count.
  const Case cases[] = {
      {"all fit", 5, 100, 5},        {"exact boundary fits", 5, 24, 3},
      {"one pixel short", 5, 23, 2}, {"less than one character", 5, 7, 0},
      {"zero width", 5, 0, 0},       {"negative width", 5, -1, 0},
      {"no characters", 0, 100, 0},
  };
  Canvas canvas(8, 8);
  SelectedFont f(canvas.dc, u"FixedTest", 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start at -1, a value no correct result has, so one that is never written fails
    // the checks.
    int fit = -1;
    int dx[5] = {-1, -1, -1, -1, -1};
    SIZE size{-1, -1};
    ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, u"ab cd", c.count, c.max, &fit, dx, &size));
    EXPECT_EQ(fit, c.fit);
    EXPECT_EQ(size.cx, 8 * c.count) << "the size covers every character passed";
    EXPECT_EQ(size.cy, 16);
    // Partial extents are filled in for every character passed, not just for those that fit: with
    // a limit of 7 the fit is 0 and dx still runs 8, 16, 24, 32, 40.
    for (int i = 0; i < c.count; i++) EXPECT_EQ(dx[i], 8 * (i + 1)) << i;
  }
}

TEST(TextExtentTest, OptionalOutputsAndBadInput) {
  Canvas canvas(8, 8);
  SelectedFont f(canvas.dc, u"FixedTest", 10);
  SIZE size{};
  // The fit count and the partial extents may both be null. The limit of 0 does not shorten the
  // size either: three characters of 5 pixels give 15.
  EXPECT_TRUE(GetTextExtentExPointW(canvas.dc, u"abc", 3, 0, nullptr, nullptr, &size));
  EXPECT_EQ(size.cx, 15);
  EXPECT_FALSE(GetTextExtentExPointW(canvas.dc, u"abc", -1, 0, nullptr, nullptr, &size));
  EXPECT_FALSE(GetTextExtentExPointW(nullptr, u"abc", 3, 0, nullptr, nullptr, &size));
  EXPECT_FALSE(GetTextExtentExPointW(canvas.dc, nullptr, 3, 0, nullptr, nullptr, &size));
  // Null text is accepted only together with a count of 0. The width is then 0, but the height is
  // still that of the font.
  EXPECT_TRUE(GetTextExtentExPointW(canvas.dc, nullptr, 0, 0, nullptr, nullptr, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 10);
}

// The real face: the fit count is the last character whose partial extent is within the limit,
// extents add up character by character (no kerning), and a second call on the fitting
// characters gives exactly their extent.
TEST(TextExtentTest, RealFaceFitAgreesWithPartialExtents) {
  Canvas canvas(8, 8);
  SelectedFont f(canvas.dc, u"", 16);
  // Pairs such as AV and To, and the run ffi, are where kerning or ligatures would make the whole
  // differ from the sum of its characters.
  const char16_t text[] = u"AVAWAY To, ffi 1234567890 \u00e9\u00fc \u2014\u20ac";
  const int n = static_cast<int>(std::char_traits<char16_t>::length(text));
  std::vector<int> dx(static_cast<size_t>(n));
  SIZE all{};
  ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, text, n, 0, nullptr, dx.data(), &all));
  EXPECT_EQ(dx[n - 1], all.cx);
  int sum = 0;
  for (int i = 0; i < n; i++) {
    SIZE one{};
    // Measured one at a time, a character knows no neighbours, so a match between sum and dx rules
    // out any adjustment between pairs.
    GetTextExtentPoint32W(canvas.dc, text + i, 1, &one);
    EXPECT_GT(one.cx, 0) << i;
    sum += one.cx;
    EXPECT_EQ(dx[i], sum) << i;
  }
  // The limits sit just below, exactly on and just above a character's edge, as well as at nothing
  // and beyond the whole text, where an off-by-one in the fit would show.
  for (int max : {0, dx[0] - 1, dx[0], dx[5], dx[5] + 1, dx[n - 2], all.cx, all.cx + 50}) {
    int fit = -1;
    SIZE size{};
    GetTextExtentExPointW(canvas.dc, text, n, max, &fit, nullptr, &size);
    // A plain walk over dx serves as the reference. It may stop at the first extent beyond the
    // limit because every advance was found positive above, so dx only grows.
    int expected = 0;
    while (expected < n && dx[expected] <= max) expected++;
    EXPECT_EQ(fit, expected) << "max " << max;
    SIZE again{};
    int fit_again = -1;
    GetTextExtentExPointW(canvas.dc, text, fit, max, &fit_again, nullptr, &again);
    EXPECT_EQ(fit_again, fit);
    // With nothing fitting there is no dx entry to compare with, and the extent of zero characters
    // is 0.
    EXPECT_EQ(again.cx, fit ? dx[fit - 1] : 0);
  }
}

// One call of DrawTextW: the box passed in, the value returned and the text records expected in
// drawing order. The underlined index of each line is compared too.
struct DrawCase {
  const char* name;
  const char16_t* text;
  UINT format;
  RECT rect;
  int result;
  std::vector<GdiTraceRecord> lines;  // kind, rect and text are compared
};

// Builds an expected record. The underlined argument is an index into the text after its ampersand
// is removed, so "&File" gives 0; -1 means that no character is underlined.
GdiTraceRecord TextAt(LONG l, LONG t, LONG r, LONG b, const char16_t* text, int underlined = -1) {
  GdiTraceRecord rec;
  rec.rect = RECT{l, t, r, b};
  rec.text = text;
  rec.underlined = underlined;
  return rec;
}

// FixedTest 16 (advance 8, cell 16) in a DC with the default colours.
TEST(DrawTextTest, Formats) {
  // The result is the distance from the top of the box to the bottom of the last line, not the
  // text height: in the short box the line starts at 10 + (6 - 16) / 2 = 5, ends at 21 and returns
  // 21 - 10 = 11. Centring 24 pixels in 41 leaves 17, halved to 8. For the ellipsis, 44 pixels
  // hold 5 characters, and three dots leave room for "ab".
  const DrawCase cases[] = {
      {"run format centres in the measured width",
       u"abc",
       0x825,
       {10, 20, 34, 40},
       18,
       {TextAt(10, 22, 34, 38, u"abc")}},
      {"centred in a wider box",
       u"abc",
       DT_CENTER | DT_SINGLELINE,
       {0, 0, 40, 16},
       16,
       {TextAt(8, 0, 32, 16, u"abc")}},
      {"centring truncates",
       u"abc",
       DT_CENTER | DT_SINGLELINE,
       {0, 0, 41, 16},
       16,
       {TextAt(8, 0, 32, 16, u"abc")}},
      {"right",
       u"abc",
       DT_RIGHT | DT_SINGLELINE,
       {0, 0, 40, 16},
       16,
       {TextAt(16, 0, 40, 16, u"abc")}},
      {"bottom",
       u"ab",
       DT_BOTTOM | DT_SINGLELINE,
       {0, 0, 40, 30},
       30,
       {TextAt(0, 14, 16, 30, u"ab")}},
      {"vertical centre of a short box goes above it",
       u"ab",
       DT_VCENTER | DT_SINGLELINE,
       {0, 10, 40, 16},
       11,
       {TextAt(0, 5, 16, 21, u"ab")}},
      {"prefix underlines the next character",
       u"&File",
       DT_SINGLELINE,
       {0, 0, 80, 16},
       16,
       {TextAt(0, 0, 32, 16, u"File", 0)}},
      {"double ampersand is one",
       u"A&&B",
       DT_SINGLELINE,
       {0, 0, 80, 16},
       16,
       {TextAt(0, 0, 24, 16, u"A&B")}},
      {"no prefix keeps ampersands",
       u"A&B",
       DT_SINGLELINE | DT_NOPREFIX,
       {0, 0, 80, 16},
       16,
       {TextAt(0, 0, 24, 16, u"A&B")}},
      {"trailing ampersand goes",
       u"AB&",
       DT_SINGLELINE,
       {0, 0, 80, 16},
       16,
       {TextAt(0, 0, 16, 16, u"AB")}},
      {"line feeds break lines",
       u"ab\ncd\r\ne",
       DT_LEFT,
       {0, 0, 80, 100},
       48,
       {TextAt(0, 0, 16, 16, u"ab"), TextAt(0, 16, 16, 32, u"cd"), TextAt(0, 32, 8, 48, u"e")}},
      {"single line ignores line feeds as breaks",
       u"ab\ncd",
       DT_SINGLELINE | DT_NOPREFIX,
       {0, 0, 80, 16},
       16,
       {TextAt(0, 0, 40, 16, u"ab\ncd")}},
      {"word break between words, spaces at the break dropped",
       u"one two  three",
       DT_WORDBREAK,
       {0, 0, 48, 100},
       48,
       {TextAt(0, 0, 24, 16, u"one"), TextAt(0, 16, 24, 32, u"two"),
        TextAt(0, 32, 40, 48, u"three")}},
      {"two words that fit stay together",
       u"ab cd",
       DT_WORDBREAK,
       {0, 0, 40, 100},
       16,
       {TextAt(0, 0, 40, 16, u"ab cd")}},
      {"a word wider than the box stays whole",
       u"abcdefgh ij",
       DT_WORDBREAK,
       {0, 0, 40, 100},
       32,
       {TextAt(0, 0, 64, 16, u"abcdefgh"), TextAt(0, 16, 16, 32, u"ij")}},
      {"centred lines of a word break",
       u"aaaa b",
       DT_WORDBREAK | DT_CENTER,
       {0, 0, 40, 100},
       32,
       {TextAt(4, 0, 36, 16, u"aaaa"), TextAt(16, 16, 24, 32, u"b")}},
      {"empty text draws nothing", u"", DT_SINGLELINE, {0, 0, 40, 16}, 16, {}},
      {"end ellipsis cuts to fit with the dots",
       u"abcdefgh",
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {0, 0, 44, 16},
       16,
       {TextAt(0, 0, 40, 16, u"ab...")}},
      {"end ellipsis leaves a line that fits",
       u"abcde",
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {0, 0, 40, 16},
       16,
       {TextAt(0, 0, 40, 16, u"abcde")}},
  };
  Canvas canvas(100, 100);
  SelectedFont f(canvas.dc, u"FixedTest", 16);
  GdiTraceStart(canvas.dc);
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one DC and its trace, so the records of the case before have to go first.
    GdiTraceClear(canvas.dc);
    // DrawTextW takes the rectangle by a writable pointer. Working on a copy keeps the case intact
    // for comparing afterwards.
    RECT r = c.rect;
    // A count of -1 means that the text ends at its terminating zero.
    EXPECT_EQ(DrawTextW(canvas.dc, c.text, -1, &r, c.format), c.result);
    const auto& trace = GdiTrace(canvas.dc);
    // The loop indexes both lists with the same i, so a differing length has to stop the test
    // here.
    ASSERT_EQ(trace.size(), c.lines.size());
    for (size_t i = 0; i < trace.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(trace[i].kind, GdiTraceKind::kText);
      EXPECT_EQ(trace[i].text, c.lines[i].text);
      EXPECT_EQ(trace[i].rect.left, c.lines[i].rect.left);
      EXPECT_EQ(trace[i].rect.top, c.lines[i].rect.top);
      EXPECT_EQ(trace[i].rect.right, c.lines[i].rect.right);
      EXPECT_EQ(trace[i].rect.bottom, c.lines[i].rect.bottom);
      EXPECT_EQ(trace[i].underlined, c.lines[i].underlined);
      EXPECT_EQ(trace[i].face, u"FixedTest");
      EXPECT_EQ(trace[i].font_height, 16);
      // The record keeps the format exactly as the caller passed it.
      EXPECT_EQ(trace[i].flags, c.format);
      EXPECT_EQ(r.left, c.rect.left) << "the rectangle is changed by DT_CALCRECT only";
      EXPECT_EQ(r.bottom, c.rect.bottom);
    }
  }
}

TEST(DrawTextTest, CalcRectMeasuresAndDrawsNothing) {
  // The rectangle before and after the call; result is the height returned.
  struct Case {
    const char* name;
    const char16_t* text;
    UINT format;
    RECT in, out;
    int result;
  };
  // In the word break case "ab cd" takes 40 of the 44 pixels and " ef" would make it 64, so there
  // are two lines and the right edge moves in to 40. A single word of 64 pixels cannot be broken
  // and pushes the edge out from 20 to 64 instead. The bottom edge passed in has no say, which is
  // why 0 will do there.
  const Case cases[] = {
      {"single line", u"abc", DT_SINGLELINE, {5, 5, 100, 100}, {5, 5, 29, 21}, 16},
      {"prefix not counted", u"&abc", DT_SINGLELINE, {0, 0, 100, 100}, {0, 0, 24, 16}, 16},
      {"widest line", u"a\nabcd\nab", 0, {0, 0, 100, 100}, {0, 0, 32, 48}, 48},
      {"word break narrows to the widest line",
       u"ab cd ef",
       DT_WORDBREAK,
       {0, 0, 44, 0},
       {0, 0, 40, 32},
       32},
      {"a long word widens it", u"abcdefgh", DT_WORDBREAK, {0, 0, 20, 0}, {0, 0, 64, 16}, 16},
      {"empty text is one empty line", u"", DT_SINGLELINE, {0, 0, 100, 100}, {0, 0, 0, 16}, 16},
  };
  Canvas canvas(100, 100);
  SelectedFont f(canvas.dc, u"FixedTest", 16);
  GdiTraceStart(canvas.dc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r = c.in;
    // DT_CALCRECT is added here for every case, so the table lists only the layout flags.
    EXPECT_EQ(DrawTextW(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT), c.result);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
  // The trace was started before the loop and is not cleared in it, so this covers all the cases
  // at once.
  EXPECT_TRUE(GdiTrace(canvas.dc).empty());
  EXPECT_EQ(canvas.Inked({0, 0, 100, 100}), 0);
}

TEST(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  // The last field is a yes or no (1 or 0) on ink right of the rectangle, not a number of pixels.
  struct Case {
    const char* name;
    UINT format;
    int inked_beyond;
  };
  for (const Case& c :
       {Case{"clipped", DT_SINGLELINE, 0}, Case{"no clip", DT_SINGLELINE | DT_NOCLIP, 1}}) {
    SCOPED_TRACE(c.name);
    Canvas canvas(60, 20);
    SelectedFont f(canvas.dc, u"FixedTest", 16);
    // The text needs 4 * 8 = 32 pixels. An edge at 20 cuts through the third character, at x
    // 16..23, and leaves the fourth wholly outside.
    RECT r{0, 0, 20, 16};
    DrawTextW(canvas.dc, u"abcd", -1, &r, c.format);
    // Without this check the clipped case would also pass if nothing at all were drawn.
    EXPECT_GT(canvas.Inked({0, 0, 20, 16}), 0);
    EXPECT_EQ(canvas.Inked({20, 0, 60, 20}) > 0, c.inked_beyond == 1);
  }
}

TEST(DrawTextTest, CountAndBadArguments) {
  Canvas canvas(100, 20);
  SelectedFont f(canvas.dc, u"FixedTest", 16);
  GdiTraceStart(canvas.dc);
  RECT r{0, 0, 100, 20};
  // Only the first 2 of the 6 characters are taken. The 16 returned is the line height, which here
  // happens to equal the width of two characters as well.
  EXPECT_EQ(DrawTextW(canvas.dc, u"abcdef", 2, &r, DT_SINGLELINE), 16);
  ASSERT_EQ(GdiTrace(canvas.dc).size(), 1u);
  EXPECT_EQ(GdiTrace(canvas.dc)[0].text, u"ab");
  // A null rectangle, DC or text each makes the call return 0 instead of a height.
  EXPECT_EQ(DrawTextW(canvas.dc, u"ab", 2, nullptr, 0), 0);
  EXPECT_EQ(DrawTextW(nullptr, u"ab", 2, &r, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.dc, nullptr, 2, &r, 0), 0);
}

// The trace records what the views rely on: colours, and whether the cell was filled.
TEST(TextBackgroundTest, OpaqueFillsTheCellTransparentDoesNot) {
  // A mode of 0 means that SetBkMode is not called, which leaves the DC's own default to be
  // tested.
  struct Case {
    const char* name;
    int mode;
    bool filled;
  };
  const Case cases[] = {{"opaque is the default", 0, true},
                        {"opaque", OPAQUE, true},
                        {"transparent", TRANSPARENT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(60, 20);
    SelectedFont f(canvas.dc, u"FixedTest", 16);
    if (c.mode) SetBkMode(canvas.dc, c.mode);
    // The setters return the colour they replace, so these two lines also check the defaults of a
    // new DC: black text on white. As a COLORREF, 0xFF0000 is blue, which At reports as 0x0000FF
    // below.
    EXPECT_EQ(SetTextColor(canvas.dc, 0xFF0000), 0u);
    EXPECT_EQ(SetBkColor(canvas.dc, 0x00FFFF), 0xFFFFFFu);
    GdiTraceStart(canvas.dc);
    // The rectangle is exactly three cells wide and one cell high, so centring adds no offset and
    // the first cell starts at (4, 2).
    RECT r{4, 2, 28, 18};
    DrawTextW(canvas.dc, u"a b", 3, &r, 0x825);
    const auto& trace = GdiTrace(canvas.dc);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].text_color, 0xFF0000u);
    EXPECT_EQ(trace[0].back_color, 0x00FFFFu);
    EXPECT_EQ(trace[0].opaque, c.filled);
    // Pixels (FixedTest 16): the space's cell at x 12..19 holds no box, only the background;
    // the first box is 7 wide and 12 high on the baseline at y 14, in blue.
    EXPECT_EQ(canvas.At(15, 3), c.filled ? 0xFFFF00u : 0xFFFFFFu);  // yellow as 0x00RRGGBB
    // The first box covers x 4..10 and y 2..13; these two pixels are its opposite corners.
    EXPECT_EQ(canvas.At(4, 2), 0x0000FFu);
    EXPECT_EQ(canvas.At(10, 13), 0x0000FFu);
    EXPECT_EQ(canvas.At(11, 13), c.filled ? 0xFFFF00u : 0xFFFFFFu);  // the box is advance - 1 wide
    EXPECT_EQ(canvas.At(4, 14), c.filled ? 0xFFFF00u : 0xFFFFFFu);   // below the baseline
    EXPECT_EQ(canvas.At(28, 5), 0xFFFFFFu) << "nothing beyond the cell";
    EXPECT_EQ(canvas.At(4, 1), 0xFFFFFFu);
  }
}

TEST(ExtTextOutTest, OpaqueRectangleAndClipping) {
  Canvas canvas(60, 30);
  SelectedFont f(canvas.dc, u"FixedTest", 16);
  SetBkMode(canvas.dc, TRANSPARENT);
  SetBkColor(canvas.dc, RGB(0, 255, 0));
  GdiTraceStart(canvas.dc);
  RECT r{0, 0, 50, 20};
  // ETO_OPAQUE fills the rectangle with the background colour even though the mode is TRANSPARENT.
  // The fill has to come before the text, or it would cover it, and the trace shows that order.
  EXPECT_TRUE(ExtTextOutW(canvas.dc, 2, 1, ETO_OPAQUE, &r, u"ab", 2, nullptr));
  const auto& trace = GdiTrace(canvas.dc);
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].kind, GdiTraceKind::kFill);
  EXPECT_EQ(trace[0].color, RGB(0, 255, 0));
  EXPECT_EQ(trace[1].kind, GdiTraceKind::kText);
  // The text record spans just the two characters, 2 to 2 + 2 * 8 = 18, not the filled rectangle.
  EXPECT_EQ(trace[1].rect.left, 2);
  EXPECT_EQ(trace[1].rect.right, 18);
  EXPECT_EQ(canvas.At(49, 19), 0x00FF00u);
  EXPECT_EQ(canvas.At(50, 19), 0xFFFFFFu);

  // Clipped: the text runs past the rectangle but is cut at its edge.
  Canvas clipped(60, 30);
  SelectedFont g(clipped.dc, u"FixedTest", 16);
  // The edge at 12 runs through the box of b, which starts at x 8, so there must be ink at x 11
  // and none from x 12 on.
  RECT clip{0, 0, 12, 30};
  EXPECT_TRUE(ExtTextOutW(clipped.dc, 0, 0, ETO_CLIPPED, &clip, u"ab", 2, nullptr));
  EXPECT_EQ(clipped.At(11, 5), 0u);
  EXPECT_EQ(clipped.Inked({12, 0, 60, 30}), 0);
  // Advances given by the caller place each character.
  Canvas spaced(60, 30);
  SelectedFont h(spaced.dc, u"FixedTest", 16);
  GdiTraceStart(spaced.dc);
  // Each entry is the distance to the next character, so b starts at 20 and the text ends at 40.
  // Pixel (8, 5), where b would sit with its natural advance of 8, stays white.
  const INT dx[] = {20, 20};
  ExtTextOutW(spaced.dc, 0, 0, 0, nullptr, u"ab", 2, dx);
  EXPECT_EQ(GdiTrace(spaced.dc)[0].rect.right, 40);
  EXPECT_EQ(spaced.At(21, 5), 0u);
  EXPECT_EQ(spaced.At(8, 5), 0xFFFFFFu);
}

TEST(TextDrawingTest, RealFaceInksInsideItsCellInTheTextColour) {
  Canvas canvas(120, 30);
  SelectedFont f(canvas.dc, u"", 16);
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  SetBkMode(canvas.dc, TRANSPARENT);
  GdiTraceStart(canvas.dc);
  // The rectangle is as high as the font, 16 pixels, so rows 0..4 and 21..29 have to stay clean.
  RECT r{10, 5, 110, 21};
  DrawTextW(canvas.dc, u"Hello", -1, &r, DT_SINGLELINE);
  const RECT cell = GdiTrace(canvas.dc).at(0).rect;
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc, u"Hello", 5, &size);
  EXPECT_EQ(cell.right - cell.left, size.cx) << "drawn as wide as measured";
  // The ink check comes first because the colour checks in the loop below cannot tell an empty
  // cell or a missing text.
  EXPECT_GT(canvas.Inked(cell), 20);
  EXPECT_EQ(canvas.Inked({0, 0, 120, 5}) + canvas.Inked({0, 21, 120, 30}), 0);
  // Grey-scale: edge pixels are blends of red and white, never another hue.
  int blended = 0;
  for (int y = cell.top; y < cell.bottom; y++)
    for (int x = cell.left; x < cell.right; x++) {
      uint32_t p = canvas.At(x, y);
      // Mixing red (255, 0, 0) with white (255, 255, 255) keeps red at 255 and moves green and
      // blue together. Blending each channel separately, as sub-pixel rendering does, would break
      // that equality.
      EXPECT_EQ(p >> 16, 0xFFu);
      EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
      // Counts only pixels strictly between the paper and the text colour.
      blended += p != 0xFFFFFF && p != 0xFF0000;
    }
  EXPECT_GT(blended, 0) << "anti-aliased";
}

TEST(TextDrawingTest, UnderlinedFontAndPrefix) {
  Canvas canvas(60, 20);
  // The font is made by hand because SelectedFont offers no way to ask for an underline, so it
  // also has to be deselected and deleted by hand below.
  LOGFONTW lf = MakeLogFont(u"FixedTest", 16);
  lf.lfUnderline = 1;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  RECT r{0, 0, 60, 16};
  DrawTextW(canvas.dc, u"a b", -1, &r, DT_SINGLELINE);
  // The space's cell is x 8..15 and its box is left blank. Row 13 lies below the baseline at 12,
  // out of reach of the boxes, so any ink there comes from the underline.
  EXPECT_EQ(canvas.At(12, 13), 0u) << "the underline runs under the space as well";
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  EXPECT_EQ(tm.tmUnderlined, 1);
  SelectObject(canvas.dc, old);
  DeleteObject(font);

  Canvas prefixed(60, 20);
  SelectedFont f(prefixed.dc, u"FixedTest", 16);
  SetBkMode(prefixed.dc, TRANSPARENT);
  // The ampersand takes no room: b has the cell x 8..15 and c the cell x 16..23, which is where
  // the two checks below look.
  DrawTextW(prefixed.dc, u"a&bc", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(prefixed.At(10, 13), 0u) << "under b";
  EXPECT_EQ(prefixed.At(18, 13), 0xFFFFFFu) << "not under c";
  Canvas hidden(60, 20);
  SelectedFont g(hidden.dc, u"FixedTest", 16);
  SetBkMode(hidden.dc, TRANSPARENT);
  // DT_HIDEPREFIX suppresses the underline that the same text received above, so the pixel under b
  // stays white.
  DrawTextW(hidden.dc, u"a&bc", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(hidden.At(10, 13), 0xFFFFFFu);
}

}  // namespace
