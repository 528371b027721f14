// What a tap on the outline does: an article link yields its number, a section heading is
// expanded or collapsed. The toggle walks the heading's subtree only, which ends at the first
// line indented less than the heading's children.
#include "content/toc_stream.h"
#include "index/outline_view.h"

namespace {

// Sets bit 6 on every line of the run around `line` to `expanded`, so the icon, which shows
// the bit of the first line drawn, agrees with what the next tap on any line of it does.
void SetRunExpanded(OutlineView* view, DWORD line, bool expanded) {
  const WORD id = view->LineTable[line].Id;
  DWORD first = line;
  while (first > 0 && view->LineTable[first - 1].Id == id) --first;
  for (DWORD i = first; view->LineTable[i].Style != 0 && view->LineTable[i].Id == id; ++i) {
    BYTE& style = view->LineTable[i].Style;
    style = expanded ? (style | kOutlineExpanded) : (style & ~kOutlineExpanded);
  }
}

}  // namespace

LONG OutlineHitTest(OutlineView* view, int x, int y) {
  if (!OutlineUsable(view)) return 0;
  if (x < view->X || x > view->X + view->Width || y < view->Y || y > view->Y + view->Height)
    return 0;
  DWORD i = OutlineFirstRow(view);
  LONG bottom = view->Y;
  LONG room = view->Height;
  for (;; ++i) {
    const OutlineLine& line = view->LineTable[i];
    if (line.Style == 0 || line.Height > room) return NoRow;
    if (!(line.Style & kOutlineVisible)) continue;
    room -= line.Height;
    bottom += line.Height;
    if (y < bottom) break;  // the row's own pixels; `bottom` is the next row's first
  }
  const OutlineLine& line = view->LineTable[i];
  if (x >= line.X - kOutlineIndentStep && x <= line.X + line.Width) {
    if (TocIdIsArticle(line.Id)) return TocIdNumber(line.Id);
    return OutlineToggle(view, i);
  }
  // Left of the icon a heading still toggles; right of the text nothing happens.
  if (x < line.X - kOutlineIndentStep && TocIdIsHeading(line.Id)) return OutlineToggle(view, i);
  return 0;
}

LONG OutlineToggle(OutlineView* view, DWORD line) {
  if (!OutlineUsable(view) || line >= view->LineCount) return 0;
  OutlineLine* table = view->LineTable;
  const bool was_expanded = (table[line].Style & kOutlineExpanded) != 0;
  const WORD id = table[line].Id;
  SetRunExpanded(view, line, !was_expanded);

  const WORD visible_before = view->VisibleCount;
  WORD reference = table[line + 1].X;
  for (DWORD i = line + 1; table[i].Style != 0; ++i) {
    OutlineLine& l = table[i];
    if (l.X < reference) break;
    if (l.Id == id && l.X == reference) {
      // A further line of the heading itself: its children are indented past it. The whole id
      // word is compared, so a child article with the section's number is not taken for one.
      reference = table[i + 1].X;
      continue;
    }
    if (was_expanded) {
      if (l.Style & kOutlineVisible) {
        l.Style &= ~kOutlineVisible;
        --view->VisibleCount;
      }
      // A hidden heading is collapsed too, so that showing it again shows what it holds.
      if (TocIdIsHeading(l.Id)) l.Style &= ~kOutlineExpanded;
    } else if (!(l.Style & kOutlineVisible) && l.X == reference) {
      l.Style |= kOutlineVisible;
      ++view->VisibleCount;
    }
  }
  if (view->VisibleCount != visible_before) OutlineLastTop(view);
  OutlineDraw(view, TRUE);
  return -static_cast<LONG>(TocIdNumber(id));
}
