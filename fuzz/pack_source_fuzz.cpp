// libFuzzer target for orvantis-pack's source parsers (an article file and toc.txt, which a
// person edits): any bytes are refused or accepted without a crash, and what is accepted writes
// back to a source that reads to the very same stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack/article_source.h"
#include "tools/pack/toc_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error, source;
  std::vector<uint8_t> stream, again;
  if (ParseArticleSource(text, "fuzz.txt", &stream, &error)) {
    if (!WriteArticleSource(stream, &source, &error)) __builtin_trap();
    if (!ParseArticleSource(source, "again.txt", &again, &error) || again != stream) {
      __builtin_trap();
    }
  }
  std::vector<TocSourceEntry> entries;
  if (ParseTocSource(text, "toc.txt", &entries, &stream, &error)) {
    if (!WriteTocSource(stream, &source, &error)) __builtin_trap();
    if (!ParseTocSource(source, "again.txt", &entries, &again, &error) || again != stream) {
      __builtin_trap();
    }
  }
  return 0;
}
