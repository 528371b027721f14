// The reader in its desktop window under a private Xvfb, used as a person uses it: it opens on
// the first article, keys page and step through the collection, the wheel and a wider window
// act on the article, and the close button saves where the reader was in its registry file.
// The screenshots assume the default font: the first article's title is drawn in pure blue.
#include <signal.h>

#include <algorithm>
#include <fstream>

#include "tests/desktop/desktop_fixture.h"
#include "tests/png_picture.h"

namespace {

constexpr int kTaskBar = 26;
constexpr int kMenuBar = 26;
constexpr int kScrollBar = 13;

bool IsTitleBlue(uint32_t pixel) {
  int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return b >= 0xE0 && r <= 0x40 && g <= 0x40;
}

// Counts of blue and white pixels, and the right-most dark one, in the article: below the task
// bar and above the menu bar (both 26 device pixels), left of the scroll bar (13).
struct ShotSummary {
  int blue = 0;
  int white = 0;
  int rightmost_dark = -1;
};

ShotSummary Summarize(const WindowShot& shot, int zoom = 2) {
  ShotSummary s;
  for (int y = kTaskBar * zoom; y < shot.height - kMenuBar * zoom; ++y) {
    for (int x = 0; x < shot.width - kScrollBar * zoom; ++x) {
      uint32_t p = shot.At(x, y);
      if (IsTitleBlue(p)) ++s.blue;
      if (p == 0xFFFFFF) ++s.white;
      if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) {
        s.rightmost_dark = std::max(s.rightmost_dark, x);
      }
    }
  }
  return s;
}

// Whether two shots agree on the window pixels that show device pixels [x0, x1) x [y0, y1).
bool SameArea(const WindowShot& a, const WindowShot& b, int x0, int y0, int x1, int y1,
              int zoom = 2) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = y0 * zoom; y < y1 * zoom && y < a.height; ++y) {
    for (int x = x0 * zoom; x < x1 * zoom && x < a.width; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

long SettingIn(const std::string& registry_file, const std::string& name) {
  return RegistryDword(registry_file, "Software\\Quillmere\\Orvantis", name);
}

class ReaderWindow : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    registry = MakeTempFolder("reader") + "/user.reg";
  }
  void Launch(const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv{ORV_READER, "--registry", registry};
    argv.insert(argv.end(), more.begin(), more.end());
    DesktopTest::Launch(argv, "Tamsel");
  }
  // The first article's page: its blue title among white.
  bool WaitForFirstArticle(WindowShot* shot) {
    return WaitForShot(
        [](const WindowShot& s) {
          ShotSummary sum = Summarize(s);
          return sum.blue > 20 && sum.white > s.width * s.height / 3;
        },
        shot);
  }

  // Opens the reader and steps to the second article with the Right key; its shot in *next.
  void LaunchAndStepToTheSecondArticle(WindowShot* next) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    WindowShot shot;
    ASSERT_TRUE(WaitForFirstArticle(&shot));
    ASSERT_TRUE(Keys({"Right"}));
    ASSERT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != shot.pixels; }, next));
  }

  // Opens the reader at the zoom and expects its first screen sharp: the article's text no longer
  // made of zoom x zoom blocks, and the window reduced by the zoom the zoom-1 screen (plain) in
  // the same places and colours.
  void ExpectSharpFirstScreen(const ZoomPicture& plain, int zoom) {
    ASSERT_NO_FATAL_FAILURE(Launch({"--zoom", std::to_string(zoom)}));
    WindowShot shot;
    ASSERT_TRUE(WaitForShot(
        [&](const WindowShot& s) {
          ShotSummary sum = Summarize(s, zoom);
          return s.width == 240 * zoom && sum.blue > 20 && sum.white > s.width * s.height / 3;
        },
        &shot));
    ZoomPicture window = ZoomPictureOf(shot.width, shot.height, shot.pixels);
    EXPECT_GT(ZoomMixedBlocks(window, zoom, 0, kTaskBar, 240 - kScrollBar, 320 - kMenuBar), 2000);
    ZoomDifference d = ZoomCompare(ZoomBoxReduce(window, zoom), plain);
    EXPECT_LT(d.mean, 10.0);
    EXPECT_LT(d.far_share, 0.05);
  }

  std::string registry;
};

