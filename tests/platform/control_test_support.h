// Shared by the control tests: a visible "Logged" parent (so that every notification it gets is
// in Log()), controls made in it with CreateWindowExW, and input through the script's actions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"

// A tap at a point of a window's client area, and a drag from one to another.
inline void TapAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  RunLine("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
}
inline void DragIn(HWND hwnd, POINT from, POINT to) {
  ClientToScreen(hwnd, &from);
  ClientToScreen(hwnd, &to);
  RunLine("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
          std::to_string(to.x) + " " + std::to_string(to.y));
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = MakeLogged(u"Parent", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT);
    DeviceSettle();
    Log().Clear();
  }
  void TearDown() override { Log().hook = nullptr; }

  HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, int id, RECT r = RECT{10, 10, 150, 34}) {
    HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                DeviceInstance(), nullptr);
    DeviceSettle();
    return hwnd;
  }

  static std::u16string Text(HWND hwnd) {
    WCHAR buffer[512];
    int n = GetWindowTextW(hwnd, buffer, 512);
    return std::u16string(buffer, static_cast<size_t>(n > 0 ? n : 0));
  }

  // The WM_COMMAND notifications (id, code) the parent got since the log was cleared.
  std::vector<std::pair<int, int>> Notifications() const {
    std::vector<std::pair<int, int>> out;
    for (const LoggedMessage& m : Log().messages) {
      if (m.hwnd == parent && m.message == WM_COMMAND) {
        out.emplace_back(LOWORD(m.wparam), HIWORD(m.wparam));
      }
    }
    return out;
  }
  // From now on the parent destroys control when it is told of code (a WM_COMMAND notification).
  void DestroyOnNotification(HWND control, WORD code) {
    Log().hook = [this, control, code](HWND hwnd, UINT message, WPARAM wparam, LPARAM) {
      if (hwnd == parent && message == WM_COMMAND && HIWORD(wparam) == code) {
        DestroyWindow(control);
      }
      return false;
    };
  }
  int CountOf(int id, int code) const {
    int n = 0;
    for (const auto& [i, c] : Notifications()) n += i == id && c == code;
    return n;
  }

  ScopedDevice device;
  HWND parent = nullptr;
};
