// The Bookmarks section: a synthetic table-of-contents stream (a heading and one article link
// per bookmark that the table of contents lists, in the order of adding) that the index dialog
// joins in front of the table of contents. Streams are blocks of the process heap; every length
// is measured within the block, and a joined stream stays below 65536 bytes, since the outline
// keeps 16-bit offsets into it.
// Depends on the shell's AppState (the bookmark list), the table-of-contents format and the
// device layer's heap.
#pragma once

#include "platform/win32.h"

constexpr WORD kBookmarksHeadingId = 0x8877;
constexpr BYTE kBookmarksHeadingStyle = 0xC1;  // visible, expanded, font key 0x01
constexpr BYTE kBookmarkEntryStyle = 0x81;     // visible, font key 0x01

// A new section for the bookmarks of AppState that `toc` (or none) lists; with no toc, or no
// bookmark found in it, the heading alone. None when memory runs out.
BYTE* BuildBookmarksSection(const BYTE* toc);
// One new stream with the entries of `first` then `second`; both are released. Either none:
// the other. When the block cannot be had, or the joined stream would reach 65536 bytes,
// `first` is released and `second` returned.
BYTE* JoinTocStreams(BYTE* first, BYTE* second);
// The stream the index dialog lays out: the Bookmarks section in front of `toc` when some
// bookmark is listed there (or there is no toc at all), else `toc` itself. The caller owns the
// result; the streams it was made from are released.
BYTE* PrependBookmarksSection(BYTE* toc);
