// The desktop caption. The article's title comes from the table of contents, unpacked again
// only when the current article changes.
#include "shell/place_caption.h"

#include "content/content_container.h"
#include "content/content_store.h"
#include "content/toc_stream.h"
#include "shell/common/app_state.h"
#include "shell/main_window.h"
#include "view/article_view.h"

namespace {

constexpr size_t kTitleUnits = 128;
constexpr size_t kCaptionUnits = 192;

struct TitleCache {
  WORD Article = 0;
  WCHAR Title[kTitleUnits] = {};
};
TitleCache g_title;

// The article's title in the table of contents (8-bit text, each byte one unit), or "Article N"
// when the table has none.
void FindTitle(WORD article, WCHAR* title) {
  title[0] = 0;
  size_t length = 0;
  BYTE* toc = LoadContent(kTocContentNumber, nullptr, &length);
  TocEntry entry{};
  if (toc && TocFindArticle(toc, length, article, &entry)) {
    size_t n = entry.TitleLength < kTitleUnits - 1 ? entry.TitleLength : kTitleUnits - 1;
    for (size_t i = 0; i < n; ++i) title[i] = toc[entry.Title + i];
    title[n] = 0;
  }
  ReleaseContent(toc);
  if (title[0] == 0) wsprintfW(title, u"Article %u", unsigned{article});
}

}  // namespace

unsigned PlacePercent(unsigned top_line, unsigned last_top_line) {
  if (top_line >= last_top_line) return 100;
  return top_line * 100 / last_top_line;
}

void PlaceCaptionText(WCHAR* buffer, size_t units) {
  if (g_title.Article != g_app.Lesson) {
    g_title.Article = g_app.Lesson;
    FindTitle(g_app.Lesson, g_title.Title);
  }
  unsigned percent = g_app.View ? PlacePercent(g_app.View->TopLine, g_app.View->LastTopLine) : 0;
  WCHAR text[kCaptionUnits];
  wsprintfW(text, u"%s \u2014 %u/%d \u00B7 %u%% \u2014 %s", g_title.Title, unsigned{g_app.Lesson},
            kArticleCount, percent, kMainWindowTitle);
  lstrcpynW(buffer, text, static_cast<int>(units));
}

void ShowPlaceCaption() {
  if (!g_app.View || !g_app.MainWindow) return;
  WCHAR caption[kCaptionUnits];
  PlaceCaptionText(caption, kCaptionUnits);
  DesktopSetCaption(caption);
}
