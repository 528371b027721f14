// The channel between readers of one settings file: its lines, the socket's name, and a
// listening device in this process answering peers: threads stand in for the other reader's
// requests, a forked process for the other reader itself and for another user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"
#include "tests/platform/device_test_support.h"

namespace {

// The address of the Unix socket at path.
sockaddr_un UnixAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  return address;
}

// Binds fd to the Unix socket at path; what bind returned.
int BindUnix(int fd, const std::string& path) {
  const sockaddr_un address = UnixAddress(path);
  return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// Checks how processes that share a settings file talk over a local socket, from the text of a
// line up to two real processes. A request is formatted to one line, sent to the socket named
// after the settings path, answered by the listening process while it pumps its messages, and
// parsed back from a reply line. The fixtures build on each other: one gives a folder and the
// path, the next starts the channel in it. Because answers come out of the pump, a test must keep
// pumping while a peer waits, or both sides stand still.
TEST(InstanceWire, RequestsAndRepliesSurviveTheirLines) {
  InstanceRequest find;
  find.class_given = true;
  find.class_name = u"Orvantis";
  find.title_given = true;
  find.title = u"T\u00e4msel \u05d0";
  InstanceRequest any;  // NULL class and title
  InstanceRequest empty;
  // A title that is given but empty must stay apart from no title at all, which is why the flag
  // travels beside the text.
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
  // Each line spoils one thing, among them the version, the verb, the number of fields, the digits
  // after x, the sign of a number and the single space between fields. The send line has three
  // numbers where four are needed.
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
    // Window and result carry a number, 4242 here. None and refused go out as bare words, so their
    // value has to come back as 0.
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
    folder = MakeTestFolder("inst");
    ASSERT_FALSE(folder.empty());
    settings = folder + "/user.reg";
  }
  void TearDown() override {
    InstanceChannelStop();
    RemoveTestFolder(folder);
  }
  std::string SocketPath() const {
    return folder + "/" + InstanceSocketName(InstanceCanonicalPath(settings)) + ".sock";
  }
  std::string folder, settings;
};

TEST_F(InstanceFolder, OneNamePerSettingsFileHoweverItIsWritten) {
  mkdir((folder + "/sub").c_str(), 0700);
  symlink(folder.c_str(), (folder + "/link").c_str());
  std::string name = InstanceSocketName(InstanceCanonicalPath(settings));
  EXPECT_EQ(name.size(), 9u + 16u);
  EXPECT_EQ(name.rfind("orvantis-", 0), 0u);
  for (const std::string& same : {folder + "/sub/../user.reg", folder + "/./user.reg",
                                  folder + "/link/user.reg", folder + "//user.reg"}) {
    EXPECT_EQ(InstanceCanonicalPath(same), InstanceCanonicalPath(settings)) << same;
  }
  EXPECT_NE(InstanceSocketName(InstanceCanonicalPath(folder + "/other.reg")), name);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  EXPECT_EQ(InstanceCanonicalPath("user.reg"), InstanceCanonicalPath(settings));
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(InstanceFolder, OnlyTheSameUserIsHeard) {
  EXPECT_TRUE(InstancePeerAllowed(1000, 1000));
  EXPECT_FALSE(InstancePeerAllowed(1001, 1000));
  // A user id of 0 gets no exception.
  EXPECT_FALSE(InstancePeerAllowed(0, 1000));
  int pair[2];
  // Both ends belong to this process, so the peer's user is certain to be its own.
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
    ASSERT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kFirst);
  }
  // Sends a line as another reader would; the reply line, or "" when the connection ended.
  std::string Ask(const std::string& line, int timeout_ms = 60000) {
    std::atomic<bool> done{false};
    std::string reply;
    std::thread peer([&] {
      int fd = InstanceConnect(SocketPath());
      if (fd >= 0) {
        InstanceExchange(fd, line, timeout_ms, &reply);
        close(fd);
      }
      done = true;
    });
    DeviceSettleUntil([&] { return done.load(); });
    peer.join();
    return reply;
  }
  static std::string Number(HWND h) { return std::to_string(reinterpret_cast<uintptr_t>(h)); }
  ScopedDevice device;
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
  // The box is a popup owned by main, and the owner counts as its parent. Main has no owner, so
  // the same question about it gets none.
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
  // 273 is WM_COMMAND, 119 its wParam and the last number the lParam, which must be 0 because a
  // pointer means nothing in another process.
  EXPECT_EQ(Ask("orvantis-instance/1 send " + Number(main) + " 273 119 0\n"), "result 0\n");
  DeviceSettle();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WM_COMMAND 119 from another process"), std::string::npos) << err;
  ASSERT_NE(Log().Last(WM_COMMAND), nullptr);
  EXPECT_EQ(Log().Last(WM_COMMAND)->wparam, 119u);
  EXPECT_EQ(Log().Last(WM_COMMAND)->lparam, 0);
  // Cleared once more, so that the empty log at the end covers the refused lines and the two
  // dropped ones together.
  Log().Clear();
  const std::string refused[] = {
      "orvantis-instance/1 send " + Number(main) + " 16 0 0\n",        // WM_CLOSE
      "orvantis-instance/1 send " + Number(main) + " 273 119 4096\n",  // an lParam
      "orvantis-instance/1 send 999999 273 119 0\n",                   // no such window
  };
  for (const std::string& line : refused) EXPECT_EQ(Ask(line), "refused\n") << line;
  EXPECT_EQ(Ask("hello\n"), "") << "a line that does not parse is dropped";
  // This line has no newline and no known form; the connection has to end without a reply.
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
  EXPECT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kFirst);
}

