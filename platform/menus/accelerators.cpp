// Accelerator tables: LoadAcceleratorsW over the program's accelerator-table resources, and
// TranslateAcceleratorW, which turns a matching key press into WM_COMMAND (1 in the high word).
#include <set>
#include <vector>

#include "platform/device/device_state.h"
#include "platform/resource_loader/resource_lookup.h"
#include "platform/winbase.h"
#include "platform/winctl.h"

namespace {

// Keeps each accelerator table as a heap record whose address serves as its HACCEL. Tables from a
// resource and from a caller's array are both copied and entered in the device run's live set.
// Destroying and translating look the handle up there first, so an unknown one is refused without
// being read. Translation tries the entries in order and sends the command of the first match.
struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

}  // namespace

// The accelerator tables of the device run; those not destroyed go with the run.
struct AcceleratorsState : DeviceOwnedRecords<AcceleratorTable> {};

namespace {

std::set<AcceleratorTable*>& LiveTables() {
  return Device().accelerators.Get().live;
}

AcceleratorTable* Find(HACCEL table) {
  auto* record = reinterpret_cast<AcceleratorTable*>(table);
  return LiveTables().count(record) ? record : nullptr;
}

HACCEL Make(const ACCEL* entries, size_t count) {
  auto* table = new AcceleratorTable{std::vector<ACCEL>(entries, entries + count)};
  LiveTables().insert(table);
  return reinterpret_cast<HACCEL>(table);
}

// A held key sets the high bit, which makes the SHORT negative; the toggle bit does not count.
bool Down(int vk) {
  return GetKeyState(vk) < 0;
}

}  // namespace

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
  const ResourceEntry* entry = ResourceLookup(kResourceAccelerator, name);
  if (entry == nullptr || entry->data == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto* resource = static_cast<const AcceleratorTableResource*>(entry->data);
  // No entries with a count of 0 is an empty table and still gets a handle.
  if (resource->entries == nullptr && resource->count != 0) return nullptr;
  return Make(resource->entries, resource->count);
}

HACCEL WINAPI CreateAcceleratorTableW(LPACCEL entries, int count) {
  if (entries == nullptr || count <= 0) return nullptr;
  return Make(entries, static_cast<size_t>(count));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table) {
  AcceleratorTable* record = Find(table);
  if (record == nullptr) return FALSE;
  LiveTables().erase(record);
  delete record;
  return TRUE;
}

int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg) {
  AcceleratorTable* record = Find(table);
  if (record == nullptr || msg == nullptr || !IsWindow(hwnd)) return 0;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key && !character) return 0;
  bool ctrl = Down(VK_CONTROL);
  bool alt = Down(VK_MENU) || msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR;
  bool shift = Down(VK_SHIFT);
  for (const ACCEL& a : record->entries) {
    bool virt = (a.fVirt & FVIRTKEY) != 0;
    // Virtual-key entries match only key-down messages, and character entries only character
    // messages.
    if (virt != key || a.key != static_cast<WORD>(msg->wParam)) continue;
    if (((a.fVirt & FALT) != 0) != alt) continue;
    // A character entry matches the character whatever Ctrl and Shift made of it.
    if (virt && (((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift)) {
      continue;
    }
    // The handler runs inside this call and may destroy the table, so the loop must not go on to
    // another entry afterwards. Command 40 arrives as wParam 0x10028.
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
