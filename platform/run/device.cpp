// The device's life: starting it on a backend with a fresh window table and task bar,
// stopping it, and putting the backend's events into effect.
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/bars/bar_model.h"
#include "platform/base/fault_switches.h"
#include "platform/base/utf.h"
#include "platform/clip_store/clipboard_state.h"
#include "platform/controls/control_base.h"
#include "platform/device/device_state.h"
#include "platform/dialog_manager/modal_dialog.h"
#include "platform/instance/instance.h"
#include "platform/message/message_queue.h"
#include "platform/pocket_shell/shell_state.h"
#include "platform/registry/registry_store.h"
#include "platform/script/script.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_peers.h"
#include "platform/window/window_record.h"

namespace {
// Brings the device up and down around a backend and turns the backend's events into queued input,
// window messages or direct actions. DeviceStart opens the backend before it renews the shared
// state, and DeviceStop takes things down in an order that keeps that state readable until the
// end. A close request sets this deadline, in steady-clock milliseconds with 0 for no request, and
// wakes whoever waits in DeviceAwaitCloseDeadline. DeviceEndAtOnce leaves the process without an
// orderly stop.
std::atomic<long long> g_close_deadline{0};
// The watchdog waits on this for a close instead of looking every so often. Never destroyed: the
// watchdog still waits on it while the process ends.
std::mutex& g_close_mutex = *new std::mutex;
// Signalled under g_close_mutex when the deadline is set; like the mutex it is never destroyed.
std::condition_variable& g_close_set = *new std::condition_variable;

// The window code reaches the bars and the other reader's windows only through these.
void InstallWindowPeers() {
  WindowPeerHooks hooks;
  hooks.owner_resized = BarsFollowOwner;
  hooks.is_remote = InstanceIsRemote;
  hooks.remote_find = InstanceRemoteFind;
  hooks.remote_foreground = InstanceRemoteForeground;
  hooks.remote_parent = InstanceRemoteParent;
  hooks.remote_activate = InstanceRemoteActivate;
  WindowSetPeerHooks(hooks);
}
}  // namespace

bool DeviceStart(const DeviceOptions& options, const Backend* backend, std::string* error) {
  if (DeviceRunning()) DeviceStop();
  if (!backend) backend = BackendHeadless();
  // The screen must be taller than the task bar, or no row would be left for the program.
  if (options.screen_width <= 0 || options.screen_height <= kTaskBarHeight) {
    if (error) *error = "the screen is too small";
    return false;
  }
  std::string message;
  // The backend gets a copy it may change, so the state below is filled from opened and not from
  // options.
  DeviceOptions opened = options;
  DeviceSetOpeningOptions(&opened);
  bool open = backend->open(&opened, &message);
  // opened is a local, so its address is withdrawn before either way out of this function.
  DeviceSetOpeningOptions(nullptr);
  if (!open) {
    if (error) *error = message;
    return false;
  }
  DeviceState& d = DeviceRenewState();
  // A deadline left from an earlier run would end the wait in DeviceAwaitCloseDeadline at once.
  g_close_deadline = 0;
  d.options = opened;
  d.backend = backend;
  d.screen_width = opened.screen_width;
  d.screen_height = opened.screen_height;
  // Surfaces made from here on draw the screen at the zoom the backend shows it at.
  SurfaceSetScreenDetail(opened.zoom > 0 ? opened.zoom : 1);
  d.running = true;
  FaultClearAll();
  WindowTableReset();
  MessageQueueReset();
  InputReset();
  ClipboardReset();
  WindowSetFrameHooks(WindowDefaultFrameHooks());
  InstallWindowPeers();
  TaskBarCreate();
  ShellPartsStart();  // the shell's frame, task-bar marks and state
  return true;
}

void DeviceStop() {
  // The registry store is closed even when no device runs, so a stop after a failed start still
  // reaches it.
  if (!DeviceRunning()) {
    RegistryStoreClose();
    return;
  }
  // Free every window without running the program's code: DCs first, then the records.
  for (auto& [number, w] : Windows().windows) WindowReleaseAllDCs(w.get());
  WindowScreenDCsReset();
  WindowTableReset();
  MessageQueueReset();
  InputReset();
  ClipboardReset();
  ControlsFreeOrphans();  // their free calls reach the record, which must still be there
  if (Device().backend) Device().backend->close();
  RegistryStoreClose();  // the last registry changes (the program's, the backend's) reach the file
  // Comes after the steps above because they still read the window table and the backend pointer
  // from the state being replaced.
  DeviceRenewState();
  FaultClearAll();
}

HWND DeviceMainWindow() {
  HWND h = Windows().main_window;
  // The stored handle can outlive its window, so it is looked up again and callers get NULL for a
  // window that is gone.
  return WindowFind(h) ? h : nullptr;
}

long long DeviceCloseDeadline() {
  return g_close_deadline;
}

long long DeviceAwaitCloseDeadline() {
  std::unique_lock<std::mutex> lock(g_close_mutex);
  // The condition is tested before sleeping and after each wake, so a close requested earlier
  // returns at once and a stray wake goes back to waiting.
  g_close_set.wait(lock, [] { return g_close_deadline.load() != 0; });
  return g_close_deadline;
}

// A constructor has no result to return, so a failed start is only printed; a caller that must
// know can ask DeviceRunning. The null backend selects the headless one.
ScopedDevice::ScopedDevice(const DeviceOptions& options) {
  std::string error;
  if (!DeviceStart(options, nullptr, &error)) {
    std::fprintf(stderr, "device: cannot start: %s\n", error.c_str());
  }
}

