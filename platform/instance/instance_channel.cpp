// The listening side of the channel, and claiming it. A thread accepts connections, checks the
// peer's user and reads each one's request with a deadline of its own, so that a silent peer
// never holds up another; the request is then handled on the GUI thread by a hidden device
// window, which answers it. Claiming happens under a lock file, so that two readers starting at
// once, or one replacing a stale socket, never both end up listening; the lock is only ever
// waited for a bounded time, and only this process's own socket is ever taken down.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/utf.h"
#include "platform/device/device_state.h"
#include "platform/device/progress.h"
#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"
#include "platform/instance/instance_state.h"
#include "platform/window/window_record.h"
#include "platform/winuser.h"

namespace {

constexpr WCHAR kHelperClass[] = u"DeviceInstanceChannel";
constexpr UINT kRequestMessage = WM_APP + 0x3F1;
constexpr int kRequestTimeoutMs = 2000;  // for the one line a peer sends after connecting
constexpr int kBacklog = 16;
constexpr size_t kMaxWaiting = 64;      // connections whose request is still to come
constexpr int kStartLockWaitMs = 3000;  // the lock is held for moments only
constexpr int kStopLockWaitMs = 1000;
constexpr int kProbeTimeoutMs = 5000;  // for the running reader's answer to a start

struct Pending {
  int fd;
  InstanceRequest request;
};

std::atomic<HWND> g_helper{nullptr};
int g_listen_fd = -1;
dev_t g_socket_device = 0;
ino_t g_socket_inode = 0;
std::thread* g_acceptor = nullptr;
int g_wake[2] = {-1, -1};  // a byte on it stops the acceptor
pid_t g_listen_pid = 0;    // a forked child inherits the socket but must not take it down
// Requests handed to the GUI thread and not answered yet: a stop ends their connections, which
// the helper's messages, dropped with it, never would.
std::mutex g_pending_mutex;
std::vector<Pending*> g_pending;

// true when the request was still waiting (it is the caller's now).
bool TakePending(Pending* pending) {
  std::lock_guard<std::mutex> lock(g_pending_mutex);
  auto it = std::find(g_pending.begin(), g_pending.end(), pending);
  if (it == g_pending.end()) return false;
  g_pending.erase(it);
  return true;
}

void DropPending() {
  std::lock_guard<std::mutex> lock(g_pending_mutex);
  for (Pending* pending : g_pending) {
    close(pending->fd);
    delete pending;
  }
  g_pending.clear();
}

void Note(const std::string& what) {
  std::fprintf(stderr, "device: %s; this reader does not look for another one\n", what.c_str());
}

HWND Handle(uint64_t number) {
  HWND h = WindowHandleOf(static_cast<uintptr_t>(number));
  return IsWindow(h) ? h : nullptr;
}

InstanceReply WindowReply(HWND h) {
  InstanceReply reply;
  if (h) {
    reply.kind = InstanceReplyKind::kWindow;
    reply.value = reinterpret_cast<uintptr_t>(h);
  }
  return reply;
}

InstanceReply Result(uint64_t value) {
  InstanceReply reply;
  reply.kind = InstanceReplyKind::kResult;
  reply.value = value;
  return reply;
}

InstanceReply Refused() {
  InstanceReply reply;
  reply.kind = InstanceReplyKind::kRefused;
  return reply;
}

// A desktop window the user cannot see at all (minimized, or on another workspace) is brought
// back for a peer that looks for it; true when it was out of sight.
bool BringBackIntoSight() {
  const Backend* backend = DeviceRunning() ? Device().backend : nullptr;
  if (!backend || !backend->window_out_of_sight()) return false;
  backend->raise_window();
  WindowDesktopBringingBack();
  return true;
}

// The record of a command another process sent (headless runs: their scripts' readers follow it).
void NoteCommand(unsigned long long command, const char* what) {
  if (!DeviceWritesRecords()) return;
  std::fprintf(stderr, "device: WM_COMMAND %llu from another process%s\n", command, what);
  std::fflush(stderr);
}

// On the GUI thread.
InstanceReply Handle(const InstanceRequest& r) {
  switch (r.verb) {
    case InstanceVerb::kFind:
      return WindowReply(FindWindowW(r.class_given ? r.class_name.c_str() : nullptr,
                                     r.title_given ? r.title.c_str() : nullptr));
    case InstanceVerb::kForeground: {
      // Nothing covers a window that was out of sight once it is back: what was in front of this
      // process then is in front again (the desktop hands the focus back a moment later).
      // A start asks more than once: until the focus has come back, the answer stays the same.
      HWND front = GetForegroundWindow();
      if (!front && (WindowDesktopComingBack() || BringBackIntoSight()))
        front = WindowDesktopAway();
      return WindowReply(front);
    }
    case InstanceVerb::kParent: {
      HWND h = Handle(r.window);
      return WindowReply(h ? GetParent(h) : nullptr);
    }
    case InstanceVerb::kSend: {
      HWND h = Handle(r.window);
      if (!h || r.message != WM_COMMAND || r.lparam != 0) return Refused();
      // A modal dialog (or box) disables its owner: a command now would open a dialog inside it,
      // and another and another with every hand-over. The reader only comes to the front.
      if (!IsWindowEnabled(h)) {
        NoteCommand(r.wparam, " while a dialog is open: the reader only comes to the front");
        if (DeviceRunning() && Device().backend) Device().backend->raise_window();
        return Result(0);
      }
      NoteCommand(r.wparam, "");
      // Posted, so that the sender has its answer before a dialog the command opens; what it
      // opens is for the user to see.
      PostMessageW(h, WM_COMMAND, static_cast<WPARAM>(r.wparam), 0);
      BringBackIntoSight();
      return Result(0);
    }
    case InstanceVerb::kActivate: {
      HWND h = Handle(r.window);
      if (!h || !SetForegroundWindow(h)) return Refused();
      if (DeviceRunning() && Device().backend) Device().backend->raise_window();
      return Result(1);
    }
  }
  return Refused();
}

LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRequestMessage) {
    auto* pending = reinterpret_cast<Pending*>(lparam);
    if (!TakePending(pending)) return 0;  // the stop has ended it
    InstanceWriteAll(pending->fd, InstanceFormatReply(Handle(pending->request)));
    close(pending->fd);
    delete pending;
    return 0;
  }
  if (message == WM_DESTROY) {
    HWND expected = hwnd;
    g_helper.compare_exchange_strong(expected, nullptr);
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

struct Waiting {
  int fd;
  long long deadline;
  std::string line;
};

// A connection's line so far; true when it is done with (handed on or dropped).
bool TakeInput(Waiting* w) {
  char chunk[512];
  ssize_t n = recv(w->fd, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n > 0) w->line.append(chunk, static_cast<size_t>(n));
  size_t end = w->line.find('\n');
  InstanceRequest request;
  HWND helper = g_helper.load();
  if (end != std::string::npos && helper &&
      InstanceParseRequest(w->line.substr(0, end + 1), &request)) {
    auto* pending = new Pending{w->fd, request};
    {
      std::lock_guard<std::mutex> lock(g_pending_mutex);
      g_pending.push_back(pending);
    }
    PostMessageW(helper, kRequestMessage, 0, reinterpret_cast<LPARAM>(pending));
    return true;
  }
  // The end of the connection, a line that is not a request, a line too long, or nobody to hand
  // it to: dropped.
  if (n <= 0 || end != std::string::npos || w->line.size() > kInstanceMaxLine) {
    close(w->fd);
    return true;
  }
  return false;
}

// The acceptor: every connection waits for its request with a deadline of its own.
void Serve(int listen_fd, int wake_fd) {
  std::vector<Waiting> waiting;
  for (;;) {
    std::vector<pollfd> fds{{wake_fd, POLLIN, 0}, {listen_fd, POLLIN, 0}};
    long long now = DeviceSteadyMs();
    int timeout = -1;
    for (const Waiting& w : waiting) {
      fds.push_back({w.fd, POLLIN, 0});
      int left = static_cast<int>(w.deadline > now ? w.deadline - now : 0);
      if (timeout < 0 || left < timeout) timeout = left;
    }
    int ready = poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno != EINTR) break;
    // Shut down: a byte on the waking pipe, or (without the pipe) the listening socket shut.
    if (ready > 0 && (fds[0].revents != 0 || (fds[1].revents & POLLHUP) != 0)) break;
    std::vector<Waiting> kept;
    now = DeviceSteadyMs();
    for (size_t i = 0; i < waiting.size(); ++i) {
      Waiting& w = waiting[i];
      if (ready > 0 && fds[i + 2].revents != 0 && TakeInput(&w)) continue;
      if (now >= w.deadline) {
        close(w.fd);  // silent too long
        continue;
      }
      kept.push_back(std::move(w));
    }
    waiting.swap(kept);
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // Another user's peer is dropped before anything is read.
      if (!InstancePeerIsSameUser(fd)) {
        close(fd);
        continue;
      }
      if (waiting.size() >= kMaxWaiting) {
        close(waiting.front().fd);  // the oldest gives way
        waiting.erase(waiting.begin());
      }
      waiting.push_back(Waiting{fd, DeviceSteadyMs() + kRequestTimeoutMs, std::string()});
    }
  }
  for (const Waiting& w : waiting) close(w.fd);
}

