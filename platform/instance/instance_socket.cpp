// The channel's socket calls: connecting with the peer's user checked, and one line each way
// with a time limit, so that a silent or stuck peer cannot hold a reader up.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"

namespace {

// Tested only after a chunk that brings no line feed, so the buffer grows at most one 512-byte
// chunk past this.
constexpr size_t kMaxLine = 4096;

// The steady clock, so that setting the wall clock can neither stretch nor cut a time limit.
long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // close may change errno, and Claim picks the role by it: ECONNREFUSED or ENOENT lets this
    // process take the socket over.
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

bool InstanceReadLine(int fd, int timeout_ms, std::string* line) {
  line->clear();
  // One deadline for the whole line: with 2000 ms given and 1500 gone, the next poll waits at most
  // 500, however many pieces have come.
  long long deadline = NowMs() + timeout_ms;
  for (;;) {
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char chunk[512];
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    line->append(chunk, static_cast<size_t>(n));
    size_t end = line->find('\n');
    if (end != std::string::npos) {
      // Anything after the line feed is dropped; the line feed stays and the parsers strip it.
      line->resize(end + 1);
      return true;
    }
    if (line->size() > kMaxLine) return false;
  }
}

// The descriptor stays open on success and failure alike; the caller closes it.
bool InstanceExchange(int fd, const std::string& request, int timeout_ms, std::string* reply) {
  return InstanceWriteAll(fd, request) && InstanceReadLine(fd, timeout_ms, reply);
}
