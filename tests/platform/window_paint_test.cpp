// Painting: window DCs clipped to the client area, BeginPaint with the class brush, the invalid
// area, and the screen composed from each top-level window's own surface in z-order.
#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"
#include "tests/platform/logged_window_test.h"

namespace {

// Screen pixels are 0x00RRGGBB, but RGB() builds a COLORREF with red in the low byte, so RGB(255,
// 0, 0) is numerically 0x000000FF, the same as kBlue. Use these constants to compare pixels, not
// as colours to draw with.
constexpr uint32_t kRed = 0x00FF0000, kBlue = 0x000000FF, kWhite = 0x00FFFFFF;

class WindowPaint : public LoggedWindowTest {};

TEST_F(WindowPaint, WindowDCIsClippedToTheClientArea) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 100, 100);
  // The first paint is let through before drawing; left pending, it could later erase what the
  // test fills in.
  DeviceSettle();
  HDC dc = GetDC(w);
  ASSERT_TRUE(dc);
  // The fill overshoots on every side, so clipping alone decides what turns red. The client area
  // is 100 - 13 = 87 wide and 100 high from y 26, which makes (86, 125) its last pixel and x 87
  // the first of the strip.
  FillColour(dc, RECT{-50, -50, 500, 500}, RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(0, 26), kRed);
  EXPECT_EQ(ScreenPixel(86, 125), kRed);
  EXPECT_NE(ScreenPixel(87, 60), kRed) << "the scroll-bar strip is not client area";
  EXPECT_NE(ScreenPixel(50, 20), kRed) << "nothing above the window";
  EXPECT_NE(ScreenPixel(50, 126), kRed) << "nothing below the window";
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(ReleaseDC(w, dc), 0) << "released once";
}

TEST_F(WindowPaint, SeveralDCsAtOnceAndADCFollowsTheWindow) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 100, 100);
  DeviceSettle();
  HDC kept = GetDC(w);
  HDC other = GetDC(w);
  ASSERT_TRUE(kept && other && kept != other);
  ReleaseDC(w, other);
  MoveWindow(w, 0, 26, 200, 200, TRUE);
  // The move asks for a repaint, which has to finish first or its erase could cover the blue
  // square.
  DeviceSettle();
  // The square lies wholly outside the original 100x100, so it can only appear if the DC obtained
  // earlier uses the new size.
  FillColour(kept, RECT{150, 150, 160, 160}, RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(155, 26 + 155), kBlue) << "the kept DC draws over the new size";
  ReleaseDC(w, kept);
}

TEST_F(WindowPaint, ScreenDCMeasuresButShowsNothing) {
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  DeviceSettle();
  HDC dc = GetDC(nullptr);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"abc", 3, &size));
  EXPECT_GT(size.cx, 0);
  FillColour(dc, RECT{0, 0, 240, 320}, RGB(255, 0, 0));
  EXPECT_NE(ScreenPixel(100, 100), kRed) << "the screen DC draws on no window";
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(ReleaseDC(w, dc), 0) << "not the window's DC";
}

TEST_F(WindowPaint, BeginPaintErasesWithTheClassBrushAndValidates) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 100, 100);
  DeviceSettle();
  HDC dc = GetDC(w);
  // Everything is made red first, so that erased pixels can be told from untouched ones.
  FillColour(dc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
  ReleaseDC(w, dc);
  RECT part{10, 10, 20, 20};
  InvalidateRect(w, &part, TRUE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &part));
  Log().Clear();
  EXPECT_TRUE(UpdateWindow(w));
  // UpdateWindow sends WM_PAINT directly, and BeginPaint sends WM_ERASEBKGND from within it, so
  // the erase is logged second.
  EXPECT_EQ(Log().Ids(w), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(ScreenPixel(15, 26 + 15), kWhite) << "erased inside the invalid part";
  EXPECT_EQ(ScreenPixel(25, 26 + 25), kRed) << "the paint DC is clipped to the invalid part";
  Log().Clear();
  UpdateWindow(w);
  EXPECT_EQ(Log().Count(WM_PAINT), 0) << "nothing left to paint";
}

TEST_F(WindowPaint, ValidateRectRemovesCoveredParts) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 100, 100);
  DeviceSettle();
  struct Case {
    // What remains is read as one rectangle. Validating {0, 0, 100, 40} cuts a full-width strip
    // and leaves {0, 40, 100, 100}, but a piece out of the middle leaves the bounds as they were.
    RECT invalid, validate, left;
  } cases[] = {
      {{0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 0, 0}},
      {{0, 0, 100, 100}, {0, 0, 100, 40}, {0, 40, 100, 100}},
      {{0, 0, 100, 100}, {60, 0, 100, 100}, {0, 0, 60, 100}},
      {{0, 0, 100, 100}, {10, 10, 20, 20}, {0, 0, 100, 100}},  // a hole is kept invalid
  };
  for (const Case& c : cases) {
    // Clears what the previous case left invalid, since InvalidateRect adds to the existing area
    // instead of replacing it.
    ValidateRect(w, nullptr);
    InvalidateRect(w, &c.invalid, FALSE);
    ValidateRect(w, &c.validate);
    RECT u{};
    GetUpdateRect(w, &u, FALSE);
    if (IsRectEmpty(&c.left)) {
      EXPECT_TRUE(IsRectEmpty(&u));
    } else {
      EXPECT_TRUE(EqualRect(&u, &c.left))
          << u.left << "," << u.top << "," << u.right << "," << u.bottom;
    }
  }
}

