// The device's own timers: a short list of functions and when each is due, on the GUI thread.
#include "platform/message/device_timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/device/device_state.h"

namespace {

using Clock = std::chrono::steady_clock;

struct DeviceTimer {
  DeviceTimerFunction fire;
  Clock::time_point due;
};

}  // namespace

// The device's timers of the device run: none of them fires in the next.
struct DeviceTimersState {
  std::vector<DeviceTimer> timers;
};

namespace {

std::vector<DeviceTimer>& Timers() {
  return Device().timers.Get().timers;
}

}  // namespace

void DeviceTimerStart(DeviceTimerFunction fire, int delay_ms) {
  DeviceTimerStop(fire);
  Timers().push_back({fire, Clock::now() + std::chrono::milliseconds(std::max(delay_ms, 0))});
}

void DeviceTimerStop(DeviceTimerFunction fire) {
  std::erase_if(Timers(), [&](const DeviceTimer& t) { return t.fire == fire; });
}

int DeviceTimerDueIn() {
  if (Timers().empty()) return -1;
  auto next =
      std::min_element(Timers().begin(), Timers().end(),
                       [](const DeviceTimer& a, const DeviceTimer& b) { return a.due < b.due; });
  auto left = std::chrono::ceil<std::chrono::milliseconds>(next->due - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

void DeviceTimerRunDue() {
  // Taken out first: a timer may set itself again, or stop another.
  std::vector<DeviceTimerFunction> due;
  Clock::time_point now = Clock::now();
  for (const DeviceTimer& t : Timers()) {
    if (t.due <= now) due.push_back(t.fire);
  }
  for (DeviceTimerFunction fire : due) {
    auto it = std::find_if(Timers().begin(), Timers().end(),
                           [&](const DeviceTimer& t) { return t.fire == fire && t.due <= now; });
    if (it == Timers().end()) continue;  // stopped by one that ran before it
    Timers().erase(it);
    fire();
  }
}

void DeviceTimersReset() {
  Timers().clear();
}
