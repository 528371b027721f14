// The search across the collection without the screen: from the current match in the current
// article through the following articles, wrapping from the last to the first, and at last the
// current article again from its beginning. SearchNext shows what this finds; orvantis-inspect
// and the benchmarks run it as it is. Depends on the content store and the stream scan.
#pragma once

#include <cstddef>

#include "content/content_container.h"
#include "platform/win32.h"

struct SearchHit {
  ArticleNumber Article;  // the article holding the match (the current one for a hit in `current`)
  WORD Offset;            // stream offset of the match's first byte
  BYTE* Loaded;           // another article's stream, now the caller's; none for a hit in `current`
};

// Searches for `pattern` (8-bit, zero-terminated, not empty) from one byte after `highlight` in
// `current` (the stream of article `lesson`, or none), then in the articles lesson + 1 to
// kArticleCount and 1 to lesson - 1 (all of them when lesson is 0, and every article once when it
// lies beyond the collection), each loaded and released in turn, an article that cannot be loaded
// passed over, and last in `current` from its beginning when highlight is not 0. FALSE when nothing
// matched anywhere.
BOOL SearchWalk(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
                bool match_case, SearchHit* hit);

// Search Again backwards (Shift+F3): the last match of `pattern` that begins before `highlight`
// in `current` (anywhere in it when highlight is 0), then the last match of each article from
// lesson - 1 down to 1 and from 235 down to lesson + 1 (235 to 1 when lesson is 0, and every
// article once when it lies beyond the collection), and last the last match of `current` itself
// when highlight is not 0, which may be the current match again. The forward walk's order,
// reversed. FALSE when nothing matched anywhere.
BOOL SearchWalkBack(const BYTE* current, WORD highlight, ArticleNumber lesson, const char* pattern,
                    bool match_case, SearchHit* hit);

// Every match of `pattern` over the collection, article 1 to the last, each stream scanned on
// from one byte after each match (so overlapping matches all count, as Search Again finds
// them): `visit` (none: count only) gets each with its article and that article's stream, of
// which `size` bytes may be read.
struct SearchCount {
  DWORD Matches;  // all of them
  WORD Articles;  // the articles holding at least one
};
using SearchVisit = void (*)(void* context, WORD article, const BYTE* stream, size_t size,
                             WORD offset);
SearchCount SearchWalkAll(const char* pattern, bool match_case, SearchVisit visit, void* context);
