// The desktop window against the probe program under a private Xvfb: what the window shows at a
// zoom, and how keys, the pointer, the wheel, resizing, the focus and the close button reach the
// program as device messages. The probe logs each message it gets as a line (program_main.cpp).
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/desktop/desktop_fixture.h"
// After the test framework, whose names some of Xlib's macros would take.
#include <X11/Xlib.h>

namespace {

constexpr int kTaskBar = 26;  // the device's task bar over the work area
constexpr int kScrollBar = 13;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

class ProbeWindow : public DesktopTest {
 protected:
  // Starts the probe and waits for its window, which then has the focus.
  void Launch(const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{ORV_PROBE};
    argv.insert(argv.end(), options.begin(), options.end());
    DesktopTest::Launch(argv, "Probe");
    if (window != 0) ExpectLines({"activate 1"});
  }

  std::vector<std::string> Log() { return Lines(ReadFile(program.out_path)); }

  // The lines logged since the last call, once they hold `expected` in that order (other lines
  // may come between); a failure shows what came instead.
  void ExpectLines(const std::vector<std::string>& expected) {
    std::vector<std::string> fresh;
    bool found = WaitFor(
        [&] {
          std::vector<std::string> all = Log();
          fresh.assign(all.begin() + std::min(seen, all.size()), all.end());
          size_t next = 0;
          for (const std::string& line : fresh) {
            if (next < expected.size() && line == expected[next]) ++next;
          }
          return next == expected.size();
        },
        kDesktopPatience);
    EXPECT_TRUE(found) << "expected, in this order:\n"
                       << Joined(expected) << "the probe logged:\n"
                       << Joined(fresh);
    seen += fresh.size();
  }

  // How many of the lines since `from` equal line, after waiting a little for stragglers.
  size_t CountSince(size_t from, const std::string& line) {
    std::vector<std::string> all = Log();
    return static_cast<size_t>(
        std::count(all.begin() + std::min(from, all.size()), all.end(), line));
  }

  WindowShot Shot() {
    WindowShot shot;
    EXPECT_TRUE(TakeWindowShot(xvfb, window, &shot));
    return shot;
  }

  size_t seen = 0;
};

// The device screen scaled by whole pixels: every device pixel of the probe's one-pixel
// checkerboard is a zoom x zoom square of one colour, and the blue box starts exactly at
// zoom times its device position. Any smoothing would put grey between them.
TEST_F(ProbeWindow, ShowsDevicePixelsAsSquaresOfTheZoom) {
  for (int zoom : {2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    Relaunch();
    seen = 0;
    ASSERT_NO_FATAL_FAILURE(
        Launch(zoom == 2 ? std::vector<std::string>{} : std::vector<std::string>{"--zoom", "3"}));
    int width = 0, height = 0;
    ASSERT_TRUE(WindowSize(xvfb, window, &width, &height));
    EXPECT_EQ(width, 240 * zoom);
    EXPECT_EQ(height, 320 * zoom);
    WindowShot shot;
    ASSERT_TRUE(WaitFor([&] {
      return TakeWindowShot(xvfb, window, &shot) &&
             shot.At(40 * zoom, (kTaskBar + 30) * zoom) == 0x0000FF;
    })) << "the blue box never showed";
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        uint32_t device = (x + y) % 2 == 0 ? 0x000000 : 0xFFFFFF;
        for (int d = 0; d < zoom * zoom; ++d) {
          int wx = x * zoom + d % zoom, wy = (kTaskBar + y) * zoom + d / zoom;
          ASSERT_EQ(shot.At(wx, wy), device) << "window pixel " << wx << "," << wy;
        }
      }
    }
    // The box's left edge: device x 19 is white, 20 blue, with nothing in between.
    int row = (kTaskBar + 30) * zoom;
    EXPECT_EQ(shot.At(20 * zoom - 1, row), 0xFFFFFFu);
    EXPECT_EQ(shot.At(20 * zoom, row), 0x0000FFu);
  }
}

