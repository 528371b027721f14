// Test support for the reader's main window: the reader started as WinMain starts it, without
// its message loop, and made-up articles of a known number of rows.
#pragma once

#include "tests/shell/reader_test_support.h"

// An article of `rows` one-line paragraphs ("Row 1", "Row 2", ...), as the content store
// yields it: a heap block the view takes over.
BYTE* MakeArticle(int rows);

// A reader started as WinMain starts it (settings, main window), without its message loop, so
// that a test can send messages to the main window and look at AppState.
class ReaderWindowTest : public ReaderTest {
 protected:
  void TearDown() override;
  // Starts the reader; false when it made no main window.
  bool StartReaderWindow();
  // Lays a made-up article of `rows` rows into the view at `top`, and sets RowsDrawn.
  void ShowArticle(int rows, WORD top, LONG rows_drawn = 10);
  LRESULT Send(UINT message, WPARAM w_param = 0, LPARAM l_param = 0);
  // Ends the reader as Exit does (the settings are written).
  void Exit();
  HWND window = nullptr;
};
