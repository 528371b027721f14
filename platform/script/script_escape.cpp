// The escapes of the clipboard's script actions, both ways. Pure: no device state.
#include <cstdio>

#include "platform/base/utf.h"
#include "platform/script/script.h"

// Converts clipboard text between the script's escaped UTF-8 and UTF-16, in one pass each way that
// copies plain runs whole and handles escapes one by one. In both functions `plain` marks the
// start of the pending run and flush(end) converts it, so the flush must come before the escape's
// own output, and `plain` must then move past the escape. When decoding fails, *out can still hold
// the part decoded before the error.
bool ScriptUnescapeText(std::string_view text, std::u16string* out, std::string* error) {
  out->clear();
  size_t plain = 0;  // start of the run of bytes not yet decoded
  auto flush = [&](size_t end) {
    std::u16string part;
    if (!Utf16FromUtf8(text.substr(plain, end - plain), &part)) {
      *error = "the text is not UTF-8";
      return false;
    }
    *out += part;
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') continue;
    if (!flush(i)) return false;
    // A backslash that ends the text reads as '\0' here, which matches no escape, so it is
    // refused.
    char what = i + 1 < text.size() ? text[i + 1] : '\0';
    if (what == 'n' || what == 'r' || what == '\\') {
      out->push_back(what == 'n' ? u'\n' : what == 'r' ? u'\r' : u'\\');
      i += 1;
    } else if (what == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      // For \xE9 this is 14 * 16 + 9 = 233, pushed directly as the unit U+00E9 without any UTF-8
      // decoding.
      out->push_back(static_cast<char16_t>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
      i += 3;
    } else {
      *error = "unknown escape \"\\" + Utf8Printable(text.substr(i + 1, what ? 1 : 0)) +
               "\" (\\n, \\r, \\\\ or \\xHH)";
      return false;
    }
    plain = i + 1;
  }
  return flush(text.size());
}

std::string ScriptEscapeText(std::u16string_view text) {
  std::string out;
  size_t plain = 0;
  auto flush = [&](size_t end) { out += Utf8FromUtf16(text.substr(plain, end - plain)); };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    const char* escape = nullptr;
    char hex[8];
    if (c == u'\\') {
      escape = "\\\\";
    } else if (c == u'\r') {
      escape = "\\r";
    } else if (c == u'\n') {
      escape = "\\n";
    } else if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) {
      // U+0007 becomes \x07: four characters and the ending zero, which fit in `hex`.
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      escape = hex;
    }
    if (!escape) continue;
    flush(i);
    out += escape;
    plain = i + 1;
  }
  flush(text.size());
  return out;
}
