// Runs the demo as a user would: headless, driven by scripts, with the exit codes, the lines on
// standard error and the screenshots that come out.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/png_picture.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
  long peak_kb = 0;  // the most memory the demo held, resident
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Runs the demo with the arguments, feeding it input on standard input.
Outcome RunDemo(std::vector<std::string> args, const std::string& input = "",
                std::vector<std::string> env = {}) {
  int in[2], out[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    static std::string g_program = ORVANTIS_DEMO;
    argv.push_back(g_program.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(g_program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (!input.empty()) {
    ssize_t written = write(in[1], input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
  }
  close(in[1]);
  Outcome o;
  // Standard error is small; read it after standard output so that neither pipe fills up.
  o.out = ReadAll(out[0]);
  o.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  o.peak_kb = usage.ru_maxrss;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

class Demo : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvantis-demo-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string Script(const std::string& text) {
    std::string path = dir + "/script.txt";
    std::ofstream(path) << text;
    return path;
  }
  std::string dir;
};

using Image = ZoomPicture;

bool ReadPng(const std::string& path, Image* image) {
  return ReadPngPicture(path, image);
}

// Pixels in a band of rows that are mostly of one colour family.
int CountWhere(const Image& im, int top, int bottom, bool (*test)(uint32_t)) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < im.width; ++x) n += test(im.At(x, y));
  }
  return n;
}

TEST_F(Demo, ScriptDrivesItToAScreenshotThatShowsIt) {
  std::string shot = dir + "/demo.png";
  Outcome o =
      RunDemo({"--headless", "--script",
               Script("tap 100 200\nshot " + shot + "\ncommand 1003\nanswer IDYES\nquit\n")});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("messagebox: Demo: Save the demo?\\nIt has nothing to save.\n"),
            std::string::npos)
      << o.err;
  Image im;
  ASSERT_TRUE(ReadPng(shot, &im)) << "no readable PNG at " << shot;
  ASSERT_EQ(im.width, 240);
  ASSERT_EQ(im.height, 320);
  std::set<uint32_t> colours(im.pixels.begin(), im.pixels.end());
  EXPECT_GT(colours.size(), 8u) << "anti-aliased text gives many shades";
  // The blue title, the red FixedTest boxes and the yellow rectangle are all in the window.
  EXPECT_GT(CountWhere(im, 26, 80, [](uint32_t p) { return p == 0x0000FF; }), 20);
  EXPECT_GT(CountWhere(im, 26, 200, [](uint32_t p) { return p == 0xFF0000; }), 50);
  EXPECT_GT(CountWhere(im, 26, 320, [](uint32_t p) { return p == 0xFFFF00; }), 500);
  // The task bar is not white and carries the window's title.
  EXPECT_NE(im.At(230, 13), 0xFFFFFFu);
  EXPECT_GT(CountWhere(im, 0, 26, [](uint32_t p) { return (p & 0xFF) > 0xC0 && (p >> 16) > 0xC0; }),
            10);
}

