// The vertical scroll bar of WS_VSCROLL windows: its geometry, and the WM_VSCROLL code each tap
// region gives.
#include <gtest/gtest.h>

#include "platform/frame/frame_hooks.h"
#include "platform/frame/scrollbar_geometry.h"
#include "tests/platform/device_test_support.h"

namespace {

SCROLLINFO Info(int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
}

TEST(ScrollBarGeometry, PartsFollowTheRangeAndPosition) {
  const RECT strip{227, 0, 240, 294};
  struct Case {
    const char* name;
    SCROLLINFO info;
    bool enabled;
    int thumb_top;
    int thumb_height;
  };
  const Case cases[] = {
      {"top of a range without a page", Info(0, 100, 0, 0), true, 13, 13},
      {"bottom", Info(0, 100, 0, 100), true, 268, 13},
      {"middle", Info(0, 100, 0, 50), true, 140, 13},
      {"a position past the end stays at the end", Info(0, 100, 0, 500), true, 268, 13},
      {"a page sizes the thumb", Info(0, 99, 50, 0), true, 13, 134},
      {"nothing to scroll", Info(0, 0, 0, 0), false, 0, 0},
      {"the page covers the range", Info(0, 9, 10, 0), false, 0, 0},
  };
  for (const Case& c : cases) {
    ScrollBarParts parts = ScrollBarLayout(strip, c.info, c.info.nPos);
    EXPECT_EQ(parts.enabled, c.enabled) << c.name;
    EXPECT_EQ(parts.up.bottom, 13) << c.name;
    EXPECT_EQ(parts.down.top, 281) << c.name;
    EXPECT_EQ(parts.thumb.top, c.thumb_top) << c.name;
    EXPECT_EQ(parts.thumb.bottom - parts.thumb.top, c.thumb_height) << c.name;
  }
  // A strip too short for a thumb keeps its arrows and pages by the halves of its track.
  ScrollBarParts tiny = ScrollBarLayout(RECT{0, 0, 13, 36}, Info(0, 100, 0, 0), 0);
  EXPECT_TRUE(IsRectEmpty(&tiny.thumb));
  EXPECT_EQ(ScrollBarHitTest(tiny, POINT{5, 14}), ScrollBarHit::kPageUp);
  EXPECT_EQ(ScrollBarHitTest(tiny, POINT{5, 22}), ScrollBarHit::kPageDown);
}

TEST(ScrollBarGeometry, ThumbPositionsRoundTrip) {
  const RECT strip{0, 0, 13, 294};
  SCROLLINFO info = Info(0, 40, 0, 0);
  for (int pos = 0; pos <= 40; ++pos) {
    ScrollBarParts parts = ScrollBarLayout(strip, info, pos);
    EXPECT_EQ(ScrollBarPositionAt(parts, info, parts.thumb.top), pos);
  }
  ScrollBarParts parts = ScrollBarLayout(strip, info, 0);
  EXPECT_EQ(ScrollBarPositionAt(parts, info, -500), 0);
  EXPECT_EQ(ScrollBarPositionAt(parts, info, 5000), 40);
}

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd = MakeLogged(u"Main", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 294);
    SCROLLINFO info = Info(0, 100, 0, 50);
    info.fMask = SIF_RANGE | SIF_POS;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    DeviceSettle();
    Log().Clear();
  }
  // The WM_VSCROLL messages the window got, as (code, position).
  std::vector<std::pair<int, int>> Scrolls() {
    DeviceSettle();
    std::vector<std::pair<int, int>> out;
    for (const auto& m : Log().messages) {
      if (m.message == WM_VSCROLL && m.hwnd == hwnd) {
        out.emplace_back(LOWORD(m.wparam), static_cast<SHORT>(HIWORD(m.wparam)));
      }
    }
    Log().Clear();
    return out;
  }
  ScopedDevice device;
  HWND hwnd = nullptr;
};

TEST_F(ScrollBarTest, TheStripTakesItsWidthFromTheClientArea) {
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 240 - GetSystemMetrics(SM_CXVSCROLL));
  RECT strip = FrameScrollStrip(hwnd);
  EXPECT_EQ(strip.left, 227);
  EXPECT_EQ(strip.right, 240);
}

