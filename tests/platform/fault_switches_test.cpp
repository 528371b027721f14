// The fault switches of the heap, GDI, the clipboard and the registry file: one counting rule
// for each (the nth event from now fails, once), and none outlives the device run it was set in.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/device.h"
#include "platform/heap_control.h"
#include "platform/registry/registry_file.h"
#include "platform/win32.h"
#include "tests/platform/device_test_support.h"

namespace {

class FaultSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("faults");
    ASSERT_FALSE(folder.empty());
    Start();
  }
  void TearDown() override {
    DeviceStop();
    RemoveTestFolder(folder);
  }
  void Start() { ASSERT_TRUE(DeviceStartsOn(folder + "/user.reg")); }
  std::string folder;
};

// One event of each kind; true when it succeeded.
bool Allocate() {
  void* block = HeapAlloc(GetProcessHeap(), 0, 16);
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
  return block != nullptr;
}
bool CreatePenOnce() {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  if (pen != nullptr) DeleteObject(pen);
  return pen != nullptr;
}
bool OpenClipboardOnce() {
  if (!OpenClipboard(nullptr)) return false;
  CloseClipboard();
  return true;
}
bool WriteRegistry() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  static DWORD g_number = 0;
  ++g_number;  // a new value each time, so that each flush writes
  RegSetValueExW(key, u"N", 0, REG_DWORD, reinterpret_cast<BYTE*>(&g_number), sizeof g_number);
  RegCloseKey(key);
  return RegFlushKey(HKEY_CURRENT_USER) == ERROR_SUCCESS;
}

struct Switch {
  const char* name;
  std::function<void(unsigned)> arm;
  bool (*event)();
  unsigned nth;  // the furthest event it can be armed for (the registry's: the next write)
};

const Switch kSwitches[] = {
    {"heap allocation", HeapFailAllocation, Allocate, 3},
    {"GDI creation", GdiFailCreation, CreatePenOnce, 3},
    {"clipboard opening", ClipboardFailOpen, OpenClipboardOnce, 3},
    {"registry write",
     [](unsigned n) {
       RegistryFailNextWrite(n == 0 ? RegistryWriteStep::kNone : RegistryWriteStep::kRename);
     },
     WriteRegistry, 1},
};

TEST_F(FaultSwitchesTest, TheNthEventFailsOnceAndZeroTurnsTheSwitchOff) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    const unsigned n = s.nth;
    s.arm(n);
    for (unsigned i = 1; i < n; ++i) EXPECT_TRUE(s.event()) << "event " << i;
    EXPECT_FALSE(s.event()) << "event " << n;
    EXPECT_TRUE(s.event()) << "and only that one";
    s.arm(1);
    s.arm(0);
    EXPECT_TRUE(s.event()) << "turned off";
  }
}

TEST_F(FaultSwitchesTest, ADeviceStartTurnsEverySwitchOff) {
  for (const Switch& s : kSwitches) s.arm(1);
  RegistryFailRead(0);
  DeviceStop();  // its commit is a write: the registry's switch is armed again below
  RegistryFailNextWrite(RegistryWriteStep::kRename);
  Start();
  for (const Switch& s : kSwitches) EXPECT_TRUE(s.event()) << s.name;
  EXPECT_FALSE(RegistryReadFailurePending());
  EXPECT_EQ(HeapPendingFailure(), 0u);
}

}  // namespace