bool Listen(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      chmod(path.c_str(), 0600) != 0 || listen(fd, kBacklog) != 0 ||
      lstat(path.c_str(), &st) != 0) {
    close(fd);
    return false;
  }
  g_socket_device = st.st_dev;
  g_socket_inode = st.st_ino;
  g_listen_fd = fd;
  return true;
}

bool StartListening(const std::string& path) {
  if (!Listen(path)) {
    Note("cannot listen on " + path + " (" + std::strerror(errno) + ")");
    return false;
  }
  g_helper.store(WindowCreateDeviceHelper(kHelperClass, HelperProc));
  g_listen_pid = getpid();
  if (pipe2(g_wake, O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  g_acceptor = new std::thread(Serve, g_listen_fd, g_wake[0]);
  return true;
}

// What sits at the socket's path that is not a reader's socket (the user's own folder holds
// nothing else of that name), as a message says it.
std::string Oddity(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (!S_ISSOCK(st.st_mode)) return S_ISDIR(st.st_mode) ? "a folder" : "not a socket";
  return "a socket of another user";
}

bool Remove(const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) return rmdir(path.c_str()) == 0;
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// A stop signal before the program runs ends the process at once: there is nothing to save.
void EndOnStopSignal() {
  if (int number = DeviceStopSignal()) {
    std::fflush(nullptr);
    _exit(128 + number);
  }
}

// The running reader holds the channel but does not answer: running beside it would let two
// readers share the settings file. This one ends without touching it.
[[noreturn]] void EndUnanswered(const std::string& settings_path) {
  std::fprintf(stderr,
               "orvantis: another reader of %s runs but does not answer; this one ends and "
               "leaves the settings alone\n",
               Utf8Printable(settings_path).c_str());
  std::fflush(nullptr);
  _exit(kInstanceUnansweredExit);
}

// Asks the listener at the other end of fd for its foreground window, as a start does first.
InstancePeerAnswer Probe(int fd) {
  InstanceRequest request;
  request.verb = InstanceVerb::kForeground;
  std::string reply;
  InstancePeerAnswer answer =
      InstanceAsk(fd, InstanceFormatRequest(request), kProbeTimeoutMs, &reply);
  close(fd);
  return answer;
}

// Under the lock: nothing at the path, a stale socket, or anything but a reader's socket makes
// this process the first (a stale or strange entry is replaced); a live socket is connected
// to, and *peer holds the connection (the lock is not held while the other reader answers).
InstanceRole ClaimLocked(const std::string& path, int* peer, struct stat* found) {
  *peer = -1;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) {
      std::fprintf(stderr, "device: %s is %s, not a reader's socket; it is replaced\n",
                   Utf8Printable(path).c_str(), Oddity(st).c_str());
      if (!Remove(path, st)) {
        Note("cannot remove " + path + " (" + std::strerror(errno) + ")");
        return InstanceRole::kAlone;
      }
    } else {
      int fd = InstanceConnect(path);
      if (fd >= 0) {
        *peer = fd;
        *found = st;
        return InstanceRole::kSecond;
      }
      if (errno == EAGAIN) return InstanceRole::kSecond;  // listening, and busy
      if (errno != ECONNREFUSED && errno != ENOENT && errno != EACCES) {
        Note("cannot reach " + path + " (" + std::strerror(errno) + ")");
        return InstanceRole::kAlone;
      }
      unlink(path.c_str());  // stale: nobody listens (a reader that was killed)
    }
  }
  return StartListening(path) ? InstanceRole::kFirst : InstanceRole::kAlone;
}

