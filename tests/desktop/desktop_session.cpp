// Xvfb, child processes, xdotool and the few Xlib requests the desktop tests need.
#include "tests/desktop/desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

// Sets up the world around a tested program: it starts a private X server, launches programs on it
// with a changed environment, and reads or drives their windows. Start must succeed before the
// calls that take a server, since they use its display name or its open connection. The tools run
// through the same ChildStart and ChildWait as the tested program, and their output is captured in
// files below one temporary folder. State that changes in another process is awaited by polling
// through WaitFor. X errors are swallowed for the whole process, so a window that has gone shows
// up as a failed result.
extern char** environ;

namespace {

// Applies the changes in order to a copy of this process's environment, so a later change of the
// same variable wins. The key keeps its '=', so "DISPLAY=:5" replaces DISPLAY but leaves DISPLAY_X
// alone, and a bare "WAYLAND_DISPLAY=" removes the variable instead of setting it empty. Each
// change must contain '=': without one the key is empty and matches every line.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> merged;
  for (char** e = environ; *e; ++e) merged.emplace_back(*e);
  for (const std::string& change : changes) {
    std::string key = change.substr(0, change.find('=') + 1);
    std::erase_if(merged, [&](const std::string& line) { return line.starts_with(key); });
    if (change.size() > key.size()) merged.push_back(change);
  }
  return merged;
}

