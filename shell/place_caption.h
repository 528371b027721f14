// Where am I: the desktop caption names the current article, its number of the collection and
// how far down it the view is ("TITLE — N/235 · P% — Tamsel"), kept current on every move and
// scroll. The main window's own title stays the program's name.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// 0 at the top of the article, 100 at its last full screen and beyond it (and for an article
// that fits on one screen).
unsigned PlacePercent(unsigned top_line, unsigned last_top_line);
// The caption for the current article and view into `buffer` of `units` units.
void PlaceCaptionText(WCHAR* buffer, size_t units);
// Hands the caption to the device; nothing without a view.
void ShowPlaceCaption();
