// The two lists of places, newest last, each holding at most kPlaceHistoryLimit.
#include "shell/place_history.h"

#include <algorithm>

#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "view/article_view.h"

namespace {

struct PlaceList {
  ReadingPlace Places[kPlaceHistoryLimit];
  int Count;
};

struct PlaceHistory {
  PlaceList Back;
  PlaceList Forward;
};
PlaceHistory g_history;

void Push(PlaceList* list, const ReadingPlace& place) {
  if (list->Count == kPlaceHistoryLimit) {
    std::copy(list->Places + 1, list->Places + kPlaceHistoryLimit, list->Places);
    --list->Count;
  }
  list->Places[list->Count++] = place;
}

}  // namespace

bool ShowReadingPlace(HWND window, const ReadingPlace& place) {
  // Another article is loaded without a drawing of its top: it is drawn once, at the place.
  if (place.Article != g_app.Lesson && LoadArticle(place.Article) != kGoToShown) return false;
  if (!g_app.View) return true;
  ArticleShowOffset(g_app.View, place.Offset);
  RedrawView(window, kRedrawAll);
  return true;
}

namespace {

// Takes the newest place of `from` and shows it, keeping the place left in `to`.
bool Step(HWND window, PlaceList* from, PlaceList* to) {
  if (from->Count == 0) return false;
  ReadingPlace left = CurrentPlace();
  if (!ShowReadingPlace(window, from->Places[from->Count - 1])) return false;
  --from->Count;
  Push(to, left);
  return true;
}

}  // namespace

ReadingPlace CurrentPlace() {
  ReadingPlace place{g_app.Lesson, 0};
  if (g_app.View) ArticleTopOffset(g_app.View, &place.Offset);
  return place;
}

void PlaceHistoryClear() {
  g_history = PlaceHistory{};
}

void NoteJump(const ReadingPlace& from) {
  if (from.Article == 0 || from.Article == g_app.Lesson) return;
  Push(&g_history.Back, from);
  g_history.Forward.Count = 0;
}

bool GoBack(HWND window) {
  return Step(window, &g_history.Back, &g_history.Forward);
}

bool GoForward(HWND window) {
  return Step(window, &g_history.Forward, &g_history.Back);
}

int PlaceHistoryBackCount() {
  return g_history.Back.Count;
}

int PlaceHistoryForwardCount() {
  return g_history.Forward.Count;
}