// Without --zoom the zoom is 2 on a plain display and follows a doubled display's scale, but a
// window that would not fit on the display gets the largest zoom that fits.
TEST(DefaultZoom, FollowsTheDisplayScaleAndFits) {
  struct Case {
    const char* name;
    int display_width, display_height;
    int dpi;  // 0: none given
    std::vector<std::string> options;
    int zoom;
  } const cases[] = {
      {"plain display", 1280, 1024, 0, {}, 2},
      {"plain display at 96 dpi", 1280, 1024, 96, {}, 2},
      {"doubled display", 2000, 1600, 192, {}, 4},
      {"doubled display too small for 4", 1280, 1024, 192, {}, 3},
      {"display too small for 2", 400, 500, 0, {}, 1},
      {"--zoom wins over the scale", 2000, 1600, 192, {"--zoom", "2"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XvfbServer xvfb;
    std::string error;
    ASSERT_TRUE(xvfb.Start(c.display_width, c.display_height, &error)) << error;
    if (c.dpi) {
      ASSERT_TRUE(SetXftDpi(xvfb, c.dpi));
    }
    std::vector<std::string> argv{ORV_PROBE};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    ChildProcess probe;
    ASSERT_TRUE(ChildStart(argv,
                           {"DISPLAY=" + xvfb.Name(),
                            "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + MakeTempFolder("config")},
                           &probe, &error));
    unsigned long window = FindWindow(xvfb, "Probe");
    int width = 0, height = 0;
    EXPECT_TRUE(window && WindowSize(xvfb, window, &width, &height)) << ReadFile(probe.err_path);
    EXPECT_EQ(width, 240 * c.zoom);
    EXPECT_EQ(height, 320 * c.zoom);
    ChildKill(&probe);
  }
}

// An explicit --zoom whose window would not fit the display is reduced to the largest that
// fits, with a one-line notice, so that the window never starts off the screen.
TEST_F(ProbeWindow, ZoomThatDoesNotFitIsReducedWithANotice) {
  ASSERT_NO_FATAL_FAILURE(Launch({"--zoom", "5"}));
  int width = 0, height = 0;
  ASSERT_TRUE(WindowSize(xvfb, window, &width, &height));
  EXPECT_EQ(width, 240 * 3);
  EXPECT_EQ(height, 320 * 3);
  EXPECT_EQ(ReadFile(program.err_path),
            "orvantis: --zoom 5 does not fit the display (1280x1024); zoom 3 instead\n");
}

// The window's screen size and zoom outlive the run, in the registry file under the desktop's
// own key: restored at the next start when they fit the display, each overridden by its option.
TEST_F(ProbeWindow, RemembersItsScreenSizeAndZoom) {
  const std::string registry = config + "/orvantis/user.reg";
  const std::string key = "Software\\Quillmere\\Orvantis\\Desktop";
  auto size_is = [&](int w, int h) {
    int width = 0, height = 0;
    bool same = WaitFor(
        [&] { return WindowSize(xvfb, window, &width, &height) && width == w && height == h; });
    EXPECT_TRUE(same) << "window " << width << " x " << height << ", expected " << w << " x " << h;
  };
  auto run = [&](const std::vector<std::string>& options) {
    Relaunch();
    seen = 0;
    Launch(options);
  };
  auto close = [&] { ASSERT_TRUE(CloseAndWait()) << "the probe did not end"; };

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(ResizeTo(600, 500));
  ExpectLines({"size " + std::to_string(300 - kScrollBar) + " " + std::to_string(250 - kTaskBar)});
  close();
  EXPECT_EQ(RegistryDword(registry, key, "ScreenWidth"), 300) << ReadFile(registry);
  EXPECT_EQ(RegistryDword(registry, key, "ScreenHeight"), 250);
  EXPECT_EQ(RegistryDword(registry, key, "Zoom"), 2);

  ASSERT_NO_FATAL_FAILURE(run({}));
  size_is(600, 500);
  close();
  ASSERT_NO_FATAL_FAILURE(run({"--zoom", "3"}));  // the kept screen at the zoom asked for
  size_is(900, 750);
  close();
  EXPECT_EQ(RegistryDword(registry, key, "Zoom"), 3);
  ASSERT_NO_FATAL_FAILURE(run({"--screen", "200x200"}));  // the zoom kept, the screen asked for
  size_is(600, 600);
  close();

  // A kept size that does not fit this display gives way to the default; the program's own
  // values beside it stay as they are.
  {
    std::ofstream file(registry, std::ios::trunc);
    file << "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n\"Lesson\"=dword:00000007\n\n"
            "[HKEY_CURRENT_USER\\"
         << key
         << "]\n\"ScreenWidth\"=dword:00000400\n"
            "\"ScreenHeight\"=dword:00000400\n\"Zoom\"=dword:00000002\n";
  }
  ASSERT_NO_FATAL_FAILURE(run({}));
  size_is(480, 640);
  close();
  EXPECT_EQ(RegistryDword(registry, "Software\\Quillmere\\Orvantis", "Lesson"), 7);
  EXPECT_EQ(RegistryDword(registry, key, "ScreenWidth"), 240);
}

// The window's icon is the program's icon 101 (red, its top-left corner transparent).
TEST_F(ProbeWindow, CarriesTheProgramIcon) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  std::vector<uint32_t> values;
  ASSERT_TRUE(WaitFor([&] { return WindowIcon(xvfb, window, &values) && values.size() > 2; }))
      << "no _NET_WM_ICON on the window";
  ASSERT_EQ(values[0], 16u);
  ASSERT_EQ(values[1], 16u);
  ASSERT_EQ(values.size(), 2u + 16 * 16);
  EXPECT_EQ(values[2 + 0] & 0xFF000000u, 0u) << "the masked corner is transparent";
  EXPECT_EQ(values[2 + 8 * 16 + 8] & 0xFFFFFFFFu, 0xFFFF0000u) << "opaque red elsewhere";
}

// Keys as virtual keys with the Ctrl and Alt states (Alt makes them system keys); a key that
// makes a character gives exactly one WM_CHAR, as TranslateMessage makes it.
TEST_F(ProbeWindow, KeysArriveAsVirtualKeys) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  struct Case {
    const char* key;  // xdotool's name
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Return", {"keydown 13", "char 13", "keyup 13"}},
      {"Prior", {"keydown 33"}},
      {"Next", {"keydown 34"}},
      {"End", {"keydown 35"}},
      {"Home", {"keydown 36"}},
      {"Left", {"keydown 37"}},
      {"Up", {"keydown 38"}},
      {"Right", {"keydown 39", "keyup 39"}},
      {"Down", {"keydown 40"}},
      {"Tab", {"keydown 9", "char 9"}},
      {"Escape", {"keydown 27", "char 27"}},
      {"BackSpace", {"keydown 8", "char 8"}},
      {"Delete", {"keydown 46"}},
      {"F1", {"keydown 112"}},
      {"F12", {"keydown 123"}},
      {"KP_Enter", {"keydown 13", "char 13"}},
      // The keypad's moving keys (Num Lock off) are the main keys' virtual keys.
      {"KP_Prior", {"keydown 33"}},
      {"KP_Next", {"keydown 34"}},
      {"KP_End", {"keydown 35"}},
      {"KP_Home", {"keydown 36"}},
      {"KP_Left", {"keydown 37"}},
      {"KP_Up", {"keydown 38"}},
      {"KP_Right", {"keydown 39"}},
      {"KP_Down", {"keydown 40", "keyup 40"}},
      {"KP_Delete", {"keydown 46"}},
      // With Num Lock on, the same key is its digit.
      {"Num_Lock", {}},
      {"KP_Next", {"keydown 51", "char 51"}},
      {"Num_Lock", {}},
      {"KP_Next", {"keydown 34"}},
      {"a", {"keydown 65", "char 97", "keyup 65"}},
      {"shift+b", {"keydown 66", "char 66"}},
      {"7", {"keydown 55", "char 55"}},
      {"ctrl+o", {"keydown 79 ctrl", "char 15"}},
      {"alt+x", {"syskeydown 88", "syschar 120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    size_t from = Log().size();
    ASSERT_TRUE(Xdotool(xvfb, {"key", c.key}));
    ExpectLines(c.lines);
    size_t chars = static_cast<size_t>(std::count_if(c.lines.begin(), c.lines.end(), [](auto& l) {
      return l.starts_with("char") || l.starts_with("syschar");
    }));
    std::vector<std::string> all = Log();
    size_t got = static_cast<size_t>(std::count_if(all.begin() + from, all.end(), [](auto& l) {
      return l.starts_with("char") || l.starts_with("syschar");
    }));
    EXPECT_EQ(got, chars) << "each character key makes exactly one WM_CHAR";
  }
}

// A key whose character has no virtual key (é on a layout that has it) still types it, and a
// shifted key types what the layout puts on it.
TEST_F(ProbeWindow, TypedTextArrivesAsCharacters) {
  ASSERT_TRUE(BindSpareKey(xvfb, "eacute"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Keys({"h", "eacute", "shift+1"}));
  ExpectLines({"char 104", "char 233", "keydown 49", "char 33"});
}

// A dead key and the letter after it compose one character through the input method, also now
// that the window opens without a session bus to ask for one.
TEST_F(ProbeWindow, DeadKeyAndLetterComposeOneCharacter) {
  ASSERT_TRUE(BindSpareKey(xvfb, "dead_acute"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Keys({"dead_acute", "e", "x"}));
  ExpectLines({"char 233", "char 120"});
}

// An input method that has stopped (its server still holds its name but answers nothing) holds
// nothing up: keys arrive, and a dead key composes through Xlib's own composing instead.
TEST_F(ProbeWindow, InputMethodThatNeverAnswersHoldsNothingUp) {
  ASSERT_TRUE(BindSpareKey(xvfb, "dead_acute"));
  Display* display = xvfb.Display();
  const Window server_window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  Atom server = XInternAtom(display, "@server=stuck", False);
  // The names a server answers to, which it made when it started.
  XInternAtom(display, "LOCALES", False);
  XInternAtom(display, "TRANSPORT", False);
  XSetSelectionOwner(display, server, server_window, CurrentTime);
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "XIM_SERVERS", False),
                  XInternAtom(display, "ATOM", False), 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&server), 1);
  XSync(display, False);
  setenv("XMODIFIERS", "@im=stuck", 1);
  Launch();
  unsetenv("XMODIFIERS");
  ASSERT_TRUE(Keys({"dead_acute", "e", "x"}));
  ExpectLines({"char 233", "char 120"});
}

// The left button is the stylus, at device pixels in the window's client coordinates.
TEST_F(ProbeWindow, LeftButtonIsTheStylus) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(PointerTo(100, kTaskBar + 100));
  ASSERT_TRUE(Xdotool(xvfb, {"click", "1"}));
  ExpectLines({"down 100 100", "up 100 100"});

  ASSERT_TRUE(PointerTo(10, kTaskBar + 20));
  ASSERT_TRUE(Xdotool(xvfb, {"mousedown", "1"}));
  ASSERT_TRUE(PointerTo(30, kTaskBar + 60));
  ASSERT_TRUE(Xdotool(xvfb, {"mouseup", "1"}));
  ExpectLines({"down 10 20", "move 30 60", "up 30 60"});

  // The right button is no stylus.
  size_t from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"click", "3"}));
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Home"}));
  ExpectLines({"keydown 36"});
  EXPECT_EQ(CountSince(from, "down 30 60"), 0u);
}

