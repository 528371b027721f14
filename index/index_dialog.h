// The index dialog, "Choose Section": the table of contents with the Bookmarks section in front
// as one outline filling the dialog, and a vertical scroll bar over its top rows. A tap on an
// article link ends it with that article; a tap on a heading opens or closes the heading.
// Depends on the outline engine, the bookmarks section, the content store and the shell.
#pragma once

#include "content/content_container.h"
#include "index/outline_view.h"
#include "platform/win32.h"

// The one open index dialog's state, cleared each time the dialog opens.
struct IndexDialogState {
  ArticleNumber Result;  // the article returned; starts as the current article
  HWND Dialog;           // set on WM_INITDIALOG
  HDC Dc;                // GetDC of the dialog; released on WM_DESTROY
  RECT Rect;             // the client area less a scroll bar's width: painted white
  OutlineView* Outline;  // none when it could not be made: the dialog stays an empty white area
  const FontSpec* Font;  // the caller's; the outline takes a copy
  // The keyboard: a child window without a size that holds the focus and hands Tab, Return,
  // the arrows and typed characters to the dialog, and the letters typed in a row.
  HWND Keys;
  char Typed[16];
  size_t TypedLength;
};

extern IndexDialogState g_index_dialog;

// Runs the dialog from template 118 and returns the tapped article, the current one after OK,
// or 0 after Cancel. When the dialog cannot be made, the current article.
ArticleNumber RunIndexDialog(HINSTANCE instance, HWND parent, ArticleNumber current,
                             const FontSpec* font);
INT_PTR CALLBACK IndexDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param);
// Loads the table of contents, puts the Bookmarks section in front, lays it out in a new
// outline over Rect, reveals the current article and sets the scroll bar.
void BuildIndexOutline();
// The scroll bar runs over top-row positions, 0 to LastTopLine, with no page size.
void UpdateIndexScrollBar();
// The keys of the desktop reader beside the Part's four: Tab and Shift+Tab move the cursor
// between visible entries, Right opens and Left closes the section under it, Return acts on its
// entry. TRUE when the key was one of these.
BOOL IndexCursorKey(WPARAM key);
// A typed character: the cursor goes to the next visible entry whose title begins with the
// letters typed in a row.
void IndexTypedCharacter(WCHAR typed);
// The rows a WM_VSCROLL code moves the outline by.
LONG IndexScrollDelta(WPARAM w_param);
