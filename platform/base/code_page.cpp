// MultiByteToWideChar and WideCharToMultiByte for the one code page of the device's 8-bit text,
// Windows-1252 (CP_ACP is the same), as Win32 answers: a count of -1 takes the terminating NUL
// along, an output size of 0 asks for the size needed, a buffer too small yields 0 with
// ERROR_INSUFFICIENT_BUFFER, another code page 0 with ERROR_INVALID_PARAMETER. Units without a
// byte become the default character ('?' unless one is given) and are reported.
#include "platform/base/code_page.h"

#include "platform/winbase.h"

namespace {

bool Known(UINT code_page) {
  if (code_page == CP_ACP || code_page == kCodePageWindows1252) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

template <typename Unit>
int Count(const Unit* text, int count) {
  if (count >= 0) return count;
  int n = 0;
  while (text[n] != 0) ++n;
  return n + 1;  // with its NUL
}

}  // namespace

int MultiByteToWideChar(UINT code_page, DWORD, LPCSTR text, int count, LPWSTR out, int size) {
  if (!Known(code_page)) return 0;
  if (text == nullptr || count == 0 || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = Count(text, count);
  if (size == 0) return n;
  if (out == nullptr || size < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int k = 0; k < n; ++k) out[k] = CodePage1252Unit(static_cast<unsigned char>(text[k]));
  return n;
}

int WideCharToMultiByte(UINT code_page, DWORD, LPCWSTR text, int count, LPSTR out, int size,
                        LPCSTR default_char, LPBOOL used_default) {
  if (used_default != nullptr) *used_default = FALSE;
  if (!Known(code_page)) return 0;
  if (text == nullptr || count == 0 || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = Count(text, count);
  if (size != 0 && (out == nullptr || size < n)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int k = 0; k < n; ++k) {
    unsigned char byte = 0;
    if (!CodePage1252Byte(text[k], &byte)) {
      byte = static_cast<unsigned char>(default_char != nullptr ? *default_char : '?');
      if (used_default != nullptr) *used_default = TRUE;
    }
    if (size != 0) out[k] = static_cast<char>(byte);
  }
  return n;
}
