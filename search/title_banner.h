// The title banner: a framed box near the bottom of the article view naming the article (its
// title and, where it has one, its subtitle), drawn straight onto the view's device context
// after a search hit. It is not part of the view: the next drawing of the view paints over it.
// Depends on the article view and its drawing services.
#pragma once

#include "platform/win32.h"
#include "view/article_view.h"

// One line of the banner: text in the view's stream (not copied), its character count (the
// whole text, then what fits in the view's width) and its width in pixels.
struct BannerLine {
  const BYTE* Text;
  int Count;
  int Width;
};

// Clears both lines (either may be none), then fills the title from a first record of style
// kStyleTitle and the subtitle from the record after it, or from the first record, when that
// has style kStyleSubtitle. No other record is looked at.
void FindTitleParagraphs(const ParagraphStream* stream, BannerLine* title, BannerLine* subtitle);

// Draws the banner for the view's stream; nothing without a view, a stream, or a title or
// subtitle with text. Selects back the font and pen it found.
void ShowTitleBanner(ArticleView* view);
