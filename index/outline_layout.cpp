// The outline's line breaker: each entry's title becomes single-line rows for the view's width,
// indented by the entry's level. Lines break at the last space inside the part that fits;
// spaces at a line start belong to no line. Also the last top line, which the operations that
// change visibility compute again.
#include <algorithm>

#include "content/toc_stream.h"
#include "index/outline_view.h"
#include "shell/common/allocate.h"
#include "view/drawing_services.h"
#include "view/view_frame.h"

namespace {

constexpr WORD kGrowthStep = 128;
// Offsets into the stream are 16-bit, so the layout never reads past this many bytes.
constexpr size_t kMaxStreamBytes = 0x10000;

struct LayoutWalk {
  OutlineView* View;
  const TocStream* Stream;
  DWORD Line;     // the next line record to fill
  int RowHeight;  // tmHeight of the selected font
};

void ReadRowHeight(LayoutWalk& walk) {
  TEXTMETRICW tm{};
  if (GetTextMetricsW(walk.View->Dc, &tm)) walk.RowHeight = tm.tmHeight;
}

// The lines of one entry. False when memory ran out (the table then ends at `walk.line`).
bool LayoutEntry(LayoutWalk& walk, const TocEntry& entry) {
  OutlineView* view = walk.View;
  const int indent =
      entry.Level * kOutlineIndentStep < view->Width ? entry.Level * kOutlineIndentStep : 0;
  const BYTE* text = walk.Stream + entry.Title;
  int n = static_cast<int>(entry.TitleLength);
  for (;;) {
    while (*text == ' ') {
      ++text;
      --n;
    }
    if (*text == 0) return true;
    if (walk.Line == view->Capacity &&
        !ViewGrowLineTable(view, walk.Line, kGrowthStep, AllocateOrQuit, FreeBlock))
      return false;

    int width = std::max<LONG>(view->Width - indent, 0);
    int k = n;
    if (!MeasureFit(view->Dc, text, &width, &k)) break;
    if (text[k] != 0 && text[k] != ' ') {
      // A word was cut: break before the last space inside the fitting part, never at the
      // line's first character.
      int j = k - 1;
      while (j >= 1 && text[j] != ' ') --j;
      if (j >= 1) {
        k = j;
        if (!MeasureFit(view->Dc, text, &width, &k)) break;
      } else if (k == 0) {
        // Not even one character fits: the line takes one anyway, wider than its room, so
        // that every layout ends.
        k = 1;
        width = 0x7FFF;
        if (!MeasureFit(view->Dc, text, &width, &k)) break;
        k = 1;
      }
    }

    OutlineLine& line = view->LineTable[walk.Line];
    line.TextOffset = static_cast<WORD>(text - walk.Stream);
    line.Length = static_cast<WORD>(k);
    line.X = static_cast<WORD>(view->X + indent);
    line.Width = static_cast<WORD>(width);
    line.Height = static_cast<WORD>(walk.RowHeight);
    line.Id = static_cast<WORD>(entry.Id);
    line.Style = entry.Style;
    // A style of nothing but the run-time bits would become 0, the table's end, once they are
    // cleared: such a line keeps bit 5, which the outline does not use.
    if ((entry.Style & ~(kOutlineVisible | kOutlineExpanded)) == 0) line.Style |= kOutlineSpareBit;
    if (entry.Style & kOutlineVisible) ++view->VisibleCount;
    ++walk.Line;
    text += k;
    n -= k;
  }
  // The text could not be widened for measuring (no memory).
  view->LineTable[walk.Line] = OutlineLine{};
  return false;
}

}  // namespace

LONG OutlineLayout(OutlineView* view, TocStream* stream) {
  if (view == nullptr) return kOutlineNoView;
  // No stream, or a refused one, leaves the view as it was: its counts keep agreeing with the
  // lines it still has.
  if (stream == nullptr) return kOutlineNoStream;
  const size_t length = std::min<size_t>(HeapSize(GetProcessHeap(), 0, stream), kMaxStreamBytes);
  TocEntry entry;
  if (!TocFirst(stream, length, &entry) || entry.TitleLength == 0) return kOutlineRefused;
  view->VisibleCount = 0;
  view->LastTopLine = 0;
  if (view->LineTable == nullptr || view->Capacity == 0) {
    FreeBlock(view->LineTable);
    view->LineTable = nullptr;
    view->Capacity = 0;
    ViewStartLineTable(view, kGrowthStep, AllocateOrQuit);
    if (view->LineTable == nullptr) return kOutlineNoMemory;
  }

  LayoutWalk walk{view, stream, 0, 0};
  HFONT before = SelectCachedFont(view->Dc, &view->Fonts, &view->Font, 1, AllocateOrQuit);
  ReadRowHeight(walk);
  BYTE previous = 1;
  for (bool more = true; more; more = TocNext(stream, length, &entry)) {
    if ((entry.Style ^ previous) & kStyleFontKeyMask) {
      SelectCachedFont(view->Dc, &view->Fonts, &view->Font, entry.Style, AllocateOrQuit);
      ReadRowHeight(walk);
    }
    previous = entry.Style;
    if (!LayoutEntry(walk, entry)) {
      // The table ends at the last complete line, and LineCount says so. Lines of a stream
      // the view does not hold must never be drawn with another stream's text: the table is
      // left empty instead.
      if (view->Stream != stream) {
        view->LineTable[0] = OutlineLine{};
        walk.Line = 0;
        view->VisibleCount = 0;
      }
      view->LineCount = static_cast<WORD>(walk.Line);
      OutlineLastTop(view);
      SelectObject(view->Dc, before);
      return kOutlineNoMemory;
    }
  }

  view->LineTable[walk.Line] = OutlineLine{};
  view->LineCount = static_cast<WORD>(walk.Line);
  if (view->Stream != stream) FreeBlock(view->Stream);
  view->Stream = stream;
  OutlineLastTop(view);
  SelectObject(view->Dc, before);
  return kOutlineOk;
}

void OutlineLastTop(OutlineView* view) {
  if (view == nullptr || view->LineTable == nullptr || view->LineCount == 0 ||
      view->VisibleCount == 0)
    return;
  LONG room = view->Height;
  WORD fitting = 0;
  for (DWORD i = view->LineCount; i-- > 0;) {
    const OutlineLine& line = view->LineTable[i];
    if (line.Height > room) break;  // visible or not
    if (line.Style & kOutlineVisible) {
      room -= line.Height;
      ++fitting;
    }
  }
  view->LastTopLine = static_cast<WORD>(view->VisibleCount - fitting);
}
