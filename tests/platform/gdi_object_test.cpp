// GDI objects: what a DC starts with, what SelectObject gives back, stock objects, and deleting
// objects while they are selected or after they are gone.
#include <gtest/gtest.h>

#include "gdi_test_support.h"
#include "platform/heap_control.h"

namespace {

// Checks how GDI handles behave: what a new DC holds, how SelectObject swaps one slot and hands
// back its former object, and which handles are refused. A Canvas supplies the DC for the
// selection tests and releases it in its destructor, so a test puts the earlier objects back
// before its own go away. Deleting while selected is tried separately, with a second Canvas
// showing that the handle is dead elsewhere. The failure switch set by GdiFailCreation persists
// between calls, so the last test leaves it used up or turned off.
TEST(GdiObjectTest, DcStartsWithSystemFontBlackPenWhiteBrush) {
  Canvas canvas(4, 4);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetTextColor(canvas.dc), 0u);
  EXPECT_EQ(GetBkColor(canvas.dc), 0xFFFFFFu);
  EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 16) << "the system font has the default cell";
}

TEST(GdiObjectTest, SelectObjectGivesThePreviousOfThatKind) {
  Canvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  LOGFONTW lf = MakeLogFont(u"FixedTest", 12);
  HFONT font = CreateFontIndirectW(&lf);
  // The DC is fresh, so the first selection of each kind must hand back the stock default.
  EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(canvas.dc, font), GetStockObject(SYSTEM_FONT));
  // Each kind keeps its own slot.
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_BRUSH)), static_cast<HGDIOBJ>(brush));
  // Putting stock objects back also frees the created ones from the DC before they are deleted
  // below.
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_PEN)), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT)), static_cast<HGDIOBJ>(font));
  EXPECT_EQ(SelectObject(canvas.dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(canvas.dc, font), static_cast<HGDIOBJ>(font)) << "selected twice";
  // The two selections above left the font in the DC, so it is taken out again before deletion.
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ o :
       {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)})
    EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiObjectTest, StockObjects) {
  struct Case {
    int index;
    UINT type;
  };
  const Case cases[] = {
      {WHITE_BRUSH, OBJ_BRUSH}, {LTGRAY_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH},
      {NULL_BRUSH, OBJ_BRUSH},  {WHITE_PEN, OBJ_PEN},      {BLACK_PEN, OBJ_PEN},
      {NULL_PEN, OBJ_PEN},      {SYSTEM_FONT, OBJ_FONT},   {DEFAULT_GUI_FONT, OBJ_FONT}};
  Canvas canvas(4, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    HGDIOBJ o = GetStockObject(c.index);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(GetStockObject(c.index), o) << "the same object every time";
    // TRUE alone would not show that the object survived; selecting it just below does.
    EXPECT_TRUE(DeleteObject(o)) << "deleting a stock object is harmless";
    HGDIOBJ previous = SelectObject(canvas.dc, o);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(GetCurrentObject(canvas.dc, c.type), o);
    // Empties the slot again so the next case starts from the DC's default objects.
    SelectObject(canvas.dc, previous);
  }
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectW(GetStockObject(BLACK_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, 0u);
  EXPECT_EQ(GetObjectW(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
}

// A font deleted while selected keeps working for the DC that holds it, and goes when the DC
// lets it go; the program can no longer reach it once deleted.
TEST(GdiObjectTest, DeletingASelectedFont) {
  Canvas canvas(4, 4);
  LOGFONTW lf = MakeLogFont(u"FixedTest", 20);
  // Height 20 differs from the system font's 16, so tmHeight tells which font the DC is using.
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ previous = SelectObject(canvas.dc, font);
  EXPECT_TRUE(DeleteObject(font));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
  EXPECT_EQ(tm.tmHeight, 20);
  // A zero size with no buffer only asks about the object, so 0 means the handle is no longer
  // recognised.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), 0);
  EXPECT_FALSE(DeleteObject(font)) << "twice";
  Canvas other(4, 4);
  EXPECT_EQ(SelectObject(other.dc, font), nullptr);
  // The DC still reports the old handle when it lets the font go; the value is only compared here,
  // not used.
  EXPECT_EQ(SelectObject(canvas.dc, previous), static_cast<HGDIOBJ>(font));
  GetTextMetricsW(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 16);
}

TEST(GdiObjectTest, StaleAndForeignHandlesAreRefused) {
  Canvas canvas(4, 4);
  int not_an_object = 0;
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_TRUE(DeleteObject(brush));
  // Three ways to be invalid: an address that is not a GDI object, a brush already deleted, and
  // null.
  for (HGDIOBJ bad : {static_cast<HGDIOBJ>(&not_an_object), static_cast<HGDIOBJ>(brush),
                      static_cast<HGDIOBJ>(nullptr)}) {
    EXPECT_EQ(SelectObject(canvas.dc, bad), nullptr);
    EXPECT_FALSE(DeleteObject(bad));
    EXPECT_EQ(GetObjectW(bad, 0, nullptr), 0);
  }
  HDC bogus = reinterpret_cast<HDC>(&not_an_object);
  TEXTMETRICW tm;
  EXPECT_FALSE(GetTextMetricsW(bogus, &tm));
  EXPECT_EQ(SetTextColor(bogus, 0), CLR_INVALID);
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 1, 1));
  // Both refusals must leave the DC alive, because Canvas's destructor still has to release it.
  EXPECT_FALSE(DeleteDC(canvas.dc)) << "a window DC is not a memory DC";
  EXPECT_FALSE(DeleteObject(canvas.dc));
}

TEST(GdiObjectTest, PensAndBrushesDescribeThemselves) {
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(9, 8, 7));
  LOGPEN lp{};
  ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
  EXPECT_EQ(lp.lopnWidth.x, 1) << "width 0 is one pixel";
  EXPECT_EQ(CreatePen(77, 1, 0), nullptr);
  DeleteObject(pen);
}

