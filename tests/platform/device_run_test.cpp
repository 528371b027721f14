// Device runs one after another, each using every part of the device and leaving what it made
// behind: a stop frees the run whole (the address sanitizer's leak check sees nothing left over
// at exit), and the next run sees nothing of the last.
#include <gtest/gtest.h>

#include <string>

#include "platform/device.h"
#include "platform/message/device_timer.h"
#include "platform/win32.h"
#include "platform/window/window_record.h"
#include "tests/platform/device_test_support.h"

namespace {

int g_fired = 0;
void CountFiring() {
  ++g_fired;
}

// What a run made and never gave back.
struct LeftBehind {
  HWND main = nullptr, edit = nullptr, bar = nullptr;
  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  HGDIOBJ pen = nullptr, bitmap = nullptr, font = nullptr;
  HDC memory_dc = nullptr, screen_dc = nullptr;
  HKEY key = nullptr;
};

// Uses every part, as a program that ends without tidying up would.
LeftBehind UseEveryPart() {
  LeftBehind left;
  RegisterLoggedClass();
  left.main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 200, 200);
  left.edit = CreateWindowExW(0, u"EDIT", u"text", WS_CHILD | WS_VISIBLE, 4, 40, 100, 20, left.main,
                              nullptr, nullptr, nullptr);
  SetFocus(left.edit);
  left.bar = CommandBar_Create(nullptr, left.main, 1);
  left.menu = CreatePopupMenu();
  AppendMenuW(left.menu, MF_STRING, 100, u"&Item");
  HMENU bar_menu = CreateMenu();
  AppendMenuW(bar_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), u"&File");
  CommandBar_InsertMenubarEx(left.bar, nullptr, reinterpret_cast<LPCWSTR>(bar_menu), 0);
  ACCEL accel{FVIRTKEY | FCONTROL, 'Q', 100};
  left.accelerators = CreateAcceleratorTableW(&accel, 1);
  left.pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  LOGFONTW logfont{};
  logfont.lfHeight = -12;
  left.font = CreateFontIndirectW(&logfont);
  left.screen_dc = GetDC(nullptr);
  left.bitmap = CreateCompatibleBitmap(left.screen_dc, 8, 8);
  left.memory_dc = CreateCompatibleDC(left.screen_dc);
  SelectObject(left.memory_dc, left.bitmap);
  GetSysColorBrush(COLOR_WINDOW);
  GetStockObject(BLACK_PEN);
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Run", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  &left.key, nullptr);
  if (OpenClipboard(left.main)) {
    EmptyClipboard();
    const char16_t text[] = u"left on the clipboard";
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE, sizeof text);
    memcpy(LocalLock(block), text, sizeof text);
    LocalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }
  DeviceTimerStart(CountFiring, 60000);  // due long after the run ends
  WindowDesktopFocus(false);  // the desktop window lost the focus: the device remembers whose
  DeviceSettle();             // painting: the bar, its fonts, the task bar
  return left;
}

TEST(DeviceRun, EachRunIsFreedWholeAndTheNextSeesNothingOfIt) {
  const std::string folder = MakeTestFolder("run");
  ASSERT_FALSE(folder.empty());
  LeftBehind left;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_TRUE(DeviceStartsOn(folder + "/user.reg"));
    if (run > 0) {
      // Every handle of the last run is unknown to this one, before this one makes any.
      EXPECT_FALSE(IsWindow(left.main));
      EXPECT_FALSE(IsMenu(left.menu));
      EXPECT_FALSE(DestroyAcceleratorTable(left.accelerators));
      EXPECT_EQ(GetObjectW(left.pen, 0, nullptr), 0);
      EXPECT_EQ(GetObjectW(left.font, 0, nullptr), 0);
      EXPECT_EQ(GetObjectW(left.bitmap, 0, nullptr), 0);
      EXPECT_FALSE(DeleteDC(left.memory_dc));
      EXPECT_EQ(ReleaseDC(nullptr, left.screen_dc), 0);
      EXPECT_EQ(RegCloseKey(left.key), ERROR_INVALID_HANDLE);
      EXPECT_EQ(GetFocus(), nullptr);
      EXPECT_EQ(DeviceTimerDueIn(), -1) << "no timer of the last run is set";
      WindowDesktopFocus(true);  // nothing to give the focus back to
      EXPECT_EQ(GetForegroundWindow(), nullptr);
      ASSERT_TRUE(OpenClipboard(nullptr));
      EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "the headless clipboard is new";
      CloseClipboard();
    }
    left = UseEveryPart();
    DeviceStop();
  }
  RemoveTestFolder(folder);
}

// A screen whose picture at the device's zoom would have more pixels than the largest screen at
// zoom 1 is refused and the screen keeps its size (a script's resize 8192 8192 at zoom 16 asked
// for 64 GiB); a smaller one is taken.
TEST(DeviceRun, AScreenTooLargeForItsPictureAtTheZoomIsRefused) {
  const std::string folder = MakeTestFolder("zoom");
  ASSERT_FALSE(folder.empty());
  DeviceOptions options;
  options.headless = true;
  options.zoom = 4;
  ASSERT_TRUE(DeviceStartsOn(folder + "/user.reg", options));
  for (SIZE refused : {SIZE{8192, 8192}, SIZE{2049, 2048}}) {
    EXPECT_FALSE(DeviceResizeScreen(refused.cx, refused.cy)) << refused.cx << "x" << refused.cy;
    EXPECT_EQ(DeviceScreenSize().cx, 240);
    EXPECT_EQ(DeviceScreenSize().cy, 320);
  }
  EXPECT_TRUE(DeviceResizeScreen(320, 240));
  EXPECT_EQ(DeviceScreenSize().cx, 320);
  DeviceStop();
  RemoveTestFolder(folder);
}

}  // namespace