// Each wheel notch scrolls the window under the pointer by three lines.
TEST_F(ProbeWindow, WheelNotchScrollsThreeLines) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(PointerTo(100, 150));
  size_t from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"click", "5"}));
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Home"}));  // a marker after the wheel's messages
  ExpectLines({"vscroll 1", "vscroll 1", "vscroll 1", "keydown 36"});
  EXPECT_EQ(CountSince(from, "vscroll 1"), 3u);

  from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"click", "--repeat", "2", "4"}));
  ASSERT_TRUE(Xdotool(xvfb, {"key", "End"}));
  ExpectLines({"vscroll 0", "keydown 35"});
  EXPECT_EQ(CountSince(from, "vscroll 0"), 6u);
}

// A new window size is a new device screen (window / zoom), and the window that fills the work
// area follows it; below 160 x 160 device pixels the window is held at that size.
TEST_F(ProbeWindow, ResizingTheWindowResizesTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Xdotool(xvfb, {"windowsize", std::to_string(window), "600", "500"}));
  ExpectLines({"size " + std::to_string(300 - kScrollBar) + " " + std::to_string(250 - kTaskBar)});
  WindowShot shot;
  ASSERT_TRUE(WaitFor([&] {
    // The white client area now reaches device x 280 (window 560): it was 240 wide before.
    return TakeWindowShot(xvfb, window, &shot) && shot.width == 600 &&
           shot.At(560, 200) == 0xFFFFFF && shot.At(80, (kTaskBar + 30) * 2) == 0x0000FF;
  })) << "the window never showed the wider screen";

  // An odd size keeps whole device pixels: 601 x 501 is still a 300 x 250 screen.
  size_t from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"windowsize", std::to_string(window), "601", "501"}));
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Home"}));
  ExpectLines({"keydown 36"});
  EXPECT_EQ(CountSince(from, "size 287 224"), 0u) << "no WM_SIZE for the same screen size";
  // The leftover column and row take the colour of the screen's edge beside them, row by row and
  // column by column (the scroll bar, the task bar, the white client area), not a frame's grey.
  WindowShot odd;
  auto edge_continues = [](const WindowShot& s) {
    for (int y = 0; y < s.height; ++y) {
      if (s.At(600, y) != s.At(599, y)) return false;
    }
    for (int x = 0; x < s.width; ++x) {
      if (s.At(x, 500) != s.At(x, 499)) return false;
    }
    return true;
  };
  EXPECT_TRUE(WaitFor([&] {
    return TakeWindowShot(xvfb, window, &odd) && odd.width == 601 && odd.height == 501 &&
           edge_continues(odd);
  })) << "window "
      << odd.width << " x " << odd.height << std::hex
      << (odd.width == 601 && odd.height == 501
              ? "; right of row 200: " + std::to_string(odd.At(600, 200)) + " beside " +
                    std::to_string(odd.At(599, 200))
              : std::string());
  // The window's last column is beyond the screen's last whole device pixel: a press there is
  // outside the device and goes nowhere.
  from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"mousemove", "--window", std::to_string(window), "600", "300", "click",
                             "1", "key", "End"}));
  ExpectLines({"keydown 35"});
  std::vector<std::string> after = Log();
  EXPECT_TRUE(std::none_of(after.begin() + from, after.end(),
                           [](const std::string& line) { return line.starts_with("down "); }));

  ASSERT_TRUE(Xdotool(xvfb, {"windowsize", std::to_string(window), "100", "90"}));
  ExpectLines({"size " + std::to_string(160 - kScrollBar) + " " + std::to_string(160 - kTaskBar)});
  int width = 0, height = 0;
  EXPECT_TRUE(WaitFor([&] {
    return WindowSize(xvfb, window, &width, &height) && width == 320 && height == 320;
  })) << "window "
      << width << " x " << height << ", expected 320 x 320";
}

