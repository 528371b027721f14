// The headless backend's input: the script. A file is read and checked whole when the backend
// opens; standard input ("-") is read line by line as it arrives, and a bad line there is
// reported and skipped. Tests queue actions directly. When nothing is left, the wait answers
// kEnded: no input will ever come.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/headless_state.h"

namespace {

struct Script {
  std::deque<BackendEvent> pending;
  bool from_stdin = false;
  bool stdin_ended = false;
  std::string partial;  // standard input read so far without its line feed
  int line_number = 0;
  int wake_pipe[2] = {-1, -1};
};

Script& S() {
  static Script* s = new Script();
  return *s;
}

void Queue(const std::vector<ScriptAction>& actions) {
  std::vector<BackendEvent> events;
  for (const ScriptAction& a : actions) ScriptActionEvents(a, &events);
  for (BackendEvent& e : events) S().pending.push_back(std::move(e));
}

void TakeStdinLine(std::string_view line) {
  Script& s = S();
  ++s.line_number;
  ScriptAction a;
  std::string error;
  if (!ScriptParseLine(line, &a, &error)) {
    std::fprintf(stderr, "script: line %d: %s (skipped)\n", s.line_number, error.c_str());
    return;
  }
  Queue({a});
}

// Reads what standard input has; false when nothing came within the timeout.
bool ReadStdin(int timeout_ms) {
  Script& s = S();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.wake_pipe[0], POLLIN, 0}};
  int n = poll(fds, s.wake_pipe[0] >= 0 ? 2 : 1, timeout_ms);
  if (n <= 0) return false;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(s.wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
  char buffer[4096];
  ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (got <= 0) {
    s.stdin_ended = true;
    if (!s.partial.empty()) TakeStdinLine(s.partial);
    s.partial.clear();
    return true;
  }
  s.partial.append(buffer, static_cast<size_t>(got));
  size_t end;
  while ((end = s.partial.find('\n')) != std::string::npos) {
    std::string line = s.partial.substr(0, end);
    s.partial.erase(0, end + 1);
    TakeStdinLine(line);
  }
  return true;
}

}  // namespace

bool HeadlessOpenScript(const DeviceOptions& options, std::string* error) {
  HeadlessCloseScript();
  Script& s = S();
  if (pipe(s.wake_pipe) == 0) {
    for (int fd : s.wake_pipe) {
      int flags = fcntl(fd, F_GETFL);
      fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
  }
  if (options.script_path.empty()) return true;
  if (options.script_path == "-") {
    s.from_stdin = true;
    return true;
  }
  std::ifstream file(options.script_path, std::ios::binary);
  if (!file) {
    *error = "cannot read the script " + options.script_path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<ScriptAction> actions;
  std::string why;
  if (!ScriptParseText(text.str(), &actions, &why)) {
    *error = "script " + options.script_path + ": " + why;
    return false;
  }
  Queue(actions);
  return true;
}

void HeadlessCloseScript() {
  Script& s = S();
  for (int fd : s.wake_pipe) {
    if (fd >= 0) close(fd);
  }
  s = Script();
}

void HeadlessQueueActions(const std::vector<ScriptAction>& actions) {
  Queue(actions);
}

size_t HeadlessPendingEvents() {
  return S().pending.size();
}

BackendWait HeadlessWait(int timeout_ms, BackendEvent* event) {
  Script& s = S();
  for (;;) {
    if (!s.pending.empty()) {
      *event = std::move(s.pending.front());
      s.pending.pop_front();
      return BackendWait::kEvent;
    }
    if (!s.from_stdin || s.stdin_ended) return BackendWait::kEnded;
    if (!ReadStdin(timeout_ms) && s.pending.empty()) return BackendWait::kTimeout;
  }
}

void HeadlessWake() {
  Script& s = S();
  if (s.wake_pipe[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(s.wake_pipe[1], &byte, 1);
    (void)ignored;
  }
}
