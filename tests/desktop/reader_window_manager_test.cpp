// The reader's window under a real window manager (openbox on a private Xvfb), used as a person
// uses it: a second start brings back a reader that is covered, minimized or on another
// workspace; maximizing and restoring keeps the reading place; a close while maximized keeps the
// normal size, and the next start is maximized again over it, placed by the window manager and
// fitting the work area with its frame. Without openbox the tests skip and say so.
#include <sys/stat.h>

#include <fstream>

#include "tests/desktop/desktop_fixture.h"

namespace {

constexpr int kIconicState = 3;  // WM_STATE's first item
constexpr int kNormalState = 1;
constexpr long kAdd = 1, kRemove = 0;  // _NET_WM_STATE's actions
constexpr long kFromPager = 2;         // the source of a request a test makes for the user
constexpr unsigned long kUserPosition = 1, kProgramPosition = 4;  // WM_NORMAL_HINTS flags

class ReaderUnderWindowManager : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    std::string error;
    WindowManagerStart started = StartWindowManager(xvfb, &manager, &error);
    if (started == WindowManagerStart::kMissing) GTEST_SKIP() << error;
    ASSERT_EQ(started, WindowManagerStart::kRunning) << error;
    std::string folder = MakeTempFolder("wm");
    runtime = folder + "/runtime";
    mkdir(runtime.c_str(), 0700);
    registry = folder + "/user.reg";
    empty_script = folder + "/empty.script";
    std::ofstream(empty_script) << "# nothing\n";
  }
  void TearDown() override {
    DesktopTest::TearDown();
    ChildKill(&manager);
  }

  // The reader on the settings file, once the window manager has framed and shown its window.
  void LaunchReader() {
    Relaunch();
    std::string error;
    ASSERT_TRUE(
        ChildStart({ORV_READER, "--registry", registry},
                   {"DISPLAY=" + xvfb.Name(), "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + runtime},
                   &program, &error))
        << error;
    window = FindWindow(xvfb, "Tamsel");
    ASSERT_NE(window, 0u) << ReadFile(program.err_path);
    ASSERT_TRUE(WaitFor([&] { return State() == kNormalState && Active() == window; }))
        << "the window manager did not show and focus the reader";
  }
  // A second start, headless, with the same settings file: it hands over and ends with 0.
  void StartAgain() {
    ChildProcess second;
    std::string error;
    ASSERT_TRUE(
        ChildStart({ORV_READER, "--headless", "--registry", registry, "--script", empty_script},
                   {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + runtime}, &second, &error))
        << error;
    ASSERT_TRUE(ChildWait(&second, kDesktopPatience));
    ASSERT_EQ(second.exit_code, 0) << ReadFile(second.err_path);
  }

  long State() {
    std::vector<unsigned long> state = WindowProperty(xvfb, window, "WM_STATE");
    return state.empty() ? -1 : static_cast<long>(state[0]);
  }
  unsigned long Active() {
    std::vector<unsigned long> active = WindowProperty(xvfb, 0, "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active[0];
  }
  long Desktop() {
    std::vector<unsigned long> desktop = WindowProperty(xvfb, window, "_NET_WM_DESKTOP");
    return desktop.empty() ? -1 : static_cast<long>(desktop[0]);
  }
  // Whether the reader is the top-most of the managed windows.
  bool OnTop() {
    std::vector<unsigned long> stacking = WindowProperty(xvfb, 0, "_NET_CLIENT_LIST_STACKING");
    return !stacking.empty() && stacking.back() == window;
  }
  std::string Where() {
    return "WM_STATE " + std::to_string(State()) + ", active window " + std::to_string(Active()) +
           " (the reader is " + std::to_string(window) + "), desktop " + std::to_string(Desktop()) +
           ", caption \"" + Title() + "\"";
  }

  bool Maximize(bool on) {
    return AskWindowManager(xvfb, window, "_NET_WM_STATE",
                            {on ? kAdd : kRemove, AtomNamed(xvfb, "_NET_WM_STATE_MAXIMIZED_VERT"),
                             AtomNamed(xvfb, "_NET_WM_STATE_MAXIMIZED_HORZ"), kFromPager});
  }
  bool Maximized() {
    std::vector<unsigned long> state = WindowProperty(xvfb, window, "_NET_WM_STATE");
    long vert = AtomNamed(xvfb, "_NET_WM_STATE_MAXIMIZED_VERT");
    return std::find(state.begin(), state.end(), static_cast<unsigned long>(vert)) != state.end();
  }
  bool SizeIs(int width, int height) {
    int w = 0, h = 0;
    return WindowSize(xvfb, window, &w, &h) && w == width && h == height;
  }
  bool SizeAbove(int width, int height) {
    int w = 0, h = 0;
    return WindowSize(xvfb, window, &w, &h) && w > width && h > height;
  }

  void WriteSettings(const std::string& sections) {
    std::ofstream(registry) << "Windows Registry Editor Version 5.00\n\n" << sections;
  }
  long Setting(const std::string& key, const std::string& name) {
    return RegistryDword(registry, "Software\\Quillmere\\Orvantis" + key, name);
  }

  ChildProcess manager;
  std::string runtime, registry, empty_script;
};

// Behind another program it only comes to the front; minimized or on another workspace it comes
// back to the current one, in front, with the hand-over's Choose Section.
TEST_F(ReaderUnderWindowManager, ASecondStartBringsTheReaderBackFromWhereverItIs) {
  ASSERT_NO_FATAL_FAILURE(LaunchReader());

  unsigned long cover = CreateCoveringWindow(xvfb, 0, 0, 1280, 1024);
  ASSERT_TRUE(WaitFor([&] { return Active() == cover && !OnTop(); }))
      << "the covering window did not come over the reader";
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_TRUE(WaitFor([&] { return Active() == window && OnTop(); }))
      << "covered: " << Where() << (OnTop() ? "" : ", below the cover");
  EXPECT_TRUE(TitleIsTheReaders()) << Title() << ": a reader behind another program opens nothing";

  ASSERT_TRUE(Xdotool(xvfb, {"windowminimize", std::to_string(window)}));
  ASSERT_TRUE(WaitFor([&] { return State() == kIconicState; })) << Where();
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_TRUE(WaitFor([&] {
    return State() == kNormalState && Active() == window && Title() == "Choose Section";
  })) << "minimized: "
      << Where();
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return TitleIsTheReaders(); })) << Where();

  ASSERT_TRUE(AskWindowManager(xvfb, window, "_NET_WM_DESKTOP", {2, kFromPager}));
  ASSERT_TRUE(WaitFor([&] { return Desktop() == 2 && Active() != window; })) << Where();
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_TRUE(WaitFor([&] {
    return Desktop() == 0 && State() == kNormalState && Active() == window &&
           Title() == "Choose Section";
  })) << "on another workspace: "
      << Where();
}

