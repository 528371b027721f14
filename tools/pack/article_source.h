// An article's source file: one paragraph per line. A line without "@" is a body paragraph
// (style 0x81); "@words: text" gives any other style and parameter (collection/README.md has
// the words). Reading yields the ParagraphStream with its three closing zero bytes; writing
// yields the canonical source of a stream. Host-side only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kStreamLimit = 65536;  // streams and paragraphs stay below this many bytes
constexpr size_t kArticleEndZeros = 3;

// Parses a whole article file; on failure *error names file and line.
bool ParseArticleSource(std::string_view source, const std::string& file_name,
                        std::vector<uint8_t>* stream, std::string* error);

// The canonical source of a stream; false when the stream does not end in exactly its records
// and three zero bytes (the only streams the source can express).
bool WriteArticleSource(const std::vector<uint8_t>& stream, std::string* source,
                        std::string* error);