// The result points into the strings, so they must outlive it and stay unmodified while it is
// used. The closing null is how exec finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// fork + exec with stdout and stderr sent to files (or /dev/null); keep_fd stays open.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> env, const std::string& out,
            const std::string& err, int keep_fd) {
  // Both arrays are built before the fork, so the child need not allocate memory for them.
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = fork();
  // The parent leaves here with the child's pid, or -1 when fork failed; everything below runs in
  // the child.
  if (pid != 0) return pid;
  int in = open("/dev/null", O_RDONLY);
  int o = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int e = open(err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // _exit skips the static destructors: a plain exit would run ~ProcessFolder in the child and
  // delete the folder the parent is still using.
  if (in < 0 || o < 0 || e < 0) _exit(127);
  dup2(in, 0);
  dup2(o, 1);
  dup2(e, 2);
  // Drops what was inherited from the test, such as its X connections and the read end of the
  // -displayfd pipe, along with the three descriptors just duplicated. A keep_fd of -1 matches
  // nothing, so none is kept.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  setpgid(0, 0);  // its own group, so that ending it ends what it started
  // Returns only on failure. The parent already has a valid pid by then, so a program that cannot
  // be run shows up as exit code 127, not as a failed start.
  execvpe(args[0], args.data(), envp.data());
  _exit(127);
}

// A request on a window that has gone (the program closed it) must not end the test process.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// mkdtemp overwrites the trailing XXXXXX in place, hence the writable, null-terminated copy. Gives
// "" when the folder cannot be made.
std::string MadeFolder(const std::string& pattern) {
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? made : "";
}

// One folder for everything this process makes, removed when it ends: thousands of runs of the
// tests would otherwise leave their X server logs, outputs and settings behind.
struct ProcessFolder {
  std::string path;
  ProcessFolder() {
    // An unset and an empty TMPDIR both fall back to /tmp.
    const char* dir = std::getenv("TMPDIR");
    path = MadeFolder(std::string(dir && *dir ? dir : "/tmp") + "/orv-desktop-XXXXXX");
  }
  ~ProcessFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string MakeTempFolder(const std::string& stem) {
  // Made on the first call and destroyed when the process exits normally, so the folders handed
  // out stay valid for the whole test run, beyond the test that asked for them.
  static ProcessFolder g_root;
  if (g_root.path.empty()) return "";
  return MadeFolder(g_root.path + "/" + stem + "-XXXXXX");
}

// A file that cannot be opened reads as "", the same as an empty one; ChildCpuTicks relies on this
// to notice that a process has gone.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Calls done at least once, even with a timeout of zero, which turns a wait into a single check.
// The clock is looked at only between calls, so a slow done can overrun the timeout.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// ---- Xvfb
// ----------------------------------------------------------------------------------------

XvfbServer::~XvfbServer() {
  Kill();
}

// Closes our connection before ending the server, then waits so that no zombie is left. Resetting
// both members makes a second call harmless, as when the destructor follows an explicit Kill.
void XvfbServer::Kill() {
  if (display) XCloseDisplay(display);
  display = nullptr;
  if (pid > 0) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

// On failure *error says why, and a server process that was already started stays in pid for the
// destructor to end.
bool XvfbServer::Start(int width, int height, std::string* error,
                       const std::vector<std::string>& options) {
  std::string folder = MakeTempFolder("xvfb");
  log_path = folder + "/xvfb.log";
  int fds[2];
  if (folder.empty() || pipe(fds) != 0) {
    *error = "cannot make a temporary folder or pipe for Xvfb";
    return false;
  }
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -displayfd: Xvfb picks a free display number itself and writes it when it is ready.
  std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                "-screen",   "0",          screen,
                                "-nolisten", "tcp",        "-noreset"};
  argv.insert(argv.end(), options.begin(), options.end());
  // The child keeps the write end of the pipe open, because Xvfb reports its display number
  // through that descriptor; its stderr goes to the log quoted on failure.
  pid = Spawn(argv, MergedEnvironment({}), "", log_path, fds[1]);
  // Our copy of the write end must go: while it is open, read would never see end of file if Xvfb
  // died, and the loop would run until the patience is spent.
  close(fds[1]);
  std::string number;
  auto end = std::chrono::steady_clock::now() + kDesktopPatience;
  // The number may arrive in pieces, so only the newline marks it complete. Polling in steps of
  // 100 ms lets the deadline be checked while nothing arrives.
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char chunk[32];
    ssize_t got = read(fds[0], chunk, sizeof chunk);
    if (got <= 0) break;  // Xvfb ended without a display number
    number.append(chunk, static_cast<size_t>(got));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    std::string log = ReadFile(log_path);
    *error = "cannot start Xvfb (the xvfb package that scripts/install-deps installs): " +
             (log.empty() ? std::string("no display number in time") : log);
    return false;
  }
  // "99\n" becomes ":99", the form DISPLAY expects.
  name = ":" + number.substr(0, number.find('\n'));
  // Xlib's default handler exits the process on an error; this one is global, so it covers the
  // connections of other servers as well.
  XSetErrorHandler(IgnoreXError);
  display = XOpenDisplay(name.c_str());
  if (!display) {
    *error = "Xvfb started on " + name + " but does not accept a connection";
    return false;
  }
  // xdotool presses and releases a key as two requests; on a loaded machine the release may come
  // later than the autorepeat delay, and the server would press the key again and again.
  XKeyboardControl control{};
  control.auto_repeat_mode = AutoRepeatModeOff;
  XChangeKeyboardControl(display, KBAutoRepeatMode, &control);
  // Waits until the server has handled the request, so autorepeat is off before the first key is
  // sent.
  XSync(display, False);
  return true;
}

// ---- Children -----------------------------------------------------------------------------------

bool ChildStart(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                ChildProcess* child, std::string* error) {
  std::string folder = MakeTempFolder("child");
  child->out_path = folder + "/stdout";
  child->err_path = folder + "/stderr";
  // LSAN_OPTIONS goes in front of the caller's changes, so one given in env would replace it.
  std::vector<std::string> changes = env;
#ifdef ORV_LSAN_SUPPRESSIONS
  // Under the sanitizers, what the display's libraries keep till exit is not the program's leak.
  changes.insert(changes.begin(),
                 "LSAN_OPTIONS=print_suppressions=0:suppressions=" ORV_LSAN_SUPPRESSIONS);
#endif
  // Only a failed fork is reported as an error here; a program that cannot be executed ends with
  // code 127, which ChildWait picks up.
  child->pid = Spawn(argv, MergedEnvironment(changes), child->out_path, child->err_path, -1);
  if (child->pid < 0) {
    *error = "cannot start " + argv[0];
    return false;
  }
  return true;
}

// Polls without blocking and reaps the child once. The ended flag answers later calls, since a
// reaped pid cannot be waited for again. With a timeout of zero it just asks whether the child has
// ended.
bool ChildWait(ChildProcess* child, std::chrono::milliseconds timeout) {
  if (child->ended) return true;
  return WaitFor(
      [&] {
        int status = 0;
        rusage usage{};
        if (wait4(child->pid, &status, WNOHANG, &usage) != child->pid) return false;
        child->ended = true;
        child->peak_rss_kb = usage.ru_maxrss;
        // A signal death follows the shell's convention: SIGKILL, number 9, gives 128 + 9 = 137.
        child->exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      timeout);
}

void ChildKill(ChildProcess* child) {
  // Does nothing for a child never started or already reaped, whose pid may belong to another
  // process by now. A pid of 0 would make kill signal the test's own group.
  if (child->pid <= 0 || child->ended) return;
  // The negative pid addresses the whole group that Spawn set up, so helpers the program started
  // end too.
  kill(-child->pid, SIGKILL);
  ChildWait(child, kDesktopPatience);
}

// User plus system time in clock ticks, or -1 when the stat file cannot be read, as after the
// child was reaped.
long ChildCpuTicks(const ChildProcess& child) {
  std::string stat = ReadFile("/proc/" + std::to_string(child.pid) + "/stat");
  // The program name stands in parentheses and may itself hold spaces or ')', so counting fields
  // is reliable only after the last one. Skipping ") " lands on the state field.
  size_t close_paren = stat.rfind(')');
  if (close_paren == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close_paren + 2));
  std::string field;
  long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

// Returns what the program printed; "" can mean either no output or a failed start. In the latter
// case *exit_code is left untouched, which is why callers preset it to -1. A program that outlasts
// the patience is killed, and what it printed until then is returned.
std::string RunOnDisplay(const XvfbServer& server, const std::vector<std::string>& argv,
                         int* exit_code) {
  ChildProcess child;
  std::string error;
  if (!ChildStart(argv, {"DISPLAY=" + server.Name()}, &child, &error)) return "";
  if (!ChildWait(&child, kDesktopPatience)) ChildKill(&child);
  if (exit_code) *exit_code = child.exit_code;
  return ReadFile(child.out_path);
}

bool Xdotool(const XvfbServer& server, const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  int code = -1;
  RunOnDisplay(server, argv, &code);
  return code == 0;
}

// An X selection is served by its owner, so xclip stays in the background after the started
// process exits. Reading the clipboard back until the bytes match ensures the new owner answers
// before the test goes on.
bool XclipCopy(const XvfbServer& server, const std::string& file, const std::string& type) {
  int code = -1;
  RunOnDisplay(server, {"xclip", "-i", "-selection", "clipboard", "-t", type, file}, &code);
  if (code != 0) return false;
  const std::string bytes = ReadFile(file);
  return WaitFor([&] {
    return RunOnDisplay(server, {"xclip", "-o", "-selection", "clipboard", "-t", type}, nullptr) ==
           bytes;
  });
}

unsigned long FindWindow(const XvfbServer& server, const std::string& title,
                         std::chrono::milliseconds timeout) {
  unsigned long found = 0;
  WaitFor(
      [&] {
        // The title must be the whole caption or follow a space: "Demo" matches "Demo" and "My
        // Demo" but not "Demos". It enters the pattern unescaped, so regex characters in it keep
        // their special meaning.
        std::string out = RunOnDisplay(
            server, {"xdotool", "search", "--onlyvisible", "--name", "^(.* )?" + title + "$"},
            nullptr);
        // Takes the first id when several windows match; empty output parses as 0, which keeps the
        // wait going.
        found = std::strtoul(out.c_str(), nullptr, 10);
        return found != 0;
      },
      timeout);
  return found;
}

// ---- Xlib ---------------------------------------------------------------------------------------

bool WindowSize(const XvfbServer& server, unsigned long window, int* width, int* height) {
  XWindowAttributes attributes;
  // Fails for a window that has gone, leaving *width and *height as they were.
  if (!XGetWindowAttributes(server.Display(), window, &attributes)) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

bool TakeWindowShot(const XvfbServer& server, unsigned long window, WindowShot* shot) {
  int width = 0, height = 0;
  // The size is asked anew for each shot, since the window may have been resized.
  if (!WindowSize(server, window, &width, &height)) return false;
  XImage* image = XGetImage(server.Display(), window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // No image comes back if, say, the window was closed or shrank since its size was read; a caller
  // that polls simply tries again.
  if (!image) return false;
  shot->width = width;
  shot->height = height;
  shot->pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are stored top to bottom without padding. The mask drops bits above the 24 of colour,
      // so values compare directly with constants such as 0xFFD040.
      shot->pixels[static_cast<size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return true;
}

bool WindowIcon(const XvfbServer& server, unsigned long window, std::vector<uint32_t>* values) {
  Display* display = server.Display();
  Atom type;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  // The length limit counts 32-bit units, so at most 65536 values are read.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 16,
                         False, XA_CARDINAL, &type, &format, &count, &rest, &data) != Success ||
      !data) {
    return false;
  }
  // Xlib hands 32-bit properties back as longs.
  auto* longs = reinterpret_cast<unsigned long*>(data);
  values->clear();
  for (unsigned long i = 0; i < count; ++i) values->push_back(static_cast<uint32_t>(longs[i]));
  XFree(data);
  return format == 32;
}

// Sends the message a window manager sends for its close button. The program decides what to do
// with it, so true means only that the event was sent; the fixture then waits for the program to
// end.
bool CloseWindowAsButton(const XvfbServer& server, unsigned long window) {
  Display* display = server.Display();
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // XSendEvent only queues the request; without the flush it could sit in our buffer while the
  // caller waits for the program.
  XFlush(display);
  return sent != 0;
}

// Gives the named keysym a keycode that has none. False when the name is unknown or no keycode is
// free. A bound code no longer counts as empty, so a further call takes another one.
bool BindSpareKey(const XvfbServer& server, const char* keysym_name) {
  Display* display = server.Display();
  KeySym wanted = XStringToKeysym(keysym_name);
  if (wanted == NoSymbol) return false;
  int low = 0, high = 0, per_code = 0;
  XDisplayKeycodes(display, &low, &high);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &per_code);
  if (!map) return false;
  int spare = -1;
  // Searches from the highest code down. The map holds per_code symbols for each code, starting at
  // low: with low 8 and per_code 7, code 255 owns entries 1729 to 1735.
  for (int code = high; code >= low && spare < 0; --code) {
    bool empty = true;
    for (int i = 0; i < per_code; ++i)
      empty = empty && map[(code - low) * per_code + i] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  if (spare < 0) return false;
  XChangeKeyboardMapping(display, spare, 1, &wanted, 1);
  XSync(display, False);
  return true;
}

// Replaces the whole resource string of the root window, dropping other resources set there. Xlib
// reads it when a display is opened, so set it before starting a program that should find it that
// way.
bool SetXftDpi(const XvfbServer& server, int dpi) {
  Display* display = server.Display();
  std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(display, False);
  return true;
}

// Only maps a small window and returns its id; the focus moves when the caller passes that id to
// FocusWindow. It belongs to our connection and disappears when Kill closes it.
unsigned long CreateFocusThief(const XvfbServer& server) {
  Display* display = server.Display();
  Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 900, 0, 50, 50, 0, 0, 0xFFFFFF);
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}

bool FocusWindow(const XvfbServer& server, unsigned long window) {
  // No window manager runs: the test hands the focus over itself, as a click on a window would.
  XSetInputFocus(server.Display(), window, RevertToPointerRoot, CurrentTime);
  // The sync gets the request processed before any key that follows. An error, for instance on a
  // window not yet viewable, goes to IgnoreXError, so the result does not prove that the focus
  // moved.
  XSync(server.Display(), False);
  return true;
}

// Tells a missing openbox from one that failed to start, so a caller can treat the two
// differently; *error is filled in both cases. On kRunning the caller owns the process and must
// end it.
WindowManagerStart StartWindowManager(const XvfbServer& server, ChildProcess* manager,
                                      std::string* error) {
  // "command -v" prints where the program is found and nothing when it is not, so empty output
  // means it is missing.
  if (RunOnDisplay(server, {"sh", "-c", "command -v openbox"}, nullptr).empty()) {
    *error = "no window manager: openbox is not installed (scripts/install-deps installs it)";
    return WindowManagerStart::kMissing;
  }
  // Its own settings folder: the defaults, whatever the user running the tests has set up.
  std::string config = MakeTempFolder("openbox");
  if (!ChildStart({"openbox", "--sm-disable"},
                  {"DISPLAY=" + server.Name(), "XDG_CONFIG_HOME=" + config, "HOME=" + config},
                  manager, error)) {
    return WindowManagerStart::kFailed;
  }
  bool up = WaitFor([&] {
    std::vector<unsigned long> check = WindowProperty(server, 0, "_NET_SUPPORTING_WM_CHECK");
    // The property on the root window shows that a manager has announced itself; the wait of zero
    // checks that our process is still alive.
    return !check.empty() && !ChildWait(manager, std::chrono::milliseconds(0));
  });
  if (!up) {
    *error = "openbox did not come up: " + ReadFile(manager->err_path);
    ChildKill(manager);
    return WindowManagerStart::kFailed;
  }
  return WindowManagerStart::kRunning;
}

// Reads up to 4096 values of a 32-bit property; window 0 stands for the root window. A property
// that is absent, has another format or cannot be read gives an empty vector.
std::vector<unsigned long> WindowProperty(const XvfbServer& server, unsigned long window,
                                          const std::string& name) {
  Display* display = server.Display();
  if (window == 0) window = DefaultRootWindow(display);
  std::vector<unsigned long> words;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name.c_str(), False), 0, 4096, False,
                         AnyPropertyType, &type, &format, &count, &rest, &data) == Success &&
      data && format == 32) {
    auto* longs = reinterpret_cast<unsigned long*>(data);
    // Xlib stores each 32-bit value in a long, which may be wider; the mask makes a sign-extended
    // -1 read as 0xFFFFFFFF.
    for (unsigned long i = 0; i < count; ++i) words.push_back(longs[i] & 0xFFFFFFFFul);
  }
  // Xlib may allocate data even when the format is not the one wanted, so it is freed outside the
  // branch.
  if (data) XFree(data);
  return words;
}

