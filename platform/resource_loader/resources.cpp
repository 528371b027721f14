// The module's resources: lookups in the table the program supplies (platform/resource_table.h),
// and strings. A resource handle is the address of its table entry; loading yields its data.
#include "platform/resource_loader/resource_lookup.h"
#include "platform/resource_types.h"
#include "platform/winbase.h"

namespace {

// Answers the Win32 resource calls from the one table that ProgramResources returns, searching it
// from the start on each call. FindResourceW turns a kind and number into an entry's address, and
// SizeofResource and LoadResource check that this address lies inside the table before they read
// through it. Nothing is copied or allocated except the characters LoadStringW writes to the
// caller's buffer.
bool IsEntry(HRSRC resource) {
  size_t count = 0;
  const ResourceEntry* table = ProgramResources(&count);
  auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
  return table && entry >= table && entry < table + count;
}

}  // namespace

const ResourceEntry* ResourceLookup(unsigned kind, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
  size_t count = 0;
  const ResourceEntry* table = ProgramResources(&count);
  // The first entry that matches wins; a null table finds nothing.
  for (size_t i = 0; table && i < count; i++)
    if (table[i].kind == kind && table[i].id == id) return &table[i];
  return nullptr;
}

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
  if (!IS_INTRESOURCE(type)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const unsigned kind = static_cast<unsigned>(reinterpret_cast<uintptr_t>(type));
  const ResourceEntry* entry = ResourceLookup(kind, name);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource || !IsEntry(resource)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const ResourceEntry*>(resource)->size);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource || !IsEntry(resource)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // This is the table's own data, with const cast away only to fit HGLOBAL, so callers must not
  // write to it or free it.
  return const_cast<void*>(reinterpret_cast<const ResourceEntry*>(resource)->data);
}

LPVOID LockResource(HGLOBAL loaded) {
  return loaded;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
  if (!buffer) return 0;
  size_t count = 0;
  const ResourceEntry* table = ProgramResources(&count);
  for (size_t i = 0; table && i < count; i++) {
    if (table[i].kind != kResourceString || !table[i].data) continue;
    auto* strings = static_cast<const StringTableResource*>(table[i].data);
    for (size_t k = 0; k < strings->count; k++) {
      const StringTableEntry& e = strings->entries[k];
      // An entry without text is passed over, and a later one with the same id can still be found.
      if (e.id != id || !e.text) continue;
      const int length = lstrlenW(e.text);
      if (size == 0) {
        // The caller gets a read-only pointer to the string itself.
        *reinterpret_cast<const WCHAR**>(buffer) = e.text;
        return length;
      }
      if (size < 0) return 0;
      // size counts the closing zero. A text of 5 units with size 4 gives n = 3: three units, then
      // the zero in buffer[3]. With size 1 only the zero is written.
      const int n = length < size - 1 ? length : size - 1;
      for (int c = 0; c < n; c++) buffer[c] = e.text[c];
      buffer[n] = 0;
      return n;
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  // With size 0 the buffer stands for a pointer, which is left unwritten when nothing is found.
  if (size > 0) buffer[0] = 0;
  return 0;
}
