// The walk keeps at most one extra article: each one without a match is released before the
// next is loaded.
#include "search/search_walk.h"

#include "content/content_container.h"
#include "content/content_store.h"
#include "search/stream_find.h"

BOOL SearchWalk(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
                bool match_case, SearchHit* hit) {
  *hit = SearchHit{lesson, 0, nullptr};
  // The current stream's end is found once, for both of its scans.
  const size_t extent = current ? StreamExtent(current) : 0;
  if (current) {
    if (size_t r =
            SearchStreamBounded(current, extent, size_t{highlight} + 1, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  // lesson + 1 ... kArticleCount, 1 ... lesson - 1. Counting the tries ends the walk also for a
  // stored article number beyond the collection, which the walk would never meet again.
  unsigned i = lesson + 1u;
  for (int tried = 0; tried < kArticleCount; ++tried, ++i) {
    if (i > static_cast<unsigned>(kArticleCount)) i = lesson == 0 ? 0 : 1;
    if (i == lesson) break;
    size_t length = 0;
    BYTE* stream = LoadContent(static_cast<int>(i), nullptr, &length);
    if (!stream) continue;
    // The block holds the stream and two zero bytes.
    if (size_t r = SearchStreamBounded(stream, length + 2, 0, pattern, match_case)) {
      *hit = SearchHit{static_cast<ArticleNumber>(i), static_cast<WORD>(r), stream};
      return TRUE;
    }
    ReleaseContent(stream);
  }
  // Last chance: the current article before the current match. With no match shown the first
  // scan already began before the first paragraph's text.
  if (highlight != 0 && current) {
    if (size_t r = SearchStreamBounded(current, extent, 0, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  return FALSE;
}

namespace {

// The last match beginning before `limit` in a stream of which `size` bytes may be read, or 0.
size_t LastMatchBefore(const BYTE* stream, size_t size, size_t limit, const char* pattern,
                       bool match_case) {
  size_t last = 0;
  for (size_t r = SearchStreamBounded(stream, size, 0, pattern, match_case); r != 0 && r < limit;
       r = SearchStreamBounded(stream, size, r + 1, pattern, match_case))
    last = r;
  return last;
}

constexpr size_t kAnywhere = ~size_t{0};

}  // namespace

BOOL SearchWalkBack(const BYTE* current, WORD highlight, WORD lesson, const char* pattern,
                    bool match_case, SearchHit* hit) {
  *hit = SearchHit{lesson, 0, nullptr};
  const size_t extent = current ? StreamExtent(current) : 0;
  if (current) {
    const size_t limit = highlight != 0 ? highlight : kAnywhere;
    if (size_t r = LastMatchBefore(current, extent, limit, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  // lesson - 1 ... 1, 235 ... lesson + 1; counted, as the forward walk is.
  long i = static_cast<long>(lesson) - 1;
  for (int tried = 0; tried < kArticleCount; ++tried, --i) {
    if (i < 1 || i > kArticleCount) i = kArticleCount;
    if (i == lesson) break;
    size_t length = 0;
    BYTE* stream = LoadContent(static_cast<int>(i), nullptr, &length);
    if (!stream) continue;
    if (size_t r = LastMatchBefore(stream, length + 2, kAnywhere, pattern, match_case)) {
      *hit = SearchHit{static_cast<WORD>(i), static_cast<WORD>(r), stream};
      return TRUE;
    }
    ReleaseContent(stream);
  }
  if (highlight != 0 && current) {
    if (size_t r = LastMatchBefore(current, extent, kAnywhere, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  return FALSE;
}

SearchCount SearchWalkAll(const char* pattern, bool match_case, SearchVisit visit, void* context) {
  SearchCount count{0, 0};
  for (int i = 1; i <= kArticleCount; ++i) {
    size_t length = 0;
    BYTE* stream = LoadContent(i, nullptr, &length);
    if (!stream) continue;
    const size_t size = length + 2;  // the stream and two zero bytes
    bool any = false;
    for (size_t r = SearchStreamBounded(stream, size, 0, pattern, match_case); r != 0;
         r = SearchStreamBounded(stream, size, r + 1, pattern, match_case)) {
      if (visit) visit(context, static_cast<WORD>(i), stream, size, static_cast<WORD>(r));
      ++count.Matches;
      any = true;
    }
    if (any) ++count.Articles;
    ReleaseContent(stream);
  }
  return count;
}