// A scroll-bar arrow held down repeats its scroll after a pause, as ordinary WM_VSCROLL
// messages, and stops the moment it is let go.
TEST_F(ProbeWindow, HeldScrollArrowRepeats) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(PointerTo(240 - kScrollBar / 2 - 1, 320 - 4));  // the down arrow, at the bottom
  ASSERT_TRUE(Xdotool(xvfb, {"mousedown", "1"}));
  ExpectLines({"vscroll 1", "vscroll 1", "vscroll 1", "vscroll 1"});
  ASSERT_TRUE(Xdotool(xvfb, {"mouseup", "1"}));
  ExpectLines({"vscroll 8"});  // SB_ENDSCROLL
  size_t from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Home"}));
  ExpectLines({"keydown 36"});
  EXPECT_EQ(CountSince(from, "vscroll 1"), 0u) << "the arrow went on after it was let go";

  // A click is one line, with no repeat.
  from = Log().size();
  ASSERT_TRUE(Xdotool(xvfb, {"click", "1"}));
  ExpectLines({"vscroll 1", "vscroll 8"});
  EXPECT_EQ(CountSince(from, "vscroll 1"), 1u);
}

// The desktop window losing and regaining the focus is the device's foreground changing.
TEST_F(ProbeWindow, FocusIsTheForeground) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  unsigned long other = CreateFocusThief(xvfb);
  ASSERT_TRUE(FocusWindow(xvfb, other));
  ExpectLines({"activate 0"});
  ASSERT_TRUE(FocusWindow(xvfb, window));
  ExpectLines({"activate 1"});

  // A stylus still down when the focus goes is lifted, so that no drag is left hanging.
  ASSERT_TRUE(PointerTo(50, kTaskBar + 50));
  ASSERT_TRUE(Xdotool(xvfb, {"mousedown", "1"}));
  ExpectLines({"down 50 50"});
  ASSERT_TRUE(FocusWindow(xvfb, other));
  ExpectLines({"up 50 50", "activate 0"});
  ASSERT_TRUE(Xdotool(xvfb, {"mouseup", "1"}));
}

