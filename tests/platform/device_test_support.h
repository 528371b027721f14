// Shared by the device-layer tests: a window class whose procedure records every message it
// gets, and small helpers to make windows on a fresh headless device.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/win32.h"
#include "tests/test_folder.h"

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// Every message a "Logged" window gets, in order; a test may hook one message's handling.
struct MessageLog {
  std::vector<LoggedMessage> messages;
  // Called before the default handling; return true to skip it (the result is then 0).
  std::function<bool(HWND, UINT, WPARAM, LPARAM)> hook;

  std::vector<UINT> Ids(HWND only = nullptr) const {
    std::vector<UINT> ids;
    for (const auto& m : messages) {
      if (!only || m.hwnd == only) ids.push_back(m.message);
    }
    return ids;
  }
  int Count(UINT message, HWND only = nullptr) const {
    int n = 0;
    for (const auto& m : messages) n += m.message == message && (!only || m.hwnd == only);
    return n;
  }
  const LoggedMessage* Last(UINT message) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
      if (it->message == message) return &*it;
    }
    return nullptr;
  }
  void Clear() { messages.clear(); }
};

MessageLog& Log();
// Registers the "Logged" class (white background) once per device.
void RegisterLoggedClass();
HWND MakeLogged(LPCWSTR title, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
                int id = 0, DWORD ex_style = 0);
// The composed screen's pixel at (x, y), 0x00RRGGBB.
uint32_t ScreenPixel(int x, int y);
// Fills a rectangle of a DC with a colour.
void FillColour(HDC dc, RECT r, COLORREF colour);
// Starts a fresh device whose registry file is registry_path, with the other options as given;
// for ASSERT_TRUE, whose failure then says why the device could not start.
::testing::AssertionResult DeviceStartsOn(const std::string& registry_path,
                                          DeviceOptions options = DeviceOptions());
// Handles what reaches the device (from a signal's thread, another process) until done holds,
// or a minute has gone: that only bounds a hang, on however loaded a machine.
void DeviceSettleUntil(const std::function<bool()>& done);
// Runs a script line and fails the test when it is refused.
void RunLine(const std::string& line);