// The event names the window concerned but is sent to the root, where the window manager listens
// through the substructure masks. True means it was sent, not that the manager obeyed.
bool AskWindowManager(const XvfbServer& server, unsigned long window, const std::string& message,
                      const std::vector<long>& data) {
  Display* display = server.Display();
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message.c_str(), False);
  event.xclient.format = 32;
  // A client message carries five longs: further values are dropped, and missing ones stay zero
  // from the memset.
  for (size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                           SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
  return sent != 0;
}

long AtomNamed(const XvfbServer& server, const std::string& name) {
  // With False the atom is created if it does not exist yet, so the number is valid even before
  // another program uses the name. As a long it fits the data of AskWindowManager.
  return static_cast<long>(XInternAtom(server.Display(), name.c_str(), False));
}

bool WindowPosition(const XvfbServer& server, unsigned long window, int* x, int* y) {
  Display* display = server.Display();
  Window child = 0;
  // Translates the window's own origin to root coordinates. This also holds inside a window
  // manager's frame, where the position in the window's attributes would be relative to that
  // frame.
  return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
}

unsigned long CreateCoveringWindow(const XvfbServer& server, int x, int y, int width, int height) {
  Display* display = server.Display();
  Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, 0, 0x808080);
  XStoreName(display, window, "Cover");
  XMapWindow(display, window);
  // Without a window manager the window is mapped once this returns. With one, the map request is
  // redirected to it, so the window may appear later and elsewhere.
  XSync(display, False);
  return window;
}