TEST_F(ReaderWindow, KeysStepAndPageThenCloseSavesThePlace) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot))
      << "no blue title among white; blue pixels: " << Summarize(shot).blue;
  ASSERT_TRUE(Keys({"Right", "Right", "Next"}));
  // The page moved: the window shows something else than the first article's first page.
  WindowShot after;
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != shot.pixels; }, &after));
  ASSERT_TRUE(CloseAndWait()) << "the reader did not end after its close button";
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  EXPECT_EQ(SettingIn(registry, "Lesson"), 3) << ReadFile(registry);
  EXPECT_GT(SettingIn(registry, "LastPosition"), 0) << ReadFile(registry);
}

// An interrupt (Ctrl+C in the terminal that started it) reaches the reader while it waits in its
// window: it ends as on Exit, with its place saved.
TEST_F(ReaderWindow, InterruptWhileWaitingSavesThePlace) {
  WindowShot next;
  ASSERT_NO_FATAL_FAILURE(LaunchAndStepToTheSecondArticle(&next));
  ASSERT_EQ(kill(program.pid, SIGINT), 0);
  ASSERT_TRUE(ChildWait(&program, kDesktopPatience)) << "the reader did not end";
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  EXPECT_EQ(SettingIn(registry, "Lesson"), 2) << ReadFile(registry);
}

// The headless reader's first screen at zoom 1 on fresh settings of its own, as a picture.
bool HeadlessFirstScreen(ZoomPicture* picture) {
  const std::string folder = MakeTempFolder("headless");
  const std::string script = folder + "/first.script", shot = folder + "/first.png";
  std::ofstream(script) << "shot " << shot << "\nquit\n";
  ChildProcess child;
  std::string error;
  if (!ChildStart(
          {ORV_READER, "--headless", "--registry", folder + "/user.reg", "--script", script},
          {"XDG_CONFIG_HOME=" + folder}, &child, &error) ||
      !ChildWait(&child, kDesktopPatience))
    return false;
  return ReadPngPicture(shot, picture);
}

// At zoom 2 and 3 the window shows the text with that many times the detail: the article's text
// is no longer made of zoom x zoom blocks, and the window reduced by the zoom is the zoom-1
// screen in the same places and colours.
TEST_F(ReaderWindow, TextIsSharpAtEveryZoom) {
  ZoomPicture plain;
  ASSERT_TRUE(HeadlessFirstScreen(&plain));
  for (int zoom : {2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    Relaunch();
    ASSERT_NO_FATAL_FAILURE(ExpectSharpFirstScreen(plain, zoom));
    ASSERT_TRUE(CloseAndWait());
  }
}

// A display that cannot share memory with the reader (one on another machine; here an X server
// without the extension) gets each picture sent with the request: the window shows the same
// sharp screen, and a page key's change reaches it.
TEST_F(ReaderWindow, WithoutSharedMemoryTheWindowShowsTheSamePicture) {
  ZoomPicture plain;
  ASSERT_TRUE(HeadlessFirstScreen(&plain));
  xvfb.Kill();
  std::string error;
  ASSERT_TRUE(xvfb.Start(1280, 1024, &error, {"-extension", "MIT-SHM"})) << error;
  ASSERT_NO_FATAL_FAILURE(ExpectSharpFirstScreen(plain, 2));
  WindowShot first;
  ASSERT_TRUE(TakeWindowShot(xvfb, window, &first));
  ASSERT_TRUE(Keys({"Next"}));
  WindowShot paged;
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != first.pixels; }, &paged))
      << "the page key did not reach the window";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_GT(SettingIn(registry, "LastPosition"), 0) << ReadFile(registry);
}

// One notch of the wheel scrolls the article three lines, which is where it opens next time.
TEST_F(ReaderWindow, WheelScrollsTheArticle) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot));
  ASSERT_TRUE(PointerTo(120, 160));
  ASSERT_TRUE(Xdotool(xvfb, {"click", "5"}));
  WindowShot after;
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != shot.pixels; }, &after))
      << "the wheel did not move the article";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(SettingIn(registry, "LastPosition"), 3) << ReadFile(registry);
}

