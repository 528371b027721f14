// AppState: the reader's one global record (settings, main window, menu bar, bookmark list and
// the article view), the meaning of its option bits, and the process-wide vendor switches read
// at start. Plain data; depends on the device layer's types, FontSpec and ArticleNumber only.
#pragma once

#include "content/content_container.h"
#include "platform/win32.h"
#include "view/font_spec.h"

struct ArticleView;

// Bits of AppState.Flags. The program changes only kFlagMatchCase; every other bit comes from the
// registry and goes back as it came.
constexpr DWORD kFlagMatchCase = 0x20;              // the search compares case-sensitively
constexpr DWORD kFlagScrollBar = 0xC0;              // either bit: a vertical scroll bar
constexpr DWORD kFlagKeyPageMask = 0x700000;        // 2 or 4: keys page by half the visible rows
constexpr DWORD kFlagTapPageMask = 0x7000000;       // 2 or 4: taps page by half the visible rows
constexpr DWORD kFlagTapAxisVertical = 0x10000000;  // set: upper/lower half; clear: left/right
constexpr DWORD kFlagTapPaging = 0x80000000;        // taps on the view page it
constexpr DWORD kDefaultFlags = 0xD1140040;

constexpr int kSearchStringBytes = 34;  // 33 characters and the terminating zero

// The outline's icons in AppState.OutlineBitmaps (bitmaps 201, 202 and 203).
enum OutlineBitmap {
  kOutlineBitmapCollapsed,
  kOutlineBitmapExpanded,
  kOutlineBitmapArticle,
  kOutlineBitmapCount,
};

struct AppState {
  HINSTANCE Instance;
  ::FontSpec FontSpec;  // the article font as the user chose it
  WORD LastPosition;    // TopLine to show when the view is created; 0 after a change of article
  DWORD Flags;
  ArticleNumber Lesson;  // the current article; 0 only until start-up has chosen one
  char SearchString[kSearchStringBytes];  // 8-bit, zero-terminated; empty = no search yet
  ArticleView* View;
  LONG MenuBarOnBottom;  // the shell menu bar at the bottom instead of a command bar
  LONG MenuBarHeight;
  LONG SurroundingGutter;  // pixels kept free around the article view
  HWND MenuBar;
  HWND MainWindow;
  HBITMAP OutlineBitmaps[kOutlineBitmapCount];
  WORD BookmarkCount;           // entries of BookmarkList before its 0 entry
  ArticleNumber* BookmarkList;  // in the order added, ended by 0; or none
  WORD BookmarkPromptFlags;     // bit 0: remove bookmarks without asking; not stored
};

// Bit of AppState.BookmarkPromptFlags.
constexpr WORD kBookmarkNoPrompt = 0x1;

extern AppState g_app;

// Vendor switches, read once at start and never written.
extern DWORD IgnoreActivate;          // activation messages get default handling only
extern DWORD FullScreen;              // task bar hidden while running; window and dialogs stretched
extern DWORD AllowSipInHebrewSearch;  // read by the search dialog
// The platform task bar (full-screen mode only) and whether it was visible at start.
extern HWND TaskBarWindow;
extern bool TaskBarWasVisible;

// Clears g_app entirely (every number 0, every text empty, every handle none) and the vendor
// switches and task-bar state, then sets g_app.Instance.
void ClearAppState(HINSTANCE instance);