TEST_F(ScrollBarTest, EachTapRegionGivesItsCode) {
  // Screen coordinates: the strip spans x 227..239, y 26..319; the thumb of position 50 of 100
  // stands at y 26 + 140.
  struct Case {
    const char* name;
    int y;
    int code;
  };
  const Case cases[] = {
      {"up arrow", 30, SB_LINEUP},
      {"down arrow", 315, SB_LINEDOWN},
      {"track above the thumb", 60, SB_PAGEUP},
      {"track below the thumb", 250, SB_PAGEDOWN},
  };
  for (const Case& c : cases) {
    RunLine("tap 233 " + std::to_string(c.y));
    auto scrolls = Scrolls();
    ASSERT_EQ(scrolls.size(), 2u) << c.name;
    EXPECT_EQ(scrolls[0].first, c.code) << c.name;
    EXPECT_EQ(scrolls[1].first, SB_ENDSCROLL) << c.name;
  }
  // The window procedure's default handling moves nothing by itself.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 50);
  // A tap in the client area next to the strip is the window's own.
  RunLine("tap 220 60");
  EXPECT_TRUE(Scrolls().empty());
  EXPECT_EQ(Log().Count(WM_LBUTTONDOWN, hwnd), 0);  // Scrolls() cleared the log
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  RunLine("drag 233 172 233 250");
  auto scrolls = Scrolls();
  ASSERT_GE(scrolls.size(), 3u);
  for (size_t i = 0; i + 2 < scrolls.size(); ++i) EXPECT_EQ(scrolls[i].first, SB_THUMBTRACK);
  auto end = scrolls[scrolls.size() - 2];
  EXPECT_EQ(end.first, SB_THUMBPOSITION);
  EXPECT_EQ(end.second, 50 + (250 - 172) * 100 / 255);
  EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
  // Dragged beyond the end, the position stops at the range's end.
  RunLine("drag 233 172 233 900");
  scrolls = Scrolls();
  EXPECT_EQ(scrolls[scrolls.size() - 2], std::make_pair(int(SB_THUMBPOSITION), 100));
}

TEST_F(ScrollBarTest, ABarWithNothingToScrollIgnoresTaps) {
  SCROLLINFO info = Info(0, 0, 0, 0);
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  RunLine("tap 233 30");
  RunLine("tap 233 200");
  EXPECT_TRUE(Scrolls().empty());
}

}  // namespace

namespace {

// A window without WS_VSCROLL gets the bar from SetScrollInfo while its range scrolls, hears of
// its narrower client area, and loses the bar again when the range stops scrolling. A bar the
// window was made with stays.
TEST(ScrollBarFromRange, ARangeThatScrollsGivesAndTakesTheBar) {
  ScopedDevice device;
  HWND plain = MakeLogged(u"Plain", WS_VISIBLE, 0, 26, 200, 200);
  HWND own = MakeLogged(u"Own", WS_VISIBLE | WS_VSCROLL, 0, 26, 200, 200);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const struct {
    const char* name;
    SCROLLINFO info;
    bool plain_has_bar;
  } steps[] = {
      {"nothing to scroll", Info(0, 0, 0, 0), false},
      {"a range", Info(0, 5, 0, 2), true},
      {"a page that covers the range", Info(0, 9, 10, 0), false},
      {"a page smaller than the range", Info(0, 9, 5, 0), true},
      {"the range gone", Info(0, 0, 0, 0), false},
  };
  for (const auto& s : steps) {
    Log().Clear();
    RECT before;
    GetClientRect(plain, &before);
    SetScrollInfo(plain, SB_VERT, &s.info, TRUE);
    SetScrollInfo(own, SB_VERT, &s.info, TRUE);
    RECT client;
    GetClientRect(plain, &client);
    EXPECT_EQ((GetWindowLongW(plain, GWL_STYLE) & WS_VSCROLL) != 0, s.plain_has_bar) << s.name;
    EXPECT_EQ(client.right, s.plain_has_bar ? 200 - bar : 200) << s.name;
    EXPECT_EQ(Log().Count(WM_SIZE, plain), client.right != before.right ? 1 : 0) << s.name;
    EXPECT_NE(GetWindowLongW(own, GWL_STYLE) & WS_VSCROLL, 0) << s.name;
    EXPECT_EQ(Log().Count(WM_SIZE, own), 0) << s.name;
  }
  // SIF_DISABLENOSCROLL keeps the bar, disabled.
  SCROLLINFO range = Info(0, 5, 0, 0);
  SetScrollInfo(plain, SB_VERT, &range, TRUE);
  SCROLLINFO none = Info(0, 0, 0, 0);
  none.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(plain, SB_VERT, &none, TRUE);
  EXPECT_NE(GetWindowLongW(plain, GWL_STYLE) & WS_VSCROLL, 0);
}

}  // namespace
