// The program's heap: blocks, moveable local blocks, and the switch that makes one allocation
// fail.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/heap_control.h"
#include "platform/winbase.h"

namespace {

// Checks the heap's allocation, resizing, freeing and failure switch through the Win32-style
// calls. Each test runs between two readings of the live block count: one is stored before the
// body, the other is compared with it afterwards. A test must therefore free what it allocated, or
// it fails even when its own checks passed.
class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { live = HeapLiveBlocks(); }
  void TearDown() override {
    // Disarms the switch even when an ASSERT left the test early, so a pending failure cannot hit
    // an allocation in a later test.
    HeapFailAllocation(0);
    EXPECT_EQ(HeapLiveBlocks(), live) << "a block was not given back";
  }
  size_t live = 0;
};

TEST_F(HeapTest, BlocksKeepTheirSizeAndZeroWhenAsked) {
  HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  auto* zeroed = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
  ASSERT_NE(zeroed, nullptr);
  for (int i = 0; i < 64; i++) ASSERT_EQ(zeroed[i], 0) << i;
  EXPECT_EQ(HeapSize(heap, 0, zeroed), 64u);
  EXPECT_TRUE(HeapFree(heap, 0, zeroed));

  void* empty = HeapAlloc(heap, 0, 0);  // a zero-byte block is still a block of its own
  EXPECT_NE(empty, nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, empty));
  EXPECT_TRUE(HeapFree(heap, 0, nullptr));
}

TEST_F(HeapTest, ReallocKeepsContentAndZeroesTheGrowth) {
  HANDLE heap = GetProcessHeap();
  auto* p = static_cast<char*>(HeapAlloc(heap, 0, 4));
  std::memcpy(p, "abcd", 4);
  // The block grows from 4 to 4000 bytes, so offset 3999 is the last byte of the zeroed growth.
  // After success only q is freed; p must not be used again.
  auto* q = static_cast<char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 4000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::memcmp(q, "abcd", 4), 0);
  EXPECT_EQ(q[3999], 0);
  EXPECT_EQ(HeapSize(heap, 0, q), 4000u);
  EXPECT_TRUE(HeapFree(heap, 0, q));
}

TEST_F(HeapTest, ForeignAndFreedBlocksAreRefused) {
  HANDLE heap = GetProcessHeap();
  int local = 0;
  EXPECT_FALSE(HeapFree(heap, 0, &local));
  void* p = HeapAlloc(heap, 0, 8);
  EXPECT_TRUE(HeapFree(heap, 0, p));
  EXPECT_FALSE(HeapFree(heap, 0, p));  // twice
  // LocalFree reports failure by handing the handle back and success by returning null, the
  // reverse of HeapFree's result.
  EXPECT_EQ(LocalFree(&local), static_cast<HLOCAL>(&local));
  EXPECT_EQ(LocalLock(&local), nullptr);
}

TEST_F(HeapTest, LocalBlocksFixedAndMoveable) {
  struct Case {
    const char* name;
    UINT flags;
    bool zeroed;
  };
  const Case cases[] = {
      {"fixed", LMEM_FIXED, false},
      {"moveable", LMEM_MOVEABLE, false},
      {"fixed zeroed (LPTR)", LPTR, true},
      {"moveable zeroed (LHND)", LHND, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HLOCAL block = LocalAlloc(c.flags, 32);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(LocalLock(block));
    // Blocks never move, so code that writes through the handle itself works as well.
    EXPECT_EQ(static_cast<void*>(bytes), block);
    for (int i = 0; c.zeroed && i < 32; i++) ASSERT_EQ(bytes[i], 0);
    EXPECT_EQ(LocalSize(block), 32u);
    // FALSE together with NO_ERROR means the block is now unlocked; FALSE alone could also be an
    // error, so the last error is read straight after.
    EXPECT_FALSE(LocalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(LocalFree(block), nullptr);
  }
}

// The nth allocation from now fails, once; the ones around it succeed.
TEST_F(HeapTest, FailureSwitchHitsExactlyTheNthAllocation) {
  for (unsigned n = 1; n <= 4; n++) {
    SCOPED_TRACE(n);
    HeapFailAllocation(n);
    EXPECT_EQ(HeapPendingFailure(), n);
    void* blocks[6] = {};
    blocks[0] = HeapAlloc(GetProcessHeap(), 0, 16);
    blocks[1] = LocalAlloc(LMEM_MOVEABLE, 16);
    blocks[2] = HeapAlloc(GetProcessHeap(), 0, 16);
    blocks[3] = LocalAlloc(LPTR, 16);
    blocks[4] = HeapAlloc(GetProcessHeap(), 0, 16);
    blocks[5] = HeapAlloc(GetProcessHeap(), 0, 16);
    // With n = 2 only blocks[1], the LocalAlloc, is null: both allocation families count down the
    // same switch.
    for (unsigned i = 0; i < 6; i++)
      EXPECT_EQ(blocks[i] == nullptr, i + 1 == n) << "allocation " << i + 1;
    EXPECT_EQ(HeapPendingFailure(), 0u);
    // The null entry is accepted by HeapFree, and so are the blocks that came from LocalAlloc.
    for (void* b : blocks) HeapFree(GetProcessHeap(), 0, b);
  }
}

TEST_F(HeapTest, FailedReallocLeavesTheBlockAsItWas) {
  struct Case {
    const char* name;
    bool local;
  };
  for (const Case& c : {Case{"heap", false}, Case{"local", true}}) {
    SCOPED_TRACE(c.name);
    auto* p = static_cast<char*>(c.local ? LocalAlloc(LMEM_MOVEABLE, 3)
                                         : HeapAlloc(GetProcessHeap(), 0, 3));
    std::memcpy(p, "xyz", 3);
    // Armed only after p exists, so that the reallocation is the first allocation to count and the
    // one that fails.
    HeapFailAllocation(1);
    void* q =
        c.local ? LocalReAlloc(p, 300, LMEM_MOVEABLE) : HeapReAlloc(GetProcessHeap(), 0, p, 300);
    EXPECT_EQ(q, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(std::memcmp(p, "xyz", 3), 0);
    // A failed reallocation leaves p owned by the caller, who still has to free it.
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, p));
  }
}

TEST_F(HeapTest, SwitchOffAndCounters) {
  HeapFailAllocation(2);
  // Zero cancels the pending failure; otherwise the second allocation below, b, would be null.
  HeapFailAllocation(0);
  size_t before = HeapAllocationCount();
  void* a = HeapAlloc(GetProcessHeap(), 0, 1);
  void* b = HeapAlloc(GetProcessHeap(), 0, 1);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(HeapAllocationCount(), before + 2);
  EXPECT_EQ(HeapLiveBlocks(), live + 2);
  HeapFree(GetProcessHeap(), 0, a);
  HeapFree(GetProcessHeap(), 0, b);
}

}  // namespace
