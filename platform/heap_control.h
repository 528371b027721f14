// Device-internal, for tests only (the program never includes it): the switch that makes one
// allocation of the program fail, so that every out-of-memory path can be driven, and the
// counters that show blocks the program has not given back.
#pragma once

#include <cstddef>

// Makes the nth heap or local allocation from now (n = 1: the very next) fail once; 0 turns the
// switch off. Reallocations count as allocations.
void HeapFailAllocation(unsigned n);
// Allocations still to come before the pending failure, or 0 when none is pending.
unsigned HeapPendingFailure();
// Blocks the program holds now, and allocations made since the process started.
size_t HeapLiveBlocks();
size_t HeapAllocationCount();