ScopedDevice::~ScopedDevice() {
  DeviceStop();
}

void DeviceEndAtOnce() {
  static bool g_ending = false;
  // The WM_HIBERNATE handler may itself end up here. The flag is set before the message goes out,
  // so a second entry skips straight to the exit instead of sending it again.
  if (!g_ending) {
    g_ending = true;
    if (HWND main = DeviceMainWindow()) SendMessageW(main, WM_HIBERNATE, 0, 0);
    // Committed after the message has been handled, so registry values the program stores in
    // answer to it are written too.
    RegistryStoreCommit();
    InstanceChannelStop();
  }
  // _exit runs no destructors or atexit handlers and does not flush stdio, so buffered output
  // would be lost without this.
  std::fflush(nullptr);
  _exit(0);
}

void DeviceRequestClose() {
  DeviceState& d = Device();
  // Only the first request sets the deadline. Later ones post the close message again but gain no
  // more time: with a grace of 3000 ms, a request at 50000 and another at 52000 both leave it at
  // 53000.
  if (!d.close_requested) {
    d.close_requested = true;
    d.close_time = std::chrono::steady_clock::now();
    // Holding the mutex keeps the store from falling between a waiter's test and its sleep, where
    // the notification would be missed.
    std::lock_guard<std::mutex> lock(g_close_mutex);
    g_close_deadline =
        std::chrono::duration_cast<std::chrono::milliseconds>(d.close_time.time_since_epoch())
            .count() +
        d.options.quit_grace_ms;
    g_close_set.notify_all();
  }
  if (HWND main = DeviceMainWindow()) {
    PostMessageW(main, WM_CLOSE, 0, 0);
  } else {
    // With no window to receive WM_CLOSE, the message loop is told to quit directly.
    PostQuitMessage(0);
  }
}

// The result is false only when the screen cannot be resized or a screenshot cannot be written; an
// ignored event still counts as handled.
bool DeviceHandleEvent(const BackendEvent& e) {
  switch (e.kind) {
    case BackendEventKind::kNone:
      return true;
    case BackendEventKind::kPointerDown:
      // Valid points run from 0 to size - 1: on a screen 240 wide, x = 239 is taken and x = 240 is
      // dropped.
      if (e.x < 0 || e.y < 0 || e.x >= Device().screen_width || e.y >= Device().screen_height) {
        std::fprintf(stderr, "device: the stylus at %d,%d is off the %dx%d screen; ignored\n", e.x,
                     e.y, Device().screen_width, Device().screen_height);
        Device().stroke_dropped = true;
        return true;
      }
      MessageQueueAddInput(e);
      return true;
    case BackendEventKind::kPointerMove:
    case BackendEventKind::kPointerUp:
      // The rest of a dropped stroke is swallowed up to and including its pointer-up, so the queue
      // gets no moves or release without the press that began them. The next stroke starts afresh.
      if (Device().stroke_dropped) {
        if (e.kind == BackendEventKind::kPointerUp) Device().stroke_dropped = false;
        return true;
      }
      MessageQueueAddInput(e);
      return true;
    case BackendEventKind::kPointerHover:
    case BackendEventKind::kKeyDown:
    case BackendEventKind::kKeyUp:
    case BackendEventKind::kText:
    case BackendEventKind::kContextMenu:
      MessageQueueAddInput(e);
      return true;
    case BackendEventKind::kWheel:
      if (e.x < 0 || e.y < 0) {
        // A script's wheel without a point turns at the screen's centre.
        BackendEvent centred = e;
        centred.x = Device().screen_width / 2;
        centred.y = Device().screen_height / 2;
        MessageQueueAddInput(centred);
        return true;
      }
      MessageQueueAddInput(e);
      return true;
    case BackendEventKind::kResize:
      return DeviceResizeScreen(e.width, e.height);
    case BackendEventKind::kClose:
      DeviceRequestClose();
      return true;
    case BackendEventKind::kFocusGained:
    case BackendEventKind::kFocusLost:
      WindowDesktopFocus(e.kind == BackendEventKind::kFocusGained);
      return true;
    case BackendEventKind::kHibernate:
      // Sent, not posted, so the program has dealt with it before this event counts as handled.
      if (HWND main = DeviceMainWindow()) SendMessageW(main, WM_HIBERNATE, 0, 0);
      return true;
    case BackendEventKind::kCommand:
      if (HWND main = DeviceMainWindow()) {
        PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(e.id), 0);
      } else {
        std::fputs("device: command: the program has no main window\n", stderr);
      }
      return true;
    case BackendEventKind::kAnswer:
      DeviceQueueMessageBoxAnswer(e.id);
      return true;
    case BackendEventKind::kClipboardSet:
      Device().backend->set_clipboard_text(e.text);
      return true;
    case BackendEventKind::kClipboardPrint: {
      std::u16string text;
      // An empty text is reported like a clipboard without text.
      bool has =
          Device().backend->get_clipboard_text(&text) == BackendSupport::kDone && !text.empty();
      std::fprintf(stderr, "clipboard: %s\n", has ? ScriptEscapeText(text).c_str() : "(no text)");
      std::fflush(stderr);
      return true;
    }
    case BackendEventKind::kDescribeDialog:
      std::fprintf(stderr, "%s\n", DialogDescribeForeground().c_str());
      return true;
    case BackendEventKind::kShot:
      if (!DeviceWriteScreenPng(e.path.c_str())) {
        std::fprintf(stderr, "device: shot: cannot write %s\n", Utf8Printable(e.path).c_str());
        return false;
      }
      return true;
  }
  return true;
}
