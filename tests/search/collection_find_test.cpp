// The fast scan over every article of the linked collection, against the byte-by-byte
// definition: every hit in order (each search starting one byte after the last hit, as Search
// Again does) for texts found once, found often, found nowhere, overlapping, high bytes,
// letters beside [ and {, and pieces cut from the article itself (at a paragraph's end too),
// with and without match case. Expected hits come from the reference, so the collection's text
// may change freely.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "content/content_container.h"
#include "content/content_store.h"
#include "content/paragraph_stream.h"
#include "search/stream_find.h"
#include "tests/search/find_reference.h"

namespace {

constexpr size_t kHitsCompared = 80;  // per article and pattern; enough to pass overlaps and case

// Patterns cut from the article: the start, the middle and the end of two paragraphs, the
// middle with the case of its letters swapped.
std::vector<std::string> PiecesOf(const uint8_t* stream, size_t length) {
  std::vector<std::string> pieces;
  ParagraphRecord p;
  int n = 0;
  for (bool more = ParagraphFirst(stream, length, &p); more;
       more = ParagraphNext(stream, length, &p)) {
    if (p.TextLength == 0 || n++ % 12 != 0) continue;
    if (n > 24) break;
    const std::string text(reinterpret_cast<const char*>(stream + p.Text), p.TextLength);
    for (size_t size : {size_t{2}, size_t{5}, size_t{33}}) {
      if (size > text.size()) break;
      pieces.push_back(text.substr(0, size));
      pieces.push_back(text.substr(text.size() - size));  // ends at the paragraph's end
      std::string swapped = text.substr(text.size() / 2, size);
      for (char& c : swapped)
        c = static_cast<char>(c ^ (std::isalpha(static_cast<unsigned char>(c)) ? 0x20 : 0));
      pieces.push_back(swapped);
    }
  }
  return pieces;
}

TEST(CollectionFind, EveryHitIsTheDefinitionsHit) {
  const std::vector<std::string> fixed = {"e",
                                          "the",
                                          "THE",
                                          "ee",
                                          "a[",
                                          "Z{",
                                          "`",
                                          "\xE9",
                                          "\xC9",
                                          "nowhere-to-be-found",
                                          std::string(33, 'q'),
                                          ".",
                                          "A"};
  int articles = 0;
  for (int n = 1; n <= kArticleCount; ++n) {
    size_t length = 0;
    BYTE* stream = LoadContent(n, nullptr, &length);
    ASSERT_NE(stream, nullptr) << "article " << n;
    ++articles;
    std::vector<std::string> patterns = fixed;
    // Pieces of every third article keep the test quick; the fixed texts go everywhere.
    if (n % 3 == 1) {
      const std::vector<std::string> pieces = PiecesOf(stream, length);
      patterns.insert(patterns.end(), pieces.begin(), pieces.end());
    }
    for (const std::string& pattern : patterns) {
      for (bool match_case : {false, true}) {
        const std::vector<size_t> expected =
            ReferenceAllMatches(stream, pattern.c_str(), match_case);
        size_t start = 0;
        for (size_t k = 0; k <= expected.size() && k < kHitsCompared; ++k) {
          const size_t fast = SearchStream(stream, start, pattern.c_str(), match_case);
          ASSERT_EQ(SearchStreamBounded(stream, length + 2, start, pattern.c_str(), match_case),
                    fast);
          ASSERT_EQ(fast, k < expected.size() ? expected[k] : 0)
              << "article " << n << " pattern '" << pattern << "' case " << match_case << " hit "
              << k;
          if (fast == 0) break;
          start = fast + 1;
        }
      }
    }
    ReleaseContent(stream);
  }
  EXPECT_EQ(articles, kArticleCount);
}

}  // namespace