// One claim: the lock for a bounded time, then the socket's path; a live listener must answer
// in the readers' protocol, or it is given up at once and replaced.
InstanceRole Claim(const InstanceChannel& c) {
  int lock = InstanceLock(c.lock_path, kStartLockWaitMs);
  if (lock < 0) {
    EndOnStopSignal();
    if (errno != ETIMEDOUT) {
      Note("cannot lock " + c.lock_path + " (" + std::strerror(errno) + ")");
      return InstanceRole::kAlone;
    }
    // Held by something that is not a reader starting: a reader that answers still takes the
    // start; otherwise this one runs by itself.
    int fd = InstanceConnect(c.socket_path);
    if (fd >= 0 && Probe(fd) == InstancePeerAnswer::kAnswered) return InstanceRole::kSecond;
    Note(c.lock_path + " stays held by another process");
    return InstanceRole::kAlone;
  }
  int peer = -1;
  struct stat found {};
  InstanceRole role = ClaimLocked(c.socket_path, &peer, &found);
  close(lock);
  if (peer < 0) return role;
  switch (Probe(peer)) {
    case InstancePeerAnswer::kAnswered:
      return InstanceRole::kSecond;
    case InstancePeerAnswer::kSilent:
      EndOnStopSignal();
      EndUnanswered(c.settings_path);
    case InstancePeerAnswer::kForeign:
      break;
  }
  std::fprintf(stderr, "device: %s does not answer as a reader does; it is given up and replaced\n",
               Utf8Printable(c.socket_path).c_str());
  lock = InstanceLock(c.lock_path, kStartLockWaitMs);
  EndOnStopSignal();
  if (lock < 0) return InstanceRole::kAlone;
  struct stat now {};
  // The same socket as before (a newer reader may have replaced it meanwhile): taken down.
  if (lstat(c.socket_path.c_str(), &now) == 0 && now.st_dev == found.st_dev &&
      now.st_ino == found.st_ino) {
    unlink(c.socket_path.c_str());
  }
  role = ClaimLocked(c.socket_path, &peer, &found);
  close(lock);
  if (peer >= 0) {
    // A newer reader took the path meanwhile.
    role =
        Probe(peer) == InstancePeerAnswer::kAnswered ? InstanceRole::kSecond : InstanceRole::kAlone;
  }
  return role;
}

}  // namespace