// A wider window is a wider screen: the article is laid out again and its lines reach past
// where the old screen ended.
TEST_F(ReaderWindow, WiderWindowLaysTheArticleOutWider) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot));
  int narrow_right = Summarize(shot).rightmost_dark;
  ASSERT_LT(narrow_right, 480 - kScrollBar * 2);
  ASSERT_TRUE(ResizeTo(800, 640));
  WindowShot wide;
  EXPECT_TRUE(WaitForShot(
      [](const WindowShot& s) { return s.width == 800 && Summarize(s).rightmost_dark >= 560; },
      &wide))
      << "the text still ends at window x " << Summarize(wide).rightmost_dark;
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

// The pointer resting on a toolbar button (Next Article, in the menu bar along the bottom) shows
// its tooltip above the bar; moving on to the article takes it away again.
TEST_F(ReaderWindow, PointerOnAToolbarButtonShowsItsTooltip) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot before;
  ASSERT_TRUE(WaitForFirstArticle(&before));
  ASSERT_TRUE(PointerTo(128, 307));
  WindowShot tip;
  EXPECT_TRUE(WaitForShot(
      [&](const WindowShot& s) { return !SameArea(s, before, 90, 270, 210, 294); }, &tip))
      << "no tooltip above the button";
  ASSERT_TRUE(PointerTo(120, 150));
  WindowShot gone;
  EXPECT_TRUE(WaitForShot(
      [&](const WindowShot& s) { return SameArea(s, before, 90, 270, 210, 294); }, &gone))
      << "the tooltip stayed";
}

// The menus from the keyboard: F10 opens the first menu (File), Alt and a menu's letter that
// menu, Left and Right move between open menus, Escape closes. Each menu is told by its shot.
TEST_F(ReaderWindow, KeyboardOpensTheMenuBarsMenus) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot base;
  ASSERT_TRUE(WaitForFirstArticle(&base));
  auto same = [](const WindowShot& a, const WindowShot& b) { return a.pixels == b.pixels; };
  auto press = [&](const std::string& key, const std::function<bool(const WindowShot&)>& done,
                   WindowShot* shot) {
    EXPECT_TRUE(Keys({key}));
    return WaitForShot(done, shot);
  };
  WindowShot file, go, shot;
  EXPECT_TRUE(press(
      "F10", [&](const WindowShot& s) { return !same(s, base); }, &file))
      << "F10 opened no menu";
  EXPECT_TRUE(press(
      "Escape", [&](const WindowShot& s) { return same(s, base); }, &shot));
  EXPECT_TRUE(press(
      "alt+f", [&](const WindowShot& s) { return same(s, file); }, &shot))
      << "Alt+F is not the menu F10 opened";
  EXPECT_TRUE(press(
      "Right", [&](const WindowShot& s) { return !same(s, file) && !same(s, base); }, &go))
      << "Right did not move on to the Go menu";
  EXPECT_TRUE(press(
      "Escape", [&](const WindowShot& s) { return same(s, base); }, &shot));
  EXPECT_TRUE(press(
      "alt+g", [&](const WindowShot& s) { return same(s, go); }, &shot))
      << "Alt+G did not open the Go menu";
  EXPECT_TRUE(press(
      "Left", [&](const WindowShot& s) { return same(s, file); }, &shot))
      << "Left did not move back to the File menu";
  EXPECT_TRUE(press(
      "Escape", [&](const WindowShot& s) { return same(s, base); }, &shot));
  // With no menu open, the arrows are the reader's again: Right steps to the next article.
  EXPECT_TRUE(press(
      "Right", [&](const WindowShot& s) { return !same(s, base); }, &shot));
}

