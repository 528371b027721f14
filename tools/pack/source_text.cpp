// UTF-8 <-> 8-bit conversion of source text with the two escapes.
#include "tools/pack/source_text.h"

#include <cstdint>
#include <cstdio>

#include "content/code_page.h"

namespace {

// Converts text between the UTF-8 of the source files and the 8-bit bytes of the streams. Towards
// bytes, each escape or UTF-8 sequence is first decoded to one code, and all codes then pass the
// same code page lookup and NUL check. Towards source, each byte is written directly from its
// value, with escapes where plain text would be ambiguous or invisible.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool SourceTextToBytes(std::string_view utf8, std::string* bytes, std::string* error,
                       size_t* error_at) {
  bytes->clear();
  size_t i = 0;
  while (i < utf8.size()) {
    // Recorded before the character is examined, so any failure below reports its first byte.
    // `bytes` then still holds what was converted before it.
    if (error_at != nullptr) *error_at = i;
    const uint8_t c = static_cast<uint8_t>(utf8[i]);
    uint32_t code;
    if (c == '\\') {
      if (i + 1 < utf8.size() && utf8[i + 1] == '\\') {
        code = '\\';
        i += 2;
      } else if (i + 3 < utf8.size() && utf8[i + 1] == 'x' && HexValue(utf8[i + 2]) >= 0 &&
                 HexValue(utf8[i + 3]) >= 0) {
        // "\x00" decodes here like any other escape and is refused by the NUL check further down.
        code = static_cast<uint32_t>(HexValue(utf8[i + 2]) * 16 + HexValue(utf8[i + 3]));
        i += 4;
      } else {
        *error = "bad escape (write \\xHH or \\\\)";
        return false;
      }
    } else if (c < 0x80) {
      code = c;
      i += 1;
    } else {
      // A multi-byte sequence: its length from the lead byte, then continuation bytes.
      const size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
      // The length is tested first, so the loop cannot read beyond the end of a sequence that is
      // cut off.
      bool valid = n != 0 && i + n <= utf8.size();
      for (size_t k = 1; valid && k < n; ++k)
        valid = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
      if (!valid) {
        *error = "malformed UTF-8";
        return false;
      }
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
      // For 0xC3 0xA9 that is 3, then 3 * 64 + 0x29 = 0xE9.
      code = c & (0x7Fu >> n);
      for (size_t k = 1; k < n; ++k)
        code = (code << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3Fu);
      // Overlong forms, surrogates and code points beyond U+10FFFF are no UTF-8 either.
      const uint32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
      if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        *error = "malformed UTF-8";
        return false;
      }
      i += n;
    }
    uint8_t byte = 0;
    if (!CodePageByte(code, &byte)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
      *error = std::string("character ") + hex +
               " outside Latin-1 and Windows-1252 (write \\xHH for a byte)";
      return false;
    }
    // A zero byte ends a title in the table of contents stream, so one inside the text would cut
    // it short.
    if (byte == 0) {
      *error = "NUL byte in text";
      return false;
    }
    bytes->push_back(static_cast<char>(byte));
  }
  return true;
}

std::string BytesToSourceText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    const bool final_space = b == ' ' && i + 1 == bytes.size();
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || (b >= 0x7F && b < 0xA0) || final_space) {
      // Room for the backslash, the x, two digits and the terminating zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      out += escape;
    } else if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      // Bytes from 0xA0 equal their code points and need exactly two UTF-8 bytes: 0xE9 becomes
      // 0xC3 0xA9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}
