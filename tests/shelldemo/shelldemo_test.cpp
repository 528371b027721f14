// The demo program driven by headless scripts, end to end: a popup menu opened from the menu
// bar, an item picked, a message box answered, a screenshot of each; and the polite stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DemoRun {
  int exit_code = -1;
  std::string errors;
};

class ShellDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "/orvdemoXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }

  DemoRun RunScript(const std::string& script, const std::string& options = "") {
    std::string path = folder + "/demo.script";
    std::ofstream(path) << script;
    std::string command = std::string(SHELL_DEMO) + " --headless --registry " + folder +
                          "/user.reg --script " + path + " " + options + " 2>" + folder +
                          "/errors.txt";
    DemoRun run;
    int status = std::system(command.c_str());
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(folder + "/errors.txt");
    std::stringstream s;
    s << in.rdbuf();
    run.errors = s.str();
    return run;
  }
  std::string Shot(const std::string& name) { return folder + "/" + name + ".png"; }
  std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string folder;
};

TEST_F(ShellDemoTest, PopupItemMessageBoxAndAShotOfEach) {
  // The shell menu bar's Go button, then its Bookmark item, then the box's No button.
  DemoRun run = RunScript("shot " + Shot("start") + "\n" +
                          "tap 45 307\n"
                          "shot " +
                          Shot("popup") + "\n" +
                          "tap 85 191\n"
                          "shot " +
                          Shot("box") + "\n" +
                          "tap 119 196\n"
                          "shot " +
                          Shot("answered") + "\n" + "quit\n");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_NE(run.errors.find("demo: command 123\n"
                            "messagebox: Bookmark: Remove Bookmark?\\n\\nCancel - Don't ask again\n"
                            "demo: answer 7\n"),
            std::string::npos)
      << run.errors;
  std::string shots[] = {Bytes(Shot("start")), Bytes(Shot("popup")), Bytes(Shot("box")),
                         Bytes(Shot("answered"))};
  for (const std::string& png : shots) EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_NE(shots[0], shots[1]) << "the popup shows";
  EXPECT_NE(shots[1], shots[2]) << "the box shows";
  EXPECT_NE(shots[2], shots[3]) << "the box is gone";
}

TEST_F(ShellDemoTest, ScriptedAnswerWhileTheBoxIsOpen) {
  DemoRun run = RunScript("command 123\nanswer IDCANCEL\nquit\n");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_NE(run.errors.find("demo: answer 2\n"), std::string::npos) << run.errors;
}

TEST_F(ShellDemoTest, OlderVersionsGetTheCommandBarAtTheTop) {
  // The command bar's File button is at the top; its Exit item ends the program.
  DemoRun run = RunScript("tap 15 38\nkey Up\nkey Return\n", "--os-version 4.20");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_NE(run.errors.find("demo: command 40005\ndemo: destroyed\n"), std::string::npos)
      << run.errors;
}

// A minute: it only bounds a hang, however loaded the machine.
constexpr std::chrono::minutes kPatience{1};

// Waits for the child; a child that hangs is killed and the status says so.
int WaitForChild(pid_t child) {
  int status = 0;
  auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < give_up) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST_F(ShellDemoTest, TerminationIsAPoliteStop) {
  signal(SIGPIPE, SIG_IGN);  // the flood below writes until the program is gone
  struct Case {
    const char* name;
    std::vector<int> signals;  // sent one right after the other
    bool flood;                // standard input keeps bringing comment lines meanwhile
  } cases[] = {
      {"a desktop session's stop", {SIGTERM}, false},
      {"the terminal closes", {SIGHUP}, false},
      {"timeout signals the program and its group at once", {SIGTERM, SIGTERM}, false},
      {"between endless comment lines", {SIGTERM}, true},
  };
  for (const Case& c : cases) {
    std::string errors = folder + "/errors.txt";
    std::string registry = folder + "/user.reg";
    unlink(errors.c_str());  // the last case's lines
    int to_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(to_child[0], 0);
      close(to_child[1]);
      int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 2);
      execl(SHELL_DEMO, SHELL_DEMO, "--headless", "--registry", registry.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_child[0]);
    // The program runs once it has handled a command; then it is stopped. A stop before that
    // would find it before it could take signals.
    const char line[] = "command 1\n";
    ASSERT_EQ(write(to_child[1], line, sizeof line - 1), ssize_t(sizeof line - 1));
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (Bytes(errors).find("demo: command 1") == std::string::npos &&
           std::chrono::steady_clock::now() < give_up) {
      usleep(10000);
    }
    ASSERT_NE(Bytes(errors).find("demo: command 1"), std::string::npos)
        << c.name << ": the program never ran: " << Bytes(errors);
    std::thread flood;
    if (c.flood) {
      flood = std::thread([fd = to_child[1]] {
        const std::string comments = [] {
          std::string text;
          for (int i = 0; i < 1000; ++i) text += "# a comment\n";
          return text;
        }();
        while (write(fd, comments.data(), comments.size()) > 0) {
        }
      });
      usleep(50000);
    }
    for (int number : c.signals) kill(child, number);
    int status = WaitForChild(child);
    close(to_child[1]);
    if (flood.joinable()) flood.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": " << status;
    EXPECT_NE(Bytes(errors).find("demo: hibernate\ndemo: destroyed\n"), std::string::npos)
        << c.name << ": " << Bytes(errors);
  }
}

}  // namespace
