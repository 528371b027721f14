// Moving between the articles of the collection and drawing the current one: the current
// article lives in AppState.Lesson, the view in AppState.View.
#pragma once

#include "platform/win32.h"

// Bits given to PaintView and RedrawView; the reader always passes RedrawAll.
constexpr unsigned RedrawArticle = 0x1;
constexpr unsigned RedrawErase = 0x100;
constexpr unsigned RedrawAll = 511;

// Makes article n current (Lesson, LastPosition 0); loads nothing. n = 0 keeps the current
// article, or takes article 1 when there is none.
void SetCurrentArticle(unsigned n);
// Loads article n into the view and shows it from the top: 0, or 1 when it cannot be loaded or
// laid out (the current article and the view then stay as they were).
int GoToArticle(HWND window, unsigned n);
// The next (+1) or previous (-1) article, wrapping from the last to the first and back.
void StepArticle(HWND window, int direction);

// Draws the view on its own device context; dc none brackets the drawing with BeginPaint and
// EndPaint.
void PaintView(HDC dc, HWND window, unsigned flags);
// PaintView through a fresh device context of the window (none: the main window), then
// UpdateScrollBar.
void RedrawView(HWND window, unsigned flags);
// The scroll bar's range (0 to LastTopLine) and position (TopLine); nothing when the window
// has no scroll bar or there is no view.
void UpdateScrollBar(HWND window);
