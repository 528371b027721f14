// Work in progress and the last progress. See progress.h.
#include "platform/device/progress.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_mutex;  // a busy mark and the end of the process never meet halfway
std::atomic<int> g_busy{0};
std::atomic<long long> g_last_progress{0};
std::atomic<int> g_stop_signal{0};

}  // namespace

DeviceBusyMark::DeviceBusyMark() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_busy.fetch_add(1);
}

DeviceBusyMark::~DeviceBusyMark() {
  g_last_progress.store(DeviceSteadyMs());
  g_busy.fetch_sub(1);
}

long long DeviceSteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool DeviceBusy() {
  return g_busy.load() > 0;
}

long long DeviceLastProgressMs() {
  return g_last_progress.load();
}

void DeviceEndUnlessBusy(int exit_code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_busy.load() > 0) return;
  std::_Exit(exit_code);
}

int DeviceStopSignal() {
  return g_stop_signal.load();
}

void DeviceNoteStopSignal(int number) {
  if (number == 0 || g_stop_signal.load() == 0) g_stop_signal.store(number);
}
