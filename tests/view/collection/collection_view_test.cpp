// Every article of the linked collection laid out and drawn: the view's layout ends for each,
// every line lies inside the view, and the first screen is drawn inside the view rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_store.h"
#include "platform/gdi_trace.h"
#include "tests/view/view_test_support.h"

namespace {

struct FaceCase {
  const char* name;
  FontSpec font;
};
void PrintTo(const FaceCase& c, std::ostream* out) {
  *out << c.name;
}

class CollectionView : public ::testing::TestWithParam<FaceCase> {};

TEST_P(CollectionView, EveryArticleLaysOutAndDrawsInsideTheView) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 240, 320);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT rect{6, 30, 6 + 227, 30 + 248};
  FontSpec font = GetParam().font;
  ArticleView* view = ArticleCreate(dc, &rect, &font, 100);
  ASSERT_NE(view, nullptr);
  GdiTraceStart(dc);
  for (int article = 1; article <= 235; ++article) {
    BYTE* stream = LoadContent(article, nullptr);
    ASSERT_NE(stream, nullptr) << article;
    ASSERT_EQ(ArticleLayout(view, stream, TRUE), kArticleOk) << article;
    ASSERT_GT(view->LineCount, 0) << article;
    EXPECT_EQ(view->LineTable[0].Style | 0x80, 0xCC) << article;  // the title
    EXPECT_LE(view->LastTopLine, view->RowCount) << article;
    for (const Line& l : Lines(view)) {
      EXPECT_GE(l.x - l.label_width, rect.left) << article << " " << l;
      EXPECT_LE(l.x + l.width, rect.right) << article << " " << l;
    }
    GdiTraceClear(dc);
    view->TopLine = 0;
    ASSERT_EQ(ArticleDraw(view, TRUE), kArticleOk);
    EXPECT_GT(view->RowsDrawn, 0) << article;
    for (const GdiTraceRecord& r : GdiTrace(dc)) {
      EXPECT_GE(r.rect.left, rect.left) << article;
      EXPECT_LE(r.rect.right, rect.right) << article;
      EXPECT_GE(r.rect.top, rect.top) << article;
      EXPECT_LE(r.rect.bottom, rect.bottom) << article;
    }
  }
  GdiTraceStop(dc);
  ArticleDestroy(view);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The bullets, ellipses and low quotes of the collection (bytes 0x95, 0x85, 0x82, widened to
// U+0095, U+0085, U+0082) show as the symbols they stand for, never as missing-glyph boxes:
// every row of every article, drawn with the default face, page after page.
TEST(CollectionGlyphs, EveryArticleDrawsWithoutMissingGlyphBoxes) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 240, 320);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT rect{6, 30, 6 + 227, 30 + 248};
  FontSpec font{};
  ArticleView* view = ArticleCreate(dc, &rect, &font, 100);
  ASSERT_NE(view, nullptr);
  GdiTraceStart(dc);
  int boxes = 0, characters = 0;
  for (int article = 1; article <= 235; ++article) {
    BYTE* stream = LoadContent(article, nullptr);
    ASSERT_NE(stream, nullptr) << article;
    ASSERT_EQ(ArticleLayout(view, stream, TRUE), kArticleOk) << article;
    for (view->TopLine = 0; view->TopLine < view->RowCount;) {
      GdiTraceClear(dc);
      ASSERT_EQ(ArticleDraw(view, TRUE), kArticleOk);
      for (const GdiTraceRecord& r : GdiTrace(dc)) {
        if (r.kind != GdiTraceKind::kText) continue;
        EXPECT_EQ(r.missing_glyphs, 0) << "article " << article << " row " << view->TopLine;
        boxes += r.missing_glyphs;
        characters += static_cast<int>(r.text.size());
      }
      view->TopLine = static_cast<WORD>(view->TopLine + std::max<LONG>(1, view->RowsDrawn));
    }
  }
  EXPECT_EQ(boxes, 0);
  EXPECT_GT(characters, 100000);  // the whole collection was drawn
  GdiTraceStop(dc);
  ArticleDestroy(view);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Article, CollectionView,
                         ::testing::Values(FaceCase{"DefaultFace", FontSpec{}},
                                           FaceCase{"FixedTest", FixedFont(12)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
