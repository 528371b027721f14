// The bookmark list: the bookmarked ArticleNumbers in AppState, in the order they were added,
// ended by a 0 entry, and the registry value "Bookmarks" that keeps them between runs (the
// entries with their final 0, two bytes each, low byte first). Every walk stops at the 0 entry.
// Depends on the shell's AppState and registry layer and on the device layer.
#pragma once

// Reads "Bookmarks" into AppState.BookmarkList and BookmarkCount. A stored value is read only up
// to its first 0 entry or the end of its data, whichever comes first.
void LoadBookmarks();
// Writes the list with its 0 entry, or two zero bytes when there is none.
void SaveBookmarks();
// Releases the list.
void FreeBookmarks();
// 1 when the current article (AppState.Lesson) is in the list, else 0.
int IsBookmarked();
// Appends the current article unless it is there already; nothing happens when memory runs out.
void AddBookmark();
// Removes the current article from the list, keeping the order of the others.
void RemoveBookmark();
// The Bookmark command: adds the current article when it is not bookmarked; otherwise removes
// it, after asking unless the user chose not to be asked again.
void ToggleBookmark(int bookmarked);
