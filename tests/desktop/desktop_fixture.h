// The fixture of the desktop tests: a private Xvfb for each test, one program started on it by
// a person's means (its command line), and its window found by its title.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/desktop_session.h"

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(xvfb.Start(1280, 1024, &error)) << error;
    config = MakeTempFolder("config");  // the default registry file lives here, not at home
  }
  void TearDown() override { ChildKill(&program); }

  // Starts argv on the display and waits for its visible window titled title, which then gets
  // the keyboard focus (no window manager runs to give it).
  void Launch(const std::vector<std::string>& argv, const std::string& title) {
    std::vector<std::string> env{"DISPLAY=" + xvfb.Name(),
                                 "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + config};
    std::string error;
    ASSERT_TRUE(ChildStart(argv, env, &program, &error)) << error;
    window = FindWindow(xvfb, title);
    ASSERT_NE(window, 0u) << "no visible window titled " << title << "; the program wrote:\n"
                          << ReadFile(program.err_path);
    FocusWindow(xvfb, window);
  }

  // Ends the program (if it runs) so that the next Launch starts afresh on the same display.
  void Relaunch() {
    ChildKill(&program);
    program = ChildProcess();
    window = 0;
  }

  // The window's caption (it follows the device's window in front: a dialog's while one is up).
  std::string Title() {
    std::string title =
        RunOnDisplay(xvfb, {"xdotool", "getwindowname", std::to_string(window)}, nullptr);
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }
  // The reader's own caption is in front (its article and place, then its name), no dialog's.
  bool TitleIsTheReaders() {
    const std::string title = Title();
    const std::string name = "Tamsel";
    return title.size() >= name.size() &&
           title.compare(title.size() - name.size(), name.size(), name) == 0;
  }

  // Moves the pointer to device screen pixel (x, y) at the zoom: the middle of its square.
  bool PointerTo(int x, int y, int zoom = 2) {
    return Xdotool(
        xvfb, {"mousemove", "--window", std::to_string(window), std::to_string(x * zoom + zoom / 2),
               std::to_string(y * zoom + zoom / 2)});
  }
  bool Keys(const std::vector<std::string>& names) {
    std::vector<std::string> args{"key", "--delay", "50"};
    args.insert(args.end(), names.begin(), names.end());
    return Xdotool(xvfb, args);
  }
  bool ResizeTo(int width, int height) {
    return Xdotool(xvfb, {"windowsize", std::to_string(window), std::to_string(width),
                          std::to_string(height)});
  }
  // Waits until a shot of the window satisfies done; the last shot stays in *shot.
  bool WaitForShot(const std::function<bool(const WindowShot&)>& done, WindowShot* shot) {
    return WaitFor([&] { return TakeWindowShot(xvfb, window, shot) && done(*shot); });
  }
  // Closes the window with its close button and waits for the program to end.
  bool CloseAndWait() {
    return CloseWindowAsButton(xvfb, window) && ChildWait(&program, kDesktopPatience);
  }

  // The CPU time (clock ticks of 10 ms) the program spends in 1.5 s in which nobody touches it,
  // once what it was doing has settled (a spell of 300 ms without a tick: on a loaded machine
  // its start may take a while to finish); -1 when it cannot be read. A program that never
  // settles is measured once the patience runs out, and shows what it spends.
  long CpuTicksWhileIdle() {
    long before = ChildCpuTicks(program);
    WaitFor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      long now = ChildCpuTicks(program);
      bool settled = now == before;
      before = now;
      return settled;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    long after = ChildCpuTicks(program);
    return before < 0 || after < 0 ? -1 : after - before;
  }

  XvfbServer xvfb;
  std::string config;
  ChildProcess program;
  unsigned long window = 0;
};
