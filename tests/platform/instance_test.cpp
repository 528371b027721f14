// The channel between readers of one settings file: its lines, the socket's name, and a
// listening device in this process answering peers: threads stand in for the other reader's
// requests, a forked process for the other reader itself and for another user.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"
#include "tests/platform/device_test_support.h"

namespace {

TEST(InstanceWire, RequestsAndRepliesSurviveTheirLines) {
  InstanceRequest find;
  find.class_given = true;
  find.class_name = u"Orvantis";
  find.title_given = true;
  find.title = u"T\u00e4msel \u05d0";
  InstanceRequest any;  // NULL class and title
  InstanceRequest empty;
  empty.title_given = true;
  InstanceRequest send;
  send.verb = InstanceVerb::kSend;
  send.window = 0x123;
  send.message = WM_COMMAND;
  send.wparam = 119;
  InstanceRequest parent;
  parent.verb = InstanceVerb::kParent;
  parent.window = 77;
  InstanceRequest front;
  front.verb = InstanceVerb::kForeground;
  for (const InstanceRequest& r : {find, any, empty, send, parent, front}) {
    std::string line = InstanceFormatRequest(r);
    InstanceRequest back;
    ASSERT_TRUE(InstanceParseRequest(line, &back)) << line;
    EXPECT_EQ(back.verb, r.verb) << line;
    EXPECT_EQ(back.class_given, r.class_given) << line;
    EXPECT_EQ(back.class_name, r.class_name) << line;
    EXPECT_EQ(back.title_given, r.title_given) << line;
    EXPECT_EQ(back.title, r.title) << line;
    EXPECT_EQ(back.window, r.window) << line;
    EXPECT_EQ(back.wparam, r.wparam) << line;
  }
  const char* dropped[] = {
      "",
      "find - -\n",
      "orvantis-instance/2 foreground\n",
      "orvantis-instance/1 launch 1\n",
      "orvantis-instance/1 foreground extra\n",
      "orvantis-instance/1 find x4 -\n",
      "orvantis-instance/1 find xzz -\n",
      "orvantis-instance/1 find xff -\n",  // not UTF-8
      "orvantis-instance/1 parent -1\n",
      "orvantis-instance/1 parent 12x\n",
      "orvantis-instance/1 send 1 273 119\n",
      "orvantis-instance/1  foreground\n",
  };
  for (const char* line : dropped) {
    InstanceRequest r;
    EXPECT_FALSE(InstanceParseRequest(line, &r)) << line;
  }
  for (InstanceReplyKind kind : {InstanceReplyKind::kWindow, InstanceReplyKind::kNone,
                                 InstanceReplyKind::kResult, InstanceReplyKind::kRefused}) {
    InstanceReply reply{kind, kind == InstanceReplyKind::kNone ? 0u : 4242u};
    if (kind == InstanceReplyKind::kRefused) reply.value = 0;
    InstanceReply back;
    ASSERT_TRUE(InstanceParseReply(InstanceFormatReply(reply), &back));
    EXPECT_EQ(back.kind, kind);
    EXPECT_EQ(back.value, reply.value);
  }
  InstanceReply r;
  EXPECT_FALSE(InstanceParseReply("window\n", &r));
  EXPECT_FALSE(InstanceParseReply("window 1 2\n", &r));
  EXPECT_FALSE(InstanceParseReply("yes\n", &r));
}

class InstanceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("inst");
    ASSERT_FALSE(folder_.empty());
    settings_ = folder_ + "/user.reg";
  }
  void TearDown() override {
    InstanceChannelStop();
    RemoveTestFolder(folder_);
  }
  std::string SocketPath() const {
    return folder_ + "/" + InstanceSocketName(InstanceCanonicalPath(settings_)) + ".sock";
  }
  std::string folder_, settings_;
};

