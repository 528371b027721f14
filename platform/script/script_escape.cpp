// How script actions print text on standard error; see script.h.
#include <cstdio>

#include "platform/device/utf.h"
#include "platform/script/script.h"

std::string ScriptEscapeText(const std::u16string& text) {
  std::string out;
  std::u16string plain;
  auto flush = [&] {
    out += Utf8FromUtf16(plain);
    plain.clear();
  };
  for (char16_t c : text) {
    const char* escape = c == u'\\' ? "\\\\" : c == u'\r' ? "\\r" : c == u'\n' ? "\\n" : nullptr;
    bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (!escape && !control) {
      plain += c;
      continue;
    }
    flush();
    if (escape) {
      out += escape;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  flush();
  return out;
}
