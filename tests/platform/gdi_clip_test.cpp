// A DC's own clip rectangle, the fills and inversions that work without a source, and text
// alignment for ExtTextOutW.
#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace {

// Checks where drawing lands on a DC: inside its clip, over the pixels that a fill or an inversion
// covers, and at the anchor that the text alignment sets. Clips and fills are proved by counting
// inked pixels on a small white canvas, text positions by the rectangle in the GDI trace. Within a
// test the steps build on each other, since clip and pixels stay from one call to the next.
TEST(ClipTest, IntersectSelectAndReset) {
  Canvas canvas(20, 20, POINT{2, 2}, RECT{2, 2, 18, 18});
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 16) << "the client area, in client coordinates";
  EXPECT_EQ(IntersectClipRect(canvas.dc, 4, 4, 30, 8), SIMPLEREGION);
  // Each call narrows the clip already there: 4 to 16 across and 4 to 8 down, met with 0 to 6 and
  // 0 to 30, leaves 4 to 6 and 4 to 8.
  EXPECT_EQ(IntersectClipRect(canvas.dc, 0, 0, 6, 30), SIMPLEREGION);
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, 4);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 8);
  RECT all{0, 0, 100, 100};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Inked({0, 0, 20, 20}), 8);
  EXPECT_EQ(canvas.Inked({6, 6, 8, 10}), 8) << "shifted by the origin";
  EXPECT_EQ(IntersectClipRect(canvas.dc, 50, 50, 60, 60), NULLREGION);

  HRGN region = CreateRectRgn(10, 0, 12, 1);
  // Selecting a region replaces the clip, which was empty by now, where IntersectClipRect could
  // only have kept it empty.
  EXPECT_EQ(SelectClipRgn(canvas.dc, region), SIMPLEREGION);
  EXPECT_TRUE(DeleteObject(region)) << "the DC keeps a copy";
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The 8 pixels from before and the region's 2 by 1.
  EXPECT_EQ(canvas.Inked({0, 0, 20, 20}), 10);
  EXPECT_EQ(SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A null region brings back the whole client area, 16 * 16 = 256.
  EXPECT_EQ(canvas.Inked({0, 0, 20, 20}), 256);
}

TEST(ClipTest, PatBltInvertAndFocusRect) {
  Canvas canvas(10, 10);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc, red);
  EXPECT_TRUE(PatBlt(canvas.dc, 4, 4, -2, -2, PATCOPY)) << "a negative size reaches back";
  // From 4 back by 2 covers columns and rows 2 and 3; the starting point itself stays white.
  EXPECT_EQ(canvas.At(2, 2), 0xFF0000u);
  EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFu);
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 1, 1, SRCCOPY)) << "needs a source";
  SelectObject(canvas.dc, old);
  DeleteObject(red);

  RECT r{0, 0, 2, 1};
  EXPECT_TRUE(InvertRect(canvas.dc, &r));
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_TRUE(InvertRect(canvas.dc, &r));
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);

  Canvas focus(12, 12);
  RECT f{1, 1, 11, 11};
  EXPECT_TRUE(DrawFocusRect(focus.dc, &f));
  const int dots = focus.Inked({0, 0, 12, 12});
  EXPECT_GT(dots, 10);
  // A solid outline of this 10 by 10 rectangle would have 4 * 10 - 4 = 36 pixels.
  EXPECT_LT(dots, 36) << "dotted, not solid";
  EXPECT_EQ(focus.Inked({2, 2, 10, 10}), 0);
  DrawFocusRect(focus.dc, &f);
  EXPECT_EQ(focus.Inked({0, 0, 12, 12}), 0) << "drawn twice, gone";
}

TEST(TextAlignTest, ExtTextOutAnchors) {
  struct Case {
    const char* name;
    UINT align;
    LONG left, top;
  };
  // FixedTest 16: "ab" is 16 wide, ascent 12, cell 16; the anchor is (30, 20).
  const Case cases[] = {
      {"top left", TA_LEFT | TA_TOP, 30, 20},
      {"right", TA_RIGHT, 14, 20},
      {"centre", TA_CENTER, 22, 20},
      {"baseline", TA_BASELINE, 30, 8},
      {"bottom right", TA_BOTTOM | TA_RIGHT, 14, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(60, 40);
    SelectedFont f(canvas.dc, u"FixedTest", 16);
    // The call returns the previous setting, 0 on a new DC, which is left and top.
    EXPECT_EQ(SetTextAlign(canvas.dc, c.align), 0u);
    EXPECT_EQ(GetTextAlign(canvas.dc), c.align);
    GdiTraceStart(canvas.dc);
    ExtTextOutW(canvas.dc, 30, 20, 0, nullptr, u"ab", 2, nullptr);
    ASSERT_EQ(GdiTrace(canvas.dc).size(), 1u);
    // The anchor gives up the text's size: right is 30 - 16 = 14, centre 30 - 8 = 22, baseline 20
    // - 12 = 8 and bottom 20 - 16 = 4.
    EXPECT_EQ(GdiTrace(canvas.dc)[0].rect.left, c.left);
    EXPECT_EQ(GdiTrace(canvas.dc)[0].rect.top, c.top);
  }
}

}  // namespace
