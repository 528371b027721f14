// The program's heap: HeapAlloc and LocalAlloc blocks over the C library's allocator, counted so
// that a test can make the nth allocation fail (platform/heap_control.h) and see leaks. Every
// block is registered, so a stale or foreign pointer given back is refused instead of freed.
// Depends on base/ and the C++ standard library; one thread, like the program.
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/base/fault_switches.h"
#include "platform/heap_control.h"
#include "platform/winbase.h"

namespace {

struct HeapState {
  std::unordered_map<void*, size_t> blocks;  // address -> requested size
  size_t allocations = 0;
};

HeapState& State() {
  static HeapState* g_state = new HeapState;  // never destroyed: blocks may outlive static objects
  return *g_state;
}

// true when this allocation is the one the test asked to fail.
bool TakeFailure() {
  HeapState& s = State();
  s.allocations++;
  return FaultTake(FaultSwitch::kHeapAllocation);
}

void* NewBlock(SIZE_T bytes, bool zero) {
  if (TakeFailure()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A zero-byte request still gets a block of its own, as the heap does.
  void* p = zero ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  State().blocks[p] = bytes;
  return p;
}

void* ResizeBlock(void* block, SIZE_T bytes, bool zero) {
  auto& blocks = State().blocks;
  auto it = blocks.find(block);
  if (it == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (TakeFailure()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  size_t old_size = it->second;
  void* p = std::realloc(block, bytes ? bytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  blocks.erase(it);
  blocks[p] = bytes;
  if (zero && bytes > old_size) std::memset(static_cast<char*>(p) + old_size, 0, bytes - old_size);
  return p;
}

bool FreeBlock(void* block) {
  auto& blocks = State().blocks;
  auto it = blocks.find(block);
  if (it == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  blocks.erase(it);
  std::free(block);
  return true;
}

// The process heap's handle: any non-null value the program can pass back.
HANDLE ProcessHeap() {
  static int g_heap_tag;
  return &g_heap_tag;
}

}  // namespace

void HeapFailAllocation(unsigned n) {
  FaultArm(FaultSwitch::kHeapAllocation, n);
}
unsigned HeapPendingFailure() {
  return FaultPending(FaultSwitch::kHeapAllocation);
}
size_t HeapLiveBlocks() {
  return State().blocks.size();
}
size_t HeapAllocationCount() {
  return State().allocations;
}

HANDLE GetProcessHeap() {
  return ProcessHeap();
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return NewBlock(bytes, flags & HEAP_ZERO_MEMORY);
}

LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes) {
  if (!heap || !block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
    // Blocks cannot grow in place; shrinking keeps the address.
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end() || bytes > it->second) {
      SetLastError(it == blocks.end() ? ERROR_INVALID_HANDLE : ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    it->second = bytes;
    return block;
  }
  return ResizeBlock(block, bytes, flags & HEAP_ZERO_MEMORY);
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block) {
  if (!heap) return FALSE;
  if (!block) return TRUE;
  return FreeBlock(block) ? TRUE : FALSE;
}

SIZE_T HeapSize(HANDLE, DWORD, LPCVOID block) {
  auto& blocks = State().blocks;
  auto it = blocks.find(const_cast<void*>(block));
  return it == blocks.end() ? static_cast<SIZE_T>(-1) : it->second;
}

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  return NewBlock(bytes, flags & LMEM_ZEROINIT);
}

HLOCAL LocalReAlloc(HLOCAL block, SIZE_T bytes, UINT flags) {
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (flags & LMEM_MODIFY) return block;  // only attributes change, and blocks have none
  return ResizeBlock(block, bytes, flags & LMEM_ZEROINIT);
}

LPVOID LocalLock(HLOCAL block) {
  if (!block || !State().blocks.count(block)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return block;
}

BOOL LocalUnlock(HLOCAL block) {
  // Locks are not counted (blocks never move), so every unlock leaves the block unlocked:
  // FALSE with no error, as for the last unlock.
  SetLastError(block && State().blocks.count(block) ? NO_ERROR : ERROR_INVALID_HANDLE);
  return FALSE;
}

HLOCAL LocalFree(HLOCAL block) {
  if (!block) return nullptr;
  return FreeBlock(block) ? nullptr : block;
}

SIZE_T LocalSize(HLOCAL block) {
  auto& blocks = State().blocks;
  auto it = blocks.find(block);
  return it == blocks.end() ? 0 : it->second;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  return LocalAlloc(flags & (LMEM_MOVEABLE | LMEM_ZEROINIT), bytes);
}
LPVOID GlobalLock(HGLOBAL block) {
  return LocalLock(block);
}
BOOL GlobalUnlock(HGLOBAL block) {
  return LocalUnlock(block);
}
HGLOBAL GlobalFree(HGLOBAL block) {
  return LocalFree(block);
}
SIZE_T GlobalSize(HGLOBAL block) {
  return LocalSize(block);
}
