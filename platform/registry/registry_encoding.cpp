// The registry file's encodings: which one its bytes are in, and its text as UTF-8.
#include "platform/registry/registry_encoding.h"

#include <cstdint>

#include "platform/base/utf.h"
#include "platform/registry/registry_text.h"

namespace {

// UTF-16 bytes (after their mark, if any) as UTF-8. An odd last byte is dropped (*cut says so);
// an unpaired surrogate refuses the text.
bool Utf16BytesToUtf8(const char* data, size_t size, bool big_endian, std::string* out, bool* cut) {
  *cut = size % 2 != 0;
  size -= size % 2;
  std::u16string units;
  units.reserve(size / 2);
  for (size_t i = 0; i < size; i += 2) {
    uint8_t first = static_cast<uint8_t>(data[i]), second = static_cast<uint8_t>(data[i + 1]);
    units.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : first | (second << 8)));
  }
  if (!Utf16Paired(units)) return false;
  *out = Utf8FromUtf16(units);
  return true;
}

// Latin-1 bytes as UTF-8 (each byte is the code point of the same number).
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

}  // namespace

const char* RegistryEncodingName(RegistryEncoding encoding) {
  switch (encoding) {
    case RegistryEncoding::kUtf8:
    case RegistryEncoding::kUtf8Marked:
      return "UTF-8";
    case RegistryEncoding::kUtf16Le:
    case RegistryEncoding::kUtf16LeMarked:
      return "UTF-16 little-endian";
    case RegistryEncoding::kUtf16Be:
    case RegistryEncoding::kUtf16BeMarked:
      return "UTF-16 big-endian";
    case RegistryEncoding::kUtf32:
      return "UTF-32";
    case RegistryEncoding::kLatin1:
      return "Latin-1";
  }
  return "";
}

// Without a byte-order mark, the first character tells: "W" or "R" of the header is one byte in
// UTF-8 and Latin-1, a byte and a zero in UTF-16, three zeros in UTF-32.
RegistryEncoding RegistryDetectEncoding(const char* text, size_t size) {
  auto byte = [&](size_t i) { return i < size ? static_cast<uint8_t>(text[i]) : 0x100u; };
  if ((byte(0) == 0xFF && byte(1) == 0xFE && byte(2) == 0 && byte(3) == 0) ||
      (byte(0) != 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0) ||
      (byte(0) == 0 && byte(1) == 0 && (byte(2) == 0xFE || byte(3) != 0))) {
    return RegistryEncoding::kUtf32;
  }
  if (byte(0) == 0xFF && byte(1) == 0xFE) return RegistryEncoding::kUtf16LeMarked;
  if (byte(0) == 0xFE && byte(1) == 0xFF) return RegistryEncoding::kUtf16BeMarked;
  if (size >= 2 && byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0)
    return RegistryEncoding::kUtf16Le;
  if (size >= 2 && byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80)
    return RegistryEncoding::kUtf16Be;
  std::string_view view(text, size);
  if (view.substr(0, 3) == "\xEF\xBB\xBF") return RegistryEncoding::kUtf8Marked;
  // The older export format was written in the system's 8-bit code page.
  if (!IsUtf8(view) && view.substr(0, kRegistryHeader4.size()) == kRegistryHeader4)
    return RegistryEncoding::kLatin1;
  return RegistryEncoding::kUtf8;
}

bool RegistryDecodeText(const char* text, size_t size, RegistryEncoding encoding,
                        std::string* converted, std::string_view* view, bool* cut) {
  *view = std::string_view(text, size);
  switch (encoding) {
    case RegistryEncoding::kUtf8:
      return true;
    case RegistryEncoding::kUtf8Marked:
      view->remove_prefix(3);
      return true;
    case RegistryEncoding::kLatin1:
      *converted = Latin1ToUtf8(*view);
      break;
    case RegistryEncoding::kUtf32:
      return false;
    case RegistryEncoding::kUtf16Le:
    case RegistryEncoding::kUtf16LeMarked:
    case RegistryEncoding::kUtf16Be:
    case RegistryEncoding::kUtf16BeMarked: {
      bool marked = encoding == RegistryEncoding::kUtf16LeMarked ||
                    encoding == RegistryEncoding::kUtf16BeMarked;
      bool big_endian =
          encoding == RegistryEncoding::kUtf16Be || encoding == RegistryEncoding::kUtf16BeMarked;
      size_t skip = marked ? 2 : 0;
      if (!Utf16BytesToUtf8(text + skip, size - skip, big_endian, converted, cut)) return false;
      break;
    }
  }
  *view = *converted;
  return true;
}