// The close button: WM_CLOSE to the main window, whose default handling ends the program.
TEST_F(ProbeWindow, CloseButtonClosesTheMainWindow) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(CloseWindowAsButton(xvfb, window));
  ExpectLines({"close", "quit"});
  ASSERT_TRUE(ChildWait(&program, kDesktopPatience)) << "the probe did not end";
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

// Waiting for input sleeps: a window that nobody touches costs no CPU time.
TEST_F(ProbeWindow, IdleWindowUsesNoCpu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(WaitFor([&] { return Shot().At(80, (kTaskBar + 30) * 2) == 0x0000FF; }));
  long ticks = CpuTicksWhileIdle();
  ASSERT_GE(ticks, 0) << "cannot read the program's CPU time";
  // A loop that polls every few milliseconds would spend tens of ticks here.
  EXPECT_LE(ticks, 3) << "CPU ticks (10 ms each) spent while idle";
}

// The device clipboard is the desktop's: text the program copies is what another program
// (xclip) pastes, and text another program copies is what the program reads. Units that are not
// UTF-16 or bytes that are not UTF-8 become U+FFFD; CR LF stays as it is.
TEST_F(ProbeWindow, ClipboardIsTheDesktopsClipboard) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Keys({"F8"}));
  ExpectLines({"paste none"});

  ASSERT_TRUE(Keys({"F7"}));
  ExpectLines({"copied"});
  // The program's claim on the clipboard may reach the X server a moment after its line.
  const std::string copied = "Gr\u00f6\u00dfe \u2603\r\nline two\xef\xbf\xbd";
  std::string pasted;
  EXPECT_TRUE(WaitFor([&] {
    pasted = RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard"}, nullptr);
    return pasted == copied;
  })) << "xclip pasted: "
      << pasted;

  std::string file = MakeTempFolder("clip") + "/copied";
  {
    std::ofstream out(file, std::ios::binary);
    out << "a\u2603\r\nb\xff";
  }
  ASSERT_TRUE(XclipCopy(xvfb, file, "UTF8_STRING")) << "xclip could not copy";
  ASSERT_TRUE(Keys({"F8"}));
  ExpectLines({"paste 0061 2603 000d 000a 0062 fffd"});
}

