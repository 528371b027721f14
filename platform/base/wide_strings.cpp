// UTF-16 string helpers on WCHAR (the C library's wide functions take the 32-bit wchar_t).
// No dependencies.
#include "platform/winbase.h"

namespace {

// Case folding of ASCII and Latin-1 letters, which is all the program's 8-bit text holds.
WCHAR FoldCase(WCHAR c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

int Compare(const WCHAR* a, const WCHAR* b, size_t count, bool fold) {
  for (size_t i = 0; i < count; i++) {
    WCHAR x = fold ? FoldCase(a[i]) : a[i];
    WCHAR y = fold ? FoldCase(b[i]) : b[i];
    if (x != y) return x < y ? -1 : 1;
    // Both units are equal here, so a zero means both texts ended together; reading on would pass
    // their terminators.
    if (x == 0) return 0;
  }
  return 0;
}

}  // namespace

size_t wcslen(const WCHAR* text) {
  size_t n = 0;
  while (text[n]) n++;
  return n;
}

WCHAR* wcscpy(WCHAR* dest, const WCHAR* source) {
  size_t i = 0;
  while ((dest[i] = source[i]) != 0) i++;
  return dest;
}

WCHAR* wcsncpy(WCHAR* dest, const WCHAR* source, size_t count) {
  size_t i = 0;
  for (; i < count && source[i]; i++) dest[i] = source[i];
  // The rest of the count is filled with zeros, but a source of count units or more leaves dest
  // without a terminator.
  for (; i < count; i++) dest[i] = 0;
  return dest;
}

int wcscmp(const WCHAR* a, const WCHAR* b) {
  // The largest size_t serves as no limit, so the comparison ends at a difference or at the
  // terminator.
  return Compare(a, b, static_cast<size_t>(-1), false);
}
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) {
  return Compare(a, b, count, false);
}
int _wcsicmp(const WCHAR* a, const WCHAR* b) {
  return Compare(a, b, static_cast<size_t>(-1), true);
}
int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count) {
  return Compare(a, b, count, true);
}

int lstrlenW(LPCWSTR text) {
  return text ? static_cast<int>(wcslen(text)) : 0;
}

LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source) {
  if (!dest || !source) return nullptr;
  return wcscpy(dest, source);
}

LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int size) {
  if (!dest || !source || size <= 0) return nullptr;
  int i = 0;
  // The size includes the terminator: with size 4, "abcdef" is cut to "abc".
  for (; i < size - 1 && source[i]; i++) dest[i] = source[i];
  dest[i] = 0;
  return dest;
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
  // A null pointer sorts before any text, even an empty one, and two nulls are equal.
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return wcscmp(a, b);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return _wcsicmp(a, b);
}
