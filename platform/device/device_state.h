// Device-internal: the one emulated device of the process, as the record of one device run: its
// options, its backend, the screen, what ended the program's run, and the state of each part of
// the device (menus, GDI objects, registry handles, ...) as a member. DeviceStart makes the
// record and DeviceStop frees it whole, so that nothing of one run reaches the next.
#pragma once

#include <chrono>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/device.h"

// One part's state in the run record. The part's own type is known only in the part's files (the
// record sits below every part), so the member is made on the part's first use in the run and
// freed with the record; a part's destructor frees its own memory and calls no other part.
template <typename T>
class DevicePartState {
 public:
  DevicePartState() = default;
  DevicePartState(const DevicePartState&) = delete;
  DevicePartState& operator=(const DevicePartState&) = delete;
  ~DevicePartState() {
    if (state != nullptr) free(state);
  }
  T& Get() {
    if (state == nullptr) {
      state = new T();
      free = [](void* state) { delete static_cast<T*>(state); };
    }
    return *static_cast<T*>(state);
  }

 private:
  void* state = nullptr;
  void (*free)(void*) = nullptr;
};

// The records a part hands out as handles, kept to check the handles it is given back; those
// still there when the run ends go with it.
template <typename T>
struct DeviceOwnedRecords {
  std::set<T*> live;
  DeviceOwnedRecords() = default;
  DeviceOwnedRecords(const DeviceOwnedRecords&) = delete;
  DeviceOwnedRecords& operator=(const DeviceOwnedRecords&) = delete;
  ~DeviceOwnedRecords() {
    for (T* record : live) delete record;
  }
};

// The parts' states, each defined in its part's files.
struct MenusState;
struct AcceleratorsState;
struct MenuPopupState;
struct GdiState;
struct UiFontsState;
struct WindowTable;
struct ScreenDCs;
struct InputState;
struct MessageBoxesState;
struct ControlsState;
struct DialogsState;
struct BarsState;
struct ClipboardState;
struct RegistryHandlesState;
struct DeviceTimersState;
struct WindowPeersState;
struct WindowFrameHooksState;
struct ScrollPressState;
struct ShellState;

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
  bool night_colours = false;      // the composed screen is mapped to night colours

  bool stroke_dropped = false;  // a press off the screen: the rest of its stroke is dropped too

  // The parts, lower layers first, so that the higher ones are freed first.
  DevicePartState<GdiState> gdi;
  DevicePartState<RegistryHandlesState> registry_handles;
  DevicePartState<WindowTable> windows;
  DevicePartState<WindowPeersState> window_peers;       // installed at every start
  DevicePartState<WindowFrameHooksState> window_frame;  // installed at every start
  DevicePartState<DeviceTimersState>
      timers;  // the window table, focus memory and task bar among it
  DevicePartState<ScreenDCs> screen_dcs;
  DevicePartState<InputState> input;
  DevicePartState<ClipboardState> clipboard;
  DevicePartState<UiFontsState> ui_fonts;
  DevicePartState<ScrollPressState> scroll_press;
  DevicePartState<MenusState> menus;
  DevicePartState<AcceleratorsState> accelerators;
  DevicePartState<MenuPopupState> menu_popup;
  DevicePartState<BarsState> bars;
  DevicePartState<ControlsState> controls;
  DevicePartState<DialogsState> dialogs;
  DevicePartState<MessageBoxesState> message_boxes;
  DevicePartState<ShellState> shell;
};

DeviceState& Device();
// For the device's start and stop: a fresh record in place of the old one, which is freed whole.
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
