// The line breaker: turns a paragraph stream into the view's line table for its width, and
// counts the display rows. Lines break at spaces and after hyphens; spaces at a line start are
// dropped; the first word of a labelled paragraph hangs in a label area left of the text.
#include <algorithm>
#include <cstring>

#include "view/article_rows.h"
#include "view/drawing_services.h"
#include "view/view_frame.h"

namespace {

constexpr WORD kGrowthStep = 128;

struct LayoutWalk {
  ArticleView* View;
  const ParagraphStream* Stream;
  WORD Line;             // the next line record to fill
  BYTE TextStyle;        // style of the last text paragraph: its font is selected
  WORD Indent;           // the running indent, carried from paragraph to paragraph
  const BYTE* Previous;  // the record before the current one
  int RowHeight;         // tmHeight of the selected font
  int MaxCharWidth;      // its tmMaxCharWidth: the unit of label areas
};

void ReadMetrics(LayoutWalk& walk) {
  TEXTMETRICW tm{};
  if (GetTextMetricsW(walk.View->Dc, &tm)) {
    walk.RowHeight = tm.tmHeight;
    walk.MaxCharWidth = tm.tmMaxCharWidth;
  }
}

const BYTE* AfterText(const BYTE* text) {
  return text + std::strlen(reinterpret_cast<const char*>(text)) + 1;
}

int AlignedX(const ArticleView* view, BYTE style, int taken, int width, int indent) {
  switch (style & kStyleAlignMask) {
    case kStyleAlignRight:
      return view->X + view->Width - taken - width;
    case kStyleAlignCentre:
      return view->X + (view->Width - taken - width) / 2 + indent;
    default:
      return view->X + taken;
  }
}

// A rule paragraph with a non-zero parameter: one line of no text.
bool LayoutRule(LayoutWalk& walk, const BYTE* record) {
  ArticleView* view = walk.View;
  BYTE style = record[0];
  BYTE q = record[1];
  if (walk.Line == view->Capacity && !ArticleGrowTable(view, walk.Line)) return false;
  // A view created with an inverted rectangle has no room for a rule.
  const unsigned width = view->Width > 0 ? static_cast<unsigned>(view->Width) : 0;
  const int length = static_cast<int>(RuleLength(q, width));
  int x = view->X;
  if ((style & kStyleAlignMask) == kStyleAlignRight) x = view->X + view->Width - length;
  if ((style & kStyleAlignMask) == kStyleAlignCentre) x = view->X + (view->Width - length) / 2;
  ArticleLine& line = view->LineTable[walk.Line];
  line = ArticleLine{};
  line.TextOffset = static_cast<WORD>(record + 2 - walk.Stream);
  line.X = static_cast<WORD>(x);
  line.Width = static_cast<WORD>(length);
  line.Height = static_cast<WORD>(walk.RowHeight);
  line.Style = style;
  if (style & kStyleBlankRow) ++view->RowCount;
  ++walk.Line;
  return true;
}

// A text paragraph: as many lines as its words need. False when memory ran out.
bool LayoutText(LayoutWalk& walk, const BYTE* record, int label_class) {
  ArticleView* view = walk.View;
  BYTE style = record[0];
  const BYTE* start = record + 2;
  if ((style ^ walk.TextStyle) & kStyleFontKeyMask) {
    SelectStyleFont(view, style);
    ReadMetrics(walk);
  }
  walk.TextStyle = style;
  int n = static_cast<int>(std::strlen(reinterpret_cast<const char*>(start)));
  int label_width = 0;
  if (label_class != 0) {
    walk.Indent &= 0x3F;
    label_width = (label_class + 1) * walk.MaxCharWidth / 2;
  }
  if (walk.Indent >= view->Width) walk.Indent = 0;

  WORD first_line = walk.Line;
  for (;;) {
    while (*start == ' ') {
      ++start;
      --n;
    }
    if (*start == 0) {
      // Spaces at the end of the text kept its last line from being taken for the last one;
      // that line still gets the paragraph's blank row.
      if (walk.Line > first_line && (style & kStyleBlankRow)) {
        ArticleLine& last = view->LineTable[walk.Line - 1];
        if (!(last.Style & kStyleBlankRow)) {
          last.Style = style;
          ++view->RowCount;
        }
      }
      return true;
    }
    if (walk.Line == view->Capacity && !ArticleGrowTable(view, walk.Line)) return false;

    int available = view->Width - walk.Indent;
    int k = n;
    const BYTE* m = start;
    if (label_width != 0) {
      // The first line measures only what follows the label and its spaces.
      int skip = ArticleLabelSkip(m);
      m += skip;
      k -= skip;
      available = std::max(available - label_width, 0);
    }
    available = std::max(available, 0);
    if (!MeasureFit(view->Dc, m, &available, &k)) return false;

    if (m[k] != 0 && m[k] != ' ') {
      // A word was cut: break at the last space or after the last hyphen, never at position 0.
      int cut = k;
      int j = k - 1;
      while (j > 0 && m[j] != ' ' && m[j] != '-') --j;
      if (j > 0) {
        k = m[j] == ' ' ? j : j + 1;
        if (!MeasureFit(view->Dc, m, &available, &k)) return false;
      } else if (cut == 0) {
        // Not even one character fits (a very narrow view or a very large font): the line
        // takes one character anyway, wider than its room, so that every layout ends.
        k = 1;
        available = 0x7FFF;
        if (!MeasureFit(view->Dc, m, &available, &k)) return false;
        if (k == 0) k = 1;
      } else {
        k = cut;
      }
    }

    WORD taken = static_cast<WORD>(walk.Indent + label_width);
    ArticleLine& line = view->LineTable[walk.Line];
    line = ArticleLine{};
    line.TextOffset = static_cast<WORD>(start - walk.Stream);
    line.Length = static_cast<WORD>(k);
    line.LabelWidth = static_cast<WORD>(label_width);
    line.Width = static_cast<WORD>(available);
    line.Height = static_cast<WORD>(walk.RowHeight);
    line.X = static_cast<WORD>(AlignedX(view, style, taken, available, walk.Indent));
    walk.Indent = taken;
    if (label_width != 0) {
      k += static_cast<int>(m - start);  // the label and its spaces are consumed too
      label_width = 0;
    }
    if (k == n) {
      line.Style = style;
      if (style & kStyleBlankRow) ++view->RowCount;
    } else {
      line.Style = static_cast<BYTE>(style & ~kStyleBlankRow);
    }
    start += k;
    n -= k;
    ++walk.Line;
  }
}

// The running indent and the label class of a record, before it is laid out.
int TakeIndent(LayoutWalk& walk, const BYTE* record) {
  BYTE q = record[1];
  if (q >= 0x40 && record[2] == ' ' && walk.Line > 0) {
    // A continuation: no label, and the indent moves by the change of the 6-bit indent.
    BYTE before = walk.Previous[1];
    if ((q & 0x3F) != (before & 0x3F))
      walk.Indent = static_cast<WORD>(walk.Indent + (q & 0x3F) - (before & 0x3F));
    return 0;
  }
  walk.Indent = q;
  return q >> 6;
}

bool Refused(const ParagraphStream* stream) {
  return stream[0] == 0 || (!StyleIsRule(stream[0]) && stream[2] == 0);
}

}  // namespace

