// The walk keeps at most one extra article: each one without a match is released before the
// next is loaded. Search Again and its backward form share one walk, which only the direction
// of each scan and of the step between articles tells apart.
#include "search/search_walk.h"

#include "content/content_container.h"
#include "content/content_store.h"
#include "search/stream_find.h"

namespace {

constexpr size_t kAnywhere = ~size_t{0};

// The last match beginning before `limit` in a stream of which `size` bytes may be read, or 0.
size_t LastMatchBefore(const BYTE* stream, size_t size, size_t limit, const char* pattern,
                       bool match_case) {
  struct Last {
    size_t Limit;
    size_t Offset;
  } last{limit, 0};
  SearchStreamEach(
      stream, size, pattern, match_case,
      [](void* context, size_t offset) {
        auto* l = static_cast<Last*>(context);
        if (offset >= l->Limit) return false;
        l->Offset = offset;
        return true;
      },
      &last);
  return last.Offset;
}

// Forward the first match at or after `from`, backward the last one beginning before it; or 0.
size_t FindFrom(const BYTE* stream, size_t size, size_t from, bool backward, const char* pattern,
                bool match_case) {
  return backward ? LastMatchBefore(stream, size, from, pattern, match_case)
                  : SearchStreamBounded(stream, size, from, pattern, match_case);
}

// The article after `i` in the walk's direction, wrapping over the collection's ends.
long StepArticle(long i, bool backward) {
  i += backward ? -1 : 1;
  if (i < 1 || i > kArticleCount) i = backward ? kArticleCount : 1;
  return i;
}

BOOL Walk(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
          bool match_case, bool backward, SearchHit* hit) {
  *hit = SearchHit{lesson, 0, nullptr};
  // Where a whole stream is scanned from, and where the current one is first scanned from: one
  // byte after the current match, or before it backwards (anywhere with no match shown).
  const size_t whole = backward ? kAnywhere : 0;
  size_t from_match = size_t{highlight} + 1;
  if (backward) from_match = highlight != 0 ? highlight : kAnywhere;
  // The current stream's end is found once, for both of its scans.
  const size_t extent = current ? StreamExtent(current) : 0;
  if (current) {
    if (size_t r = FindFrom(current, extent, from_match, backward, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  // Counting the tries ends the walk also for a stored article number beyond the collection,
  // which the walk would never meet again.
  long i = lesson;
  for (int tried = 0; tried < kArticleCount; ++tried) {
    i = StepArticle(i, backward);
    if (i == lesson) break;
    size_t length = 0;
    BYTE* stream = LoadContent(static_cast<int>(i), nullptr, &length);
    if (!stream) continue;
    // The block holds the stream and two zero bytes.
    if (size_t r = FindFrom(stream, length + 2, whole, backward, pattern, match_case)) {
      *hit = SearchHit{static_cast<ArticleNumber>(i), static_cast<WORD>(r), stream};
      return TRUE;
    }
    ReleaseContent(stream);
  }
  // Last chance: the rest of the current article, which may hold the current match again
  // backwards. With no match shown the first scan already covered the whole stream.
  if (highlight != 0 && current) {
    if (size_t r = FindFrom(current, extent, whole, backward, pattern, match_case)) {
      hit->Offset = static_cast<WORD>(r);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

BOOL SearchWalk(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
                bool match_case, SearchHit* hit) {
  return Walk(current, highlight, lesson, pattern, match_case, false, hit);
}

BOOL SearchWalkBack(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
                    bool match_case, SearchHit* hit) {
  return Walk(current, highlight, lesson, pattern, match_case, true, hit);
}

SearchCount SearchWalkAll(const char* pattern, bool match_case, SearchVisit visit, void* context) {
  struct Article {
    SearchCount* Count;
    SearchVisit Visit;
    void* Context;
    WORD Number;
    const BYTE* Stream;
    size_t Size;
  };
  SearchCount count{0, 0};
  for (int i = 1; i <= kArticleCount; ++i) {
    size_t length = 0;
    BYTE* stream = LoadContent(i, nullptr, &length);
    if (!stream) continue;
    const DWORD before = count.Matches;
    // The block holds the stream and two zero bytes.
    Article article{&count, visit, context, static_cast<WORD>(i), stream, length + 2};
    SearchStreamEach(
        stream, article.Size, pattern, match_case,
        [](void* a, size_t offset) {
          const auto* at = static_cast<const Article*>(a);
          if (at->Visit)
            at->Visit(at->Context, at->Number, at->Stream, at->Size, static_cast<WORD>(offset));
          ++at->Count->Matches;
          return true;
        },
        &article);
    if (count.Matches != before) ++count.Articles;
    ReleaseContent(stream);
  }
  return count;
}