// With no file left for the pipe that stops the listener's thread (the process at its limit of
// open files), the start still listens, and the stop still ends that thread and the socket.
TEST_F(InstanceFolder, AStopWithoutItsWakingPipeStillEnds) {
#if defined(__SANITIZE_ADDRESS__)
  // Their checks in the new thread open files of their own, and fail at the limit.
  GTEST_SKIP() << "the sanitizers need files of their own";
#endif
  ScopedDevice device;
  int lowest[3];
  for (int& fd : lowest) fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  for (int fd : lowest) close(fd);
  ASSERT_GE(lowest[2], 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Two files left: the lock and the socket.
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest[2]);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  const InstanceRole role = InstanceChannelStart(settings, folder);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_EQ(role, InstanceRole::kFirst);
  std::atomic<bool> stopped{false};
  std::thread stop([&] {
    InstanceChannelStop();
    stopped = true;
  });
  auto begun = std::chrono::steady_clock::now();
  while (!stopped && std::chrono::steady_clock::now() - begun < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!stopped) {
    // The stop cannot be undone from here: the test ends the process rather than hang it.
    std::fprintf(stderr, "FAILED: the stop waited for ever for the listener's thread\n");
    std::_Exit(1);
  }
  stop.join();
  struct stat st;
  EXPECT_NE(lstat(SocketPath().c_str(), &st), 0) << "the stop removes its own socket";
}

// A request that has arrived but is still waiting for the GUI thread when the reader stops: its
// connection ends with the stop, so that the peer hears at once that nobody will answer (and
// nothing of it is left behind).
TEST_F(InstanceListening, ARequestStillWaitingAtTheStopEndsItsConnection) {
  int fd = InstanceConnect(SocketPath());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(InstanceWriteAll(fd, "orvantis-instance/1 foreground\n"));
  // The request is handed to the GUI thread as a message of the program's own range.
  MSG msg;
  bool handed = false;
  auto begun = std::chrono::steady_clock::now();
  while (!(handed = PeekMessageW(&msg, nullptr, WM_APP, 0xBFFF, PM_NOREMOVE)) &&
         std::chrono::steady_clock::now() - begun < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(handed);
  InstanceChannelStop();
  std::string reply;
  auto stopped = std::chrono::steady_clock::now();
  EXPECT_FALSE(InstanceReadLine(fd, 10000, &reply)) << reply;
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(5))
      << "the peer waited for an answer that could not come";
  close(fd);
}

// A peer at the socket's path that is no reader: it answers another protocol's line, or ends the
// connection, at once.
class ForeignListener {
 public:
  ForeignListener(const std::string& path, const char* reply) : answer(reply) {
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(BindUnix(fd, path), 0) << path;
    EXPECT_EQ(listen(fd, 16), 0);
    thread = std::thread([this] {
      for (;;) {
        int peer = accept(fd, nullptr, nullptr);
        if (peer < 0) return;
        if (answer[0] != '\0') send(peer, answer, std::strlen(answer), MSG_NOSIGNAL);
        close(peer);
      }
    });
  }
  ~ForeignListener() {
    shutdown(fd, SHUT_RDWR);
    thread.join();
    close(fd);
  }

 private:
  const char* answer;
  int fd = -1;
  std::thread thread;
};