BOOL ArticleGrowTable(ArticleView* view, WORD line) {
  if (view == nullptr || view->LineTable == nullptr) return FALSE;
  return ViewGrowLineTable(
      view, line, kGrowthStep, [](size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); },
      [](void* block) { HeapFree(GetProcessHeap(), 0, block); });
}

LONG ArticleLayout(ArticleView* view, ParagraphStream* stream, BOOL release) {
  if (view == nullptr) return kArticleNoView;
  view->HighlightStart = view->HighlightEnd = 0;
  view->RowCount = view->LastTopLine = 0;
  view->PlaceKept = FALSE;  // a new article or a new layout of it chooses its place anew
  // Laying the view's own stream out again never releases it.
  bool release_old = release && stream != view->Stream;
  if (stream == nullptr) {
    if (release) {
      if (view->Stream != nullptr) HeapFree(GetProcessHeap(), 0, view->Stream);
      view->Stream = nullptr;
    }
    return kArticleNoStream;
  }
  if (Refused(stream)) return kArticleRefused;
  if (release_old) {
    if (view->Stream != nullptr) HeapFree(GetProcessHeap(), 0, view->Stream);
    view->Stream = nullptr;
  }
  if (view->LineTable == nullptr || view->Capacity == 0) {
    if (view->LineTable != nullptr) HeapFree(GetProcessHeap(), 0, view->LineTable);
    view->Capacity = 0;
    view->LineTable = static_cast<ArticleLine*>(
        HeapAlloc(GetProcessHeap(), 0, (size_t(kGrowthStep) + 1) * sizeof(ArticleLine)));
    if (view->LineTable == nullptr) return kArticleNoMemory;
    view->Capacity = kGrowthStep;
  }

  LayoutWalk walk{view, stream, 0, 1, 0, nullptr, 0, 0};
  HFONT before = SelectStyleFont(view, 1);
  ReadMetrics(walk);

  const BYTE* record = stream;
  while (record[0] != 0) {
    int label_class = TakeIndent(walk, record);
    walk.Previous = record;
    bool done;
    if (StyleIsRule(record[0])) {
      if (record[1] == 0) {
        record += 3;  // produces nothing; its text is taken to be empty
        continue;
      }
      done = LayoutRule(walk, record);
    } else {
      done = LayoutText(walk, record, label_class);
    }
    if (!done) {
      // Out of memory: the table ends at the lines laid out so far. When the view still holds
      // another stream (laid out again without release), those lines are not of that stream
      // and must never be drawn with its text: the table is left empty instead.
      if (walk.Line <= view->Capacity) view->LineTable[walk.Line] = ArticleLine{};
      if (view->Stream != nullptr && view->Stream != stream) view->LineTable[0] = ArticleLine{};
      SelectObject(view->Dc, before);
      return kArticleNoMemory;
    }
    record = AfterText(record + 2);
  }

  WORD i = walk.Line;
  view->LineTable[i] = ArticleLine{};
  view->LineCount = i;
  view->RowCount = static_cast<WORD>(view->RowCount + i);
  if (i > 0 && (view->LineTable[i - 1].Style & kStyleBlankRow)) {
    view->LineTable[i - 1].Style &= static_cast<BYTE>(~kStyleBlankRow);
    --view->RowCount;
  }
  view->Stream = stream;
  ArticleLastTop(view);
  SelectObject(view->Dc, before);
  return kArticleOk;
}