// Looks the value up in the registry file's text; key is given without the HKEY_CURRENT_USER
// prefix. Gives -1 when the file, the key or a dword of that name is missing.
long RegistryDword(const std::string& registry_file, const std::string& key,
                   const std::string& name) {
  std::string text = ReadFile(registry_file);
  // The closing bracket makes the key match in full, so "A" does not find
  // "[HKEY_CURRENT_USER\A\B]".
  size_t start = text.find("[HKEY_CURRENT_USER\\" + key + "]");
  if (start == std::string::npos) return -1;
  size_t end = text.find("\n[", start + 1);
  // Cuts at the next section header so that a value of the same name under a later key is not
  // picked up; the last section runs to the end of the file.
  std::string section = text.substr(start, end == std::string::npos ? end : end - start);
  std::smatch match;
  // The newline and quote in front keep "Size" from matching "FontSize". The name is part of the
  // regex, so special characters in it act as such.
  if (!std::regex_search(section, match, std::regex("\n\"" + name + "\"=dword:([0-9a-fA-F]{8})"))) {
    return -1;
  }
  // dword:0000001f gives 31. Where long has 64 bits, ffffffff gives 4294967295 and stays distinct
  // from the -1 of a missing value.
  return std::stol(match[1].str(), nullptr, 16);
}

