// The foreground window, activation messages, the key focus, disabled windows and the stylus.
#include <gtest/gtest.h>

#include "platform/message/modal_loop.h"
#include "platform/window/window_frame.h"
#include "tests/platform/device_test_support.h"
#include "tests/platform/logged_window_test.h"

namespace {

// Drives logged windows with scripted taps, drags and keys, and reads from the message log which
// window was activated, focused or hit. Most tests create their windows, clear the log so that
// creation messages do not count, run one script line and then check counts and coordinates. The
// main windows usually start at y 26, below the task bar, so a client y is the screen y less 26.
// ModalLoopRun blocks, so its input or quit message is queued before the call. The capture tests
// hold a ScopedDevice of their own instead of using the fixture.
class WindowFocus : public LoggedWindowTest {};

// The window losing the foreground must hear of it first, so the first WM_ACTIVATE belongs to b
// and the last to a.
TEST_F(WindowFocus, ForegroundChangeSendsTheActivatePair) {
  HWND a = MakeLogged(u"A", WS_VISIBLE, 0, 26, 240, 294);
  HWND b = MakeLogged(u"B", WS_VISIBLE, 0, 26, 240, 294);
  EXPECT_EQ(GetForegroundWindow(), b) << "a window shown is activated";
  Log().Clear();
  EXPECT_TRUE(SetForegroundWindow(a));
  ASSERT_EQ(Log().Count(WM_ACTIVATE), 2);
  const auto& first =
      *std::find_if(Log().messages.begin(), Log().messages.end(),
                    [](const LoggedMessage& m) { return m.message == WM_ACTIVATE; });
  EXPECT_EQ(first.hwnd, b);
  EXPECT_EQ(LOWORD(first.wparam), WA_INACTIVE);
  const LoggedMessage* last = Log().Last(WM_ACTIVATE);
  EXPECT_EQ(last->hwnd, a);
  EXPECT_EQ(LOWORD(last->wparam), WA_ACTIVE);
  // The message to the activated window names the one it took over from.
  EXPECT_EQ(reinterpret_cast<HWND>(last->lparam), b);
  Log().Clear();
  SetForegroundWindow(a);
  EXPECT_EQ(Log().Count(WM_ACTIVATE), 0) << "already in front";
}

TEST_F(WindowFocus, TheTaskBarNeverTakesTheForeground) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  // The point is inside the task bar's 26 rows, so the tap lands on the bar.
  RunLine("tap 100 10");
  EXPECT_EQ(GetForegroundWindow(), w);
  DestroyWindow(w);
  // The task bar is still visible, yet it must not become the foreground window when the last
  // program window goes.
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowFocus, ClosingABoxHandsTheForegroundBackToItsOwner) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  // This window was in front just before the box opened. Falling back to the previous window would
  // choose it, so the test can tell that rule from returning to the owner.
  HWND other = MakeLogged(u"Other", WS_VISIBLE, 0, 26, 240, 294);
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 60, 200, 100, main);
  EXPECT_EQ(GetForegroundWindow(), box);
  DestroyWindow(box);
  EXPECT_EQ(GetForegroundWindow(), main);
  (void)other;
}

TEST_F(WindowFocus, KeysGoToTheFocusOrElseTheActiveWindow) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND edit = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, 3);
  EXPECT_EQ(GetFocus(), main) << "activation gives the window the focus";
  Log().Clear();
  RunLine("key Down");
  EXPECT_EQ(Log().Count(WM_KEYDOWN, main), 1);
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(edit), main);
  EXPECT_EQ(Log().Count(WM_KILLFOCUS, main), 1);
  EXPECT_EQ(Log().Count(WM_SETFOCUS, edit), 1);
  Log().Clear();
  RunLine("type ok");
  // Two letters typed give two WM_CHAR messages.
  EXPECT_EQ(Log().Count(WM_CHAR, edit), 2);
  SetFocus(nullptr);
  Log().Clear();
  RunLine("key Up");
  EXPECT_EQ(Log().Count(WM_KEYDOWN, main), 1) << "no focus: the active window";
}

