// The reader's main window in tests.
#include "tests/shell/reader_window_support.h"

#include <cstring>
#include <string>

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/start_up.h"
#include "view/article_view.h"

// Builds made-up articles in memory and runs the reader's window for tests that drive it by
// messages. StartReaderWindow comes first, since ShowArticle needs the view it makes and Send the
// window.
BYTE* MakeArticle(int rows) {
  std::string stream;
  for (int i = 1; i <= rows; ++i) {
    stream += '\x01';  // regular, left, no blank row
    stream += '\0';
    stream += "Row " + std::to_string(i);
    stream += '\0';
  }
  stream.append(4, '\0');
  BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, stream.size()));
  std::memcpy(block, stream.data(), stream.size());
  return block;
}

void ReaderWindowTest::TearDown() {
  // A test may have ended the window itself, so the handle is checked; the window goes before its
  // device.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  ReaderTest::TearDown();
}

bool ReaderWindowTest::StartReaderWindow() {
  StartReader(DeviceInstance(), SW_SHOW);
  window_ = App.MainWindow;
  return window_ != nullptr;
}

void ReaderWindowTest::ShowArticle(int rows, WORD top, LONG rowsDrawn) {
  ASSERT_TRUE(App.View);
  ASSERT_EQ(ArticleLayout(App.View, MakeArticle(rows), TRUE), ArticleOk);
  App.View->TopLine = top;
  // Set by hand after the layout, so page sizes do not hang on the font: 10 rows give a page of 9.
  App.View->RowsDrawn = rowsDrawn;
}

LRESULT ReaderWindowTest::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window_, message, wParam, lParam);
}

void ReaderWindowTest::Exit() {
  Send(WM_COMMAND, CmdExit, 0);
  EXPECT_FALSE(IsWindow(window_));
  window_ = nullptr;
}
