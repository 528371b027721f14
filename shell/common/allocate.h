// Heap blocks for the reader's settings store, outline and clipboard export. AllocateOrQuit ends
// the program in an orderly way when the heap is exhausted (message, settings saved, quit) and
// then returns none, which every caller takes as the signal to abandon its work.
#pragma once

#include <cstddef>

#include "platform/win32.h"

void* AllocateOrQuit(size_t size);

// Gives back a block from AllocateOrQuit (or any other block of the device heap). None is allowed.
inline void FreeBlock(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
