// UTF-8 of one or two bytes covers U+0000 to U+00FF, which is all the 8-bit text can hold.
#include "tools/inspect/find_args.h"

namespace {

// Gives -1 for anything else, the terminating zero included, so the escape check below stops at
// the end of the argument.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

}  // namespace

bool ParseSearchText(const char* argument, std::string* text, std::string* error) {
  text->clear();
  for (const char* p = argument; *p != 0;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    unsigned value = 0;
    if (c == '\\') {
      if (p[1] == '\\') {
        value = '\\';
        p += 2;
      } else if (p[1] == 'x' && HexDigit(p[2]) >= 0 && HexDigit(p[3]) >= 0) {
        value = static_cast<unsigned>(HexDigit(p[2]) * 16 + HexDigit(p[3]));
        p += 4;
      } else {
        return Fail(error, "TEXT: a backslash starts \\xHH or \\\\ only");
      }
    } else if (c < 0x80) {
      value = c;
      p += 1;
    } else if ((c == 0xC2 || c == 0xC3) && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
      // The lead byte supplies the top two bits: C3 A9 gives 3 * 64 + 41 = 233, the same character
      // as \xE9.
      value = ((c & 0x1F) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F);
      p += 2;
    } else {
      return Fail(error, "TEXT: only characters U+0001 to U+00FF (use \\xHH for any byte)");
    }
    if (value == 0) return Fail(error, "TEXT: a zero byte cannot be searched for");
    text->push_back(static_cast<char>(value));
  }
  if (text->empty()) return Fail(error, "TEXT must not be empty");
  // Measured after decoding, so an escape or a two-byte character counts as one.
  if (text->size() > kInspectMaxSearchText)
    return Fail(error, "TEXT must be at most 33 characters, as the reader's search text");
  return true;
}
