// Device-internal: the encodings the registry file may be in (registry_text.h says which are
// read), found from its first bytes, and its text as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class RegistryEncoding {
  kUtf8,
  kUtf8Marked,
  kUtf16Le,
  kUtf16LeMarked,
  kUtf16Be,
  kUtf16BeMarked,
  kUtf32,
  kLatin1
};

// "UTF-8", "UTF-16 little-endian", ...: for messages.
const char* RegistryEncodingName(RegistryEncoding encoding);
// The encoding by the byte-order mark, or by the first character.
RegistryEncoding RegistryDetectEncoding(const char* text, size_t size);
// The text as UTF-8 in *view (kept in *converted when it had to be converted); *cut when UTF-16
// text ends in half a character. false for text that cannot be read in that encoding.
bool RegistryDecodeText(const char* text, size_t size, RegistryEncoding encoding,
                        std::string* converted, std::string_view* view, bool* cut);