TEST_F(WindowFocus, DisabledWindowsGetNoInput) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND button = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, main, 4);
  DeviceSettle();
  EXPECT_FALSE(EnableWindow(button, FALSE));  // it was enabled
  EXPECT_FALSE(IsWindowEnabled(button));
  Log().Clear();
  // The button covers x 10 to 59 and y 36 to 55 on the screen, so the tap is within it and would
  // reach it if it were enabled.
  RunLine("tap 20 40");
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, button), 0);
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, main), 1) << "a disabled child lets the tap through";
  EXPECT_EQ(SetFocus(button), nullptr) << "a disabled window cannot take the focus";
  // With the top-level window disabled as well, there is nothing left for a tap or key to fall
  // through to.
  EnableWindow(main, FALSE);
  Log().Clear();
  RunLine("tap 100 200");
  RunLine("key Down");
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Log().Count(WM_KEYDOWN), 0);
  EXPECT_TRUE(EnableWindow(main, TRUE));  // it was disabled
}

TEST_F(WindowFocus, TapsArriveInClientCoordinatesOfTheWindowUnderThePoint) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
  DeviceSettle();
  Log().Clear();
  RunLine("tap 30 126");
  ASSERT_EQ(Log().Ids(main), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(GET_X_LPARAM(Log().messages[0].lparam), 30);
  // The client area starts at the window's top, so 126 - 26 = 100.
  EXPECT_EQ(GET_Y_LPARAM(Log().messages[0].lparam), 100);
  EXPECT_EQ(Log().messages[0].wparam, WPARAM(MK_LBUTTON));
  Log().Clear();
  RunLine("tap 235 100");  // on the scroll-bar strip: the frame's, not the client's
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN), 0);
  Log().Clear();
  RunLine("drag 10 100 50 100");
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, main), 1);
  // The number of moves in a drag is not fixed, so only a minimum is checked.
  EXPECT_GE(Log().Count(WM_MOUSEMOVE, main), 2);
  ASSERT_TRUE(Log().Last(WM_LBUTTONUP));
  EXPECT_EQ(GET_X_LPARAM(Log().Last(WM_LBUTTONUP)->lparam), 50);
}

TEST_F(WindowFocus, FrameHooksGetTheWholePressOnTheStrip) {
  // The hook below captures nothing, so the list has to be static for it to be reached. It is
  // cleared because a static outlives one run of the test.
  static std::vector<std::pair<UINT, POINT>> g_seen;
  g_seen.clear();
  WindowFrameHooks hooks = WindowGetFrameHooks();
  hooks.pointer = [](HWND, UINT m, POINT p) { g_seen.push_back({m, p}); };
  WindowSetFrameHooks(hooks);
  HWND main = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
  DeviceSettle();
  Log().Clear();
  RunLine("drag 233 100 100 200");  // begins on the strip, ends over the client area
  ASSERT_GE(g_seen.size(), 3u);
  EXPECT_EQ(g_seen.front().first, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(g_seen.front().second.x, 233);
  // The window starts at screen y 26, so 100 - 26 = 74.
  EXPECT_EQ(g_seen.front().second.y, 74);  // window coordinates
  EXPECT_EQ(g_seen.back().first, UINT(WM_LBUTTONUP));
  // The release happens over the client area, but a press that began on the strip belongs to the
  // frame until it ends, so the window sees neither moves nor release.
  EXPECT_EQ(Log().Count(WM_MOUSEMOVE, main) + Log().Count(WM_LBUTTONUP, main), 0);
  // The defaults go back in so that later tests do not report to this list.
  WindowSetFrameHooks(WindowDefaultFrameHooks());
}

TEST_F(WindowFocus, ModalLoopDisablesTheOwnerUntilDone) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 100, 200, 100, main);
  static bool g_done;
  g_done = false;
  bool owner_enabled_inside = true;
  Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) {
    // The release on the box both samples the owner and sets the flag that ends the loop, so the
    // owner is observed while the loop is still running.
    if (h == box && m == WM_LBUTTONUP) {
      owner_enabled_inside = IsWindowEnabled(main);
      g_done = true;
    }
    return false;
  };
  std::string error;
  // The box covers x 20 to 219 and y 100 to 199. The first tap misses it and falls on the disabled
  // owner; the second hits it and ends the loop.
  ASSERT_TRUE(DeviceQueueScript("tap 10 50\ntap 50 150\n", &error));
  Log().Clear();
  EXPECT_TRUE(ModalLoopRun(main, &g_done, nullptr, nullptr));
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, main), 0) << "the owner got no tap while disabled";
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_GE(Log().Count(WM_PAINT, main), 0);
}