// Another program that holds the clipboard's text and answers its first request only after
// `first_delay` (a busy or stuck program), each later one a moment after it comes.
class LateClipboardOwner {
 public:
  LateClipboardOwner(const std::string& display_name, const std::string& text,
                     std::chrono::milliseconds first_delay)
      : text(text), first_delay(first_delay) {
    display = XOpenDisplay(display_name.c_str());
    if (!display) return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    owns = XGetSelectionOwner(display, clipboard) == window;
    thread = std::thread([this] { Serve(); });
  }
  ~LateClipboardOwner() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (display) XCloseDisplay(display);
  }
  bool Owns() const { return owns; }
  bool LateAnswerSent() const { return late_sent; }

 private:
  void Answer(const XSelectionRequestEvent& request) {
    XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
  }
  void Serve() {
    using Clock = std::chrono::steady_clock;
    struct Held {
      XSelectionRequestEvent request;
      Clock::time_point due;
    };
    std::vector<Held> held;
    bool first = true;
    while (!stop) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) continue;
        const auto delay = first ? first_delay : std::chrono::milliseconds(200);
        held.push_back({event.xselectionrequest, Clock::now() + delay});
        first = false;
      }
      for (auto it = held.begin(); it != held.end();) {
        if (Clock::now() < it->due) {
          ++it;
          continue;
        }
        Answer(it->request);
        late_sent = true;
        it = held.erase(it);
      }
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, 20);
    }
  }

  std::string text;
  std::chrono::milliseconds first_delay;
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = None, utf8 = None;
  bool owns = false;
  std::atomic<bool> stop{false};
  std::atomic<bool> late_sent{false};
  std::thread thread;
};

