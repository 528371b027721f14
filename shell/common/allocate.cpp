// The one allocation of the reader whose failure stops the program: the user is told, the
// settings are written back and the quit message is posted; the message loop ends the program.
#include "shell/common/allocate.h"

#include "shell/common/settings.h"

void* AllocateOrQuit(size_t size) {
  void* block = HeapAlloc(GetProcessHeap(), 0, size);
  if (block) return block;
  MessageBoxW(nullptr, u"There is not enough memory, aborting", u"Error", MB_ICONERROR);
  SaveAndQuit();
  return nullptr;
}
