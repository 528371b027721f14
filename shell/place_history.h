// The way back: the places the user left by jumps (a move to another article through the index,
// a bookmark, a search hit, Go to Article or a second start), for Back, and the places Back
// left, for Forward. A place is the article and the first character on its top line, so that a
// new size or font still finds it. Paging, scrolling and Previous/Next Article are reading, not
// jumps. The history lasts for the run.
#pragma once

#include "platform/win32.h"

constexpr int kPlaceHistoryLimit = 100;  // places kept each way; the oldest go first

struct ReadingPlace {
  WORD Article;
  WORD Offset;  // stream offset of the first character on the top line
};

// The current article and the first character on the view's top line (0 without a view).
ReadingPlace CurrentPlace();
void PlaceHistoryClear();
// Shows the place: its article (loaded when it is another), its character on the top line.
// false when the article cannot be loaded.
bool ShowReadingPlace(HWND window, const ReadingPlace& place);
// After a move that may have been a jump from `from`: when the current article is another one,
// `from` is kept for Back and Forward's places are dropped.
void NoteJump(const ReadingPlace& from);
// Runs `move` (a search, a hit of Find All, a dialog's choice), which may jump to another
// article: the place it left is noted for Back.
template <typename Move>
void NotedJump(Move move) {
  ReadingPlace from = CurrentPlace();
  move();
  NoteJump(from);
}
// Back to the place the last jump left (the current place kept for Forward), and Forward again;
// false, with nothing changed, when there is no such place or its article cannot be loaded.
bool GoBack(HWND window);
bool GoForward(HWND window);
int PlaceHistoryBackCount();
int PlaceHistoryForwardCount();
