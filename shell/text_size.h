// The text-size keys: Ctrl+plus and Ctrl+minus (and Ctrl with the wheel) step the article's
// text through the Font dialog's sizes, Ctrl+0 goes back to the default size. The reading place
// is kept as for a font chosen in the dialog, and the size is kept in FontSize as the dialog
// keeps it.
#pragma once

#include "platform/win32.h"

// The default text's height, which a FontSize of 0 gives.
constexpr LONG kDefaultTextHeight = 16;

// The Font dialog's next size above (direction > 0) or below (< 0) the size `font_size` gives;
// font_size itself at either end of the list.
LONG NextTextSize(LONG font_size, int direction);
// `steps` sizes larger (> 0) or smaller (< 0), laid out again and drawn once.
void StepTextSize(HWND window, int steps);
// The default size again; the stored size goes too, so the next start has the default as well.
void DefaultTextSize(HWND window);
