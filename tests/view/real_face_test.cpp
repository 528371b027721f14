// A few checks with the real default face, where exact advances are the font's own: colours,
// and every run inside the view.
#include <gtest/gtest.h>

#include "platform/gdi_trace.h"
#include "tests/view/view_test_support.h"

namespace {

TEST(ArticleRealFace, TitleBlueTextBlackAllInsideTheView) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 260, 320);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  FontSpec font{};  // the default face at the default size
  RECT rect{6, 30, 6 + 227, 30 + 248};
  ArticleView* view = ArticleCreate(dc, &rect, &font, 100);
  ParagraphStream* stream = MakeStream(
      {{0xCC, 0, "A Title Long Enough To Need Two Lines Here"},
       {0xC1, 0, "The subtitle, centred"},
       {0xC7, 0xD2, ""},
       {0x81, 0, "Body text with a hyphenated-word and several more words, so that it wraps."},
       {0x01, 0x58, "12) A labelled item whose text runs on over more than one line."},
       {0x01, 0x58, " A continuation paragraph of the item."},
       {0x82, 0, "Small print \x95 with a bullet."}});
  ASSERT_EQ(ArticleLayout(view, stream, TRUE), ArticleOk);
  GdiTraceStart(dc);
  ASSERT_EQ(ArticleDraw(view, TRUE), ArticleOk);
  int title = 0, black = 0;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    if (r.kind != GdiTraceKind::kText) continue;
    EXPECT_GE(r.rect.left, rect.left);
    EXPECT_LE(r.rect.right, rect.right);
    EXPECT_GE(r.rect.top, rect.top);
    EXPECT_LE(r.rect.bottom, rect.bottom);
    EXPECT_EQ(r.face, u"DejaVu Sans");
    if (r.fontHeight == 20) {  // the larger size at the default height: only the title
      EXPECT_EQ(r.textColor, 0xFF0000u);
      EXPECT_TRUE(r.bold);
      ++title;
    } else {
      EXPECT_EQ(r.textColor, 0u) << std::string(r.text.begin(), r.text.end());
      ++black;
    }
  }
  EXPECT_GE(title, 2);
  EXPECT_GE(black, 6);
  GdiTraceStop(dc);
  ArticleDestroy(view);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
