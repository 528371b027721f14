// The clipboard's Unicode text as a test reads it, shared by the device's clipboard tests and
// the reader's Copy and Append tests.
#pragma once

#include <string>

#include "platform/win32.h"

// The text GetClipboardData gives; "<none>" without text, "<not opened>" when the clipboard
// cannot be opened.
inline std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return u"<not opened>";
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  std::u16string text =
      data ? std::u16string(static_cast<const char16_t*>(LocalLock(data))) : u"<none>";
  CloseClipboard();
  return text;
}
