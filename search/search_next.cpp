// Search Again: the walk over the collection, then the hit shown in a fixed order: the top line
// moved to the match, the view drawn with its scroll bar, the highlight set and drawn, the
// Bookmark check mark and the title banner last (it lasts until the view is next drawn).
#include <cstring>

#include "content/content_store.h"
#include "search/search.h"
#include "search/search_walk.h"
#include "search/stream_find.h"
#include "search/title_banner.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/shell_hooks.h"
#include "view/article_view.h"

namespace {

bool MatchCase() {
  return (g_app.Flags & kFlagMatchCase) != 0;
}

}  // namespace

WORD FindInStream(const BYTE* stream, WORD start) {
  if (g_app.SearchString[0] == 0) return 0;
  return static_cast<WORD>(SearchStream(stream, start, g_app.SearchString, MatchCase()));
}

SearchResult SearchShowHit(const SearchHit& hit) {
  ArticleView* view = g_app.View;
  if (hit.Loaded) {
    // The view takes the article over; when it cannot (out of memory), the article shown and
    // the current one stay as they were.
    if (!view || ArticleLayout(view, hit.Loaded, TRUE) != kArticleOk) {
      ReleaseContent(hit.Loaded);
      return kSearchNoHit;
    }
    SetCurrentArticle(hit.Article);
  }
  if (!view) return kSearchNoHit;
  ArticleFindOffset(view, hit.Offset);
  RedrawView(nullptr, kRedrawAll);
  view->HighlightStart = hit.Offset;
  view->HighlightEnd = static_cast<WORD>(hit.Offset + std::strlen(g_app.SearchString));
  ArticleDraw(view, TRUE);
  SetBookmarkCheck();
  ShowTitleBanner(view);
  return kSearchHitShown;
}

namespace {

using Walk = BOOL (*)(const BYTE*, WORD, ArticleNumber, const char*, bool, SearchHit*);

SearchResult SearchWith(HWND owner, Walk walk) {
  if (g_app.SearchString[0] == 0) return kSearchNoHit;
  const ArticleView* view = g_app.View;
  const BYTE* current = view ? view->Stream : nullptr;
  const WORD highlight = view ? view->HighlightStart : 0;
  SearchHit hit{};
  if (!walk(current, highlight, g_app.Lesson, g_app.SearchString, MatchCase(), &hit)) {
    MessageBoxW(owner, u"Not Found!", u"Tamsel", MB_OK);
    return kSearchNoHit;
  }
  return SearchShowHit(hit);
}

}  // namespace

SearchResult SearchNext(HWND owner) {
  return SearchWith(owner, SearchWalk);
}

SearchResult SearchPrevious(HWND owner) {
  return SearchWith(owner, SearchWalkBack);
}
