// The reader's main window in tests.
#include "tests/shell/reader_window_support.h"

#include <cstring>
#include <string>

#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/start_up.h"
#include "view/article_view.h"

// Each row is two bytes of paragraph settings, its text and a closing zero, and four more zeros
// end the article. MakeArticle(1) yields 2 + 5 + 1 + 4 = 12 bytes; with no rows just the four
// zeros remain.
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
  // Exit leaves the handle null, and a test that called DestroyWindow itself leaves a stale one,
  // which IsWindow rejects.
  if (window && IsWindow(window)) DestroyWindow(window);
  ReaderTest::TearDown();
}

bool ReaderWindowTest::StartReaderWindow() {
  StartReader(DeviceInstance(), SW_SHOW);
  window = g_app.MainWindow;
  return window != nullptr;
}

void ReaderWindowTest::ShowArticle(int rows, WORD top, LONG rows_drawn) {
  ASSERT_TRUE(g_app.View);
  ASSERT_EQ(ArticleLayout(g_app.View, MakeArticle(rows), TRUE), kArticleOk);
  g_app.View->TopLine = top;
  g_app.View->RowsDrawn = rows_drawn;
}

LRESULT ReaderWindowTest::Send(UINT message, WPARAM w_param, LPARAM l_param) {
  return SendMessageW(window, message, w_param, l_param);
}

void ReaderWindowTest::Exit() {
  Send(WM_COMMAND, kCmdExit, 0);
  // SendMessageW returns after the command has been handled, so the window must be gone by here.
  EXPECT_FALSE(IsWindow(window));
  window = nullptr;
}
