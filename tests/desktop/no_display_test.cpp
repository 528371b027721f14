// Without a display the desktop window cannot open: one line on standard error that names the
// ways out (--headless, xvfb-run) and exit code 2, never a crash; --headless needs no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/desktop/desktop_session.h"

namespace {

int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(NoDisplay, RefusesWithOneLineAndExitCode2) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"neither variable set", {"DISPLAY=", "WAYLAND_DISPLAY="}},
      // A display number that no server answers on.
      {"a display nobody serves",
       {"DISPLAY=:32199", "WAYLAND_DISPLAY=", "XAUTHORITY=/nonexistent"}},
      // The window is an X11 one: a Wayland desktop runs it through Xwayland.
      {"a Wayland display only", {"DISPLAY=", "WAYLAND_DISPLAY=wayland-orvantis-test"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildProcess probe;
    std::string error;
    ASSERT_TRUE(ChildStart({ORV_PROBE}, c.env, &probe, &error)) << error;
    ASSERT_TRUE(ChildWait(&probe, kDesktopPatience)) << "still running";
    std::string message = ReadFile(probe.err_path);
    EXPECT_EQ(probe.exit_code, 2) << message;
    EXPECT_EQ(CountLines(message), 1) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(probe.out_path), "") << "the program must not have started";
  }
}

TEST(NoDisplay, HeadlessRunsWithoutOne) {
  std::string folder = MakeTempFolder("headless");
  std::ofstream(folder + "/script") << "key Right\nquit\n";
  ChildProcess probe;
  std::string error;
  ASSERT_TRUE(ChildStart({ORV_PROBE, "--headless", "--script", folder + "/script"},
                         {"DISPLAY=", "WAYLAND_DISPLAY="}, &probe, &error))
      << error;
  ASSERT_TRUE(ChildWait(&probe, kDesktopPatience));
  EXPECT_EQ(probe.exit_code, 0) << ReadFile(probe.err_path);
  std::string log = ReadFile(probe.out_path);
  EXPECT_NE(log.find("keydown 39\n"), std::string::npos) << log;
  EXPECT_NE(log.find("close\n"), std::string::npos) << log;
}

}  // namespace
