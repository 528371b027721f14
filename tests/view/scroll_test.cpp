// Scrolling by rows: both ends, and a move down that may pass LastTopLine once.
#include <gtest/gtest.h>

#include "tests/view/view_test_support.h"

namespace {

// 100 lines of 10 pixels in a view 150 high: RowCount 100, LastTopLine 85.
struct HundredRows : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(h.Layout(std::vector<Para>(100, Para{0x01, 0, "x"})), kArticleOk);
    ASSERT_EQ(h.view->RowCount, 100);
    ASSERT_EQ(h.view->LastTopLine, 85);
  }
  ViewHarness h{50, 150};
};

TEST_F(HundredRows, UpAtTheTopDoesNothing) {
  h.view->RowsDrawn = -7;  // untouched unless something is drawn
  EXPECT_EQ(ArticleScroll(h.view, -1, TRUE, TRUE), kArticleNotMoved);
  EXPECT_EQ(h.view->TopLine, 0);
  EXPECT_EQ(h.view->RowsDrawn, -7);
}

TEST_F(HundredRows, UpPastTheTopGoesToZeroAndDraws) {
  h.view->TopLine = 3;
  EXPECT_EQ(ArticleScroll(h.view, -5, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(h.view->TopLine, 0);
  EXPECT_EQ(h.view->RowsDrawn, 15);
}

TEST_F(HundredRows, DownMayPassLastTopLineOnce) {
  h.view->TopLine = 84;
  EXPECT_EQ(ArticleScroll(h.view, 14, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(h.view->TopLine, 98);
  EXPECT_EQ(h.view->RowsDrawn, 2);  // the last two rows, at the top
  EXPECT_EQ(ArticleScroll(h.view, 14, TRUE, TRUE), kArticleNotMoved);
  EXPECT_EQ(ArticleScroll(h.view, 1, TRUE, TRUE), kArticleNotMoved);
  EXPECT_EQ(h.view->TopLine, 98);
  EXPECT_EQ(ArticleScroll(h.view, -20, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(h.view->TopLine, 78);
}

TEST_F(HundredRows, DownPastRowCountStopsAtLastTopLine) {
  h.view->TopLine = 84;
  EXPECT_EQ(ArticleScroll(h.view, 30, TRUE, TRUE), kArticleOk);
  EXPECT_EQ(h.view->TopLine, 85);
  EXPECT_EQ(h.view->RowsDrawn, 15);
}

TEST_F(HundredRows, WithoutRedraw) {
  h.view->TopLine = 10;
  h.view->RowsDrawn = -7;
  EXPECT_EQ(ArticleScroll(h.view, 5, FALSE, TRUE), kArticleMoved);
  EXPECT_EQ(h.view->TopLine, 15);
  EXPECT_EQ(ArticleScroll(h.view, 0, FALSE, TRUE), kArticleNotMoved);
  EXPECT_EQ(h.view->RowsDrawn, -7);
  // Without clamping a move down within RowCount goes on from LastTopLine.
  h.view->TopLine = 90;
  EXPECT_EQ(ArticleScroll(h.view, 5, FALSE, FALSE), kArticleMoved);
  EXPECT_EQ(h.view->TopLine, 95);
  EXPECT_EQ(ArticleScroll(h.view, 10, FALSE, FALSE), kArticleNotMoved);
  EXPECT_EQ(h.view->TopLine, 95);
}

TEST(ArticleScroll, NoView) {
  EXPECT_EQ(ArticleScroll(nullptr, 1, TRUE, TRUE), kArticleNoView);
}

}  // namespace