// Choose Font from the keyboard: Ctrl+F covers the article with the dialog, Tab and End pick
// the largest size, Return lays the article out in it (a much larger blue title) and the size
// is saved when the window closes.
TEST_F(ReaderWindow, ChooseFontFromTheKeyboardLaysTheArticleOutAgain) {
  {
    // A face of the project's font package; the first face of the machine may be any.
    std::ofstream settings(registry);
    settings << "Windows Registry Editor Version 5.00\n\n"
                "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
                "\"FontName\"=\"DejaVu Sans\"\n";
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot base, dialog, larger;
  ASSERT_TRUE(WaitForFirstArticle(&base));
  int blue = Summarize(base).blue;
  ASSERT_TRUE(Keys({"ctrl+f"}));
  EXPECT_TRUE(
      WaitForShot([&](const WindowShot& s) { return Summarize(s).blue < blue / 4; }, &dialog))
      << "the dialog does not cover the title";
  ASSERT_TRUE(Keys({"Tab", "End", "Return"}));
  EXPECT_TRUE(
      WaitForShot([&](const WindowShot& s) { return Summarize(s).blue > 3 * blue; }, &larger))
      << "blue pixels: " << Summarize(larger).blue << " at first " << blue;
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  EXPECT_EQ(SettingIn(registry, "FontSize"), 72) << ReadFile(registry);
}

// Search from the keyboard: Alt+F3 opens the dialog, the text and Match Case are typed, Return
// finds the text in the first article, which shows it in blue on yellow with the yellow banner;
// the text and the match-case bit are saved when the window closes.
TEST_F(ReaderWindow, SearchFromTheKeyboardHighlightsTheHit) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot base, found;
  ASSERT_TRUE(WaitForFirstArticle(&base));
  auto yellow = [](const WindowShot& s) {
    int n = 0;
    for (uint32_t p : s.pixels) {
      n += ((p >> 16) & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) >= 0xE0 && (p & 0xFF) <= 0x40;
    }
    return n;
  };
  ASSERT_EQ(yellow(base), 0);
  ASSERT_TRUE(Keys({"alt+F3", "t", "h", "e", "Tab", "space", "Return"}));
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return yellow(s) > 200; }, &found))
      << "yellow pixels: " << yellow(found);
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
  const std::string settings = ReadFile(registry);
  EXPECT_NE(settings.find("\"SearchString\"=hex:74,68,65,00"), std::string::npos) << settings;
  EXPECT_EQ(SettingIn(registry, "Flags") & 0x20, 0x20) << settings;
}

// A message box shows on the desktop and writes nothing on standard error: the records of boxes
// are the headless device's.
TEST_F(ReaderWindow, AMessageBoxWritesNoRecord) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot base, typed, boxed;
  ASSERT_TRUE(WaitForFirstArticle(&base));
  ASSERT_TRUE(Keys({"alt+F3", "z", "q", "x", "j"}));
  ASSERT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != base.pixels; }, &typed));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the last letter drawn
  ASSERT_TRUE(TakeWindowShot(xvfb, window, &typed));
  ASSERT_TRUE(Keys({"Return"}));  // nowhere in the collection: "Not Found!"
  ASSERT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != typed.pixels; }, &boxed))
      << "no box came up";
  ASSERT_TRUE(Keys({"Return", "Escape"}));
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0);
  EXPECT_EQ(ReadFile(program.err_path).find("messagebox:"), std::string::npos)
      << ReadFile(program.err_path);
}

// The reader waits for input without polling: left alone it spends no CPU time.
TEST_F(ReaderWindow, IdleReaderUsesNoCpu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot));
  long ticks = CpuTicksWhileIdle();
  ASSERT_GE(ticks, 0) << "cannot read the program's CPU time";
  // A loop that polls every few milliseconds would spend tens of ticks here.
  EXPECT_LE(ticks, 3) << "CPU ticks (10 ms each) spent while idle";
}

// However the desktop ends the reader, it ends as the device's hibernate request ends it: exit
// code 0 and its place saved. Each way after stepping to the second article and paging once.
class ReaderEnded : public ReaderWindow {
 protected:
  void StepAndPage() {
    WindowShot next;
    ASSERT_NO_FATAL_FAILURE(LaunchAndStepToTheSecondArticle(&next));
    ASSERT_TRUE(Keys({"Next"}));
    WindowShot paged;
    ASSERT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels != next.pixels; }, &paged));
  }
  void ExpectEndedWithThePlaceSaved() {
    ASSERT_TRUE(ChildWait(&program, kDesktopPatience)) << "the reader did not end";
    std::string err = ReadFile(program.err_path);
    EXPECT_EQ(program.exit_code, 0) << err;
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    EXPECT_EQ(SettingIn(registry, "Lesson"), 2) << ReadFile(registry);
    EXPECT_GT(SettingIn(registry, "LastPosition"), 0) << ReadFile(registry);
  }
};

TEST_F(ReaderEnded, WindowDestroyedByAnotherClient) {
  ASSERT_NO_FATAL_FAILURE(StepAndPage());
  ASSERT_TRUE(Xdotool(xvfb, {"windowclose", std::to_string(window)}));
  ExpectEndedWithThePlaceSaved();
}

