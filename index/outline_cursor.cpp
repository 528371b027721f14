// The outline's keyboard cursor: an entry (a run of lines) counted in table order, moved by
// steps, by typed letters and up to a closed heading, and kept in view by moving the top row.
#include "content/toc_stream.h"
#include "index/outline_view.h"

namespace {

// Entries are numbered from 1, so the last line's entry number is the count. With a count of zero
// the step and find loops make no pass, so Around never takes a remainder by zero.
WORD EntryCount(const OutlineView* view) {
  return view->LineCount == 0 ? 0 : OutlineEntryOf(view, view->LineCount - 1u);
}

// The run's first line decides for the whole entry. An entry number that does not exist gives
// LineCount here and counts as hidden.
bool Visible(const OutlineView* view, WORD entry) {
  const DWORD line = OutlineEntryLine(view, entry);
  return line < view->LineCount && (view->LineTable[line].Style & kOutlineVisible);
}

char Fold(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Compares against the title in the stream, not the laid-out line, so a prefix may run on past a
// line break. The entry must exist: the caller tests Visible first.
bool TitleBegins(const OutlineView* view, WORD entry, const char* prefix, size_t length) {
  const char* title = reinterpret_cast<const char*>(
      view->Stream + view->LineTable[OutlineEntryLine(view, entry)].TextOffset);
  for (size_t k = 0; k < length; ++k) {
    if (title[k] == 0 || Fold(title[k]) != Fold(prefix[k])) return false;
  }
  return true;
}

// The entry k steps from the cursor (from before entry 1 without one), wrapping.
WORD Around(const OutlineView* view, WORD count, long k) {
  // With 5 entries and the cursor on 1, k = -1 gives e = -1, then 4 after the correction, so entry
  // 5.
  long e = (view->Cursor == 0 ? -1 : view->Cursor - 1) + k;
  e %= count;
  // The remainder of a negative number is zero or negative in C++.
  if (e < 0) e += count;
  return static_cast<WORD>(e + 1);
}

// The visible row (visible lines above it) of line `line`.
DWORD RowOf(const OutlineView* view, DWORD line) {
  DWORD row = 0;
  for (DWORD i = 0; i < line; ++i) {
    if (view->LineTable[i].Style & kOutlineVisible) ++row;
  }
  return row;
}

// Whether the rows drawn from TopLine reach line `last`: the drawing stops at the first line
// taller than the room left, hidden or not.
bool Reaches(const OutlineView* view, DWORD last) {
  LONG room = view->Height;
  for (DWORD i = OutlineFirstRow(view); i <= last && view->LineTable[i].Style != 0; ++i) {
    const OutlineLine& line = view->LineTable[i];
    // Height is tested before the visible bit, as in OutlineDraw, so both stop at the same line.
    // In a height of 50 with rows of 20, two rows fit and the third fails.
    if (line.Height > room) return false;
    if (line.Style & kOutlineVisible) room -= line.Height;
  }
  return true;
}

}  // namespace

// The bound is tested before the table is read. Without a cursor OutlineDraw passes LineCount and
// gets an empty range back.
DWORD OutlineRunEnd(const OutlineView* view, DWORD line) {
  DWORD end = line;
  while (end < view->LineCount && view->LineTable[end].Id == view->LineTable[line].Id) ++end;
  return end;
}

DWORD OutlineEntryLine(const OutlineView* view, WORD entry) {
  if (!OutlineUsable(view) || entry == 0) return view != nullptr ? view->LineCount : 0;
  WORD seen = 0;
  for (DWORD i = 0; i < view->LineCount; ++i) {
    if (OutlineStartsRun(view->LineTable, i) && ++seen == entry) return i;
  }
  return view->LineCount;
}

WORD OutlineEntryOf(const OutlineView* view, DWORD line) {
  if (!OutlineUsable(view) || line >= view->LineCount) return 0;
  WORD entry = 0;
  for (DWORD i = 0; i <= line; ++i) {
    if (OutlineStartsRun(view->LineTable, i)) ++entry;
  }
  return entry;
}

WORD OutlineArticleEntry(const OutlineView* view, unsigned article) {
  if (!OutlineUsable(view) || article == 0) return 0;
  for (DWORD i = 0; i < view->LineCount; ++i) {
    const WORD id = view->LineTable[i].Id;
    // Headings are passed over because a section can carry the same number as an article.
    if (!TocIdIsHeading(id) && TocIdNumber(id) == article) return OutlineEntryOf(view, i);
  }
  return 0;
}

BOOL OutlineCursorStep(OutlineView* view, int direction) {
  if (!OutlineUsable(view)) return FALSE;
  const WORD count = EntryCount(view);
  // The last pass comes back to the cursor's own entry, so a sole visible entry still yields TRUE.
  for (long k = 1; k <= count; ++k) {
    // Without a cursor, Around would start backward steps one entry too early: with 5 entries, k =
    // -1 gives entry 4 instead of 5.
    const WORD e = view->Cursor == 0 && direction < 0 ? static_cast<WORD>(count + 1 - k)
                                                      : Around(view, count, direction * k);
    if (Visible(view, e)) {
      view->Cursor = e;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL OutlineCursorFind(OutlineView* view, const char* prefix, size_t length, BOOL from_cursor) {
  if (!OutlineUsable(view) || length == 0) return FALSE;
  const WORD count = EntryCount(view);
  // Without a cursor the search starts at 1, since step 0 would wrap to the last entry.
  const long first = from_cursor && view->Cursor != 0 ? 0 : 1;
  for (long k = first; k < first + count; ++k) {
    const WORD e = Around(view, count, k);
    if (Visible(view, e) && TitleBegins(view, e, prefix, length)) {
      view->Cursor = e;
      return TRUE;
    }
  }
  return FALSE;
}

void OutlineCursorKeepVisible(OutlineView* view) {
  if (!OutlineUsable(view) || view->Cursor == 0 || Visible(view, view->Cursor)) return;
  WORD e = view->Cursor;
  while (--e > 0 && !Visible(view, e)) {
  }
  view->Cursor = e;
}

BOOL OutlineShowCursor(OutlineView* view) {
  if (!OutlineUsable(view) || view->Cursor == 0) return FALSE;
  const DWORD first = OutlineEntryLine(view, view->Cursor);
  if (first >= view->LineCount) return FALSE;
  const DWORD last = OutlineRunEnd(view, first) - 1;
  const WORD before = view->TopLine;
  // An entry above the top row becomes the top row; one below moves the top down only as far as
  // needed. With three equal rows fitting, TopLine 0 and a one-line entry at row 5, TopLine
  // becomes 3.
  const DWORD row = RowOf(view, first);
  if (row < view->TopLine) {
    view->TopLine = static_cast<WORD>(row);
  } else {
    while (view->TopLine < view->LastTopLine && !Reaches(view, last)) ++view->TopLine;
  }
  return view->TopLine != before;
}

WORD OutlineParentEntry(const OutlineView* view, WORD entry) {
  const DWORD first = OutlineEntryLine(view, entry);
  if (view == nullptr || first >= view->LineCount) return 0;
  const WORD x = view->LineTable[first].X;
  for (DWORD i = first; i-- > 0;) {
    const OutlineLine& line = view->LineTable[i];
    // The strict comparison passes over siblings and deeper lines: from X 26 the walk stops at a
    // heading at 13.
    if (line.X < x && TocIdIsHeading(line.Id)) return OutlineEntryOf(view, i);
  }
  return 0;
}
