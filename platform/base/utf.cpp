// UTF-8 <-> UTF-16 for the device's edges: script lines, standard-error lines and file names.
#include "platform/base/utf.h"

// Converts text between UTF-8 and UTF-16 one code point at a time, and escapes bytes for display.
// The three functions that read UTF-8 share DecodeOne, whose length of 0 marks bad input, and
// differ in how they react: the strict conversion stops, the lossy one substitutes U+FFFD, and the
// printable one writes escapes. No state is kept between calls.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
      // extra increment skips the low half, which would otherwise be read as unpaired.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte takes the bits above the low six: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool Utf16Paired(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

namespace {

// The code point that starts at text[i] and its length in bytes; 0 when the bytes there are not
// UTF-8 (a bad lead or continuation byte, a sequence cut short, an overlong form, a surrogate or
// a value past U+10FFFF).
size_t DecodeOne(std::string_view text, size_t i, uint32_t* code_point) {
  unsigned char b = static_cast<unsigned char>(text[i]);
  uint32_t c;
  size_t extra;
  if (b < 0x80) {
    c = b;
    extra = 0;
  } else if (b >= 0xC2 && b <= 0xDF) {
    c = b & 0x1F;
    extra = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    c = b & 0x0F;
    extra = 2;
  } else if (b >= 0xF0 && b <= 0xF4) {
    c = b & 0x07;
    extra = 3;
  } else {
    // Continuation bytes 80 to BF cannot lead, C0 and C1 could only start overlong forms, and F5
    // upwards would exceed U+10FFFF.
    return 0;
  }
  if (i + extra >= text.size() && extra > 0) return 0;  // cut short
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(text[i + k]);
    if ((n & 0xC0) != 0x80) return 0;
    c = (c << 6) | (n & 0x3F);
  }
  // Two-byte forms need no overlong check, because the lowest lead, C2, already starts at U+0080.
  // E0 80 80 passes the bit tests but decodes to 0, so it is refused here.
  if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    return 0;
  }
  *code_point = c;
  return extra + 1;
}

void AppendUtf16(uint32_t c, std::u16string* out) {
  if (c >= 0x10000) {
    // After the subtraction 20 bits remain, ten for each half: U+1F600 leaves 0xF600, giving D83D
    // and DE00.
    c -= 0x10000;
    *out += static_cast<char16_t>(0xD800 + (c >> 10));
    *out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    *out += static_cast<char16_t>(c);
  }
}

}  // namespace

bool Utf16FromUtf8(std::string_view text, std::u16string* out) {
  out->clear();
  for (size_t i = 0; i < text.size();) {
    uint32_t c = 0;
    size_t length = DecodeOne(text, i, &c);
    if (length == 0) return false;
    AppendUtf16(c, out);
    i += length;
  }
  return true;
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t c = 0;
    const size_t length = DecodeOne(text, i, &c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::u16string Utf16FromUtf8Lossy(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    uint32_t c = 0xFFFD;
    size_t length = DecodeOne(text, i, &c);
    AppendUtf16(length == 0 ? 0xFFFD : c, &out);
    // A failure skips only one byte, so a good character right after a broken one survives: E2 41
    // gives U+FFFD and then "A".
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string Utf8Printable(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    uint32_t c = 0;
    size_t length = DecodeOne(bytes, i, &c);
    // The length is tested first because c stays 0 when decoding fails.
    const bool shown = length != 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) &&
                       c != 0xFEFF && c != '\\';
    if (shown) {
      out.append(bytes.substr(i, length));
    } else if (c == '\\' && length == 1) {
      out += "\\\\";
    } else {
      // Each byte of the character (or the one byte that is not UTF-8) as \xHH.
      for (size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
        // Escapes are made from the source bytes, not the code point, so U+0085 appears as
        // \xC2\x85.
        const unsigned char b = static_cast<unsigned char>(bytes[i + k]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    }
    i += length == 0 ? 1 : length;
  }
  return out;
}
