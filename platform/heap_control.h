// Device-internal, for tests only (the program never includes it): the switches that make one
// allocation of the program, one creation of a GDI object or one opening of the clipboard fail,
// so that every out-of-memory path can be driven, and the counters that show blocks the program
// has not given back. The switches are those of platform/base/fault_switches.h: the same rule
// for each, and every device start or stop turns them off.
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

// Makes the nth creation of a font, pen, brush, bitmap or memory DC from now (n = 1: the very
// next) fail once, as when the device runs out of GDI memory; 0 turns the switch off. Stock
// objects and the DCs of windows are not counted.
void GdiFailCreation(unsigned n);

// Makes the nth OpenClipboard from now (n = 1: the very next) fail once with
// ERROR_ACCESS_DENIED, as when another program holds the clipboard for that moment; 0 turns the
// switch off. A device start or stop turns it off too.
void ClipboardFailOpen(unsigned n);
// Makes the nth read of the clipboard's text from now (n = 1: the very next) fail once, as when
// another program does not hand a large text over whole: GetClipboardData then gives NULL with
// ERROR_READ_FAULT. 0 turns the switch off; a device start or stop turns it off too.
void ClipboardFailRead(unsigned n);
