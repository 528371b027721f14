// Where windows are: the default place under the task bar, client areas with a scroll bar,
// moving and sizing with the messages that follow, the z-order, lookups.
#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"
#include "tests/platform/logged_window_test.h"

namespace {

class WindowGeometry : public LoggedWindowTest {};

// The rectangle starts zeroed, so a call that fails without writing to it gives an empty
// rectangle, not leftover stack contents.
RECT WindowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

RECT ClientRect(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return r;
}

// Const references let the expected rectangle be written as a temporary in the assertion, which
// the pointers EqualRect wants would not allow.
bool Same(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b);
}

TEST_F(WindowGeometry, DefaultPlaceIsTheWorkAreaUnderTheTaskBar) {
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  EXPECT_TRUE(Same(WindowRect(w), RECT{0, 26, 240, 320}));
  EXPECT_TRUE(Same(ClientRect(w), RECT{0, 0, 240, 294}));
  // The log is not cleared after creation, because the message wanted here is the one sent while
  // the window is being made. Its lparam holds the client size: width in the low word, height in
  // the high word, with 320 - 26 = 294.
  const LoggedMessage* size = Log().Last(WM_SIZE);
  ASSERT_TRUE(size);
  EXPECT_EQ(LOWORD(size->lparam), 240);
  EXPECT_EQ(HIWORD(size->lparam), 294);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_TRUE(Same(work, RECT{0, 26, 240, 320}));
}

TEST_F(WindowGeometry, ScrollBarStripIsOutsideTheClientArea) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 13);
  // The strip takes its 13 pixels from the width alone, 240 - 13 = 227. The client origin checked
  // below stays at the window's left edge, so the strip must lie on the right.
  EXPECT_TRUE(Same(ClientRect(w), RECT{0, 0, 227, 294}));
  POINT p{0, 0};
  ClientToScreen(w, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 26);
}

TEST_F(WindowGeometry, SystemMetricsOfTheDevice) {
  struct {
    int index, value;
  } cases[] = {{SM_CXSCREEN, 240}, {SM_CYSCREEN, 320}, {SM_CXVSCROLL, 13},
               {SM_CXEDGE, 2},     {SM_CYEDGE, 2},     {SM_CXBORDER, 1}};
  for (auto c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST_F(WindowGeometry, MoveWindowSendsPositionChangedAndSizeOnlyWhenTheSizeChanges) {
  // Each case starts from where the one before left the window, so their order matters. From
  // 240x294 here the first grows to 320 high, the second repeats it, the third shifts x by 10 at
  // the same size, and the last shrinks to 100x50.
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  struct Case {
    int x, y, cx, cy;
    int sizes;  // WM_SIZE messages expected
  } cases[] = {
      {0, 0, 240, 320, 1},   // the full-screen stretch: moved and taller
      {0, 0, 240, 320, 0},   // the same place again
      {10, 0, 240, 320, 0},  // moved only
      {10, 0, 100, 50, 1},
  };
  for (const Case& c : cases) {
    // Without this the counts would add up over the cases, and creation messages would be included
    // in the first.
    Log().Clear();
    MoveWindow(w, c.x, c.y, c.cx, c.cy, FALSE);
    // One is expected for the second case too, although that call changes neither place nor size.
    EXPECT_EQ(Log().Count(WM_WINDOWPOSCHANGED), 1);
    EXPECT_EQ(Log().Count(WM_SIZE), c.sizes) << c.x << "," << c.y << " " << c.cx << "x" << c.cy;
    // The cases give width and height while a RECT holds edges, so the last one, 10, 0, 100x50,
    // becomes {10, 0, 110, 50}.
    EXPECT_TRUE(Same(WindowRect(w), RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}));
  }
}

TEST_F(WindowGeometry, SizeArrivesEvenWhenPositionChangedIsNotPassedOn) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  // In Windows, DefWindowProc sends WM_SIZE while it handles WM_WINDOWPOSCHANGED, so a procedure
  // that keeps that message to itself normally gets no WM_SIZE. The hook returns true for it to
  // play such a procedure, and WM_SIZE is still required once.
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) { return m == WM_WINDOWPOSCHANGED; };
  Log().Clear();
  SetWindowPos(w, nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(Log().Count(WM_SIZE), 1);
  EXPECT_EQ(LOWORD(Log().Last(WM_SIZE)->lparam), 200);
  // The 0, 0 passed as position is ignored, so the top stays at 26 and the bottom edge is 26 + 200
  // = 226.
  EXPECT_TRUE(Same(WindowRect(w), RECT{0, 26, 200, 226})) << "SWP_NOMOVE keeps the place";
}

