// A few checks with the real default face, where exact advances are the font's own: colours,
// and every run inside the view.
#include <gtest/gtest.h>

#include "platform/draw_target.h"
#include "platform/gdi_trace.h"
#include "tests/view/view_test_support.h"

namespace {

TEST(ArticleRealFace, TitleBlueTextBlackAllInsideTheView) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 260, 320);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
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
  ASSERT_EQ(ArticleLayout(view, stream, TRUE), kArticleOk);
  GdiTraceStart(dc);
  ASSERT_EQ(ArticleDraw(view, TRUE), kArticleOk);
  int title = 0, black = 0;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    if (r.kind != GdiTraceKind::kText) continue;
    EXPECT_GE(r.rect.left, rect.left);
    EXPECT_LE(r.rect.right, rect.right);
    EXPECT_GE(r.rect.top, rect.top);
    EXPECT_LE(r.rect.bottom, rect.bottom);
    EXPECT_EQ(r.face, u"DejaVu Sans");
    if (r.font_height == 20) {  // the larger size at the default height: only the title
      EXPECT_EQ(r.text_color, 0xFF0000u);
      EXPECT_TRUE(r.bold);
      ++title;
    } else {
      EXPECT_EQ(r.text_color, 0u) << std::string(r.text.begin(), r.text.end());
      ++black;
    }
  }
  EXPECT_GE(title, 2);
  EXPECT_GE(black, 6);
  GdiTraceStop(dc);
  ArticleDestroy(view);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

namespace {

struct DrawnAt {
  std::vector<Line> lines;
  std::vector<std::string> drawn;
  std::vector<COLORREF> pixels;  // what GetPixel answers, every third pixel each way
};

// The same article laid out and drawn in the default face on a bitmap of a screen drawn at the
// detail: its lines, its drawing calls and what reading its pixels back gives.
DrawnAt LayOutAndDrawAt(int detail) {
  SurfaceSetScreenDetail(detail);
  DrawnAt out;
  {
    MemoryCanvas canvas(240, 200);
    FontSpec font{};
    RECT rect{0, 0, 227, 200};
    ArticleView* view = ArticleCreate(canvas.dc, &rect, &font, 100);
    ParagraphStream* stream =
        MakeStream({{0xCC, 0, "A Title Long Enough To Need Two Lines Here"},
                    {0x81, 0,
                     "Body text with a hyphenated-word and several more words, so "
                     "that it wraps over a few rows of the view."},
                    {0x01, 0x58, "12) A labelled item whose text runs on over more than one."}});
    EXPECT_EQ(ArticleLayout(view, stream, TRUE), kArticleOk);
    out.lines = Lines(view);
    GdiTraceStart(canvas.dc);
    EXPECT_EQ(ArticleDraw(view, TRUE), kArticleOk);
    out.drawn = Drawn(canvas.dc);
    GdiTraceStop(canvas.dc);
    for (int y = 0; y < 200; y += 3)
      for (int x = 0; x < 240; x += 3) out.pixels.push_back(GetPixel(canvas.dc, x, y));
    ArticleDestroy(view);
  }
  SurfaceSetScreenDetail(1);
  return out;
}

// At every zoom of the desktop window the article takes the same lines, makes the same drawing
// calls and reads back the same pixels as at zoom 1.
TEST(ArticleRealFace, EveryZoomLaysOutDrawsAndReadsBackAsZoomOne) {
  const DrawnAt plain = LayOutAndDrawAt(1);
  ASSERT_FALSE(plain.drawn.empty());
  for (int detail : {2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(detail));
    const DrawnAt zoomed = LayOutAndDrawAt(detail);
    EXPECT_EQ(zoomed.lines, plain.lines);
    EXPECT_EQ(zoomed.drawn, plain.drawn);
    EXPECT_TRUE(zoomed.pixels == plain.pixels);
  }
}

}  // namespace
