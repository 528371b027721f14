// The channel's socket calls: connecting with the peer's user checked, and one line each way
// with a time limit, so that a silent or stuck peer cannot hold a reader up.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/device/progress.h"
#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"

namespace {

constexpr int kWaitSliceMs = 50;      // how soon a wait hears of a stop signal
constexpr int kConnectWaitMs = 2000;  // for a listener whose queue of connections is full

}  // namespace

bool InstancePeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  // The kernel supplies these credentials, so the check does not depend on anything the peer
  // sends.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
  return InstancePeerAllowed(cred.uid, geteuid());
}

int InstanceConnect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Connected without blocking: a listener whose queue is full is waited for a moment only (one
  // that accepts nothing would hold a blocking connect for ever). A local socket connects whole
  // or not at all, and is then made blocking again.
  const long long deadline = DeviceSteadyMs() + kConnectWaitMs;
  int fd = -1;
  for (;;) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
    int error = errno;
    close(fd);
    const bool busy = error == EAGAIN || error == EINTR;
    if (!busy || DeviceSteadyMs() >= deadline || DeviceStopSignal() != 0) {
      errno = error;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  if (!InstancePeerIsSameUser(fd)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

bool InstanceWriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // A peer that has already closed then gives an error here instead of a SIGPIPE, which would
    // end the process.
    ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

enum class LineRead { kLine, kEnded, kTimedOut };

LineRead ReadLine(int fd, int timeout_ms, std::string* line) {
  line->clear();
  long long deadline = DeviceSteadyMs() + timeout_ms;
  for (;;) {
    long long left = deadline - DeviceSteadyMs();
    if (left <= 0 || DeviceStopSignal() != 0) return LineRead::kTimedOut;
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left < kWaitSliceMs ? left : kWaitSliceMs));
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (ready < 0) return LineRead::kEnded;
    char chunk[512];
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return LineRead::kEnded;
    line->append(chunk, static_cast<size_t>(n));
    size_t end = line->find('\n');
    if (end != std::string::npos) {
      line->resize(end + 1);
      return LineRead::kLine;
    }
    if (line->size() > kInstanceMaxLine) return LineRead::kEnded;
  }
}

}  // namespace

bool InstanceReadLine(int fd, int timeout_ms, std::string* line) {
  return ReadLine(fd, timeout_ms, line) == LineRead::kLine;
}

// The descriptor stays open on success and failure alike; the caller closes it.
bool InstanceExchange(int fd, const std::string& request, int timeout_ms, std::string* reply) {
  return InstanceWriteAll(fd, request) && InstanceReadLine(fd, timeout_ms, reply);
}

InstancePeerAnswer InstanceAsk(int fd, const std::string& request, int timeout_ms,
                               std::string* reply) {
  if (!InstanceWriteAll(fd, request)) return InstancePeerAnswer::kForeign;
  switch (ReadLine(fd, timeout_ms, reply)) {
    case LineRead::kLine: {
      InstanceReply parsed;
      return InstanceParseReply(*reply, &parsed) ? InstancePeerAnswer::kAnswered
                                                 : InstancePeerAnswer::kForeign;
    }
    case LineRead::kEnded:
      return InstancePeerAnswer::kForeign;
    case LineRead::kTimedOut:
      break;
  }
  return InstancePeerAnswer::kSilent;
}

int InstanceLock(const std::string& path, int wait_ms, bool stoppable) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  const long long deadline = DeviceSteadyMs() + wait_ms;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      close(fd);
      errno = error;
      return -1;
    }
    const bool stopped = stoppable && DeviceStopSignal() != 0;
    if (stopped || DeviceSteadyMs() >= deadline) {
      close(fd);
      errno = stopped ? EINTR : ETIMEDOUT;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
