// One reader per settings file, across processes, as a person meets it: a second start with the
// same settings file hands over to the reader that runs and ends at once with exit code 0,
// leaving the settings file alone; one with another file runs beside it; a socket left by a
// reader that was killed is taken over; readers started at the same moment end with one running.
// Every test gives its readers a runtime folder of its own, so parallel tests never meet.
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/desktop/desktop_fixture.h"

namespace {

constexpr char kRecord[] = "WM_COMMAND 119";  // the record only a headless first writes

class ReaderInstance : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    std::string folder = MakeTempFolder("instance");
    runtime = folder + "/runtime";
    mkdir(runtime.c_str(), 0700);
    registry = folder + "/user.reg";
    empty_script = folder + "/empty.script";
    std::ofstream(empty_script) << "# nothing\n";
  }
  std::vector<std::string> Env() const {
    // The device's own grace after a close (10 s), so that a reader that a loaded machine holds
    // up in its close still ends by itself.
    return {"DISPLAY=" + xvfb.Name(), "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + runtime};
  }
  // The first reader, in its desktop window with the keyboard focus.
  void LaunchFirst(const std::string& registry) {
    std::vector<std::string> argv{ORV_READER, "--registry", registry};
    std::string error;
    ASSERT_TRUE(ChildStart(argv, Env(), &program, &error)) << error;
    window = FindWindow(xvfb, "Tamsel");
    ASSERT_NE(window, 0u) << ReadFile(program.err_path);
    ASSERT_TRUE(FocusWindow(xvfb, window));
  }
  // A headless start with the given settings file; its exit code (-1 when it did not end).
  int StartAgain(const std::string& registry, ChildProcess* child) {
    std::string error;
    EXPECT_TRUE(
        ChildStart({ORV_READER, "--headless", "--registry", registry, "--script", empty_script},
                   Env(), child, &error))
        << error;
    if (!ChildWait(child, kDesktopPatience)) {
      ChildKill(child);
      return -1;
    }
    return child->exit_code;
  }
  // The hand-over's Choose Article is up: the window's caption follows the dialog in front.
  bool FirstShowsChooseSection() {
    return WaitFor([&] { return Title() == "Choose Section"; }, kDesktopPatience);
  }
  // After a moment in which a posted command would have opened its dialog, the article alone.
  bool FirstShowsTheArticleStill() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return TitleIsTheReaders();
  }
  unsigned long InputFocus() {
    return std::strtoul(RunOnDisplay(xvfb, {"xdotool", "getwindowfocus"}, nullptr).c_str(), nullptr,
                        10);
  }

  std::string runtime, registry, empty_script;
};

TEST_F(ReaderInstance, ASecondStartInFrontHandsOverAndLeavesTheSettingsAlone) {
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));
  struct stat before {};
  bool existed = stat(registry.c_str(), &before) == 0;
  std::string text_before = ReadFile(registry);
  ChildProcess second;
  EXPECT_EQ(StartAgain(registry, &second), 0) << ReadFile(second.err_path);
  EXPECT_TRUE(FirstShowsChooseSection()) << "the first reader wrote:\n"
                                         << ReadFile(program.err_path);
  EXPECT_EQ(ReadFile(program.err_path).find(kRecord), std::string::npos)
      << "a desktop run writes no records";
  struct stat after {};
  EXPECT_EQ(stat(registry.c_str(), &after) == 0, existed);
  EXPECT_EQ(ReadFile(registry), text_before) << "the second start wrote the settings file";
  EXPECT_TRUE(CloseWindowAsButton(xvfb, window));
  ASSERT_TRUE(ChildWait(&program, kDesktopPatience));
  EXPECT_EQ(program.exit_code, 0);
}

// The first start's hand-over opens Choose Article, a dialog in front of the main window; a
// start after that finds the main window behind its own dialog and changes nothing: one Escape
// closes the one dialog there is (a second command would have opened another over it).
TEST_F(ReaderInstance, ASecondStartWhileTheFirstShowsADialogChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));
  ChildProcess second, third;
  EXPECT_EQ(StartAgain(registry, &second), 0) << ReadFile(second.err_path);
  ASSERT_TRUE(FirstShowsChooseSection()) << "no dialog came up in the first reader\n"
                                         << ReadFile(program.err_path);
  EXPECT_EQ(StartAgain(registry, &third), 0) << ReadFile(third.err_path);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Xdotool(xvfb, {"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return TitleIsTheReaders(); }))
      << "a second Choose Section opened behind the first; the caption is " << Title();
  EXPECT_TRUE(FirstShowsTheArticleStill()) << Title();
}

TEST_F(ReaderInstance, ASecondStartBehindAnotherProgramBringsTheFirstToTheFront) {
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));
  unsigned long other = CreateFocusThief(xvfb);
  ASSERT_TRUE(FocusWindow(xvfb, other));
  ASSERT_TRUE(WaitFor([&] { return InputFocus() == other; }));
  ChildProcess second;
  EXPECT_EQ(StartAgain(registry, &second), 0) << ReadFile(second.err_path);
  EXPECT_TRUE(WaitFor([&] { return InputFocus() == window; }))
      << "the first reader's window did not get the focus";
  EXPECT_TRUE(FirstShowsTheArticleStill())
      << "no command goes to a reader that was behind another program: " << Title();
}

TEST_F(ReaderInstance, ReadersOfDifferentSettingsFilesRunSideBySide) {
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));
  ChildProcess other;
  // It runs its (empty) script to the end: exit code 3, not the hand-over's 0.
  EXPECT_EQ(StartAgain(registry + ".other", &other), 3) << ReadFile(other.err_path);
  EXPECT_TRUE(FirstShowsTheArticleStill()) << Title();
}

TEST_F(ReaderInstance, ASocketLeftByAKilledReaderIsTakenOver) {
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));
  kill(program.pid, SIGKILL);
  ASSERT_TRUE(ChildWait(&program, kDesktopPatience));
  Relaunch();
  ASSERT_NO_FATAL_FAILURE(LaunchFirst(registry));  // runs: the old socket was stale
  ChildProcess second;
  EXPECT_EQ(StartAgain(registry, &second), 0) << ReadFile(second.err_path);
  EXPECT_TRUE(FirstShowsChooseSection()) << ReadFile(program.err_path);
}

TEST_F(ReaderInstance, ReadersStartedAtOnceEndWithOneRunning) {
  constexpr int kReaders = 4;
  ChildProcess readers[kReaders];
  std::string error;
  for (ChildProcess& reader : readers) {
    ASSERT_TRUE(ChildStart({ORV_READER, "--registry", registry}, Env(), &reader, &error)) << error;
  }
  auto ended = [&] {
    int n = 0;
    for (ChildProcess& reader : readers) n += ChildWait(&reader, std::chrono::milliseconds(0));
    return n;
  };
  EXPECT_TRUE(WaitFor([&] { return ended() >= kReaders - 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a straggler would end by now
  EXPECT_EQ(ended(), kReaders - 1);
  for (ChildProcess& reader : readers) {
    if (reader.ended) {
      EXPECT_EQ(reader.exit_code, 0) << ReadFile(reader.err_path);
    }
  }
  // The one that runs shows its window (titled by whatever it shows: the hand-overs opened
  // Choose Article in it).
  for (ChildProcess& reader : readers) {
    if (reader.ended) continue;
    std::string windows = RunOnDisplay(
        xvfb, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(reader.pid)}, nullptr);
    EXPECT_FALSE(windows.empty()) << "the reader that runs shows no window";
  }
  for (ChildProcess& reader : readers) ChildKill(&reader);
}

}  // namespace
