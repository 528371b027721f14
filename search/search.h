// The reader's search: the search dialog, Search Again and the scan of one stream with the
// stored search text. The search keeps no state of its own: it starts one byte after the view's
// HighlightStart (the current match), and the text and the match-case bit live in AppState.
#pragma once

#include "platform/win32.h"
#include "search/search_walk.h"

// The offset of the first match of AppState.SearchString (exact with kFlagMatchCase, else with
// the letters' case ignored) that begins at or after `start` in `stream`, or 0 for none.
WORD FindInStream(const BYTE* stream, WORD start);

// What SearchNext yields.
enum SearchResult : int {
  kSearchNoHit = 0,     // the text is empty (nothing happened), or nothing was found ("Not
                        // Found!" shown), or the article of the hit could not be laid out
  kSearchHitShown = 1,  // the view shows the match, highlighted, with the title banner
};

// One search with the stored text: on a hit the view moves to it, highlights it and shows the
// article's title banner; "Not Found!" owned by `owner` when the text is nowhere.
SearchResult SearchNext(HWND owner);
// The same backwards (Shift+F3): the previous match of the stored text, wrapping from the first
// article to the last.
SearchResult SearchPrevious(HWND owner);
// Shows a match of the stored text: another article's stream (`Loaded`) is taken over first,
// then the top line moves to the match, which is highlighted, and the banner is drawn. A stream
// the view cannot take is released and kSearchNoHit yielded.
SearchResult SearchShowHit(const SearchHit& hit);

// The dialogs' search text: the edit's characters as the collection's Windows-1252 bytes into
// `bytes` (kSearchStringBytes of them, zero-filled); false when a character has no byte there,
// so that the text can match nothing.
bool SearchTextFromEdit(HWND edit, char* bytes);
// The edit shows the stored text as the reader shows its bytes.
void SearchTextToEdit(HWND edit);

// The search dialog (template 115): the text and the Match Case box; OK runs the first search.
INT_PTR CALLBACK SearchDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param);
// Runs the search dialog modally over `owner`; what it returns is not needed.
void RunSearchDialog(HINSTANCE instance, HWND owner);

// Find All (Ctrl+Shift+F, template 131): every match of a text over the collection in a list,
// each with its article's title and the text around it, and their count; Return or a tap on a
// match goes there as a search hit does. Its text becomes the stored search text.
void RunFindAllDialog(HINSTANCE instance, HWND owner);