// An owner that answers after the program has given up on it (well after, so that a loaded
// machine does not blur the two): that paste fails, and the late answer is not taken for the
// next one's, which gets the text.
TEST_F(ProbeWindow, LateClipboardAnswerIsNotTheNextPastes) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  LateClipboardOwner owner(xvfb.Name(), "fresh", std::chrono::milliseconds(6000));
  ASSERT_TRUE(owner.Owns());
  ASSERT_TRUE(Keys({"F8"}));
  ExpectLines({"paste none"});
  ASSERT_TRUE(WaitFor([&] { return owner.LateAnswerSent(); }));
  ASSERT_TRUE(Keys({"F8"}));
  ExpectLines({"paste 0066 0072 0065 0073 0068"});
}

// Another program takes the clipboard just after the copy key was pressed, before the program has
// read the key: its copy comes after and is the clipboard's, which other programs then paste (the
// news of the takeover, read after the copy, is out of date by then).
TEST_F(ProbeWindow, CopyRightAfterAnotherProgramsStaysTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto paste = [&] {
    return RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard"}, nullptr);
  };
  const std::string copied = "Gr\u00f6\u00dfe \u2603\r\nline two\xef\xbf\xbd";
  ASSERT_TRUE(Keys({"F7"}));
  ExpectLines({"copied"});
  ASSERT_TRUE(WaitFor([&] { return paste() == copied; }));
  Display* display = xvfb.Display();
  const Window other =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XEvent key{};
  key.xkey.type = KeyPress;
  key.xkey.display = display;
  key.xkey.window = window;
  key.xkey.root = DefaultRootWindow(display);
  key.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym("F7"));
  key.xkey.same_screen = True;
  // Both reach the program before it can answer either.
  XGrabServer(display);
  XSendEvent(display, window, False, KeyPressMask, &key);
  XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), other, CurrentTime);
  XUngrabServer(display);
  XFlush(display);
  ExpectLines({"copied"});
  std::string pasted;
  EXPECT_TRUE(WaitFor([&] { return (pasted = paste()) == copied; })) << "xclip pasted: " << pasted;
  XDestroyWindow(display, other);
  XFlush(display);
}

}  // namespace