namespace {

// UTF-8 of one UTF-16 unit below U+0800 (the copied texts hold units up to U+00FF).
void PutUtf8(unsigned unit, std::string* out) {
  // 0xE9 takes the second branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  if (unit < 0x80) {
    *out += static_cast<char>(unit);
  } else {
    *out += static_cast<char>(0xC0 | (unit >> 6));
    *out += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

}  // namespace

// Undoes the backslash escapes of a printed line and returns UTF-8. A backslash at the very end
// has nothing to escape and is kept.
std::string ClipboardLineText(const std::string& printed) {
  std::string out;
  for (size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] != '\\' || i + 1 >= printed.size()) {
      out += printed[i];
      continue;
    }
    char next = printed[++i];
    if (next == 'r') {
      out += '\r';
    } else if (next == 'n') {
      out += '\n';
    } else if (next == 'x' && i + 2 < printed.size()) {
      // i stands on the 'x', and the condition ensured two characters after it; they must be hex
      // digits, since stoul throws when it finds none. Skipping both leaves the loop's own step to
      // move past the escape.
      PutUtf8(static_cast<unsigned>(std::stoul(printed.substr(i + 1, 2), nullptr, 16)), &out);
      i += 2;
    } else {
      // Any other escaped character stands for itself, so a doubled backslash gives one; an 'x'
      // with fewer than two characters after it also ends up here.
      out += next;
    }
  }
  return out;
}