TEST_F(Demo, ExitCodes) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "SCRIPT" is replaced by the script's path
    std::string script;
    std::vector<std::string> env;
    int code;
    const char* err;  // a piece of standard error
  } cases[] = {
      {"unknown option", {"--fast"}, "", {}, 2, "unknown option \"--fast\""},
      {"no desktop", {}, "", {}, 2, "--headless"},
      {"missing script",
       {"--headless", "--script", "/nonexistent/s.txt"},
       "",
       {},
       2,
       "cannot read"},
      {"bad line", {"--headless", "--script", "SCRIPT"}, "key Down\ntap 1\n", {}, 2, "line 2: "},
      {"a folder", {"--headless", "--script", "DIR"}, "", {}, 2, "is a folder, not a file"},
      {"endless line",
       {"--headless", "--script", "/dev/zero"},
       "",
       {},
       2,
       "line 1: the line is longer than 65536 bytes"},
      {"byte-order mark",
       {"--headless", "--script", "SCRIPT"},
       "\xEF\xBB\xBFhibernate\n",
       {},
       0,
       ""},
      {"script ends",
       {"--headless", "--script", "SCRIPT"},
       "key Down\n",
       {},
       3,
       "script has ended"},
      {"no script", {"--headless"}, "", {}, 3, "script has ended"},
      {"program's code",
       {"--headless", "--script", "SCRIPT"},
       "command 1003\nanswer IDNO\nquit\n",
       {},
       1,
       "messagebox: Demo: Save the demo?"},
      {"hibernate", {"--headless", "--script", "SCRIPT"}, "hibernate\n", {}, 0, ""},
      {"ends early",
       {"--headless", "--script", "SCRIPT"},
       "quit\nkey Down\n",
       {},
       0,
       "the rest was not run"},
      {"refuses to close",
       {"--headless", "--script", "SCRIPT"},
       "command 1001\nquit\n",
       {"ORVANTIS_QUIT_GRACE_MS=200"},
       4,
       "did not end"},
      {"hangs after quit",
       {"--headless", "--script", "SCRIPT"},
       "command 1001\nquit\ncommand 1002\n",
       {"ORVANTIS_QUIT_GRACE_MS=200"},
       4,
       "did not end"},
  };
  for (Case& c : cases) {
    std::string path = Script(c.script);
    for (std::string& a : c.args) {
      if (a == "SCRIPT") a = path;
      if (a == "DIR") a = dir;
    }
    Outcome o = RunDemo(c.args, "", c.env);
    EXPECT_EQ(o.code, c.code) << c.name << "\n" << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << c.name << "\n" << o.err;
    EXPECT_EQ(o.out, "") << c.name << ": device messages go to standard error";
  }
}