InstanceChannel& Channel() {
  static InstanceChannel g_channel;
  return g_channel;
}

InstanceRole InstanceChannelStart(const std::string& settings_path, const std::string& folder) {
  InstanceChannelStop();
  InstanceChannel& c = Channel();
  c.settings_path = settings_path;
  c.folder = folder;
  std::string why, note;
  std::string dir = folder.empty() ? InstanceRuntimeFolder(&why, &note) : folder;
  if (!note.empty()) std::fprintf(stderr, "device: %s\n", note.c_str());
  if (dir.empty()) {
    Note(why);
    return c.role;
  }
  std::string base = dir + "/" + InstanceSocketName(InstanceCanonicalPath(settings_path));
  c.socket_path = base + ".sock";
  c.lock_path = base + ".lock";
  if (c.socket_path.size() >= sizeof(sockaddr_un{}.sun_path)) {
    Note("the socket path " + c.socket_path + " is too long");
    return c.role;
  }
  c.role = Claim(c);
  return c.role;
}

void InstanceChannelEndUnanswered() {
  EndUnanswered(Channel().settings_path);
}

void InstanceChannelStop() {
  InstanceChannel& c = Channel();
  if (HWND helper = g_helper.exchange(nullptr)) {
    if (IsWindow(helper)) DestroyWindow(helper);
  }
  if (g_listen_fd >= 0 && g_listen_pid != getpid()) {
    close(g_listen_fd);  // the parent's: its thread and socket are not this process's
    g_listen_fd = -1;
    g_acceptor = nullptr;
  }
  if (g_listen_fd >= 0) {
    char byte = 1;
    if (g_wake[1] < 0 || write(g_wake[1], &byte, 1) != 1) shutdown(g_listen_fd, SHUT_RDWR);
    g_acceptor->join();
    delete g_acceptor;
    g_acceptor = nullptr;
    DropPending();
    for (int& fd : g_wake) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
    // Taken down under the lock, and only while it is still this process's own socket (a newer
    // one may have replaced it). A lock held elsewhere leaves it for the next start, which finds
    // it stale; the settings' save never waits for it.
    // The stop signal that ended the program does not cut this short: the wait is brief.
    int lock = InstanceLock(c.lock_path, kStopLockWaitMs, false);
    struct stat st;
    if (lock >= 0 && lstat(c.socket_path.c_str(), &st) == 0 && st.st_dev == g_socket_device &&
        st.st_ino == g_socket_inode) {
      unlink(c.socket_path.c_str());
    }
    close(g_listen_fd);
    g_listen_fd = -1;
    if (lock >= 0) close(lock);
  }
  c = InstanceChannel();
}

InstanceRole InstanceChannelRole() {
  return Channel().role;
}
