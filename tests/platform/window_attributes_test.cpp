// Window attributes the program and the controls rely on: scroll state, window longs, titles,
// re-parenting, and the wheel becoming scroll-bar lines.
#include <gtest/gtest.h>

#include "platform/device/device_state.h"
#include "tests/platform/device_test_support.h"
#include "tests/platform/logged_window_test.h"

namespace {

// Sets window attributes through the API and reads them back, then follows one wheel event from
// the device to scroll messages. Each test makes its own logging windows, so values such as the
// scroll range carry over between steps of a test but not between tests. Setters are checked by
// their return value too, which is the former value or parent, or for scrolling the position after
// clamping.
class WindowAttributes : public LoggedWindowTest {};

TEST_F(WindowAttributes, ScrollInfoKeepsThePositionInsideTheRange) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
  struct Case {
    UINT mask;
    int min, max, page, pos;
    int expected_pos;
  } cases[] = {
      {SIF_RANGE | SIF_POS, 0, 100, 0, 40, 40},
      {SIF_RANGE | SIF_POS, 0, 100, 0, 140, 100},
      {SIF_RANGE | SIF_POS, 0, 100, 0, -5, 0},
      {SIF_ALL, 0, 100, 10, 95, 91},  // the last whole page
      {SIF_RANGE | SIF_POS, 0, 0, 0, 3, 0},
      {SIF_POS, 0, 0, 0, 3, 0},  // the range stays as it was
  };
  // All rows act on the same window, and fields left out of the mask keep their earlier values.
  // With a page of 10 in 0 to 100 the last position is 100 - 10 + 1 = 91, so 95 becomes 91. The
  // final row sets a position alone, and 3 becomes 0 because the row before left the range at 0 to
  // 0.
  for (const Case& c : cases) {
    SCROLLINFO si{sizeof si, c.mask, c.min, c.max, UINT(c.page), c.pos, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), c.expected_pos);
    SCROLLINFO got{sizeof got, SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &got));
    EXPECT_EQ(got.nPos, c.expected_pos);
  }
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  EXPECT_EQ(SetScrollInfo(w, SB_HORZ, &si, TRUE), 0) << "no horizontal bar";
}

TEST_F(WindowAttributes, WindowLongsAndTitles) {
  HWND w = MakeLogged(u"Title", WS_VISIBLE, 0, 26, 100, 100, nullptr, 0, WS_EX_WINDOWEDGE);
  EXPECT_EQ(GetWindowLongW(w, GWL_EXSTYLE), LONG(WS_EX_WINDOWEDGE));
  EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(SetWindowLongPtrW(w, GWL_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_USERDATA), 1234);
  int data = 5;
  // A pointer must come back whole, which needs the pointer-sized form of the call.
  SetWindowLongPtrW(w, DWL_USER, reinterpret_cast<LONG_PTR>(&data));
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrW(w, DWL_USER)), &data);
  WCHAR buffer[4];
  // Four characters of room hold three of the title and the terminator.
  EXPECT_EQ(GetWindowTextW(w, buffer, 4), 3) << "cut to the buffer";
  EXPECT_EQ(std::u16string(buffer), u"Tit");
  EXPECT_TRUE(SetWindowTextW(w, u"Tamsel"));
  EXPECT_EQ(GetWindowTextLengthW(w), 6);
  EXPECT_EQ(FindWindowW(u"Logged", u"Tamsel"), w);
  WCHAR cls[16];
  EXPECT_EQ(GetClassNameW(w, cls, 16), 6);
  EXPECT_EQ(std::u16string(cls), u"Logged");
}

TEST_F(WindowAttributes, SetParentMovesAChild) {
  HWND a = MakeLogged(u"A", WS_VISIBLE, 0, 26, 100, 100);
  HWND b = MakeLogged(u"B", WS_VISIBLE, 100, 26, 100, 100);
  HWND c = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, a, 9);
  EXPECT_EQ(SetParent(c, b), a);
  EXPECT_EQ(GetParent(c), b);
  EXPECT_EQ(GetDlgItem(a, 9), nullptr);
  EXPECT_EQ(GetDlgItem(b, 9), c);
  RECT r;
  GetWindowRect(c, &r);
  // The child keeps its offset of 5 within its parent, so under b, which starts at 100, it lands
  // at 105 on the screen.
  EXPECT_EQ(r.left, 105);
}

TEST_F(WindowAttributes, WheelBecomesThreeScrollLinesANotch) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
  HWND plain = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, w, 1);
  DeviceSettle();
  BackendEvent wheel;
  wheel.kind = BackendEventKind::kWheel;
  wheel.x = 10;  // over the child without a scroll bar: it passes the wheel to its parent
  wheel.y = 40;
  // One notch downwards. It must reach the small child once and come out at the parent as three
  // separate SB_LINEDOWN messages.
  wheel.wheel = -1;
  // Messages from creating and first painting the windows are dropped, so the counts below come
  // from the wheel alone.
  Log().Clear();
  DeviceHandleEvent(wheel);  // as a desktop backend gives it
  DeviceSettle();
  EXPECT_EQ(Log().Count(WM_MOUSEWHEEL, plain), 1);
  EXPECT_EQ(Log().Count(WM_VSCROLL, w), 3);
  EXPECT_EQ(Log().Last(WM_VSCROLL)->wparam, WPARAM(SB_LINEDOWN));
}

}  // namespace
