// The listening side of the channel, and claiming it. A thread accepts connections, checks the
// peer's user and reads its one request; the request is then handled on the GUI thread by a
// hidden device window, which answers it. Claiming happens under a lock file, so that two
// readers starting at once, or one replacing a stale socket, never both end up listening.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/base/utf.h"
#include "platform/device/device_state.h"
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

struct Pending {
  int fd;
  InstanceRequest request;
};

std::atomic<HWND> g_helper{nullptr};
int g_listen_fd = -1;
dev_t g_socket_device = 0;
ino_t g_socket_inode = 0;
std::thread* g_acceptor = nullptr;
pid_t g_listen_pid = 0;  // a forked child inherits the socket but must not take it down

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

// On the GUI thread.
InstanceReply Handle(const InstanceRequest& r) {
  switch (r.verb) {
    case InstanceVerb::kFind:
      return WindowReply(FindWindowW(r.class_given ? r.class_name.c_str() : nullptr,
                                     r.title_given ? r.title.c_str() : nullptr));
    case InstanceVerb::kForeground:
      return WindowReply(GetForegroundWindow());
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
        std::fprintf(stderr,
                     "device: WM_COMMAND %llu from another process while a dialog is open: the "
                     "reader only comes to the front\n",
                     static_cast<unsigned long long>(r.wparam));
        std::fflush(stderr);
        if (DeviceRunning() && Device().backend) Device().backend->raise_window();
        return Result(0);
      }
      std::fprintf(stderr, "device: WM_COMMAND %llu from another process\n",
                   static_cast<unsigned long long>(r.wparam));
      std::fflush(stderr);
      // Posted, so that the sender has its answer before a dialog the command opens.
      PostMessageW(h, WM_COMMAND, static_cast<WPARAM>(r.wparam), 0);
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

void Accept(int listen_fd) {
  for (;;) {
    int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // shut down
    }
    std::string line;
    InstanceRequest request;
    HWND helper = g_helper.load();
    // Another user's peer, a line that is not a request, or nobody to hand it to: dropped.
    if (!helper || !InstancePeerIsSameUser(fd) || !InstanceReadLine(fd, kRequestTimeoutMs, &line) ||
        !InstanceParseRequest(line, &request)) {
      close(fd);
      continue;
    }
    PostMessageW(helper, kRequestMessage, 0, reinterpret_cast<LPARAM>(new Pending{fd, request}));
  }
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

// Under the lock: a live listener makes this process the second; none, or a socket nobody
// listens on any more (a reader that was killed), makes it the first.
InstanceRole Claim(const std::string& path) {
  int probe = InstanceConnect(path);
  if (probe >= 0) {
    close(probe);
    return InstanceRole::kSecond;
  }
  if (errno == EAGAIN) return InstanceRole::kSecond;  // listening, and busy
  if (errno == EACCES) {
    Note(path + " belongs to another user");
    return InstanceRole::kAlone;
  }
  if (errno != ECONNREFUSED && errno != ENOENT) {
    Note("cannot reach " + path + " (" + std::strerror(errno) + ")");
    return InstanceRole::kAlone;
  }
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      Note(path + " is not a socket");
      return InstanceRole::kAlone;
    }
    unlink(path.c_str());  // stale
  }
  if (!Listen(path)) {
    Note("cannot listen on " + path + " (" + std::strerror(errno) + ")");
    return InstanceRole::kAlone;
  }
  g_helper.store(WindowCreateDeviceHelper(kHelperClass, HelperProc));
  g_listen_pid = getpid();
  g_acceptor = new std::thread(Accept, g_listen_fd);
  return InstanceRole::kFirst;
}

int LockFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

}  // namespace

InstanceChannel& Channel() {
  static InstanceChannel channel;
  return channel;
}

InstanceRole InstanceChannelStart(const std::string& settings_path, const std::string& folder) {
  InstanceChannelStop();
  InstanceChannel& c = Channel();
  c.settings_path = settings_path;
  c.folder = folder;
  std::string why;
  std::string dir = folder.empty() ? InstanceRuntimeFolder(&why) : folder;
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
  int lock = LockFile(c.lock_path);
  if (lock < 0) {
    Note("cannot lock " + c.lock_path + " (" + std::strerror(errno) + ")");
    return c.role;
  }
  c.role = Claim(c.socket_path);
  close(lock);
  return c.role;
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
    shutdown(g_listen_fd, SHUT_RDWR);
    g_acceptor->join();
    delete g_acceptor;
    g_acceptor = nullptr;
    int lock = LockFile(c.lock_path);
    struct stat st;
    // Only this process's own socket: a newer one may have replaced it.
    if (lstat(c.socket_path.c_str(), &st) == 0 && st.st_dev == g_socket_device &&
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