TEST_F(WindowGeometry, SetWindowPosFlagsReachWindowPosChanged) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  UINT seen = 0;
  // The flags are copied out during the message, since the WINDOWPOS behind lparam is only good
  // while it is being handled. Returning false lets normal handling continue.
  Log().hook = [&](HWND, UINT m, WPARAM, LPARAM lp) {
    if (m == WM_WINDOWPOSCHANGED) seen = reinterpret_cast<WINDOWPOS*>(lp)->flags;
    return false;
  };
  SetWindowPos(w, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(seen, UINT(SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  // SWP_NOSIZE makes the zero size meaningless, so 240x294 is kept and the far corner is 5 + 240 =
  // 245, 5 + 294 = 299.
  EXPECT_TRUE(Same(WindowRect(w), RECT{5, 5, 245, 299}));
}

TEST_F(WindowGeometry, ShowWindowAndSwpShowWindow) {
  HWND w = MakeLogged(u"Hidden", 0, 0, 26, 50, 50);
  EXPECT_FALSE(IsWindowVisible(w));
  // ShowWindow returns whether the window was visible before the call, not whether the call
  // succeeded.
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));  // it was hidden
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(w));
  HWND child = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, 5);
  // The child keeps its own WS_VISIBLE style; IsWindowVisible also requires its ancestors to be
  // visible.
  ShowWindow(w, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child)) << "a child of a hidden window is not visible";
}

TEST_F(WindowGeometry, ChildrenAreInTheirParentsClientCoordinates) {
  HWND top = MakeLogged(u"Top", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
  HWND child = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, 77);
  // The parent's client origin is at (0, 26) on the screen, so the child's (10, 20) lands at (10,
  // 46), and its 30x40 size puts the far corner at (40, 86).
  EXPECT_TRUE(Same(WindowRect(child), RECT{10, 46, 40, 86}));
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgItem(top, 77), child);
  EXPECT_EQ(GetDlgCtrlID(child), 77);
  EXPECT_EQ(GetWindow(top, GW_CHILD), child);
  POINT p{15, 25};
  // The child's place in the parent's client area is added: (15, 25) + (10, 20) = (25, 45).
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 25);
  EXPECT_EQ(p.y, 45);
  EXPECT_EQ(WindowFromPoint(POINT{12, 50}), child);
  EXPECT_EQ(WindowFromPoint(POINT{100, 200}), top);
  EXPECT_EQ(WindowFromPoint(POINT{100, 5}), DeviceTaskBarWindow());
}

TEST_F(WindowGeometry, FindWindowByClassAndTitle) {
  HWND a = MakeLogged(u"Tamsel", WS_VISIBLE, 0, 26, 10, 10);
  // A null class or title matches anything, while an empty title is compared as text. Titles,
  // unlike class names, must match in case.
  struct Case {
    LPCWSTR cls, title;
    HWND expected;
  } cases[] = {
      {u"Logged", u"Tamsel", a},
      {u"logged", u"Tamsel", a},  // class names ignore case
      {u"Logged", u"tamsel", nullptr},
      {u"Logged", nullptr, a},
      {nullptr, u"Tamsel", a},
      {u"HHTaskBar", u"", DeviceTaskBarWindow()},
      {u"NoSuchClass", nullptr, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindWindowW(c.cls, c.title), c.expected);
  EXPECT_TRUE(IsWindowVisible(DeviceTaskBarWindow()));
}

TEST_F(WindowGeometry, OwnedWindowsStayAboveTheirOwnerAndGoWithIt) {
  HWND owner = MakeLogged(u"Owner", WS_VISIBLE, 0, 26, 240, 294);
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 100, 200, 100, owner);
  // For a popup GetParent gives the owner, although the box is no child and its position is in
  // screen coordinates.
  EXPECT_EQ(GetParent(box), owner);
  EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
  // The box covers x 20 to 220 and y 100 to 200, so the point tested next lies in both windows.
  // Raising the owner must carry the box up with it, or the owner would be hit.
  SetForegroundWindow(owner);
  EXPECT_EQ(WindowFromPoint(POINT{50, 150}), box) << "the owned box stays on top";
  Log().Clear();
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(Log().Count(WM_DESTROY, box), 1);
  // The owned window goes first.
  EXPECT_EQ(Log().Ids().front(), UINT(WM_DESTROY));
  EXPECT_EQ(Log().messages.front().hwnd, box);
}