TEST_F(ReaderEnded, ConnectionKilledAsAWindowManagerForcesIt) {
  ASSERT_NO_FATAL_FAILURE(StepAndPage());
  ASSERT_TRUE(Xdotool(xvfb, {"windowkill", std::to_string(window)}));
  ExpectEndedWithThePlaceSaved();
}

TEST_F(ReaderEnded, DisplayServerEnds) {
  ASSERT_NO_FATAL_FAILURE(StepAndPage());
  xvfb.Kill();
  ExpectEndedWithThePlaceSaved();
}

}  // namespace

namespace {

// F11 fills the display (1280 x 1024 here: a device screen of 640 x 512 at zoom 2, the article
// laid out across it); F11 again gives the window its size and place back, and that earlier
// size, not the display's, is what the next start restores.
TEST_F(ReaderWindow, F11TogglesFullScreenAndBack) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot));
  ASSERT_TRUE(Keys({"F11"}));
  WindowShot full;
  EXPECT_TRUE(WaitForShot(
      [](const WindowShot& s) {
        return s.width == 1280 && s.height == 1024 && Summarize(s).rightmost_dark >= 560;
      },
      &full))
      << "the window is " << full.width << "x" << full.height;
  ASSERT_TRUE(Keys({"F11"}));
  WindowShot back;
  EXPECT_TRUE(
      WaitForShot([&](const WindowShot& s) { return s.width == 480 && s.height == 640; }, &back))
      << "the window is " << back.width << "x" << back.height;
  ASSERT_TRUE(CloseAndWait());
  const std::string desktop = "Software\\Quillmere\\Orvantis\\Desktop";
  EXPECT_EQ(RegistryDword(registry, desktop, "ScreenWidth"), 240) << ReadFile(registry);
  EXPECT_EQ(RegistryDword(registry, desktop, "ScreenHeight"), 320) << ReadFile(registry);
}

}  // namespace

namespace {

// Ctrl+Shift+N shows the window in night colours (the paper near-black, no white left), kept in
// the settings file; pressed again, the day's white paper is back.
TEST_F(ReaderWindow, NightReadingChangesEveryColourTheWindowShows) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot day;
  ASSERT_TRUE(WaitForFirstArticle(&day));
  ASSERT_TRUE(Keys({"ctrl+shift+n"}));
  auto paper = [](const WindowShot& s) {
    return std::count(s.pixels.begin(), s.pixels.end(), 0x121212u);
  };
  WindowShot night;
  EXPECT_TRUE(WaitForShot(
      [&](const WindowShot& s) {
        return Summarize(s).white == 0 && paper(s) > s.width * s.height / 3;
      },
      &night))
      << "white pixels left: " << Summarize(night).white;
  ASSERT_TRUE(Keys({"ctrl+shift+n"}));
  WindowShot again;
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return s.pixels == day.pixels; }, &again));
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(RegistryDword(registry, "Software\\Quillmere\\Orvantis\\Desktop", "NightReading"), 0)
      << ReadFile(registry);
}

}  // namespace

namespace {

// The desktop caption names the place; Go to Article is a jump, which the mouse's back button
// (button 8) undoes and its forward button (9) makes again.
TEST_F(ReaderWindow, TheMouseButtonsGoBackAndForwardOverAJump) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WindowShot shot;
  ASSERT_TRUE(WaitForFirstArticle(&shot));
  const std::string first = "Welcome to the reader \u2014 1/235 \u00B7 0% \u2014 Tamsel";
  const std::string jumped = "Sweet Peas in a Wet Year \u2014 42/235 \u00B7 0% \u2014 Tamsel";
  EXPECT_EQ(Title(), first);
  ASSERT_TRUE(Keys({"ctrl+g", "4", "2", "Return"}));
  EXPECT_TRUE(WaitFor([&] { return Title() == jumped; })) << Title();
  ASSERT_TRUE(PointerTo(120, 160));
  ASSERT_TRUE(Xdotool(xvfb, {"click", "8"}));
  EXPECT_TRUE(WaitFor([&] { return Title() == first; })) << Title();
  ASSERT_TRUE(Xdotool(xvfb, {"click", "9"}));
  EXPECT_TRUE(WaitFor([&] { return Title() == jumped; })) << Title();
}

}  // namespace
