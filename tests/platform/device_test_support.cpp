/*
 * Gives the device tests one shared message log, a window class that feeds it, and small helpers
 * to start the device, run script lines, wait, and draw or read pixels. A message to a logged
 * window is appended to the log, then offered to the test's hook, and goes to the default handling
 * unless the hook takes it. The log is one static object, so its records and hook outlast a single
 * test; Clear() empties the records but leaves the hook set.
 */
#include "tests/platform/device_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

MessageLog& Log() {
  static MessageLog g_log;
  return g_log;
}

namespace {
LRESULT CALLBACK LoggedProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Recorded before the hook runs, so a message the hook takes is still logged, and messages sent
  // while handling this one come after it.
  Log().messages.push_back({hwnd, message, wparam, lparam});
  if (Log().hook && Log().hook(hwnd, message, wparam, lparam)) return 0;
  return DefWindowProcW(hwnd, message, wparam, lparam);
}
}  // namespace

void RegisterLoggedClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = LoggedProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = u"Logged";
  RegisterClassW(&wc);
}

HWND MakeLogged(LPCWSTR title, DWORD style, int x, int y, int w, int h, HWND parent, int id,
                DWORD ex_style) {
  RegisterLoggedClass();
  return CreateWindowExW(ex_style, u"Logged", title, style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), DeviceInstance(),
                         nullptr);
}

uint32_t ScreenPixel(int x, int y) {
  const Surface& s = DeviceComposeScreen();
  // Rows lie one after another: on a screen 240 wide, (3, 2) is index 2 * 240 + 3 = 483. The point
  // must lie on the screen.
  return s.pixels[static_cast<size_t>(y) * s.width + x];
}

void FillColour(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void RunLine(const std::string& line) {
  std::string error;
  EXPECT_TRUE(DeviceRunScriptLine(line, &error)) << line << ": " << error;
}

::testing::AssertionResult DeviceStartsOn(const std::string& registry_path, DeviceOptions options) {
  options.registry_path = registry_path;
  std::string error;
  if (DeviceStart(options, nullptr, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the device did not start: " << error;
}

void DeviceSettleUntil(const std::function<bool()>& done) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Running out of time is not reported here, so the caller checks its condition again afterwards.
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    DeviceSettle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