TEST_F(WindowGeometry, DestroySendsDestroyToTheWindowThenItsChildren) {
  HWND top = MakeLogged(u"Top", WS_VISIBLE, 0, 26, 100, 100);
  HWND a = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
  // This one is a child of a, not of top, so the expected order top, a, b shows the walk going
  // down through the levels, parent before child.
  HWND b = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, 2);
  Log().Clear();
  bool child_alive_during_parent_destroy = false;
  // The check has to run inside top's WM_DESTROY: once DestroyWindow returns, a is gone and the
  // question can no longer be answered.
  Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) {
    if (m == WM_DESTROY && h == top) child_alive_during_parent_destroy = IsWindow(a);
    return false;
  };
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<HWND> order;
  for (const auto& m : Log().messages) {
    if (m.message == WM_DESTROY) order.push_back(m.hwnd);
  }
  EXPECT_EQ(order, (std::vector<HWND>{top, a, b}));
  EXPECT_TRUE(child_alive_during_parent_destroy);
  EXPECT_FALSE(IsWindow(a) || IsWindow(b) || IsWindow(top));
  EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowGeometry, ResizedScreenCarriesWindowsThatFillTheWorkArea) {
  HWND full =
      MakeLogged(u"Full", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  HWND small = MakeLogged(u"Small", WS_VISIBLE, 10, 40, 50, 50);
  // The bar ends 240 - 227 = 13 pixels short of the right edge and touches the bottom at 294 + 26
  // = 320. After the resize it keeps both: right edge 320 - 13 = 307, top 240 - 26 = 214.
  HWND bottom_bar = MakeLogged(u"Bar", WS_VISIBLE | WS_POPUP, 0, 294, 227, 26);
  // Creation messages are dropped so that the WM_SIZE counts below belong to the resize alone.
  Log().Clear();
  RunLine("resize 320 240");
  EXPECT_TRUE(Same(WindowRect(bottom_bar), RECT{0, 214, 307, 240}))
      << "a bar along the bottom stays there, as far from the right edge as before";
  EXPECT_TRUE(Same(WindowRect(full), RECT{0, 26, 320, 240}));
  EXPECT_TRUE(Same(WindowRect(small), RECT{10, 40, 60, 90}));
  EXPECT_EQ(Log().Count(WM_SIZE, full), 1);
  EXPECT_EQ(Log().Count(WM_SIZE, small), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_TRUE(Same(WindowRect(DeviceTaskBarWindow()), RECT{0, 0, 320, 26}));
  const Surface& s = DeviceComposeScreen();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.height, 240);
}

// The handle value is kept after its window is destroyed, and each call must report failure
// through its return value, false or null.
TEST_F(WindowGeometry, CallsOnStaleHandlesFailQuietly) {
  HWND w = MakeLogged(u"Gone", 0, 0, 0, 10, 10);
  DestroyWindow(w);
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowRect(w, &r));
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_FALSE(MoveWindow(w, 0, 0, 1, 1, TRUE));
  EXPECT_EQ(GetDC(w), nullptr);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(GetParent(w), nullptr);
  EXPECT_FALSE(SetForegroundWindow(w));
}

}  // namespace
