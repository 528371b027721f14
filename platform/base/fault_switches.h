// Device-internal, for tests only through platform/heap_control.h and the registry file's test
// calls: one record of the switches that make one event of the device fail, as when memory, GDI
// memory, the clipboard (or another program handing its text over) or the disk gives out, so that
// every failure path can be driven. Each switch follows one rule: armed with n, the nth event of
// its kind from now (n = 1: the very next) fails, once; 0 turns it off. Every device start (and
// stop) turns them all off.
#pragma once

enum class FaultSwitch {
  kHeapAllocation,       // a heap or local allocation or reallocation
  kGdiCreation,          // a font, pen, brush, bitmap or memory DC made
  kClipboardOpen,        // an OpenClipboard
  kClipboardRead,        // a read of the clipboard's text from the backend
  kRegistryRead,         // a read() of the settings file
  kRegistryAfterCreate,  // a settings file write: its temporary file just made
  kRegistryAfterWrite,   // ... half of its text written
  kRegistryAfterSync,    // ... whole and flushed, not yet renamed
  kRegistryRename,       // ... its rename
  kCount
};

void FaultArm(FaultSwitch which, unsigned n);
// Counts one event of the kind; true when it is the one that must fail.
bool FaultTake(FaultSwitch which);
// Events still to come up to and with the failing one; 0 when the switch is off.
unsigned FaultPending(FaultSwitch which);
void FaultClearAll();
