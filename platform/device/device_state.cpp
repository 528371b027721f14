// The device's state and what every part reads of it. The start and stop of the device renew
// it; this knows nothing of them, nor of windows or messages, and of backends only which one runs.
#include "platform/device/device_state.h"

#include <cstdint>

namespace {
DeviceState* g_device = nullptr;
const DeviceOptions* g_opening = nullptr;
const DeviceOptions kDefaultOptions;
}  // namespace

DeviceState& Device() {
  if (!g_device) g_device = new DeviceState();
  return *g_device;
}

DeviceState& DeviceRenewState() {
  // The fresh record is in place before the old one is freed, so that no call (another thread's
  // PostMessageW among them) ever finds none and makes one of its own. The parts' destructors
  // free their own memory only and reach neither record.
  DeviceState* old = g_device;
  g_device = new DeviceState();
  delete old;
  return *g_device;
}

void DeviceSetOpeningOptions(const DeviceOptions* options) {
  g_opening = options;
}

bool DeviceRunning() {
  return g_device && g_device->running;
}

const DeviceOptions& DeviceCurrentOptions() {
  if (g_opening) return *g_opening;
  return DeviceRunning() ? g_device->options : kDefaultOptions;
}

bool DeviceWritesRecords() {
  // No backend: a device under test, or none started yet, which is the headless one.
  return !g_device || !g_device->backend || g_device->backend == BackendHeadless();
}

HINSTANCE DeviceInstance() {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
}

DeviceEnd DeviceEndState() {
  return Device().end;
}
