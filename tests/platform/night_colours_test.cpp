// Night colours: every pair of text and background colour the reader draws keeps a contrast
// ratio of at least 4.5 : 1 at night (and by day, but for the search banner's red title on
// yellow, whose day colours are fixed at 3.7 : 1); the mapping keeps hues and turns paper dark;
// and the device's screen, which the window and every shot show, is composed in night colours
// only while they are on.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device.h"
#include "platform/device/night_colours.h"
#include "platform/frame/ui_draw.h"
#include "platform/win32.h"
#include "tests/platform/device_test_support.h"

namespace {

// 0x00BBGGRR to the surfaces' 0x00RRGGBB.
uint32_t Pixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
  double la = NightLuminance(a) + 0.05, lb = NightLuminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

struct Pair {
  const char* name;
  COLORREF text;
  COLORREF back;
  bool day_below_the_mark;  // the day colours are fixed below 4.5 : 1
};

// The reader's own colours (COLORREF values of the article view, the title banner and the About
// link) and the device's for its bars, menus, dialogs and captions.
constexpr Pair kPairs[] = {
    {"article text on paper", 0x000000, 0xFFFFFF, false},
    {"blue title on paper", 0xFF0000, 0xFFFFFF, false},
    {"search hit: blue on yellow", 0xFF0000, 0x00FFFF, false},
    {"banner title: red on yellow", 0x0000FF, 0x00FFFF, true},
    {"banner's blue ring on paper", 0xFF0000, 0xFFFFFF, false},
    {"About link: blue on white", 0xFF0000, 0xFFFFFF, false},
    {"bar and button text", ui::kText, ui::kFace, false},
    {"menu, edit and list text", ui::kText, ui::kWindow, false},
    {"selected menu item", ui::kHighlightText, ui::kHighlight, false},
    {"caption title on its strip", ui::kTitle, RGB(0xD8, 0xD8, 0xD8), false},
    {"task bar title", RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x30, 0x80), false},
    {"tooltip", ui::kText, ui::kTooltip, false},
};

TEST(NightColours, EveryTextColourStaysReadableOnItsBackground) {
  for (const Pair& p : kPairs) {
    const uint32_t text = Pixel(p.text), back = Pixel(p.back);
    const double day = Contrast(text, back);
    const double night = Contrast(NightPixel(text), NightPixel(back));
    if (!p.day_below_the_mark) {
      EXPECT_GE(day, 4.5) << p.name << " by day";
    }
    EXPECT_GE(night, 4.5) << p.name << " at night";
  }
}

TEST(NightColours, PaperTurnsDarkTextLightAndHuesStay) {
  EXPECT_LT(NightLuminance(NightPixel(0xFFFFFF)), 0.01) << "white paper: near-black";
  EXPECT_GT(NightLuminance(NightPixel(0x000000)), 0.6) << "black text: light grey";
  EXPECT_NE(NightPixel(0xFFFFFF), 0u) << "not pure black";
  struct Hue {
    const char* name;
    uint32_t day;
    int strongest;  // 0 red, 1 green, 2 blue: the channel that leads by day leads at night
  } hues[] = {{"blue", 0x0000FF, 2},
              {"red", 0xFF0000, 0},
              {"navy", 0x003080, 2},
              {"yellow's red", 0xFFFF00, 0}};
  for (const Hue& h : hues) {
    uint32_t n = NightPixel(h.day);
    int channels[3] = {static_cast<int>(n >> 16) & 0xFF, static_cast<int>(n >> 8) & 0xFF,
                       static_cast<int>(n) & 0xFF};
    EXPECT_EQ(std::max_element(channels, channels + 3) - channels, h.strongest) << h.name;
  }
  // Greys stay grey, and the mapping is the same each time (the cache holds).
  uint32_t grey = NightPixel(0x808080);
  EXPECT_EQ(grey >> 16, grey & 0xFF);
  EXPECT_EQ(NightPixel(0x808080), grey);
}

TEST(NightColours, TheScreenIsComposedInNightColoursOnlyWhileOn) {
  ScopedDevice device;
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE | WS_POPUP, 0, 30, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
  EXPECT_EQ(ScreenPixel(50, 80), 0xFFFFFFu);
  DesktopSetNightColours(TRUE);
  EXPECT_TRUE(DesktopNightColours());
  EXPECT_EQ(ScreenPixel(50, 80), NightPixel(0xFFFFFF));
  DesktopSetNightColours(FALSE);
  EXPECT_EQ(ScreenPixel(50, 80), 0xFFFFFFu);
  DestroyWindow(window);
}

}  // namespace