TEST_F(WindowPaint, AProcedureThatIgnoresPaintCannotSpinTheLoop) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 100, 100);
  // With WM_PAINT swallowed, BeginPaint never runs to validate the window. The area must still be
  // empty after one delivery, or WM_PAINT would be generated again and again and settling would
  // not end.
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) { return m == WM_PAINT; };
  DeviceSettle();
  RECT u{};
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(Log().Count(WM_PAINT, w), 1);
}

TEST_F(WindowPaint, OverlappingWindowsKeepTheirOwnPixels) {
  HWND bottom = MakeLogged(u"Bottom", WS_VISIBLE, 0, 26, 240, 294);
  // The popup covers x 40 to 140 and y 100 to 200, so (50, 150) is shared by both windows and (10,
  // 150) belongs to the bottom one only.
  HWND top = MakeLogged(u"Top", WS_VISIBLE | WS_POPUP, 40, 100, 100, 100, bottom);
  DeviceSettle();
  HDC top_dc = GetDC(top);
  FillColour(top_dc, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  // Drawing on the window underneath never paints over the one above it.
  HDC dc = GetDC(bottom);
  FillColour(dc, RECT{0, 0, 240, 294}, RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(50, 150), kBlue);
  EXPECT_EQ(ScreenPixel(10, 150), kRed);
  // And what lies under the box is kept: closing it shows the red again.
  DestroyWindow(top);
  // Nothing is settled after the destroy, so the red has to come from the bottom window's kept
  // pixels, not from a repaint.
  EXPECT_EQ(ScreenPixel(50, 150), kRed);
  ReleaseDC(bottom, dc);
}

TEST_F(WindowPaint, ChildDrawsIntoItsTopLevelSurfaceAndRepaintsAfterItsParent) {
  HWND top = MakeLogged(u"Top", WS_VISIBLE, 0, 26, 100, 100);
  HWND child = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, 1);
  Log().Clear();
  DeviceSettle();
  std::vector<HWND> painted;
  for (const auto& m : Log().messages) {
    if (m.message == WM_PAINT) painted.push_back(m.hwnd);
  }
  EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
  HDC dc = GetDC(child);
  // The child's 20x20 starts at (10, 36) on the screen, so (29, 55) is its last pixel and (30, 56)
  // already belongs to the parent.
  FillColour(dc, RECT{-100, -100, 100, 100}, RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(10, 36), kBlue);
  EXPECT_EQ(ScreenPixel(29, 55), kBlue);
  EXPECT_EQ(ScreenPixel(30, 56), kWhite) << "clipped to the child";
  ShowWindow(child, SW_HIDE);
  // The DC was obtained while the child was visible, so its visibility has to be honoured when
  // drawing, not just in GetDC.
  FillColour(dc, RECT{0, 0, 20, 20}, RGB(255, 0, 0));
  DeviceSettle();
  EXPECT_EQ(ScreenPixel(15, 40), kWhite) << "a hidden child draws nothing; its parent repaints";
  ReleaseDC(child, dc);
}

TEST_F(WindowPaint, TaskBarShowsTheForegroundTitle) {
  HWND bar = DeviceTaskBarWindow();
  ASSERT_TRUE(bar);
  RECT r{};
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.bottom - r.top, 26);
  HWND w =
      MakeLogged(u"Tamsel", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  EXPECT_EQ(GetForegroundWindow(), w);
  DeviceSettle();
  // Whether anything but the bar's colour lies where the title goes.
  auto title_drawn = [] {
    const Surface& s = DeviceComposeScreen();
    // The reference pixel is at x 200, halfway down the 26-pixel bar and right of the 120 columns
    // scanned. The test relies on no title reaching that far.
    uint32_t background = s.pixels[13 * s.width + 200];
    for (int y = 0; y < 26; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (s.pixels[y * s.width + x] != background) return true;
      }
    }
    return false;
  };
  EXPECT_NE(ScreenPixel(200, 13), kWhite);
  EXPECT_TRUE(title_drawn());
  SetWindowTextW(w, u"");
  // The bar has to be repainted after the title changes before its pixels are read again.
  DeviceSettle();
  EXPECT_FALSE(title_drawn()) << "an empty title leaves the bar empty";
  EXPECT_EQ(GetWindowTextLengthW(w), 0);
}

}  // namespace
