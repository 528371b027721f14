// The banner's lines are decided before they are measured: two when both the title and the
// subtitle have text, even if one is later cut to nothing. The box is as wide as the wider line
// plus twice the font height and 8, never wider than the view, and ends 2 pixels above the
// view's bottom (or, when the match lies there, begins 2 pixels below its top); five one-pixel
// rings (2 red, 1 white, 2 blue) frame a yellow inside exactly as high as the lines, on which each
// line is centred in red.
#include "search/title_banner.h"

#include <algorithm>
#include <cstring>

#include "content/paragraph_stream.h"
#include "view/drawing_services.h"

namespace {

constexpr unsigned kBannerFont = 2;  // font key 2: the smaller, regular-weight font
constexpr COLORREF kBannerRed = 0x0000FF;
constexpr COLORREF kBannerWhite = 0xFFFFFF;
constexpr COLORREF kBannerBlue = 0xFF0000;
constexpr COLORREF kBannerYellow = 0x00FFFF;
constexpr int kBoxPadding = 8;       // added to the line width beside 2 x the font height
constexpr int kBoxAboveBottom = 2;   // pixels between the box and the view's bottom edge
constexpr int kFrameAndMargin = 12;  // the box's height beyond its lines, and those 2 pixels

struct Ring {
  COLORREF Colour;
  int Count;
};
constexpr Ring kRings[] = {{kBannerRed, 2}, {kBannerWhite, 1}, {kBannerBlue, 2}};

BannerLine LineOf(const BYTE* text) {
  return BannerLine{text, static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))), 0};
}

void Measure(HDC dc, BannerLine* line, int max_width) {
  if (line->Count == 0) return;
  int width = max_width;
  MeasureFit(dc, line->Text, &width, &line->Count);
  line->Width = width;
}

// The rings from the outside in, each a Rectangle of the box, which then shrinks by a pixel on
// every side. Yields the box that is left.
RECT DrawRings(HDC dc, RECT box) {
  for (const Ring& ring : kRings) {
    HPEN pen = CreatePen(PS_SOLID, 0, ring.Colour);
    HGDIOBJ previous = pen ? SelectObject(dc, pen) : nullptr;
    for (int k = 0; k < ring.Count; ++k) {
      if (pen) Rectangle(dc, box.left, box.top, box.right, box.bottom);
      InflateRect(&box, -1, -1);
    }
    if (pen) {
      SelectObject(dc, previous);
      DeleteObject(pen);
    }
  }
  return box;
}

// Centred in the inside; a line wider than the inside starts left of it (the position is
// signed) and overlaps the frame.
void DrawLine(HDC dc, const BannerLine& line, const RECT& inside, int y, int height) {
  const int x = inside.left + (inside.right - inside.left - line.Width) / 2;
  DrawRunInColours(dc, line.Text, line.Count, x, y, line.Width, height, kBannerRed, kBannerYellow);
}

bool Covers(const RECT& box, LONG top, LONG bottom) {
  return top < box.bottom && bottom > box.top;
}

// A hit on the article's last page may lie where the box goes: then the box moves to the top of
// the view, as far from its top edge as it would be from the bottom, unless the hit is there too.
RECT AwayFromTheHit(ArticleView* view, const RECT& box) {
  LONG top = 0, bottom = 0;
  if (!ArticleHighlightRows(view, &top, &bottom) || !Covers(box, top, bottom)) return box;
  RECT up = box;
  up.top = view->Y + kBoxAboveBottom;
  up.bottom = up.top + (box.bottom - box.top);
  return Covers(up, top, bottom) ? box : up;
}

}  // namespace

void FindTitleParagraphs(const ParagraphStream* stream, BannerLine* title, BannerLine* subtitle) {
  if (title) *title = BannerLine{nullptr, 0, 0};
  if (subtitle) *subtitle = BannerLine{nullptr, 0, 0};
  if (!stream) return;
  const BYTE* record = stream;
  if (record[0] == kStyleTitle) {
    BannerLine line = LineOf(record + 2);
    if (title) *title = line;
    record = line.Text + line.Count + 1;
  }
  if (record[0] == kStyleSubtitle && subtitle) *subtitle = LineOf(record + 2);
}

void ShowTitleBanner(ArticleView* view) {
  if (!view || !view->Stream) return;
  BannerLine title, subtitle;
  FindTitleParagraphs(view->Stream, &title, &subtitle);
  if (title.Count == 0 && subtitle.Count == 0) return;
  HDC dc = view->Dc;
  HFONT previous_font = SelectStyleFont(view, kBannerFont | kStyleSetsColour);
  const int lines = title.Count != 0 && subtitle.Count != 0 ? 2 : 1;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int h = metrics.tmHeight;
  Measure(dc, &title, view->Width);
  Measure(dc, &subtitle, view->Width);

  int w = std::max(title.Width, subtitle.Width) + 2 * h + kBoxPadding;
  if (w >= view->Width) w = view->Width;
  RECT box;
  box.left = view->X + (view->Width - w) / 2;
  box.right = box.left + w;
  box.top = view->Y + view->Height - lines * h - kFrameAndMargin;
  box.bottom = view->Y + view->Height - kBoxAboveBottom;
  box = AwayFromTheHit(view, box);
  const RECT inside = DrawRings(dc, box);

  if (HBRUSH yellow = CreateSolidBrush(kBannerYellow)) {
    FillRect(dc, &inside, yellow);
    DeleteObject(yellow);
  }
  int y = inside.top;
  if (title.Count != 0) {
    DrawLine(dc, title, inside, y, h);
    y += h;
  }
  if (subtitle.Count != 0) DrawLine(dc, subtitle, inside, y, h);
  SelectObject(dc, previous_font);
}
