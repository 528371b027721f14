// Test support for the desktop window: a private Xvfb server on a free display number, programs
// started against it, xdotool for input as a person gives it, and Xlib for what only the X
// server can tell (a window's pixels, the close request its close button sends).
// Nothing here knows the device layer: the programs under test are run as a user runs them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

// How long any wait for a program, the X server or a tool may last before it counts as a hang.
// Far beyond what a loaded machine or a sanitizer build needs: it bounds a hang, it is no speed
// target, and a wait that succeeds returns as soon as it can.
constexpr std::chrono::seconds kDesktopPatience{60};

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts Xvfb with one screen of width x height and connects to it. false with a message that
  // says what is missing when it cannot (tests fail with it; they never skip). options go on
  // Xvfb's command line (-extension NAME leaves an extension out).
  bool Start(int width, int height, std::string* error,
             const std::vector<std::string>& options = {});
  // Ends the X server as a desktop session ends (this side's connection is closed first).
  void Kill();
  const std::string& Name() const { return name; }  // ":N"
  _XDisplay* Display() const { return display; }

 private:
  pid_t pid = -1;
  std::string name;
  _XDisplay* display = nullptr;
  std::string log_path;
};

// A program started with its standard output and error going to files.
struct ChildProcess {
  pid_t pid = -1;
  std::string out_path;
  std::string err_path;
  bool ended = false;
  int exit_code = -1;     // 128 + signal number when a signal ended it
  long peak_rss_kb = -1;  // its peak resident memory, once it has ended
};

// env lines ("NAME=value") are set on top of this process's environment; "NAME=" removes NAME.
bool ChildStart(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                ChildProcess* child, std::string* error);
// Waits up to timeout for the child to end; false (and it keeps running) when it does not.
bool ChildWait(ChildProcess* child, std::chrono::milliseconds timeout);
// Ends a child that is still running (tests call it on failure paths).
void ChildKill(ChildProcess* child);
std::string ReadFile(const std::string& path);
// The child's CPU time so far (user + system), in clock ticks.
long ChildCpuTicks(const ChildProcess& child);

// Runs a command to its end on the display; its standard output. exit_code may be NULL.
std::string RunOnDisplay(const XvfbServer& server, const std::vector<std::string>& argv,
                         int* exit_code);
// Another program (xclip) copies the file's bytes to the desktop's clipboard as the given type
// ("UTF8_STRING" for text). xclip takes the clipboard in a process of its own after its first
// one has ended, so this waits until a paste of that type gives the file's bytes.
bool XclipCopy(const XvfbServer& server, const std::string& file, const std::string& type);
// xdotool with the given arguments; true when it exited with 0.
bool Xdotool(const XvfbServer& server, const std::vector<std::string>& args);

// Polls until done() holds or the timeout runs out.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = kDesktopPatience);

// The visible top-level window whose title is exactly title, or ends in a space and title (the
// reader's caption names the place first) (xdotool search), or 0.
unsigned long FindWindow(const XvfbServer& server, const std::string& title,
                         std::chrono::milliseconds timeout = kDesktopPatience);

struct WindowShot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
bool TakeWindowShot(const XvfbServer& server, unsigned long window, WindowShot* shot);
bool WindowSize(const XvfbServer& server, unsigned long window, int* width, int* height);
// The window's _NET_WM_ICON: width, height, then ARGB pixels. false when it has none.
bool WindowIcon(const XvfbServer& server, unsigned long window, std::vector<uint32_t>* values);
// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool CloseWindowAsButton(const XvfbServer& server, unsigned long window);
// Gives a key that has no symbols the keysym (an X keysym name such as "eacute"), as a keyboard
// layout with that key would, so that xdotool can press it without remapping keys on the fly.
bool BindSpareKey(const XvfbServer& server, const char* keysym_name);
// Sets the Xft.dpi resource of the display, as a desktop that scales its screen does.
bool SetXftDpi(const XvfbServer& server, int dpi);
// A plain window of another client that takes the keyboard focus away, and gives it back.
unsigned long CreateFocusThief(const XvfbServer& server);
bool FocusWindow(const XvfbServer& server, unsigned long window);

// The text (UTF-8) of a line the headless reader's `clipboard print` writes, after its
// "clipboard: ": its escapes \\, \r, \n and \xHH undone.
std::string ClipboardLineText(const std::string& printed);

// A window manager (openbox, from Debian's packages) on the server, with its own empty settings
// folder; kMissing when it is not installed (tests then skip and say so). Waits until it manages
// the screen (its EWMH check window is up).
enum class WindowManagerStart { kRunning, kMissing, kFailed };
WindowManagerStart StartWindowManager(const XvfbServer& server, ChildProcess* manager,
                                      std::string* error);
// A property of 32-bit items of a window (0: the root window), whatever its type; empty when it
// is not there.
std::vector<unsigned long> WindowProperty(const XvfbServer& server, unsigned long window,
                                          const std::string& name);
// Asks the window manager for something about the window as a pager or task bar does (an EWMH
// client message to the root window, "_NET_WM_STATE" and the like).
bool AskWindowManager(const XvfbServer& server, unsigned long window, const std::string& message,
                      const std::vector<long>& data);
long AtomNamed(const XvfbServer& server, const std::string& name);
// The window's outer position on the screen (its top-left pixel, in root coordinates).
bool WindowPosition(const XvfbServer& server, unsigned long window, int* x, int* y);
// A plain managed window of another client at the given place and size (covering the reader).
unsigned long CreateCoveringWindow(const XvfbServer& server, int x, int y, int width, int height);

// A REG_DWORD of a key ("Software\\...") in a registry file, or -1 when it is not there.
long RegistryDword(const std::string& registry_file, const std::string& key,
                   const std::string& name);

// A fresh empty folder under the test's temporary directory, inside one folder of this process
// that goes (with everything in it) when the process ends.
std::string MakeTempFolder(const std::string& stem);
