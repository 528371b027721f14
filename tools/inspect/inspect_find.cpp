// Search Again as the reader runs it, without a window: the walk from the current article and
// the offset of the match shown there, each hit then laid out in the view the reader has on a
// 240 x 320 screen with the default settings (227 x 268 pixels, the default font), where the
// top line is the one the reader moves to. Each further search starts one byte after the hit.
#include "tools/inspect/inspect_find.h"

#include <cstdio>

#include "content/content_store.h"
#include "platform/win32.h"
#include "search/search_walk.h"
#include "view/article_view.h"

namespace {

constexpr RECT kReaderView{0, 0, 227, 268};

}  // namespace

int InspectFind(const InspectOptions& options) {
  HDC dc = CreateCompatibleDC(nullptr);
  FontSpec font{};
  ArticleView* view = ArticleCreate(dc, &kReaderView, &font, 100);
  BYTE* stream = LoadContent(options.from_article, nullptr);
  if (!view || !stream || ArticleLayout(view, stream, TRUE) != kArticleOk) {
    std::fprintf(stderr, "orvantis-inspect: article %d cannot be loaded or laid out\n",
                 options.from_article);
    ReleaseContent(stream);
    ArticleDestroy(view);
    DeleteDC(dc);
    return kInspectFailed;
  }
  WORD article = static_cast<WORD>(options.from_article);
  WORD highlight = static_cast<WORD>(options.from_offset);
  for (int k = 0; k < options.count; ++k) {
    SearchHit hit{};
    if (!SearchWalk(view->Stream, highlight, article, options.text.c_str(), options.match_case,
                    &hit)) {
      std::printf("Not Found\n");
      break;
    }
    if (hit.Loaded && ArticleLayout(view, hit.Loaded, TRUE) != kArticleOk) {
      // An article the view refuses cannot be shown; the reader keeps the one it has.
      ReleaseContent(hit.Loaded);
      std::fprintf(stderr, "orvantis-inspect: article %u cannot be laid out\n", hit.Article);
      break;
    }
    article = hit.Article;
    highlight = hit.Offset;
    // As in the reader: a match no line holds leaves the top line where it was, and drawing
    // brings a top line beyond the article back to the last screen.
    ArticleFindOffset(view, hit.Offset);
    if (view->TopLine > view->RowCount) view->TopLine = view->LastTopLine;
    std::printf("%u %u %u\n", article, hit.Offset, view->TopLine);
  }
  ArticleDestroy(view);
  DeleteDC(dc);
  return kInspectOk;
}
