// Device-internal: the one emulated device of the process: its options, its backend, the screen
// and what ended the program's run. The windows and messages keep their own tables.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/device.h"

struct DeviceState {
  bool running = false;
  DeviceOptions options;
  const Backend* backend = nullptr;
  int screen_width = 240;
  int screen_height = 320;
  Surface screen;     // composed on demand
  Surface presented;  // what the backend was last given
  bool presented_once = false;
  DeviceEnd end = DeviceEnd::kRunning;
  // Set when the device (or the script's `quit`) asked the program to close: from then on the
  // program has quit_grace_ms to end.
  bool close_requested = false;
  std::chrono::steady_clock::time_point close_time;
  std::vector<MessageBoxRecord> boxes;
  std::deque<int> answers;
  // The desktop additions (platform/desktop.h).
  std::u16string desktop_caption;  // empty: the main window's own title
  bool night_colours = false;  // the composed screen is mapped to night colours
};

DeviceState& Device();
// For the device's start and stop: a fresh state in place of the old one.
DeviceState& DeviceRenewState();
// For the device's start: while its backend opens, DeviceCurrentOptions() answers these (the
// registry file is already the one they name); NULL when it has opened.
void DeviceSetOpeningOptions(const DeviceOptions* options);

// Whether the device writes its records on standard error (message boxes, commands from another
// process): only a headless run, whose script's reader follows them; a desktop run shows them.
bool DeviceWritesRecords();

// The task bar's height in pixels.
constexpr int kTaskBarHeight = 26;
// The screen's desktop colour where no window covers it.
constexpr uint32_t kDesktopPixel = 0x00C0C0C0;

// Puts an event of the backend into effect: input is queued for the message loop, the script's
// other actions happen at once. false when the event was a shot that could not be written.
bool DeviceHandleEvent(const BackendEvent& event);
// The program is asked to close as the script's `quit` does: WM_CLOSE posted to the main window
// (the quit message when there is none), and the grace period starts.
void DeviceRequestClose();
// The backend lost its display and cannot go on: the program gets WM_HIBERNATE at once (it saves
// its settings and destroys its window), the registry is committed, the single-reader channel
// closed, and the process ends with exit code 0. Never returns; a second call ends at once.
[[noreturn]] void DeviceEndAtOnce();
// Composes the screen and hands it to the backend when it changed.
void DevicePresent();
