// The article view: one article laid out into a table of lines for a fixed rectangle of a
// device context, drawn from a top display row and scrolled by rows. The shell owns one view
// for its main window; the search, the title banner and the clipboard export read it.
// Depends on the device layer (platform/), the paragraph format (content/) and FontSpec.
//
// Vertical positions are display rows: every line is one row, and a blank row as high as the
// line follows the last line of each paragraph whose style byte has bit 7, except the last
// line of the article. TopLine, RowCount, LastTopLine and RowsDrawn count rows.
//
// Positions, counts and coordinates are unsigned 16-bit values, so a stream stays below 65536
// bytes. Every operation that selects a font, pen or brush into the view's device context
// selects the previous one again before it returns.
#pragma once

#include "content/paragraph_stream.h"
#include "platform/win32.h"
#include "view/font_spec.h"

// A paragraph stream: records of a style byte, a parameter byte and a NUL-terminated 8-bit
// text, ended by a zero style byte. A block of the process heap, as the content store yields it.
typedef BYTE ParagraphStream;

// The style byte's bits are the paragraph format's (content/paragraph_stream.h); this one is
// the view's own, passed to SelectStyleFont beside a style byte.
constexpr unsigned kStyleSetsColour = 0x100;  // SelectStyleFont also sets the text colour

constexpr COLORREF kArticleTitleColour = 0xFF0000;    // text whose key has 0x04 and 0x08
constexpr COLORREF kArticleTextColour = 0x000000;     // all other text
constexpr COLORREF kArticleHighlightText = 0xFF0000;  // the search match: blue
constexpr COLORREF kArticleHighlightBack = 0x00FFFF;  // on yellow

// Results of the view's operations (returned as LONG).
enum ArticleResult : LONG {
  kArticleOk = 0,
  kArticleNoView = -1,
  kArticleNoStream = 2,
  kArticleRefused = 0xFFFC,   // -4 as a 16-bit value
  kArticleNoMemory = 0xFFFE,  // -2 as a 16-bit value
  kArticleBadSize = -5,
  kArticleNotMoved = 1,       // ArticleScroll: TopLine stays, nothing drawn
  kArticleMoved = 3,          // ArticleScroll without redraw: TopLine changed
  kArticleLayoutFailed = 1,   // ArticleSetFont: the new layout failed, nothing drawn
  kArticleOffsetShown = 1,    // ArticleFindOffset: the offset's row is the top row now
  kArticleOffsetMissing = 0,  // ArticleFindOffset: no line holds the offset
};

// One line of the laid-out article (16 bytes).
struct ArticleLine {
  WORD TextOffset;  // stream offset of the first character (of the label on a labelled line)
  WORD Length;      // characters drawn at X (after the label and its spaces on a labelled line)
  WORD X;           // left edge of the text or rule, device pixels
  WORD LabelWidth;  // label area width on the first line of a labelled paragraph, else 0
  WORD Width;       // pixel width of the characters drawn at X; a rule's length
  WORD Height;      // row height: tmHeight of the paragraph's font
  BYTE Style;       // the style byte; bit 7 only on a paragraph's last line, never the table's
  BYTE Spare[3];
};
static_assert(sizeof(ArticleLine) == 16, "a line record is 16 bytes");

struct FontCacheEntry {
  FontCacheEntry* Next;
  HFONT Font;  // none when the font could not be made
  BYTE Key;    // style AND 0x1F
};

// The fonts a view has made, newest first. Entries live as long as the view.
struct FontCache {
  FontCacheEntry* Newest;
};

struct ArticleView {
  ArticleLine* LineTable;   // Capacity + 1 records; owned
  HDC Dc;                   // not owned: the shell's
  ParagraphStream* Stream;  // owned from a successful layout on
  LONG RowsDrawn;           // rows drawn by the last ArticleDraw, blank rows included
  FontSpec Font;            // FontAsciiBase is carried along, never used here
  FontCache Fonts;
  LONG X, Y, Width, Height;
  WORD TopLine;
  WORD RowCount;
  WORD LineCount;
  WORD Capacity;
  WORD LastTopLine;
  WORD HighlightStart;  // stream offsets of the search match; both 0 = no highlight
  WORD HighlightEnd;
  // The reading place the user last chose, kept through a chain of new sizes and fonts: the
  // stream offset the last new layout took the top row from and the row it gave. A clamp to
  // LastTopLine on the way does not move the place; a move of TopLine (paging, scrolling, a
  // jump, a new article) chooses a new one.
  WORD PlaceOffset;
  WORD PlaceRow;
  BOOL PlaceKept;
};

