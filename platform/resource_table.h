// How the program's resources reach the device layer. Resources are plain data linked into the
// executable (no binary Windows resource format): the program supplies the whole table, as it
// supplies WinMain, and FindResourceW, LoadMenuW, LoadBitmapW, ... look entries up in it.
// The device layer knows nothing of what the entries hold beyond their kind.
#pragma once

#include <cstddef>

// Resource kinds by their RT_ numbers.
enum : unsigned {
  kResourceCursor = 1,
  kResourceBitmap = 2,
  kResourceIcon = 3,
  kResourceMenu = 4,
  kResourceDialog = 5,
  kResourceString = 6,
  kResourceAccelerator = 9,
  kResourceRcdata = 10,
  kResourceVersion = 16,  // the module's version: data is its text, UTF-16 with its zero
};

struct ResourceEntry {
  unsigned kind;     // one of the kinds above
  unsigned id;       // the resource number
  const void* data;  // RCDATA: the bytes; other kinds: a record type of the device layer's headers
  size_t size;       // RCDATA: the byte count; others: sizeof the record (informational)
};

// Defined by the program (resources/), once per executable: every resource of the module.
// Test executables that link no program resources define their own (possibly empty) table.
const ResourceEntry* ProgramResources(size_t* count);
