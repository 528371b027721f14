// The fixture of the bookmark tests: a reader with a cleared AppState whose bookmark list is
// freed after each test, and a way to bookmark articles as the Bookmark command does.
#pragma once

#include <initializer_list>

#include "bookmarks/bookmark_list.h"
#include "shell/common/app_state.h"
#include "tests/shell/reader_test_support.h"

class BookmarkTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ClearAppState(DeviceInstance());
  }
  void TearDown() override {
    FreeBookmarks();
    ReaderTest::TearDown();
  }
  // Bookmarks the article, making it the current one first; a list of them in turn.
  static void Bookmark(WORD article) {
    g_app.Lesson = article;
    AddBookmark();
  }
  static void Bookmark(std::initializer_list<WORD> articles) {
    for (WORD a : articles) Bookmark(a);
  }
};
