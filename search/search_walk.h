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
                bool matchCase, SearchHit* hit);
