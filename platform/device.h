// The emulated device as main() and the tests drive it: its options, starting and stopping it
// in-process, running script lines against it, its screen, and the record of message boxes.
// Device-internal: the program's code never includes this header (it sees only win32.h).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_target.h"
#include "platform/wintypes.h"

struct Backend;

// ---- Options -----------------------------------------------------------------------------------

// The smallest screen side of the desktop window (a headless screen may be smaller).
constexpr int kDesktopScreenMinimum = 160;
// The most pixels the screen's picture may have at the device's zoom (the largest screen at zoom
// 1): a surface of the screen's kind holds that many beside its device pixels.
constexpr long long kScreenPictureLargest = 8192LL * 8192;
// Whether a screen of width x height at the zoom stays within it.
inline bool ScreenPictureFits(int width, int height, int zoom) {
  const long long across = static_cast<long long>(width) * zoom;
  const long long down = static_cast<long long>(height) * zoom;
  return across * down <= kScreenPictureLargest;
}

struct DeviceOptions {
  bool help = false;
  bool version = false;
  int screen_width = 240;
  int screen_height = 320;
  bool screen_given = false;  // --screen was given (else the desktop may restore its own)
  bool headless = false;
  std::string script_path;    // empty: no script; "-": standard input, read as it arrives
  std::string registry_path;  // empty: the default registry file
  bool os_version_given = false;
  DWORD os_major = 5;
  DWORD os_minor = 1;
  int zoom = 0;  // 0: the backend's own default (--zoom not given)
  // Not a command-line option: how long a program may run on after the device closed it before
  // it is ended (exit code 4). Tests shorten it (in-process here, for a process through the
  // ORVANTIS_QUIT_GRACE_MS environment variable).
  int quit_grace_ms = 10000;
};

// Parses main()'s arguments (argv[0] is skipped). false with a one-line message for an unknown
// option, a missing or malformed value.
bool DeviceParseOptions(int argc, const char* const* argv, DeviceOptions* options,
                        std::string* error);
const char* DeviceUsage();    // several lines, ending in a line feed
const char* DeviceVersion();  // one line, ending in a line feed

// The options of the running device; the defaults when none runs.
const DeviceOptions& DeviceCurrentOptions();

// ---- Starting and stopping ---------------------------------------------------------------------

// Starts a fresh device on the backend (NULL: the headless backend with no script), with the
// task bar window and an empty screen. A device already running is stopped first. false with a
// message when the backend cannot start (a script line that cannot be read, no display, ...).
bool DeviceStart(const DeviceOptions& options, const Backend* backend, std::string* error);
// Destroys every window and class, forgets every message and message box: the next start is
// as fresh as the first.
void DeviceStop();
bool DeviceRunning();

// A fresh headless device for the length of a test.
class ScopedDevice {
 public:
  explicit ScopedDevice(const DeviceOptions& options = DeviceOptions());
  ~ScopedDevice();
  ScopedDevice(const ScopedDevice&) = delete;
  ScopedDevice& operator=(const ScopedDevice&) = delete;
};

HINSTANCE DeviceInstance();  // the program's instance handle
HWND DeviceMainWindow();     // the first top-level window the program created, or NULL
HWND DeviceTaskBarWindow();  // the "HHTaskBar" window

// ---- Scripts -----------------------------------------------------------------------------------

// Runs one script line now: every message already waiting is handled (painting included), then
// the action, then the messages it caused. Blank lines and comments do nothing. false with a
// message for a malformed line. A modal loop that the action starts (a dialog opened by a
// command) takes its input from DeviceQueueScript; with nothing queued it meets the end of the
// script, and the device closes the program as it would at the end of a script file.
bool DeviceRunScriptLine(const std::string& line, std::string* error);
// Queues script text (lines) that the headless backend gives out when the program next waits for
// input, for code that runs its own message loop (WinMain, a modal box). false with "line N: ..."
// for a malformed line, and then nothing is queued.
bool DeviceQueueScript(const std::string& text, std::string* error);
// Handles every message already waiting (posted, painting, input) without waiting for more.
void DeviceSettle();

// How the program's run ended, for main()'s exit code.
enum class DeviceEnd {
  kRunning,     // not ended by the device
  kInputEnded,  // the script ran out while the program waited: the device closed it (exit 3)
  kTimedOut,    // still running when the grace after a close or quit ran out (exit 4)
};
DeviceEnd DeviceEndState();
// When the program has to have ended (steady-clock milliseconds), or 0 while nobody has closed
// it. Safe to read from any thread.
long long DeviceCloseDeadline();
// Blocks until the program has been closed and gives the deadline then (any thread).
long long DeviceAwaitCloseDeadline();

// ---- The screen --------------------------------------------------------------------------------

// The screen as it is now: the visible top-level windows' surfaces in z-order.
const Surface& DeviceComposeScreen();
bool DeviceWriteScreenPng(const char* path);
SIZE DeviceScreenSize();
RECT DeviceWorkArea();  // the screen under the task bar
// A new screen size; top-level windows that fill the work area or the screen follow it.
bool DeviceResizeScreen(int width, int height);

// The records below keep the newest calls only, so that a program that runs for long holds no
// more of them: once kDeviceRecordLimit are held, the older half is dropped.
constexpr size_t kDeviceRecordLimit = 1024;

// Appends one record to such a list, dropping the older half first when it is full.
template <typename Record>
void DeviceRecordKeep(std::vector<Record>* records, Record record) {
  if (records->size() >= kDeviceRecordLimit) {
    records->erase(records->begin(), records->begin() + kDeviceRecordLimit / 2);
  }
  records->push_back(std::move(record));
}

// ---- The desktop additions ---------------------------------------------------------------------

// The caption the program last gave the desktop for its main window (DesktopSetCaption), empty
// when none. A headless run with a script also writes each new one as `caption: TEXT` on
// standard error.
std::u16string DeviceDesktopCaption();

// ---- The input panel --------------------------------------------------------------------------

// One call that changes the input panel or its button, as the program made it.
enum class InputPanelCall { kSipShowIM, kSHSipPreference, kSHFullScreen };
struct InputPanelRecord {
  InputPanelCall call = InputPanelCall::kSipShowIM;
  HWND hwnd = nullptr;  // NULL for SipShowIM
  DWORD value = 0;      // the flags or the SIPSTATE as given
};

// Every such call since the device started or the record was last cleared (the newest, as above),
// oldest first.
const std::vector<InputPanelRecord>& DeviceInputPanelCalls();
void DeviceClearInputPanelCalls();
// The state those calls left: whether the panel is up and whether its button shows.
bool DeviceInputPanelUp();
bool DeviceInputPanelButtonShown();

// ---- Message boxes -----------------------------------------------------------------------------

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::u16string text;
  bool text_null = false;
  std::u16string caption;  // as given; "Error" is shown for a NULL one
  bool caption_null = false;
  UINT type = 0;
  int result = 0;
};

// Every MessageBoxW call since the device started or the record was last cleared (the newest, as
// above), oldest first.
const std::vector<MessageBoxRecord>& DeviceMessageBoxes();
void DeviceClearMessageBoxes();
// The answer the next message box gets at once (the script's `answer`); answers queue up.
void DeviceQueueMessageBoxAnswer(int id);