// Creation and destruction.
// A new view on `dc` (not owned) with the rectangle (none: an empty one), a copy of `font` and
// a line table of `capacity` records; none when dc is missing or memory runs out.
ArticleView* ArticleCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity);
// Releases the stream, the line table, every font with its cache entry, and the view. The
// device context stays the caller's. -1 without a view, else 0.
LONG ArticleDestroy(ArticleView* view);

// Fonts.
// The font of font key `key` (style AND 0x1F) in the face and size of `font`. The outline view
// makes its fonts by the same rule.
HFONT MakeStyleFont(const FontSpec* font, BYTE key);
// Selects the font of the style's key into the view's Dc, making it on first use, and yields
// the font selected before. With kStyleSetsColour in `style` it also sets the text colour.
// When the font cannot be made the Dc keeps the font it has, which is also what is yielded.
// Without a view: none.
HFONT SelectStyleFont(ArticleView* view, unsigned style);
// The same selection for any view: the font of the style's key from `fonts` (made from `font`
// on first use) into `dc`. The outline view keeps a cache of its own, whose entries come from
// `allocate` (none: the plain heap).
HFONT SelectCachedFont(HDC dc, FontCache* fonts, const FontSpec* font, unsigned style,
                       void* (*allocate)(size_t) = nullptr);
// Deletes every font of the cache and releases its entries; the cache is empty afterwards.
void ReleaseFontCache(FontCache* fonts);
// Takes a new FontSpec, makes every cached font again, lays the stream out again keeping the
// character at the top on the top row (as ArticleResize does) and draws with erase.
// kArticleNoView; kArticleLayoutFailed when the layout fails (nothing is drawn); else the draw's
// result.
LONG ArticleSetFont(ArticleView* view, const FontSpec* font);

// Layout.
// Lays `stream` out: kArticleOk, kArticleNoStream, kArticleRefused, kArticleNoMemory or
// kArticleNoView. On
// success the view owns the stream (and with `release` has released the one before); on every
// other result the caller keeps `stream`. Clears the highlight; never changes TopLine (a new
// size or font keeps the reading place through ArticleResize and ArticleSetFont).
LONG ArticleLayout(ArticleView* view, ParagraphStream* stream, BOOL release);
// Grows the table by 128 records to make room for line `line` (== Capacity). On failure ends
// the table at `line` and yields FALSE.
BOOL ArticleGrowTable(ArticleView* view, WORD line);
// Sets LastTopLine: the first row of the last full screen (0 when every row fits).
void ArticleLastTop(ArticleView* view);
// Makes the row of the line holding stream offset `offset` the top row (or LastTopLine when
// that is smaller) and yields kArticleOffsetShown; yields kArticleOffsetMissing and changes
// nothing when no line holds it.
LONG ArticleFindOffset(ArticleView* view, WORD offset);
// The stream offset of the first character on the top row (of the line under a blank top row;
// of the last line when the view is beyond its rows): the reading place, which another size or
// font still finds; while TopLine has not moved since the last new layout, the character that
// layout kept. FALSE, with *offset untouched, when nothing is laid out.
BOOL ArticleTopOffset(ArticleView* view, WORD* offset);
// Makes the row of the last line starting at or before `offset` the top row (or LastTopLine
// when that is smaller), kept as the place a new size comes back to; draws nothing.
void ArticleShowOffset(ArticleView* view, WORD offset);
// New width and height, then the stream laid out again: kArticleNoView, kArticleBadSize (a size of
// 0 or less, nothing changes) or the layout's result. The top row becomes the one that holds the
// character that was first on the top line before (LastTopLine when that is smaller); when
// TopLine has not moved since the last new layout, the character that layout kept instead, so
// that a chain of sizes comes back to the place the user chose.
LONG ArticleResize(ArticleView* view, LONG width, LONG height);

// Drawing and scrolling.
// Draws from TopLine down (first brought back into range when beyond RowCount), after filling
// the rectangle white when `erase` is set, then the highlight. kArticleOk, or kArticleNoView when
// the view, its stream or its line table is missing. Sets RowsDrawn.
LONG ArticleDraw(ArticleView* view, BOOL erase);
// Draws the characters of the highlight range again in blue on yellow. kArticleOk or
// kArticleNoView.
LONG ArticleDrawHighlight(ArticleView* view);
// The pixel rows the highlight takes on screen: from the top of the first row it touches to the
// bottom (exclusive) of the last. FALSE when nothing highlighted is on screen.
BOOL ArticleHighlightRows(ArticleView* view, LONG* top, LONG* bottom);
// Moves TopLine by `delta` rows: kArticleNoView without a view; kArticleNotMoved when TopLine
// stays (nothing drawn); with `redraw` the result of ArticleDraw with erase, without it
// kArticleMoved when TopLine changed.
LONG ArticleScroll(ArticleView* view, LONG delta, BOOL redraw, BOOL clamp);
