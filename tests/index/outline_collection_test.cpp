// The collection's own table of contents through the outline: a fresh layout shows the four
// top-level headings only, each with the plus box, in the large bold font drawn blue; every
// article can be revealed.
#include <gtest/gtest.h>

#include "content/content_container.h"
#include "content/content_store.h"
#include "platform/gdi_trace.h"
#include "tests/index/outline_test_support.h"

namespace {

TEST(OutlineCollection, AFreshLayoutShowsTheFourTopHeadingsCollapsed) {
  OutlineHarness h(240, 300);
  TocStream* toc = LoadContent(kTocContentNumber, nullptr);
  ASSERT_NE(toc, nullptr);
  ASSERT_EQ(OutlineLayout(h.view, toc), kOutlineOk);
  EXPECT_EQ(h.view->VisibleCount, 4);
  GdiTraceStart(h.dc);
  ASSERT_EQ(OutlineDraw(h.view, TRUE), kOutlineOk);
  std::vector<std::string> drawn = Drawn(h.dc);
  int plus = 0, texts = 0;
  for (const GdiTraceRecord& r : GdiTrace(h.dc)) {
    if (r.kind != GdiTraceKind::kText) continue;
    ++texts;
    EXPECT_EQ(r.text_color, 0xFF0000u);
    EXPECT_TRUE(r.bold);
    EXPECT_EQ(r.font_height, 12);  // size 10 made larger
  }
  for (const std::string& d : drawn) plus += d.rfind("plus 0,", 0) == 0 ? 1 : 0;
  EXPECT_EQ(plus, 4);
  EXPECT_GE(texts, 4);
  EXPECT_EQ(h.view->RowsDrawn, static_cast<DWORD>(texts));
}

TEST(OutlineCollection, EveryArticleCanBeRevealed) {
  OutlineHarness h(240, 300);
  ASSERT_EQ(OutlineLayout(h.view, LoadContent(kTocContentNumber, nullptr)), kOutlineOk);
  for (unsigned n = 1; n <= 235; ++n) {
    OutlineReveal(h.view, n);
    bool shown = false;
    for (const Line& l : Lines(h.view))
      shown = shown || (l.id == Article(n) && (l.style & kOutlineVisible));
    EXPECT_TRUE(shown) << n;
  }
  EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view));
}

}  // namespace