TEST_F(InstanceFolder, OneNamePerSettingsFileHoweverItIsWritten) {
  mkdir((folder_ + "/sub").c_str(), 0700);
  symlink(folder_.c_str(), (folder_ + "/link").c_str());
  std::string name = InstanceSocketName(InstanceCanonicalPath(settings_));
  EXPECT_EQ(name.size(), 9u + 16u);
  EXPECT_EQ(name.rfind("orvantis-", 0), 0u);
  for (const std::string& same : {folder_ + "/sub/../user.reg", folder_ + "/./user.reg",
                                  folder_ + "/link/user.reg", folder_ + "//user.reg"}) {
    EXPECT_EQ(InstanceCanonicalPath(same), InstanceCanonicalPath(settings_)) << same;
  }
  EXPECT_NE(InstanceSocketName(InstanceCanonicalPath(folder_ + "/other.reg")), name);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  EXPECT_EQ(InstanceCanonicalPath("user.reg"), InstanceCanonicalPath(settings_));
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(InstanceFolder, OnlyTheSameUserIsHeard) {
  EXPECT_TRUE(InstancePeerAllowed(1000, 1000));
  EXPECT_FALSE(InstancePeerAllowed(1001, 1000));
  EXPECT_FALSE(InstancePeerAllowed(0, 1000));
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(InstancePeerIsSameUser(pair[0]));
  close(pair[0]);
  close(pair[1]);
}

// A listening device in this process; requests come from a thread while the test pumps.
class InstanceListening : public InstanceFolder {
 protected:
  void SetUp() override {
    InstanceFolder::SetUp();
    ASSERT_EQ(InstanceChannelStart(settings_, folder_), InstanceRole::kFirst);
  }
  // Sends a line as another reader would; the reply line, or "" when the connection ended.
  std::string Ask(const std::string& line) {
    std::atomic<bool> done{false};
    std::string reply;
    std::thread peer([&] {
      int fd = InstanceConnect(SocketPath());
      if (fd >= 0) {
        InstanceExchange(fd, line, 60000, &reply);
        close(fd);
      }
      done = true;
    });
    DeviceSettleUntil([&] { return done.load(); });
    peer.join();
    return reply;
  }
  static std::string Number(HWND h) { return std::to_string(reinterpret_cast<uintptr_t>(h)); }
  ScopedDevice device_;
};

TEST_F(InstanceListening, AnswersWhatTheOtherReaderAsks) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  SetForegroundWindow(main);
  InstanceRequest find;
  find.class_given = find.title_given = true;
  find.class_name = u"Logged";
  find.title = u"Main";
  EXPECT_EQ(Ask(InstanceFormatRequest(find)), "window " + Number(main) + "\n");
  find.title = u"Other";
  EXPECT_EQ(Ask(InstanceFormatRequest(find)), "none\n");
  EXPECT_EQ(Ask("orvantis-instance/1 foreground\n"), "window " + Number(main) + "\n");

  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 60, 200, 100, main);
  SetForegroundWindow(box);
  EXPECT_EQ(Ask("orvantis-instance/1 foreground\n"), "window " + Number(box) + "\n");
  EXPECT_EQ(Ask("orvantis-instance/1 parent " + Number(box) + "\n"),
            "window " + Number(main) + "\n");
  EXPECT_EQ(Ask("orvantis-instance/1 parent " + Number(main) + "\n"), "none\n");
  EXPECT_EQ(Ask("orvantis-instance/1 activate " + Number(main) + "\n"), "result 1\n");
  EXPECT_EQ(GetForegroundWindow(), main);
}

TEST_F(InstanceListening, OnlyACommandWithoutPointersCrosses) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  Log().Clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Ask("orvantis-instance/1 send " + Number(main) + " 273 119 0\n"), "result 0\n");
  DeviceSettle();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WM_COMMAND 119 from another process"), std::string::npos) << err;
  ASSERT_NE(Log().Last(WM_COMMAND), nullptr);
  EXPECT_EQ(Log().Last(WM_COMMAND)->wparam, 119u);
  EXPECT_EQ(Log().Last(WM_COMMAND)->lparam, 0);
  Log().Clear();
  const std::string refused[] = {
      "orvantis-instance/1 send " + Number(main) + " 16 0 0\n",        // WM_CLOSE
      "orvantis-instance/1 send " + Number(main) + " 273 119 4096\n",  // an lParam
      "orvantis-instance/1 send 999999 273 119 0\n",                   // no such window
  };
  for (const std::string& line : refused) EXPECT_EQ(Ask(line), "refused\n") << line;
  EXPECT_EQ(Ask("hello\n"), "") << "a line that does not parse is dropped";
  EXPECT_EQ(Ask(std::string(8000, 'x')), "");
  DeviceSettle();
  EXPECT_TRUE(Log().messages.empty());
}

// While a modal dialog is open (its owner disabled) a hand-over only brings the reader to the
// front: twenty of them open no dialog inside the dialog.
TEST_F(InstanceListening, AHandOverDuringAModalDialogOnlyBringsTheReaderToTheFront) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND dialog = MakeLogged(u"Dialog", WS_VISIBLE | WS_POPUP, 20, 60, 200, 100, main);
  EnableWindow(main, FALSE);
  SetForegroundWindow(dialog);
  Log().Clear();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Ask("orvantis-instance/1 send " + Number(main) + " 273 119 0\n"), "result 0\n");
  }
  DeviceSettle();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Log().Count(WM_COMMAND, main), 0) << err;
  EXPECT_EQ(err.find("WM_COMMAND 119 from another process\n"), std::string::npos) << err;
  EXPECT_NE(err.find("a dialog is open"), std::string::npos) << err;
  EXPECT_EQ(GetForegroundWindow(), dialog);
  EnableWindow(main, TRUE);
}

