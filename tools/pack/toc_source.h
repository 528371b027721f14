// The table of contents' source file (collection/toc.txt): one entry per line,
//   LEVEL section [id HHHH] [style HH]: TITLE
//   LEVEL article N [style HH]: TITLE
//   LEVEL entry HHHH [style HH]: TITLE       (any id word)
// with optional leading spaces for readability and "#" comment lines. Headings are numbered by
// position unless an id is given; styles default to 0x8C for top-level headings and 0x01 for
// everything else. Host-side only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TocSourceEntry {
  int line;
  unsigned id;
  uint8_t style;
  uint8_t level;
  std::string title;  // 8-bit
};

constexpr uint8_t kTocTopHeadingStyle = 0x8C;
constexpr uint8_t kTocDefaultStyle = 0x01;

// Parses the file and checks the tree: the first level is at most 1, levels grow by at most
// one, every heading is followed directly by a child one level deeper, no article is listed
// twice. The stream ends with five zero bytes.
bool ParseTocSource(std::string_view source, const std::string& file_name,
                    std::vector<TocSourceEntry>* entries, std::vector<uint8_t>* stream,
                    std::string* error);

// The canonical source of a stream; false when the stream does not end in exactly its entries
// and the five zero bytes.
bool WriteTocSource(const std::vector<uint8_t>& stream, std::string* source, std::string* error);
