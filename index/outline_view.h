// The outline view: a table of contents laid out as single-line rows inside a fixed rectangle
// of a device context, each entry indented by its level with a 9 x 9 icon in front, drawn from
// a top row down and scrolled by whole rows. Every line carries a visible and an expanded bit
// that the hit test, the toggle and the reveal change at run time; rows count visible lines
// only. The index dialog is the only user; the engine itself needs no window, so it can be
// tested and inspected on a memory device context.
// Depends on the device layer, the table-of-contents format, the article view's fonts and
// drawing services, and the shell's AllocateOrQuit and outline bitmaps.
#pragma once

#include "platform/win32.h"
#include "view/article_view.h"

// A table-of-contents stream: TocEntry records up to a zero style byte. A block of the process
// heap, as the content store yields it; the layout reads no byte outside the block.
typedef BYTE TocStream;

// Results of the engine's operations.
enum OutlineResult : LONG {
  kOutlineOk = 0,
  kOutlineNoView = -1,
  kOutlineNoMemory = -2,
  kOutlineRefused = -4,
  kOutlineNoStream = 2,
  kOutlineUnchanged = 1,  // OutlineScroll: TopLine stayed, nothing drawn
};

// The hit test's result for a tap inside the view below its last complete row.
constexpr LONG NoRow = static_cast<LONG>(0x80000000u);

constexpr int kOutlineIndentStep = 13;  // pixels per level; the icon sits in the 13 left of X
constexpr int kOutlineIconSize = 9;
constexpr BYTE kOutlineVisible = 0x80;   // Style bit: the line is shown
constexpr BYTE kOutlineExpanded = 0x40;  // Style bit: a heading's children are shown
constexpr BYTE kOutlineSpareBit = 0x20;  // unused by the outline; keeps a line's Style non-zero

// One row of text of an entry. All lines of one entry (its run) follow each other and share Id,
// X and the initial Style; the first carries the icon.
struct OutlineLine {
  WORD TextOffset;  // of the first character, from the start of Stream
  WORD Length;      // characters on the line
  WORD X;           // left edge of the text: view X plus the entry's indentation
  WORD Width;       // pixel width of the line's text
  WORD Height;      // tmHeight of the entry's font
  WORD Id;          // the entry's id word
  BYTE Style;       // the entry's style byte with its run-time visible and expanded bits
};

struct OutlineView {
  OutlineLine* LineTable;  // Capacity + 1 records (the terminator has Style 0); owned
  HDC Dc;                  // not owned
  TocStream* Stream;       // owned from a successful layout on
  DWORD RowsDrawn;         // rows drawn by the last OutlineDraw
  FontSpec Font;
  FontCache Fonts;
  LONG X, Y, Width, Height;
  WORD TopLine;  // the first drawn row, as a count of visible lines above it
  WORD VisibleCount;
  WORD LineCount;
  WORD Capacity;
  WORD LastTopLine;  // the largest TopLine that still fills the view
  // The desktop reader's keyboard aids: entries are counted in table order from 1 (a run is one
  // entry), so they survive a new layout of the same stream.
  WORD MarkedId;  // lines of this id (the current article) are drawn on a light background; 0 none
  WORD Cursor;    // the entry the keyboard cursor is on, framed when drawn; 0 none
};

constexpr COLORREF kOutlineMarkBack = 0xFFE8D0;     // light blue behind the current article
constexpr COLORREF kOutlineCursorFrame = 0x606060;  // dark grey around the cursor's rows

// Pairs of (id word, expanded bit as 0 or 0x40) in table order, one for each run with a visible
// line, ended by a zero word and kExpansionEnd: an id word may itself be 0, so the zero alone
// does not end the pairs.
typedef WORD ExpansionSnapshot;
constexpr ExpansionSnapshot kExpansionEnd = 0xFFFF;

// Whether the view has a stream laid out in its line table: what every operation on its lines
// needs.
inline bool OutlineUsable(const OutlineView* view) {
  return view != nullptr && view->Stream != nullptr && view->LineTable != nullptr;
}

// Whether line `line` of `table` begins a run (an entry): the first line, or one whose id differs
// from the line above it.
inline bool OutlineStartsRun(const OutlineLine* table, DWORD line) {
  return line == 0 || table[line].Id != table[line - 1].Id;
}

// Creation and destruction.
// A new view on `dc` with the rectangle (none: an empty one), a copy of `font` and a table of
// `capacity` lines; none when dc is missing or memory runs out.
OutlineView* OutlineCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity);
// Releases the stream, the line table, the fonts and the view.
void OutlineDestroy(OutlineView* view);

