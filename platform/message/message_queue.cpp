// SendMessageW, PostMessageW, GetMessageW, PeekMessageW, TranslateMessage, DispatchMessageW.
// GetMessageW takes posted messages first, then the quit message, then WM_PAINT for windows with
// an invalid part, then input; with nothing left it presents the screen and waits for the
// backend, after committing the registry's pending changes. A wait that no input can ever end (a
// script that ran out) closes the program instead of hanging, and ends it after a grace period.
#include "platform/message/message_queue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/device/device_state.h"
#include "platform/device/progress.h"
#include "platform/instance/instance.h"
#include "platform/message/device_timer.h"
#include "platform/registry/registry_store.h"
#include "platform/window/window_record.h"

namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable posted_cv;
  std::deque<MSG> posted;
  bool quit = false;
  int quit_code = 0;
  std::deque<BackendEvent> input;
  std::deque<MSG> ready;  // input already turned into messages
  MSG last{};
};

Queue& Q() {
  static Queue* g_q = new Queue();
  return *g_q;
}

std::atomic<bool> g_waiting{false};

// Marks the GUI thread as waiting for as long as it lives.
struct WaitingScope {
  WaitingScope() { g_waiting.store(true); }
  ~WaitingScope() { g_waiting.store(false); }
};

DWORD Now() {
  return static_cast<DWORD>(DeviceSteadyMs());
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool TakePosted(LPMSG msg, HWND hwnd, UINT lo, UINT hi, bool remove) {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  for (auto it = q.posted.begin(); it != q.posted.end();) {
    if (it->hwnd && !WindowFind(it->hwnd)) {  // its window is gone
      it = q.posted.erase(it);
      continue;
    }
    if (Matches(*it, hwnd, lo, hi)) {
      *msg = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
    ++it;
  }
  if (q.quit && !hwnd) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, Now(), {}};
    if (remove) q.quit = false;
    return true;
  }
  return false;
}

bool TakePaint(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if ((lo || hi) && (WM_PAINT < lo || WM_PAINT > hi)) return false;
  HWND target = WindowNextToPaint(hwnd);
  if (!target) return false;
  *msg = MSG{target, WM_PAINT, 0, 0, Now(), {}};
  return true;
}

bool TakeInput(LPMSG msg, HWND hwnd, UINT lo, UINT hi, bool remove) {
  Queue& q = Q();
  for (;;) {
    for (auto it = q.ready.begin(); it != q.ready.end(); ++it) {
      if (!it->hwnd || !WindowFind(it->hwnd)) continue;
      if (Matches(*it, hwnd, lo, hi)) {
        *msg = *it;
        if (remove) q.ready.erase(it);
        return true;
      }
    }
    // Drop what went stale, then turn the next input event into messages.
    std::erase_if(q.ready, [](const MSG& m) { return !WindowFind(m.hwnd); });
    if (q.input.empty()) return false;
    BackendEvent event = q.input.front();
    q.input.pop_front();
    std::deque<MSG> produced;
    InputToMessages(event, &produced);
    for (MSG& m : produced) {
      m.time = Now();
      q.ready.push_back(m);
    }
  }
}

// The message just taken. Other threads' posts read its point, so it changes under the lock; the
// GUI thread, its only writer, reads it without.
void KeepLast(const MSG& msg) {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.last = msg;
}

bool Peek(LPMSG msg, HWND hwnd, UINT lo, UINT hi, bool remove) {
  if (TakePosted(msg, hwnd, lo, hi, remove)) return true;
  if (TakePaint(msg, hwnd, lo, hi)) return true;
  if (TakeInput(msg, hwnd, lo, hi, remove)) return true;
  return false;
}

// The grace counts from the close, or from the program's last progress when that came later.
int GraceLeft() {
  using namespace std::chrono;
  auto& d = Device();
  long long now = DeviceSteadyMs();
  long long closed = duration_cast<milliseconds>(d.close_time.time_since_epoch()).count();
  long long spent = now - std::max(closed, DeviceLastProgressMs());
  return static_cast<int>(std::max<long long>(0, d.options.quit_grace_ms - spent));
}

