// Counting records, styles and parameters, and the sizes before and after compression.
#include "tools/pack/collection_stats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "content/paragraph_stream.h"
#include "content/toc_stream.h"
#include "tools/pack/palmdoc_compress.h"

namespace {

// min starts at the largest value so that the first Add replaces it. Adding 300 and then 120 gives
// min 120, max 300 and total 420.
struct Range {
  size_t min = SIZE_MAX, max = 0, total = 0;
  void Add(size_t v) {
    min = std::min(min, v);
    max = std::max(max, v);
    total += v;
  }
};

// One "value:count" pair for each value seen, in increasing value, such as "0x81:12 0x90:3". An
// empty map gives "-" so that the printed row is not blank.
std::string Counts(const std::map<unsigned, size_t>& m) {
  std::string s;
  char item[32];
  for (const auto& [value, count] : m) {
    std::snprintf(item, sizeof item, "%s0x%02X:%zu", s.empty() ? "" : " ", value, count);
    s += item;
  }
  return s.empty() ? "-" : s;
}

size_t CompressedLength(const CollectionItem& item) {
  // 0 marks an item read from source, whose stream is compressed here just to learn its length.
  // Header and padding are not counted in either case.
  if (item.compressed_length != 0) return item.compressed_length;
  return PalmDocCompress(item.stream.data(), item.stream.size()).size();
}

}  // namespace

std::string CollectionStats(const Collection& c) {
  size_t records = 0, longest_text = 0;
  std::map<unsigned, size_t> styles, text_params, rule_params;
  Range plain, packed;
  for (const CollectionItem& item : c.articles) {
    ParagraphRecord r;
    for (bool more = ParagraphFirst(item.stream.data(), item.stream.size(), &r); more;
         more = ParagraphNext(item.stream.data(), item.stream.size(), &r)) {
      ++records;
      ++styles[r.Style];
      // Rules and text are tallied apart, so the same parameter value under both kinds is not
      // added together. The conditional yields a reference to one of the two maps, so the
      // increment lands in the map itself.
      ++(StyleIsRule(r.Style) ? rule_params : text_params)[r.Parameter];
      longest_text = std::max(longest_text, r.TextLength);
    }
    plain.Add(item.stream.size());
    packed.Add(CompressedLength(item));
  }
  size_t entries = 0, headings = 0, links = 0;
  TocEntry e;
  for (bool more = TocFirst(c.toc.stream.data(), c.toc.stream.size(), &e); more;
       more = TocNext(c.toc.stream.data(), c.toc.stream.size(), &e)) {
    ++entries;
    // Headings and links are counted independently: an entry that is both raises both counts, and
    // repeated links to one article each count. The two need not add up to the entries.
    headings += TocIdIsHeading(e.Id) ? 1 : 0;
    links += TocIdIsArticle(e.Id) ? 1 : 0;
  }
  const size_t toc_packed = CompressedLength(c.toc);
  // With no articles, Add was not called and min would print as SIZE_MAX.
  if (c.articles.empty()) plain.min = packed.min = 0;
  char buffer[1024];
  // The ratio is compressed over decompressed, so 400 bytes from 1000 print as 0.400; an empty
  // total prints 0.000 instead of dividing by zero. The table of contents has its own row and is
  // not part of these totals.
  std::snprintf(buffer, sizeof buffer,
                "articles          %zu\n"
                "records           %zu (longest text %zu bytes)\n"
                "styles            %s\n"
                "text parameters   %s\n"
                "rule parameters   %s\n"
                "decompressed      min %zu  max %zu  total %zu bytes\n"
                "compressed        min %zu  max %zu  total %zu bytes\n"
                "ratio             %.3f\n"
                "table of contents %zu entries (%zu headings, %zu article links), "
                "%zu bytes, %zu compressed\n",
                c.articles.size(), records, longest_text, Counts(styles).c_str(),
                Counts(text_params).c_str(), Counts(rule_params).c_str(), plain.min, plain.max,
                plain.total, packed.min, packed.max, packed.total,
                plain.total ? double(packed.total) / double(plain.total) : 0.0, entries, headings,
                links, c.toc.stream.size(), toc_packed);
  return buffer;
}
