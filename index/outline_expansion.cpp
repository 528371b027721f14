// Revealing an article's entry with its heading path, and carrying the user's expansion across
// a new layout of the same stream: a snapshot of the first line of each visible run, restored
// exactly, so that what the user opened or closed survives every new size.
#include "content/toc_stream.h"
#include "index/outline_view.h"
#include "shell/common/allocate.h"

namespace {

void ShowLine(OutlineView* view, OutlineLine& line) {
  if (line.Style & kOutlineVisible) return;
  line.Style |= kOutlineVisible;
  ++view->VisibleCount;
  if (TocIdIsHeading(line.Id)) line.Style &= ~kOutlineExpanded;
}

// Shows the lines that share the Id of line `from`, walking forward to the terminator or
// backward to the table's start, up to the first line of another id.
void ShowRun(OutlineView* view, DWORD from, bool forward) {
  OutlineLine* table = view->LineTable;
  const WORD id = table[from].Id;
  if (forward) {
    for (DWORD i = from; table[i].Style != 0 && table[i].Id == id; ++i) ShowLine(view, table[i]);
  } else {
    for (DWORD i = from + 1; i-- > 0 && table[i].Id == id;) ShowLine(view, table[i]);
  }
}

// The snapshot's pairs for `table`: one for the first visible line of each run, so that two runs
// of one id with a hidden run between are named apart, as the restore walks them run by run.
// Writes them to `out` unless it is none; yields their number.
size_t WritePairs(const OutlineLine* table, ExpansionSnapshot* out) {
  size_t pairs = 0;
  bool named = false;  // the current run has its pair
  for (DWORD i = 0; table[i].Style != 0; ++i) {
    if (OutlineStartsRun(table, i)) named = false;
    if (named || !(table[i].Style & kOutlineVisible)) continue;
    named = true;
    if (out != nullptr) {
      out[2 * pairs] = table[i].Id;
      out[2 * pairs + 1] = table[i].Style & kOutlineExpanded;
    }
    ++pairs;
  }
  return pairs;
}

bool PairsEnded(const ExpansionSnapshot* pair) {
  return pair[0] == 0 && pair[1] == kExpansionEnd;
}

// Whether every pair of the snapshot names a run of the table, in order: the snapshot was taken
// of a layout of the same stream. One without pairs holds nothing.
bool Fits(const OutlineLine* table, const ExpansionSnapshot* pair) {
  if (PairsEnded(pair)) return false;
  for (DWORD i = 0; table[i].Style != 0 && !PairsEnded(pair); ++i) {
    if (OutlineStartsRun(table, i) && table[i].Id == pair[0]) pair += 2;
  }
  return PairsEnded(pair);
}

}  // namespace

void OutlineReveal(OutlineView* view, unsigned article) {
  if (!OutlineUsable(view) || article == 0) return;
  OutlineLine* table = view->LineTable;
  DWORD found = 0;
  for (; table[found].Style != 0; ++found) {
    const WORD id = table[found].Id;
    if (!TocIdIsHeading(id) && TocIdNumber(id) == article) break;
  }
  if (table[found].Style == 0 || (table[found].Style & kOutlineVisible)) return;

  ShowRun(view, found, true);
  DWORD next = found;
  while (table[next].Style != 0 && table[next].Id == table[found].Id) ++next;
  if (table[next].Style != 0) ShowRun(view, next, true);

  // Every line indented less than all below it is an ancestor heading.
  WORD smallest = table[found].X;
  for (DWORD i = found; i-- > 0;) {
    if (table[i].X < smallest) {
      smallest = table[i].X;
      ShowRun(view, i, false);
    }
  }
  OutlineLastTop(view);
}

ExpansionSnapshot* OutlineSaveExpansion(const OutlineView* view) {
  if (!OutlineUsable(view) || view->LineCount == 0) return nullptr;
  const size_t pairs = WritePairs(view->LineTable, nullptr);
  if (pairs == 0) return nullptr;
  auto* snapshot = static_cast<ExpansionSnapshot*>(AllocateOrQuit((pairs + 1) * 4));
  if (snapshot == nullptr) return nullptr;
  ExpansionSnapshot* end = snapshot + 2 * WritePairs(view->LineTable, snapshot);
  end[0] = 0;
  end[1] = kExpansionEnd;
  return snapshot;
}

LONG OutlineRestoreExpansion(OutlineView* view, const ExpansionSnapshot* snapshot) {
  if (!OutlineUsable(view) || snapshot == nullptr) return kOutlineNoView;
  // The snapshot names every run that was visible, in table order: those are shown with their
  // expanded bit, every other run is hidden and, as a collapse leaves the headings it hides,
  // collapsed. So a heading the user closed stays closed, whatever the stream's bits say. A
  // snapshot that does not fit the table changes nothing.
  OutlineLine* table = view->LineTable;
  if (!Fits(table, snapshot)) return kOutlineOk;
  const ExpansionSnapshot* pair = snapshot;
  view->VisibleCount = 0;
  for (DWORD i = 0; table[i].Style != 0;) {
    const WORD id = table[i].Id;
    const bool shown = !PairsEnded(pair) && pair[0] == id;
    const BYTE bits = shown ? static_cast<BYTE>(kOutlineVisible | (pair[1] & kOutlineExpanded)) : 0;
    if (shown) pair += 2;
    for (; table[i].Style != 0 && table[i].Id == id; ++i) {
      BYTE& style = table[i].Style;
      style = static_cast<BYTE>((style & ~(kOutlineVisible | kOutlineExpanded)) | bits);
      if (shown) ++view->VisibleCount;
    }
  }
  // Every count starts again, as at a layout: with nothing left shown there is no row to scroll
  // to, which OutlineLastTop alone would leave as it was.
  view->LastTopLine = 0;
  OutlineLastTop(view);
  return kOutlineOk;
}

LONG OutlineResizeKeepingExpansion(OutlineView* view, LONG width, LONG height) {
  if (view == nullptr) return kOutlineNoView;
  ExpansionSnapshot* snapshot = OutlineSaveExpansion(view);
  const LONG result = OutlineResize(view, width, height);
  OutlineRestoreExpansion(view, snapshot);
  FreeBlock(snapshot);
  if (view->LastTopLine == 0) view->TopLine = 0;
  OutlineClampTop(view);
  return result;
}