// Waits for something to handle. false when the program has to stop now: the grace after the
// device closed it ran out while it still waited.
bool WaitForWork() {
  auto& d = Device();
  // What the program changed in the registry reaches the file while nothing else happens.
  if (RegistryStorePending()) RegistryStoreCommit();
  DevicePresent();
  int timeout = d.close_requested ? GraceLeft() : -1;
  if (d.close_requested && timeout == 0) return false;
  // A device timer due sooner shortens the wait; it runs once the wait is over.
  int timer = DeviceTimerDueIn();
  if (timer >= 0 && (timeout < 0 || timer < timeout)) timeout = timer;
  BackendEvent event;
  BackendWait result;
  {
    WaitingScope waiting;
    result = d.backend ? d.backend->wait(timeout, &event) : BackendWait::kEnded;
  }
  if (result != BackendWait::kEnded) DeviceTimerRunDue();
  switch (result) {
    case BackendWait::kEvent:
      DeviceHandleEvent(event);
      return true;
    case BackendWait::kTimeout:
      return true;
    case BackendWait::kEnded:
      if (!d.close_requested) {
        std::fputs("device: the script has ended while the program waits for input; closing it\n",
                   stderr);
        d.end = DeviceEnd::kInputEnded;
        DeviceRequestClose();
        return true;
      }
      {
        WaitingScope waiting;
        MessageQueueWaitForPost(GraceLeft());
      }
      return GraceLeft() > 0 || MessageQueueHasInput();
  }
  return true;
}

}  // namespace

void MessageQueueReset() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.posted.clear();
  q.quit = false;
  q.quit_code = 0;
  q.input.clear();
  q.ready.clear();
  q.last = MSG{};
  DeviceTimersReset();
}

bool MessageQueueIdle() {
  if (!g_waiting.load()) return false;
  // Only the posted part: input belongs to the GUI thread, which is waiting anyway.
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.posted.empty() && !q.quit;
}

void MessageQueueAddInput(const BackendEvent& event) {
  Q().input.push_back(event);
}

bool MessageQueueHasInput() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  return !q.input.empty() || !q.ready.empty() || !q.posted.empty() || q.quit;
}

void MessageQueueWaitForPost(int timeout_ms) {
  Queue& q = Q();
  std::unique_lock<std::mutex> lock(q.mutex);
  auto ready = [&] { return !q.posted.empty() || q.quit; };
  if (timeout_ms < 0) {
    q.posted_cv.wait(lock, ready);
  } else {
    q.posted_cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
  }
}

LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = WindowFind(hwnd);
  if (!w && InstanceIsRemote(hwnd)) return InstanceRemoteSend(hwnd, message, wparam, lparam);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wparam, lparam);
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (InstanceIsRemote(hwnd)) return InstanceRemotePost(hwnd, message, wparam, lparam);
  Queue& q = Q();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.push_back(MSG{hwnd, message, wparam, lparam, Now(), q.last.pt});
  }
  q.posted_cv.notify_all();
  if (const Backend* b = Device().backend) b->wake();
  return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
  Queue& q = Q();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.quit = true;
    q.quit_code = exit_code;
  }
  q.posted_cv.notify_all();
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  if (!msg) return FALSE;
  if (!Peek(msg, hwnd, lo, hi, (remove & PM_REMOVE) != 0)) return FALSE;
  if (remove & PM_REMOVE) KeepLast(*msg);
  return TRUE;
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if (!msg || (hwnd && !WindowFind(hwnd))) return -1;  // nothing could ever arrive
  for (;;) {
    if (Peek(msg, hwnd, lo, hi, true)) {
      KeepLast(*msg);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    if (!WaitForWork()) {
      auto& d = Device();
      if (d.end != DeviceEnd::kTimedOut) {
        std::fprintf(stderr, "device: the program did not end within %d ms of being closed\n",
                     d.options.quit_grace_ms);
      }
      d.end = DeviceEnd::kTimedOut;
      *msg = MSG{nullptr, WM_QUIT, 4, 0, Now(), {}};
      return FALSE;
    }
  }
}

BOOL WINAPI WaitMessage(void) {
  MSG msg;
  while (!Peek(&msg, nullptr, 0, 0, false)) {
    if (!WaitForWork()) return FALSE;
  }
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  Window* w = WindowFind(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) {
    w->began_paint = false;
    LRESULT result = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    WindowAfterPaintMessage(msg->hwnd);
    return result;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD WINAPI GetMessagePos(void) {
  const MSG& m = Q().last;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

LONG WINAPI GetMessageTime(void) {
  return static_cast<LONG>(Q().last.time);
}