TEST_F(Demo, HelpAndVersionGoToStandardOutput) {
  Outcome help = RunDemo({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
  Outcome version = RunDemo({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("orvantis ", 0), 0u);
}

TEST_F(Demo, ScriptFromStandardInputSkipsBadLines) {
  std::string shot = dir + "/stdin.png";
  const std::string input = "type x\nbogus line\n" + std::string(100000, 'x') +
                            "\n\x1b[31mred\nshot " + shot + "\nquit\n";
  Outcome o = RunDemo({"--headless", "--script", "-"}, input);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("line 2: unknown action \"bogus\" (skipped)"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("line 3: the line is longer than 65536 bytes (skipped)"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("line 4: unknown action \"\\x1B[31mred\" (skipped)"), std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << "no escape code reaches the terminal";
  Image im;
  EXPECT_TRUE(ReadPng(shot, &im));
}

// A script file is checked whole before it runs, and then made into actions a line at a time:
// the check keeps none of them, so a long file costs about its text, not an action a line.
TEST_F(Demo, ALongScriptFileCostsAboutItsText) {
  // The demo quits at the first line, after the whole file was checked. The quarantine of the
  // address sanitizer would hold every freed block and hide what is kept.
  const std::vector<std::string> env = {"ASAN_OPTIONS=quarantine_size_mb=0"};
  Outcome short_run = RunDemo({"--headless", "--script", Script("quit\n")}, "", env);
  ASSERT_EQ(short_run.code, 0) << short_run.err;
  constexpr long kLines = 200000;
  std::string text = "quit\n";
  for (long i = 0; i < kLines; ++i) text += "key Down\n";
  Outcome long_run = RunDemo({"--headless", "--script", Script(text)}, "", env);
  ASSERT_EQ(long_run.code, 0) << long_run.err;
  EXPECT_NE(long_run.err.find("the rest was not run"), std::string::npos) << long_run.err;
  // An action kept for each line would cost over 100 bytes a line; the text costs 9.
  const long text_kb = static_cast<long>(text.size() / 1024);
  EXPECT_LT(long_run.peak_kb - short_run.peak_kb, 4 * text_kb)
      << "peak " << long_run.peak_kb << " KB against " << short_run.peak_kb << " KB";
}

// A script file that is no regular file (a pipe that never ends, as `--script <(yes ...)` gives)
// is run as it is read: its memory stays bounded, and a bad line is reported with its number
// when it is reached and ends the run.
TEST_F(Demo, AScriptFromAPipeRunsAsItIsReadInBoundedMemory) {
  const std::vector<std::string> env = {"ASAN_OPTIONS=quarantine_size_mb=0"};
  Outcome short_run = RunDemo({"--headless", "--script", Script("quit\n")}, "", env);
  ASSERT_EQ(short_run.code, 0) << short_run.err;
  const struct Case {
    const char* name;
    std::string head;  // then "key Down" lines, 128 MB of them unless the reader stops first
    int code;
    const char* err;
  } cases[] = {
      {"endless", "key Down\nquit\n", 0, ""},
      {"a bad line", "key Down\nkey Down\nbogus\n", 2, "line 3: unknown action \"bogus\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fifo = dir + "/fifo";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    pid_t writer = fork();
    if (writer == 0) {
      signal(SIGPIPE, SIG_IGN);
      int fd = open(fifo.c_str(), O_WRONLY);
      if (fd < 0 || write(fd, c.head.data(), c.head.size()) < 0) _exit(1);
      std::string block;
      while (block.size() < 64 * 1024) block += "key Down\n";
      for (size_t sent = 0; sent < (size_t{128} << 20); sent += block.size()) {
        if (write(fd, block.data(), block.size()) < 0) break;  // the reader is gone
      }
      _exit(0);
    }
    Outcome o = RunDemo({"--headless", "--script", fifo}, "", env);
    kill(writer, SIGKILL);  // should the demo never have opened the pipe
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    EXPECT_LT(o.peak_kb - short_run.peak_kb, 16 * 1024)
        << "peak " << o.peak_kb << " KB against " << short_run.peak_kb << " KB";
  }
}

TEST_F(Demo, AScreenSizeOptionAndAResize) {
  std::string first = dir + "/a.png", second = dir + "/b.png";
  Outcome o = RunDemo({"--headless", "--screen", "320x240", "--script",
                       Script("shot " + first + "\nresize 200 300\nshot " + second + "\nquit\n")});
  EXPECT_EQ(o.code, 0) << o.err;
  Image a, b;
  ASSERT_TRUE(ReadPng(first, &a));
  ASSERT_TRUE(ReadPng(second, &b));
  EXPECT_EQ(a.width, 320);
  EXPECT_EQ(a.height, 240);
  EXPECT_EQ(b.width, 200);
  EXPECT_EQ(b.height, 300);
  // The window followed the screen: its yellow rectangle ends 8 pixels short of the scroll-bar
  // strip at the new right edge.
  int y = 26;
  while (y < b.height && b.At(100, y) != 0xFFFF00u) ++y;
  ASSERT_LT(y, b.height) << "no yellow rectangle";
  EXPECT_EQ(b.At(200 - 13 - 9, y), 0x000000u) << "the rectangle's black outline";
  EXPECT_EQ(b.At(200 - 13 - 8, y), 0xFFFFFFu);
}

}  // namespace

namespace {

// The lines of standard error that begin with prefix, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

TEST_F(Demo, TheDialogOfEveryControlFollowsTheKeys) {
  std::string shot = dir + "/dialog.png";
  const char* script =
      "command 1004\n"
      "dialog\n"
      "type abcdefghijklmnopq\n"
      "dialog\n"
      // The name looks the fruit up: case ignored, no match keeps the selection, empty: the first.
      "key ctrl+A\n"
      "type CH\n"
      "type z\n"
      "key Back\nkey Back\nkey Back\n"
      // A letter in the list wraps to the next fruit beginning with it; only keys notify.
      "key Tab\ntype a\ntype a\nkey Down\n"
      "key Tab\nkey Space\n"
      "key Tab\nkey Space\n"
      // Tab lands on the checked radio button, Down checks the next one.
      "key Tab\nkey Down\n"
      "key Tab\nkey Space\n"
      "key Tab\n"
      "shot %s\n"
      "dialog\n"
      "key shift+Tab\nkey shift+Tab\nkey Tab\nkey Tab\nkey Tab\n"
      "key Return\n"
      "quit\n";
  char text[2048];
  std::snprintf(text, sizeof text, script, shot.c_str());
  Outcome o = RunDemo({"--headless", "--script", Script(text)});
  EXPECT_EQ(o.code, 0) << o.err;
  std::vector<std::string> dialog = LinesStartingWith(o.err, "dialog: ");
  ASSERT_EQ(dialog.size(), 3u) << o.err;
  auto has = [](const std::string& line, const std::string& piece) {
    return line.find(piece) != std::string::npos;
  };
  EXPECT_TRUE(has(dialog[0], "dialog: Controls: -1 STATIC \"&Name:\" | 1101 EDIT \"\" [focus] |"))
      << dialog[0];
  EXPECT_TRUE(has(dialog[0], "1102 LISTBOX \"\" sel=-1 count=10")) << dialog[0];
  EXPECT_TRUE(has(dialog[0], "1106 BUTTON \"Medium\" [checked]")) << dialog[0];
  EXPECT_TRUE(has(dialog[0], "1111 BUTTON \"Off\" [disabled]")) << dialog[0];
  EXPECT_TRUE(has(dialog[1], "1101 EDIT \"abcdefghijkl\" [focus]")) << "the limit of 12 holds";
  EXPECT_TRUE(has(dialog[2], "1102 LISTBOX \"apricot\" sel=1 count=10 |")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "1103 BUTTON \"&Bold\" [checked]")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "1104 BUTTON \"Italic\" [checked]")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "1106 BUTTON \"Medium\" |")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "1107 BUTTON \"Large\" [checked]")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "1110 EDIT \"Notes wrap")) << dialog[2];
  EXPECT_TRUE(has(dialog[2], "box.\" [focus]")) << "Tab passes the disabled button";
  std::vector<std::string> demo = LinesStartingWith(o.err, "demo dialog: ");
  // Typing the name looked up each prefix of it: only "a" begins a fruit.
  std::vector<std::string> expected = {"demo dialog: lookup \"a\" -> 0"};
  for (int n = 2; n <= 12; ++n) {
    expected.push_back("demo dialog: lookup \"" + std::string("abcdefghijkl", n) + "\" -> -1");
  }
  std::vector<std::string> after = {
      "demo dialog: lookup \"C\" -> 3",
      "demo dialog: lookup \"CH\" -> 3",
      "demo dialog: lookup \"CHz\" -> -1",
      "demo dialog: lookup \"CH\" -> 3",
      "demo dialog: lookup \"C\" -> 3",
      "demo dialog: lookup \"\" -> 0",
      "demo dialog: selchange 1",
      "demo dialog: selchange 0",
      "demo dialog: selchange 1",
      "demo dialog: owner drawn clicked",
      "demo dialog: IDOK",
  };
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(demo, expected) << o.err;
  // The picture: the owner-drawn button's yellow and the list's highlight are on it.
  Image im;
  ASSERT_TRUE(ReadPng(shot, &im));
  EXPECT_GT(CountWhere(im, 26, 320, [](uint32_t p) { return p == 0xFFD040; }), 400);
  EXPECT_GT(CountWhere(im, 26, 320, [](uint32_t p) { return p == 0x000080; }), 300);
}

TEST_F(Demo, EscapeCancelsTheDialog) {
  Outcome o =
      RunDemo({"--headless", "--script", Script("command 1004\nkey Escape\ndialog\nquit\n")});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("demo dialog: IDCANCEL\ndialog: (none)\n"), std::string::npos) << o.err;
}

}  // namespace
