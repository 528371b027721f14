// The bookmark list and its registry value. The stored value comes from a file a person may
// edit, so its length is never trusted to hold a final 0 entry: the list always gets one.
#include "bookmarks/bookmark_list.h"

#include <bit>
#include <cstring>

#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"

// Holds the bookmarks as one heap block of 16-bit entries that the functions share through
// App.BookmarkList, with App.BookmarkCount counting the entries before the final 0. Loading
// replaces both without releasing an earlier list, the toggle command edits them through the add
// and remove functions, and saving writes the block out as it stands. Saving has to come before
// freeing: with the pointer null, the stored value becomes an empty list.
static_assert(std::endian::native == std::endian::little,
              "stored entries are low byte first, as the list holds them in memory");

namespace {

constexpr WORD kMaxBookmarks = 0xFFFE;  // BookmarkCount + 1 entries must stay countable

}  // namespace

void LoadBookmarks() {
  g_app.BookmarkList = nullptr;
  g_app.BookmarkCount = 0;
  DWORD length = 0;
  BYTE* block = ReadBytesSettingSized(u"Bookmarks", nullptr, &length);
  if (!block) return;
  WORD* entries = reinterpret_cast<WORD*>(block);
  size_t stored = length / 2;
  size_t limit = stored < kMaxBookmarks ? stored : kMaxBookmarks;
  size_t count = 0;
  while (count < limit && entries[count] != 0) ++count;
  if (count == 0) {
    FreeBlock(block);
    return;
  }
  if (count == stored) {
    // No 0 entry inside the data: the list gets a block with room for one.
    ArticleNumber* list =
        static_cast<ArticleNumber*>(AllocateOrQuit((count + 1) * sizeof(ArticleNumber)));
    if (list) {
      std::memcpy(list, entries, count * sizeof(WORD));
      list[count] = 0;
    }
    FreeBlock(block);
    if (!list) return;
    entries = list;
  }
  entries[count] = 0;
  g_app.BookmarkList = entries;
  g_app.BookmarkCount = static_cast<WORD>(count);
}

void SaveBookmarks() {
  if (g_app.BookmarkList) {
    WriteBytesSetting(u"Bookmarks", g_app.BookmarkList,
                      static_cast<DWORD>((g_app.BookmarkCount + 1) * sizeof(WORD)));
  } else {
    const WORD none = 0;
    WriteBytesSetting(u"Bookmarks", &none, sizeof none);
  }
}

void FreeBookmarks() {
  FreeBlock(g_app.BookmarkList);
  g_app.BookmarkList = nullptr;
}

int IsBookmarked() {
  if (!g_app.BookmarkList) return 0;
  for (const ArticleNumber* entry = g_app.BookmarkList; *entry != 0; ++entry) {
    if (*entry == g_app.Lesson) return 1;
  }
  return 0;
}

void AddBookmark() {
  if (IsBookmarked()) return;
  if (g_app.BookmarkCount >= kMaxBookmarks) return;
  ArticleNumber* list = static_cast<ArticleNumber*>(
      HeapAlloc(GetProcessHeap(), 0, (g_app.BookmarkCount + 2) * sizeof(ArticleNumber)));
  if (!list) return;
  if (g_app.BookmarkList) {
    std::memcpy(list, g_app.BookmarkList, g_app.BookmarkCount * sizeof(ArticleNumber));
    FreeBlock(g_app.BookmarkList);
  }
  list[g_app.BookmarkCount] = g_app.Lesson;
  ++g_app.BookmarkCount;
  list[g_app.BookmarkCount] = 0;
  g_app.BookmarkList = list;
}

void RemoveBookmark() {
  if (!g_app.BookmarkList) return;
  ArticleNumber* kept = g_app.BookmarkList;
  for (const ArticleNumber* entry = g_app.BookmarkList; *entry != 0; ++entry) {
    if (*entry == g_app.Lesson) {
      if (g_app.BookmarkCount > 0) --g_app.BookmarkCount;
    } else {
      *kept++ = *entry;
    }
  }
  *kept = 0;
}

void ToggleBookmark(int bookmarked) {
  if (!bookmarked) {
    AddBookmark();
    return;
  }
  if (g_app.BookmarkPromptFlags & kBookmarkNoPrompt) {
    RemoveBookmark();
    return;
  }
  // Escape and the box's close keep the bookmark: only the Cancel button itself means "remove
  // and don't ask again".
  int answer = MessageBoxW(g_app.MainWindow, u"Remove Bookmark?\n\nCancel - Don't ask again",
                           u"Bookmark", MB_YESNOCANCEL | kMessageBoxEscapeAnswersNo);
  if (answer == IDNO) return;
  if (answer == IDCANCEL) g_app.BookmarkPromptFlags |= kBookmarkNoPrompt;
  RemoveBookmark();
}