// Whatever sits at the socket's path and is not a live reader is replaced at once, with a line
// where it was not merely stale: this process then listens there itself.
TEST_F(InstanceFolder, AnythingButALiveReadersSocketIsReplaced) {
  ScopedDevice device;
  const std::string other = folder + "/other.sock";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* said;  // on standard error; "" for nothing
  };
  std::unique_ptr<ForeignListener> foreign;
  const Case cases[] = {
      {"a stale socket",
       [&] {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_EQ(BindUnix(fd, SocketPath()), 0);
         close(fd);  // as a reader that was killed leaves it
       },
       ""},
      {"a file", [&] { std::ofstream(SocketPath()) << "x"; }, "is not a socket"},
      {"an empty folder", [&] { mkdir(SocketPath().c_str(), 0700); }, "is a folder"},
      {"a link to another program's socket",
       [&] {
         foreign = std::make_unique<ForeignListener>(other, "HTTP/1.0 400 Bad Request\r\n");
         ASSERT_EQ(symlink(other.c_str(), SocketPath().c_str()), 0);
       },
       "is a symbolic link"},
      {"a link to nothing", [&] { ASSERT_EQ(symlink("/nowhere", SocketPath().c_str()), 0); },
       "is a symbolic link"},
      {"another protocol's listener",
       [&] { foreign = std::make_unique<ForeignListener>(SocketPath(), "220 ready\r\n"); },
       "does not answer as a reader does"},
      {"a listener that hangs up",
       [&] { foreign = std::make_unique<ForeignListener>(SocketPath(), ""); },
       "does not answer as a reader does"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    testing::internal::CaptureStderr();
    auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kFirst);
    auto took = std::chrono::steady_clock::now() - begun;
    std::string err = testing::internal::GetCapturedStderr();
    if (c.said[0] != '\0') {
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
    EXPECT_LT(took, std::chrono::seconds(4)) << "it waited for an answer";
    struct stat st;
    ASSERT_EQ(lstat(SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    int fd = InstanceConnect(SocketPath());
    EXPECT_GE(fd, 0) << "this process listens there";
    if (fd >= 0) close(fd);
    InstanceChannelStop();
    foreign.reset();
    unlink(other.c_str());
    EXPECT_NE(lstat(SocketPath().c_str(), &st), 0) << "the stop removes its own socket";
  }
}

// Silent connections hold nobody up: each waits for its request with its own deadline.
TEST_F(InstanceListening, SilentConnectionsDoNotHoldUpAnother) {
  std::vector<int> silent;
  for (int i = 0; i < 20; ++i) {
    int fd = InstanceConnect(SocketPath());
    ASSERT_GE(fd, 0);
    silent.push_back(fd);
  }
  auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(Ask("orvantis-instance/1 foreground\n", 5000), "none\n");
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2))
      << "the answer waited for the silent ones";
  for (int fd : silent) close(fd);
}

// A listener at the socket's path that accepts nothing (a reader that is stopped, say) and whose
// queue of connections is full: a connect then would wait until it accepts, which may be never.
// The start hears within moments that it is busy and takes the second role, whose first
// question then finds nobody answering.
TEST_F(InstanceFolder, AListenerThatAcceptsNothingHoldsNoStartUp) {
  ScopedDevice device;
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(BindUnix(listener, SocketPath()), 0);
  const sockaddr_un address = UnixAddress(SocketPath());
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> queued;
  for (int i = 0; i < 64; ++i) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      break;
    }
    queued.push_back(fd);
  }
  ASSERT_FALSE(queued.empty());
  std::atomic<bool> done{false};
  int connected = 0, error = 0;
  std::thread start([&] {
    connected = InstanceConnect(SocketPath());
    error = errno;
    done = true;
  });
  auto begun = std::chrono::steady_clock::now();
  while (!done && std::chrono::steady_clock::now() - begun < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const bool held = !done;
  if (held) close(listener);  // wakes the connect that still waits
  start.join();
  if (held) {
    for (int fd : queued) close(fd);
    FAIL() << "the connect waited for a listener that accepts nothing";
  }
  EXPECT_EQ(connected, -1);
  EXPECT_EQ(error, EAGAIN);
  EXPECT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kSecond);
  close(listener);
  for (int fd : queued) close(fd);
}