TEST(GdiObjectTest, DeviceCapabilities) {
  // Unequal sides make a mix-up of HORZRES and VERTRES show.
  Canvas canvas(240, 320);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, HORZRES), 240);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, VERTRES), 320);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

}  // namespace

namespace {

// The nth creation from now fails, once, whatever kind of object it is.
TEST(GdiObjectTest, CreationFailureSwitch) {
  LOGFONTW lf = MakeLogFont(u"FixedTest", 12);
  for (unsigned n = 1; n <= 5; n++) {
    SCOPED_TRACE(n);
    // The count restarts on each pass. With n = 3 the font and pen succeed, the brush is null, and
    // the bitmaps succeed again. The braced list below evaluates left to right, so positions match
    // the count.
    GdiFailCreation(n);
    HGDIOBJ made[5] = {CreateFontIndirectW(&lf), CreatePen(PS_SOLID, 0, 0), CreateSolidBrush(0),
                       CreateCompatibleBitmap(nullptr, 2, 2),
                       LoadBitmapW(nullptr, MAKEINTRESOURCEW(1))};
    for (unsigned i = 0; i < 5; i++) EXPECT_EQ(made[i] == nullptr, i + 1 == n) << i;
    // One entry is null on each pass; DeleteObject just refuses it.
    for (HGDIOBJ o : made) DeleteObject(o);
  }
  GdiFailCreation(1);
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
  EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr) << "stock objects are not created";
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_NE(dc, nullptr) << "fails once only";
  DeleteDC(dc);
  GdiFailCreation(2);
  // Zero cancels the pending failure. Without it, b would be the second creation and come back
  // null.
  GdiFailCreation(0);
  HBRUSH a = CreateSolidBrush(0), b = CreateSolidBrush(0);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  DeleteObject(a);
  DeleteObject(b);
}

}  // namespace
