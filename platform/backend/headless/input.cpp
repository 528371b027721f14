// The headless backend's input: the script. A regular file of a bounded size is read and checked
// whole when the backend opens, and its text is then taken a line at a time as the program asks
// for input. Any other file (a pipe, a device, a larger file) is read as it runs, a piece at a
// time in bounded memory, and its first bad line, when reached, is reported with its number and
// ends the run. Standard input ("-") is taken line by line as it arrives, and a bad line there is
// reported and skipped. Tests queue actions directly. Between any two lines the wait gives way to
// what was posted (a signal's stop request among them). When nothing is left, the wait answers
// kEnded: no input will ever come.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/backend/headless/headless_state.h"
#include "platform/backend/wake_pipe.h"
#include "platform/base/utf.h"
#include "platform/script/script_lines.h"

namespace {

constexpr size_t kReadSize = 64 * 1024;
// The largest script file that is checked whole before it runs (and held whole while it runs).
constexpr size_t kCheckedWholeLimit = 16 * 1024 * 1024;

// An event of an action, and whether it is the action's first: the releases that end a key or a
// tap are not an action of their own when the program ends on its press.
struct Queued {
  BackendEvent event;
  bool begins = false;
};

struct Script {
  std::deque<Queued> pending;
  ScriptLines lines;            // the script's text not taken yet
  bool reading = false;         // lines may still come
  int stream_fd = -1;           // standard input or a file read as it runs; -1 for a checked file
  bool skip_bad_lines = false;  // standard input's bad lines are skipped, a file's end the run
  bool refused = false;         // a file read as it ran had a bad line
  std::string name;             // the file's, printable, for messages
};

Script& S() {
  static Script* g_s = new Script();
  return *g_s;
}

void Queue(const std::vector<ScriptAction>& actions) {
  std::vector<BackendEvent> events;
  for (const ScriptAction& a : actions) {
    events.clear();
    ScriptActionEvents(a, &events);
    for (size_t i = 0; i < events.size(); ++i) {
      S().pending.push_back(Queued{std::move(events[i]), i == 0});
    }
  }
}

// One line of the script; a checked file's lines were checked when it was opened.
void TakeLine(ScriptLineKind kind, std::string_view line) {
  Script& s = S();
  ScriptAction a;
  std::string error;
  if (kind == ScriptLineKind::kTooLong) {
    error = ScriptLineTooLong();
  } else if (ScriptParseLine(line, &a, &error)) {
    Queue({a});
    return;
  }
  if (s.skip_bad_lines) {
    std::fprintf(stderr, "script: line %d: %s (skipped)\n", s.lines.number, error.c_str());
    return;
  }
  // As the check of a whole file says it, and nothing after it runs.
  std::fprintf(stderr, "orvantis: script %s: line %d: %s\n", s.name.c_str(), s.lines.number,
               error.c_str());
  s.refused = true;
  s.reading = false;
}

// Reads what the streamed script has; false when nothing came within the timeout or something
// was posted meanwhile.
bool ReadStream(int timeout_ms) {
  Script& s = S();
  const int wake = WakePipeReadEnd();
  pollfd fds[2] = {{s.stream_fd, POLLIN, 0}, {wake, POLLIN, 0}};
  int n = poll(fds, wake >= 0 ? 2 : 1, timeout_ms);
  if (n <= 0) return false;
  if (fds[1].revents & POLLIN) {
    WakePipeDrain();
    return false;
  }
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
  static char g_buffer[kReadSize];
  ssize_t got = read(s.stream_fd, g_buffer, sizeof g_buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (got < 0 && !s.skip_bad_lines) {
    std::fprintf(stderr, "orvantis: cannot read the script %s: %s\n", s.name.c_str(),
                 std::strerror(errno));
    s.refused = true;
  }
  if (got <= 0) {
    ScriptLinesEnd(&s.lines);
  } else {
    ScriptLinesAdd(&s.lines, std::string_view(g_buffer, static_cast<size_t>(got)));
  }
  return true;
}

// Opens a script file; false with a message (a missing file, a folder). *whole says whether it
// is a regular file small enough to be checked whole before it runs.
bool OpenScriptFile(const std::string& name, const std::string& path, int* fd, bool* whole,
                    size_t* size, std::string* error) {
  *fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (*fd < 0) {
    *error = "cannot read the script " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(*fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(*fd);
    *fd = -1;
    *error = "the script " + name + " is a folder, not a file";
    return false;
  }
  *whole = S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= kCheckedWholeLimit;
  *size = *whole ? static_cast<size_t>(st.st_size) : 0;
  return true;
}

// Reads a regular script file of a bounded size whole (it may have grown since: a long line or
// the limit stops the read); false with a message.
bool ReadScriptFile(const std::string& name, int fd, size_t size, std::string* text,
                    std::string* error) {
  // Held whole while the script runs: one allocation of its size, not a doubling buffer's slack.
  text->reserve(size);
  size_t line_start = 0, lines = 0;
  static char g_buffer[kReadSize];
  for (;;) {
    ssize_t got = read(fd, g_buffer, sizeof g_buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = "cannot read the script " + name + ": " + std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    const size_t at = text->size();
    text->append(g_buffer, static_cast<size_t>(got));
    for (size_t i = at; i < text->size(); ++i) {
      if ((*text)[i] == '\n') {
        ++lines;
        line_start = i + 1;
      }
    }
    // A byte-order mark does not count; a little slack covers it.
    if (text->size() - line_start > kScriptMaxLine + 3) {
      *error =
          "script " + name + ": line " + std::to_string(lines + 1) + ": " + ScriptLineTooLong();
      return false;
    }
    if (text->size() > kCheckedWholeLimit + kReadSize) {
      *error = "the script " + name + " grew while it was read";
      return false;
    }
  }
  return true;
}

int LeftMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

bool HeadlessOpenScript(const DeviceOptions& options, std::string* error) {
  HeadlessCloseScript();
  Script& s = S();
  // A run starts with no wake pending, as from a new pipe.
  WakePipeOpen();
  WakePipeDrain();
  if (options.script_path.empty()) return true;
  if (options.script_path == "-") {
    s.stream_fd = STDIN_FILENO;
    s.skip_bad_lines = true;
    s.reading = true;
    return true;
  }
  s.name = Utf8Printable(options.script_path);
  int fd = -1;
  bool whole = false;
  size_t size = 0;
  if (!OpenScriptFile(s.name, options.script_path, &fd, &whole, &size, error)) return false;
  if (!whole) {
    s.stream_fd = fd;
    s.reading = true;
    return true;
  }
  ScriptLines check;
  const bool read = ReadScriptFile(s.name, fd, size, &check.bytes, error);
  close(fd);
  if (!read) return false;
  ScriptLinesEnd(&check);
  std::string why;
  if (!ScriptCheckLines(&check, &why)) {
    *error = "script " + s.name + ": " + why;
    return false;
  }
  // Checked without keeping an action; they are made again as they are needed, so a long script
  // costs only its text, held once.
  s.lines.bytes = std::move(check.bytes);
  ScriptLinesEnd(&s.lines);
  s.reading = true;
  return true;
}

void HeadlessCloseScript() {
  Script& s = S();
  if (s.stream_fd > STDIN_FILENO) close(s.stream_fd);
  s = Script();
}

bool HeadlessScriptRefused() {
  return S().refused;
}

void HeadlessQueueActions(const std::vector<ScriptAction>& actions) {
  Queue(actions);
}

size_t HeadlessPendingEvents() {
  Script& s = S();
  size_t not_begun = static_cast<size_t>(
      std::count_if(s.pending.begin(), s.pending.end(), [](const Queued& q) { return q.begins; }));
  if (not_begun == 0 && s.reading && s.stream_fd < 0) {
    // Lines of the file not taken yet: is any of them an action? The look goes over the text
    // in place (its lines were checked, so none is too long and the bytes stay as they are).
    std::string bytes = std::move(s.lines.bytes);
    ScriptLines rest = s.lines;
    rest.bytes = std::move(bytes);
    bool action = false;
    std::string_view line;
    for (ScriptLineKind kind;
         !action && (kind = ScriptLinesNext(&rest, &line)) == ScriptLineKind::kLine;) {
      ScriptAction a;
      std::string why;
      action = ScriptParseLine(line, &a, &why) && a.kind != ScriptActionKind::kNothing;
    }
    s.lines.bytes = std::move(rest.bytes);
    if (action) return 1;
  }
  return not_begun;
}

BackendWait HeadlessWait(int timeout_ms, BackendEvent* event) {
  Script& s = S();
  // Comment lines or a stream of refused bytes without end must not keep the device's timers
  // waiting: the wait ends at its timeout whatever still comes.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (!s.pending.empty()) {
      *event = std::move(s.pending.front().event);
      s.pending.pop_front();
      return BackendWait::kEvent;
    }
    if (!s.reading) return BackendWait::kEnded;
    // What was posted (the byte PostMessageW writes) goes first.
    if (WakePipeDrain()) return BackendWait::kTimeout;
    std::string_view line;
    ScriptLineKind kind = ScriptLinesNext(&s.lines, &line);
    if (kind != ScriptLineKind::kNone) {
      TakeLine(kind, line);
    } else if (s.lines.ended) {
      s.reading = false;
    } else if (!ReadStream(timeout_ms < 0 ? -1 : LeftMs(deadline))) {
      return BackendWait::kTimeout;
    }
    if (s.pending.empty() && timeout_ms >= 0 && Clock::now() >= deadline) {
      return BackendWait::kTimeout;
    }
  }
}