// The runtime folder is used only when it is the user's own and closed to others.
TEST(InstanceRuntime, OnlyAPrivateRuntimeFolderIsUsed) {
  const std::string folder = MakeTestFolder("xdg");
  ASSERT_FALSE(folder.empty());
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string kept = saved ? saved : "";
  const std::string fallback = "/tmp/orvantis-" + std::to_string(geteuid());
  struct Case {
    const char* name;
    mode_t mode;      // of the folder made for it; 0 for a file in its place
    bool set = true;  // false: the variable is unset
    bool used;
  } cases[] = {
      {"private", 0700, true, true},      {"readable by the group", 0750, true, false},
      {"open to all", 0777, true, false}, {"a file", 0, true, false},
      {"unset", 0700, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = folder + "/run" + std::to_string(n++);
    if (c.mode == 0) {
      std::ofstream(path) << "x";
    } else {
      mkdir(path.c_str(), 0700);
      chmod(path.c_str(), c.mode);
    }
    if (c.set) {
      setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::string why, note;
    EXPECT_EQ(InstanceRuntimeFolder(&why, &note), c.used ? path : fallback) << c.name << why;
    EXPECT_EQ(note.empty(), c.used || !c.set) << c.name << ": " << note;
  }
  if (saved) {
    setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  RemoveTestFolder(folder);
}

// Another process holds the lock: the start waits a bounded time and says so in one line.
TEST_F(InstanceFolder, AHeldLockIsWaitedForABoundedTime) {
  ScopedDevice device;
  const std::string lock =
      folder + "/" + InstanceSocketName(InstanceCanonicalPath(settings)) + ".lock";
  int go[2], ready[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    char byte = flock(fd, LOCK_EX) == 0 ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) < 0) _exit(1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kAlone);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(".lock stays held by another process"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  waitpid(holder, nullptr, 0);
  for (int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
}

// The other reader itself: a process of the same user that takes the second role and asks for
// the windows as the start-up rule does; its exit code says what it saw. It is this test binary
// run anew on the case below, never a forked copy running device code: the copy would inherit
// locks the listener's thread may hold at the fork (the allocator's among them) and could hang.
TEST_F(InstanceListening, ASecondProcessSeesTheFirstsWindowsBehindItsDialog) {
  HWND main = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  HWND box = MakeLogged(u"Box", WS_VISIBLE | WS_POPUP, 20, 60, 200, 100, main);
  SetForegroundWindow(box);
  Log().Clear();
  // Everything the child needs is made before the fork: between fork and exec it only execs.
  std::vector<std::string> env = {"ORV_INSTANCE_SECOND_SETTINGS=" + settings,
                                  "ORV_INSTANCE_SECOND_FOLDER=" + folder};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=InstanceSecondProcess.AsksTheFirstForItsWindows";
  char name[] = "instance_second";
  char* argv[] = {name, filter.data(), nullptr};
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execve("/proc/self/exe", argv, envp.data());
    _exit(127);
  }
  testing::internal::CaptureStderr();
  int status = 0;
  DeviceSettleUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
  DeviceSettle();
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "127: the test binary could not be run again";
  EXPECT_EQ(Log().Count(WM_COMMAND, main), 2);
  EXPECT_EQ(Log().Count(WM_CLOSE, main), 0);
  EXPECT_EQ(GetForegroundWindow(), main);
}

// The second process of the case above; on its own there is no first reader to ask.
TEST(InstanceSecondProcess, AsksTheFirstForItsWindows) {
  const char* settings = std::getenv("ORV_INSTANCE_SECOND_SETTINGS");
  const char* folder = std::getenv("ORV_INSTANCE_SECOND_FOLDER");
  if (!settings || !folder)
    GTEST_SKIP() << "run by ASecondProcessSeesTheFirstsWindowsBehindItsDialog";
  int code = 0;
  {
    ScopedDevice device;
    if (InstanceChannelStart(settings, folder) != InstanceRole::kSecond) _exit(10);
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
    InstanceChannelStop();
  }
  _exit(code);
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
    char byte = InstanceChannelStart(settings, folder) == InstanceRole::kFirst ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    // It answers the second's first question until it is told to go.
    pollfd p{go[0], POLLIN, 0};
    while (poll(&p, 1, 1) == 0) DeviceSettle();
    _exit(0);  // as a reader that was killed: the socket stays behind
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  ScopedDevice device;
  EXPECT_EQ(InstanceChannelStart(settings, folder), InstanceRole::kSecond);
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
  chmod(folder.c_str(), 0777);
  chmod(SocketPath().c_str(), 0666);
  const sockaddr_un address = UnixAddress(SocketPath());
  // The listener's thread runs during the fork: the child makes only system calls, no
  // allocation, which could wait on a lock that thread held.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(20);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(21);
    static const char kLine[] = "orvantis-instance/1 foreground\n";
    if (send(fd, kLine, sizeof kLine - 1, MSG_NOSIGNAL) != ssize_t(sizeof kLine - 1)) _exit(0);
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    _exit(poll(&p, 1, 3000) == 1 && recv(fd, &byte, 1, 0) == 1 ? 22 : 0);
  }
  int status = 0;
  DeviceSettleUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "20/21: could not connect as the other user; 22: answered";
}

}  // namespace
