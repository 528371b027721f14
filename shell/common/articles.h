// Moving between the articles of the collection and drawing the current one: the current
// article lives in AppState.Lesson, the view in AppState.View.
#pragma once

#include "content/content_container.h"
#include "platform/win32.h"

// Bits given to PaintView and RedrawView; the reader always passes kRedrawAll.
enum RedrawFlags : unsigned {
  kRedrawArticle = 0x1,  // draw the article
  kRedrawErase = 0x100,  // fill the view white first
  // Every bit from kRedrawArticle up to kRedrawErase (0x1FF); the seven between them mean nothing.
  kRedrawAll = (kRedrawErase << 1) - 1,
};

// What LoadArticle and GoToArticle yield.
enum GoToResult {
  kGoToShown = 0,     // the article is current, from its top (drawn, by GoToArticle)
  kGoToNotShown = 1,  // it could not be loaded or laid out; nothing changed
};

// Makes article n current (Lesson, LastPosition 0); loads nothing. n = 0 keeps the current
// article, or takes article 1 when there is none (or when the current one lies beyond the
// collection).
void SetCurrentArticle(ArticleNumber n);
// Makes article n current and lays it out in the view with its top row first, the Bookmark
// check following it, but draws nothing, for a caller that moves the view before drawing (the
// current article and the view stay as they were when it yields kGoToNotShown).
int LoadArticle(ArticleNumber n);
// LoadArticle, then the article drawn from the top.
int GoToArticle(HWND window, ArticleNumber n);
// The number of the next (+1) or previous (-1) article, wrapping from the last to the first
// and back.
ArticleNumber SteppedArticle(int direction);
// GoToArticle of SteppedArticle(direction).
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