TEST_F(InstanceListening, AStartAfterTheStopListensAgain) {
  InstanceChannelStop();
  struct stat st;
  EXPECT_NE(lstat(SocketPath().c_str(), &st), 0) << "the socket is removed";
  EXPECT_EQ(InstanceChannelStart(settings_, folder_), InstanceRole::kFirst);
}

TEST_F(InstanceFolder, AStaleSocketIsReplacedAndAFileThatIsNoSocketKept) {
  ScopedDevice device;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, SocketPath().c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // as a reader that was killed leaves it
  EXPECT_EQ(InstanceChannelStart(settings_, folder_), InstanceRole::kFirst);
  InstanceChannelStop();

  {
    std::FILE* f = std::fopen(SocketPath().c_str(), "w");
    std::fclose(f);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(InstanceChannelStart(settings_, folder_), InstanceRole::kAlone);
  testing::internal::GetCapturedStderr();
  struct stat st;
  EXPECT_EQ(lstat(SocketPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// The other reader itself: a forked process of the same user that takes the second role and
// asks for the windows as the start-up rule does; its exit code says what it saw.
TEST_F(InstanceListening, ASecondProcessSeesTheFirstsWindowsBehindItsDialog) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 60, 200, 100, main);
  SetForegroundWindow(box);
  Log().Clear();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    {
      ScopedDevice device;
      if (InstanceChannelStart(settings_, folder_) != InstanceRole::kSecond) _exit(10);
      HWND found = FindWindowW(u"Logged", u"Main");
      HWND front = GetForegroundWindow();
      if (!found || !front || found == front) code = 11;
      if (code == 0 && GetParent(front) != found) code = 12;
      if (code == 0 && GetParent(found) != nullptr) code = 13;
      if (code == 0 && SendMessageW(found, WM_COMMAND, 119, 0) != 0) code = 14;
      if (code == 0 && SendMessageW(found, WM_CLOSE, 0, 0) != 0) code = 15;
      if (code == 0 && !PostMessageW(found, WM_COMMAND, 120, 0)) code = 16;
      if (code == 0 && FindWindowW(u"Logged", u"Nothing") != nullptr) code = 17;
      if (code == 0 && !SetForegroundWindow(found)) code = 18;
      // Once it has a main window of its own it runs by itself and sees only its own windows.
      MakeLogged(u"Own", 0, 0, 26, 240, 294);
      if (code == 0 && GetForegroundWindow() != nullptr) code = 19;
      if (code == 0 && FindWindowW(u"Logged", u"Main") != nullptr) code = 20;
    }
    _exit(code);
  }
  testing::internal::CaptureStderr();
  int status = 0;
  DeviceSettleUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
  DeviceSettle();
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Log().Count(WM_COMMAND, main), 2);
  EXPECT_EQ(Log().Count(WM_CLOSE, main), 0);
  EXPECT_EQ(GetForegroundWindow(), main);
}

// A second start whose first reader has gone by the time it looks takes the channel over.
TEST_F(InstanceFolder, TheSecondTakesOverWhenTheFirstIsGone) {
  int go[2], ready[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(ready), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ScopedDevice device;
    char byte = InstanceChannelStart(settings_, folder_) == InstanceRole::kFirst ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) < 0) _exit(1);
    _exit(0);  // as a reader that was killed: the socket stays behind
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  ScopedDevice device;
  EXPECT_EQ(InstanceChannelStart(settings_, folder_), InstanceRole::kSecond);
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(FindWindowW(u"Orvantis", u"Tamsel"), nullptr);
  EXPECT_EQ(InstanceChannelRole(), InstanceRole::kFirst);
  for (int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
}

// Another user's peer is dropped before its request is read. Needs root to become another
// user; the check itself is tested above either way.
TEST_F(InstanceListening, APeerOfAnotherUserGetsNoAnswer) {
  if (geteuid() != 0) GTEST_SKIP() << "cannot switch users";
  chmod(folder_.c_str(), 0777);
  chmod(SocketPath().c_str(), 0666);
  std::string path = SocketPath();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(20);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(21);
    std::string reply;
    _exit(InstanceExchange(fd, "orvantis-instance/1 foreground\n", 3000, &reply) ? 22 : 0);
  }
  int status = 0;
  DeviceSettleUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "20/21: could not connect as the other user; 22: answered";
}

}  // namespace