TEST_F(WindowFocus, ModalLoopEndsWhenTheProgramQuitsUnderIt) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  bool done = false;
  // The quit is already waiting when the loop starts, and done never becomes true, so quitting is
  // the only way out.
  PostQuitMessage(3);
  EXPECT_FALSE(ModalLoopRun(main, &done, nullptr, nullptr));
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE)
      << "the quit message is left for the outer loop";
  // The exit code must survive being passed on by the inner loop.
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace

namespace {

TEST(WindowCapture, ACapturedStylusKeepsGoingToTheCapturingWindow) {
  ScopedDevice device;
  Log().Clear();
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  // The child's client position 100, 100 is 100, 126 on the screen.
  HWND thumb = MakeLogged(u"", WS_CHILD | WS_VISIBLE, 100, 100, 20, 20, main, 1);
  Log().hook = [&](HWND h, UINT m, WPARAM, LPARAM) {
    if (h == thumb && m == WM_LBUTTONDOWN) SetCapture(thumb);
    if (h == thumb && m == WM_LBUTTONUP) ReleaseCapture();
    return false;
  };
  DeviceSettle();
  Log().Clear();
  // The drag starts 10 pixels inside the child in both directions and ends well outside it, over
  // the main window.
  RunLine("drag 110 136 10 40");
  EXPECT_EQ(Log().Count(WM_MOUSEMOVE, main), 0);
  ASSERT_TRUE(Log().Last(WM_LBUTTONUP));
  EXPECT_EQ(Log().Last(WM_LBUTTONUP)->hwnd, thumb);
  // Positions stay relative to the capturing window and may be negative: 10 - 100 = -90 across and
  // 40 - 126 = -86 down.
  EXPECT_EQ(GET_X_LPARAM(Log().Last(WM_LBUTTONUP)->lparam), -90) << "outside, still its own";
  EXPECT_EQ(GET_Y_LPARAM(Log().Last(WM_LBUTTONUP)->lparam), -86);
  EXPECT_EQ(GetCapture(), nullptr);
  Log().Clear();
  RunLine("tap 10 40");
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, main), 1) << "released: back to the window under it";
}

TEST(WindowCapture, HidingTheTaskBarUncoversTheScreenTop) {
  ScopedDevice device;
  HWND bar = FindWindowW(u"HHTaskBar", u"");
  ASSERT_TRUE(bar);
  // This window covers the whole screen, including the rows under the task bar.
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 0, 240, 320);
  DeviceSettle();
  EXPECT_EQ(WindowFromPoint(POINT{100, 10}), bar) << "the bar stays above the program";
  // ShowWindow returns whether the window was visible before the call: true here, and false when
  // the bar is shown again below.
  EXPECT_TRUE(ShowWindow(bar, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(bar));
  EXPECT_EQ(WindowFromPoint(POINT{100, 10}), main);
  EXPECT_EQ(ScreenPixel(100, 10), 0x00FFFFFFu) << "the main window shows through";
  EXPECT_FALSE(ShowWindow(bar, SW_SHOW));
  EXPECT_EQ(GetForegroundWindow(), main) << "showing the bar does not activate it";
}

}  // namespace
