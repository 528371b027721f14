/*
 * One process-wide pipe turns wakes from other threads into input a poll can see, and draining
 * merges them.
 */
#include "platform/backend/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace {

int g_wake_read = -1;
std::atomic<int> g_wake_write{-1};

}  // namespace

bool WakePipeOpen() {
  if (g_wake_read >= 0) return true;
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_wake_read = ends[0];
  g_wake_write = ends[1];
  return true;
}

int WakePipeReadEnd() {
  return g_wake_read;
}

bool WakePipeDrain() {
  if (g_wake_read < 0) return false;
  char drain[64];
  // O_NONBLOCK ends this loop once the pipe is empty; 100 queued bytes count as one wake.
  bool woken = false;
  while (read(g_wake_read, drain, sizeof drain) > 0) woken = true;
  return woken;
}

void WakePipeWake() {
  const int fd = g_wake_write;
  // A wake before WakePipeOpen succeeds is dropped, not kept.
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
}
