// Device-internal: the lines of an edit control: where a multi-line text breaks (at its line
// breaks, and between words where a line grows wider than the control), and the pixel column of
// a position within a line and back, all measured in the font selected into a DC.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/wingdi.h"

struct EditLine {
  size_t start = 0;
  size_t length = 0;  // without the line break
};

// One line for a single-line control; word-wrapped lines of width pixels otherwise. Never empty.
std::vector<EditLine> EditBreakLines(HDC dc, const WCHAR* text, size_t length, int width,
                                     bool wrap);
// The line that holds position `at`.
size_t EditLineOf(const std::vector<EditLine>& lines, size_t at);
// The pixel column of `at` units into the line.
int EditColumnOf(HDC dc, const WCHAR* line, size_t at);
// The position in the line (0 to n) nearest to column x.
size_t EditPositionAt(HDC dc, const WCHAR* line, size_t n, int x);
