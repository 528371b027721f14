// The process's one module: its handle and the executable's path (from /proc/self/exe, turned
// from UTF-8 into UTF-16). Linux only; nothing of the program.
#include <unistd.h>

#include <string>

#include "platform/base/utf.h"
#include "platform/winbase.h"

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (name) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // no other module is loaded
    return nullptr;
  }
  static int g_module_tag;
  return reinterpret_cast<HMODULE>(&g_module_tag);
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0) {
    buffer[0] = 0;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  path.resize(static_cast<size_t>(n));
  std::u16string wide = Utf16FromUtf8Lossy(path);
  if (wide.size() >= size) {
    wide.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wide.copy(buffer, wide.size());
  buffer[wide.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}
