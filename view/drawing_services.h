// The services through which the custom-drawn views (article view, outline view, title banner)
// measure and draw 8-bit text on a device context. Content text is one byte per character; it
// is widened to UTF-16 by zero extension (byte b becomes code unit b) just before each call.
// Depends only on the device layer.
#pragma once

#include "platform/win32.h"

// Widens at most `count` bytes of `text`, stopping at a NUL, and ends the result with a zero
// unit. The result lies in the process-wide conversion buffer and stays valid until the next
// call; the buffer is reused while it holds `count` units and otherwise replaced by a larger
// block (it never shrinks). Yields none when no larger block can be had; the buffer is then
// kept as it was. `widened`, when given, receives the number of units before the zero.
const WCHAR* WidenText(const BYTE* text, int count, int* widened = nullptr);

// The same conversion into a fresh heap block of count + 1 units that the caller releases with
// HeapFree on the process heap. Yields none when the block cannot be allocated.
WCHAR* WidenTextFresh(const BYTE* text, int count);

// How much of `text` fits: on entry *width is the limit and *count the characters offered; on
// return *count is the number that fit and *width their pixel width. Yields FALSE (count and
// width 0) only when the text could not be widened for lack of memory.
BOOL MeasureFit(HDC dc, const BYTE* text, int* width, int* count);

// Draws `count` characters in the cell (x, y, x + w, y + h), centred (DT_CENTER, DT_VCENTER,
// DT_SINGLELINE, DT_NOPREFIX). With w the width from MeasureFit the run starts at x.
void DrawRun(HDC dc, const BYTE* text, int count, int x, int y, int w, int h);

// DrawRun in the given text and background colours; both colours are set back afterwards.
void DrawRunInColours(HDC dc, const BYTE* text, int count, int x, int y, int w, int h,
                      COLORREF text_colour, COLORREF back_colour);

// Fills (x, y, x + w, y + h) with the stock brush `stockObject` (the views pass WHITE_BRUSH).
void FillBox(HDC dc, int x, int y, int w, int h, int stock_object);