// Article 2 at the default screen, from row 10: the maximized screen shows its end, where the
// view stands at its last full screen; restored, the reader is back at row 10.
TEST_F(ReaderUnderWindowManager, MaximizeAndRestoreKeepTheReadingPlace) {
  WriteSettings(
      "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
      "\"Lesson\"=dword:00000002\n\"LastPosition\"=dword:0000000a\n");
  ASSERT_NO_FATAL_FAILURE(LaunchReader());
  ASSERT_TRUE(SizeIs(480, 640));
  ASSERT_TRUE(Maximize(true));
  ASSERT_TRUE(WaitFor([&] { return SizeAbove(1000, 900); })) << "the window was not maximized";
  ASSERT_TRUE(Maximize(false));
  ASSERT_TRUE(WaitFor([&] { return SizeIs(480, 640); })) << "the window was not restored";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  EXPECT_EQ(Setting("", "Lesson"), 2);
  EXPECT_EQ(Setting("", "LastPosition"), 10) << "the top row after maximize and restore";
}

// A stored size that fits the display only without the window manager's frame is not taken; a
// close while maximized keeps the normal size and the maximized state, and the next start is
// maximized over that normal size, placed by the window manager inside the work area.
TEST_F(ReaderUnderWindowManager, AClosedMaximizedWindowComesBackMaximizedOverItsNormalSize) {
  WriteSettings(
      "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis\\Desktop]\n"
      "\"ScreenWidth\"=dword:00000280\n\"ScreenHeight\"=dword:00000200\n"
      "\"Zoom\"=dword:00000002\n");  // 640 x 512 at zoom 2: the whole 1280 x 1024 display
  ASSERT_NO_FATAL_FAILURE(LaunchReader());
  EXPECT_TRUE(SizeIs(480, 640)) << "a window whose frame would leave the screen came back";
  std::vector<unsigned long> hints = WindowProperty(xvfb, window, "WM_NORMAL_HINTS");
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints[0] & (kUserPosition | kProgramPosition), 0u)
      << "the window asks for a place of its own";

  ASSERT_TRUE(Maximize(true));
  // The close reads the state back from the window manager, which may set it after the size.
  ASSERT_TRUE(WaitFor([&] { return Maximized() && SizeAbove(1000, 900); }))
      << "the window was not maximized";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  EXPECT_EQ(Setting("\\Desktop", "ScreenWidth"), 240);
  EXPECT_EQ(Setting("\\Desktop", "ScreenHeight"), 320);
  EXPECT_EQ(Setting("\\Desktop", "Maximized"), 1);

  ASSERT_NO_FATAL_FAILURE(LaunchReader());
  EXPECT_TRUE(WaitFor([&] { return Maximized() && SizeAbove(1000, 900); }))
      << "the next start is not maximized";
  ASSERT_TRUE(Maximize(false));
  ASSERT_TRUE(WaitFor([&] { return !Maximized() && SizeIs(480, 640); }))
      << "restored, not the normal size";
  // The window with its frame inside the work area. The frame of the restored window may follow
  // its size a moment later, so it is read with the place.
  std::vector<unsigned long> frame, area;
  int x = 0, y = 0;
  ASSERT_TRUE(WaitFor([&] {
    frame = WindowProperty(xvfb, window, "_NET_FRAME_EXTENTS");
    area = WindowProperty(xvfb, 0, "_NET_WORKAREA");
    return frame.size() == 4 && area.size() >= 4 && WindowPosition(xvfb, window, &x, &y) &&
           x - static_cast<long>(frame[0]) >= static_cast<long>(area[0]) &&
           y - static_cast<long>(frame[2]) >= static_cast<long>(area[1]) &&
           x + 480 + static_cast<long>(frame[1]) <= static_cast<long>(area[0] + area[2]) &&
           y + 640 + static_cast<long>(frame[3]) <= static_cast<long>(area[1] + area[3]);
  })) << "the window at "
      << x << "," << y << " with its frame (" << frame.size() << " sides) leaves the work area ("
      << area.size() << " items)";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(Setting("\\Desktop", "Maximized"), 0);
}

}  // namespace