// Layout.
// Lays `stream` out; on kOutlineOk the view owns it (and has released a different one it held).
// kOutlineNoStream and kOutlineRefused (first style 0 or first title empty) change nothing;
// kOutlineNoMemory: the table ends at the last complete line and the caller keeps `stream`;
// kOutlineNoView.
LONG OutlineLayout(OutlineView* view, TocStream* stream);
// New width and height, then the view's own stream laid out again: the layout's result. Every
// line goes back to the stream's visible and expanded bits.
LONG OutlineResize(OutlineView* view, LONG width, LONG height);
// Recomputes LastTopLine; unchanged without visible lines.
void OutlineLastTop(OutlineView* view);

// Drawing and scrolling.
// Draws the visible rows from TopLine down that fit completely, after filling the rectangle
// white when `erase` is set. kOutlineOk, or kOutlineNoView without a stream or table.
LONG OutlineDraw(OutlineView* view, BOOL erase);
// The draw's clamp: a TopLine beyond VisibleCount becomes LastTopLine.
void OutlineClampTop(OutlineView* view);
// Moves TopLine by `delta` rows within 0 to LastTopLine and draws with erase; kOutlineUnchanged
// (nothing drawn) when TopLine stays.
LONG OutlineScroll(OutlineView* view, LONG delta);
// The index of the line the first row is taken from: the first line after TopLine visible
// lines (hidden lines in between are skipped when drawing).
DWORD OutlineFirstRow(const OutlineView* view);

// The keyboard cursor (outline_cursor.cpp).
// The line after the last of the run that holds line `line`; `line` itself at or beyond LineCount.
DWORD OutlineRunEnd(const OutlineView* view, DWORD line);
// The first line of entry `entry` (counted from 1), or LineCount when there is none.
DWORD OutlineEntryLine(const OutlineView* view, WORD entry);
// The entry line `line` belongs to (counted from 1); 0 beyond the table.
WORD OutlineEntryOf(const OutlineView* view, DWORD line);
// The first entry of article n in table order (its Bookmarks line first), or 0.
WORD OutlineArticleEntry(const OutlineView* view, unsigned article);
// Moves the cursor to the next (+1) or previous (-1) visible entry, wrapping at the ends; without
// a cursor to the first or the last. FALSE when no entry is visible.
BOOL OutlineCursorStep(OutlineView* view, int direction);
// Moves the cursor to the next visible entry whose title begins with `prefix` (8-bit, A to Z
// matching a to z), from the cursor's own entry on when `from_cursor`, else from the one after,
// wrapping. FALSE (the cursor stays) when none does.
BOOL OutlineCursorFind(OutlineView* view, const char* prefix, size_t length, BOOL from_cursor);
// A cursor whose entry is hidden moves up to the nearest visible entry above it (the heading that
// was closed over it), or to none.
void OutlineCursorKeepVisible(OutlineView* view);
// Sets TopLine so that every row of the cursor's entry is on screen (as far as LastTopLine
// allows); draws nothing. TRUE when TopLine changed.
BOOL OutlineShowCursor(OutlineView* view);
// The heading that holds entry `entry` (its nearest line above it indented less), or 0.
WORD OutlineParentEntry(const OutlineView* view, WORD entry);

// Hit testing and expansion.
// A tap at (x, y): an ArticleNumber for an article link (its icon or text), the negated section
// number after a heading was toggled and drawn, 0 for nothing, NoRow below the last full row.
LONG OutlineHitTest(OutlineView* view, int x, int y);
// Expands or collapses the heading of line `line`, draws, and yields its negated section number.
LONG OutlineToggle(OutlineView* view, DWORD line);
// Makes the first entry of article n visible with its heading path and the entry after it.
void OutlineReveal(OutlineView* view, unsigned article);
// The first visible line of each run with its expanded bit; none without visible lines or
// memory. The caller releases it with FreeBlock.
ExpansionSnapshot* OutlineSaveExpansion(const OutlineView* view);
// Shows the runs of the snapshot with their saved expanded bit and hides (and collapses) every
// other run, whatever the stream's bits; a snapshot whose pairs do not all name runs of the
// table, in order, changes nothing. kOutlineOk, or kOutlineNoView without a stream, table or
// snapshot.
LONG OutlineRestoreExpansion(OutlineView* view, const ExpansionSnapshot* snapshot);
// The index dialog's resize: the new size laid out with the expansion saved and restored, the
// top row back at 0 when everything fits and brought into range as the next draw would. The
// layout's result (kOutlineNoView without a view).
LONG OutlineResizeKeepingExpansion(OutlineView* view, LONG width, LONG height);
