// Building the Bookmarks section and joining table-of-contents streams. Allocations are plain:
// when memory runs out the index shows the table of contents without the section.
#include "bookmarks/bookmark_section.h"

#include <algorithm>
#include <cstring>

#include "content/toc_stream.h"
#include "shell/common/app_state.h"

namespace {

constexpr char kHeadingTitle[] = "Bookmarks";
constexpr size_t kHeadingSize = kTocEntryHeaderSize + sizeof kHeadingTitle;  // 14
constexpr size_t kMaxStreamBytes = 0xFFFF;

// Readable bytes of a stream block, never more than a stream may hold.
size_t BlockLength(const BYTE* stream) {
  return std::min<size_t>(HeapSize(GetProcessHeap(), 0, stream), kMaxStreamBytes + 1);
}

// Bytes of the stream's entries, its end record not counted.
size_t EntriesLength(const BYTE* stream) {
  const size_t length = BlockLength(stream);
  size_t end = 0;
  TocEntry entry;
  for (bool more = TocFirst(stream, length, &entry); more; more = TocNext(stream, length, &entry))
    end = entry.Next;
  return end;
}

BYTE* WriteEntry(BYTE* out, unsigned id, BYTE style, BYTE level, const BYTE* title,
                 size_t title_length) {
  out[0] = static_cast<BYTE>(id & 0xFF);
  out[1] = static_cast<BYTE>(id >> 8);
  out[2] = style;
  out[3] = level;
  std::memcpy(out + kTocEntryHeaderSize, title, title_length);
  out[kTocEntryHeaderSize + title_length] = 0;
  return out + kTocEntryHeaderSize + title_length + 1;
}

// Calls visit(article, entry) for each bookmark, in list order, that `toc` lists.
template <typename Visit>
void ForEachListedBookmark(const BYTE* toc, Visit visit) {
  if (toc == nullptr || g_app.BookmarkList == nullptr) return;
  const size_t length = BlockLength(toc);
  for (const ArticleNumber* n = g_app.BookmarkList; *n != 0; ++n) {
    TocEntry entry;
    if (TocFindArticle(toc, length, *n, &entry)) visit(*n, entry);
  }
}

}  // namespace

BYTE* BuildBookmarksSection(const BYTE* toc) {
  size_t size = kHeadingSize;
  ForEachListedBookmark(toc, [&](unsigned, const TocEntry& entry) {
    size += entry.TitleLength + kTocEntryHeaderSize + 1;
  });
  auto* section = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, size + kTocEndSize));
  if (section == nullptr) return nullptr;
  BYTE* out = WriteEntry(section, kBookmarksHeadingId, kBookmarksHeadingStyle, 1,
                         reinterpret_cast<const BYTE*>(kHeadingTitle), sizeof kHeadingTitle - 1);
  ForEachListedBookmark(toc, [&](unsigned n, const TocEntry& entry) {
    out = WriteEntry(out, n | kTocArticleBit, kBookmarkEntryStyle, 2, toc + entry.Title,
                     entry.TitleLength);
  });
  std::memset(out, 0, kTocEndSize);
  return section;
}

BYTE* JoinTocStreams(BYTE* first, BYTE* second) {
  if (second == nullptr) return first;
  if (first == nullptr) return second;
  const size_t a = EntriesLength(first);
  const size_t b = EntriesLength(second);
  BYTE* joined = nullptr;
  if (a + b + kTocEndSize <= kMaxStreamBytes)
    joined = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, a + b + kTocEndSize));
  if (joined == nullptr) {
    HeapFree(GetProcessHeap(), 0, first);
    return second;
  }
  std::memcpy(joined, first, a);
  std::memcpy(joined + a, second, b);
  std::memset(joined + a + b, 0, kTocEndSize);
  HeapFree(GetProcessHeap(), 0, first);
  HeapFree(GetProcessHeap(), 0, second);
  return joined;
}

BYTE* PrependBookmarksSection(BYTE* toc) {
  if (g_app.BookmarkList == nullptr || g_app.BookmarkCount == 0) return toc;
  BYTE* section = BuildBookmarksSection(toc);
  if (section == nullptr) return toc;
  // A heading without children would take the table's top-level headings for its own when it
  // is collapsed: with a table of contents that lists none of the bookmarks, no section.
  if (toc != nullptr && EntriesLength(section) == kHeadingSize) {
    HeapFree(GetProcessHeap(), 0, section);
    return toc;
  }
  return JoinTocStreams(section, toc);
}
