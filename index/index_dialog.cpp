// The index dialog's procedure. Every handler works without an outline too (none could be
// made: no device context or no memory), so OK and Cancel still end the dialog.
#include "index/index_dialog.h"

#include "bookmarks/bookmark_section.h"
#include "content/content_container.h"
#include "content/content_store.h"
#include "content/toc_stream.h"
#include "resources/ui_ids.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"
#include "view/view_scroll_bar.h"

IndexDialogState IndexDialog;

namespace {

constexpr WORD kOutlineCapacity = 100;
constexpr WCHAR kKeysClass[] = u"OrvantisOutlineKeys";
constexpr int kKeysId = 1001;

// The keyboard's child: it wants Tab and Return from the dialog manager (Escape stays Cancel)
// and the arrows and characters as well, and passes every key on to the dialog.
LRESULT CALLBACK KeysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      if (wParam == VK_TAB || wParam == VK_RETURN) return DLGC_WANTMESSAGE;
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_CHAR:
      return SendMessageW(GetParent(window), message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void CreateKeys(HWND dialog) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = KeysProc;
  wc.hInstance = App.Instance;
  wc.lpszClassName = kKeysClass;
  RegisterClassW(&wc);  // there already after the first opening
  IndexDialog.Keys = CreateWindowExW(0, kKeysClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, dialog,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kKeysId)),
                                     App.Instance, nullptr);
  if (IndexDialog.Keys != nullptr) SetFocus(IndexDialog.Keys);
}

// After the cursor moved: the outline scrolls to keep it in view and is drawn again.
void CursorMoved() {
  OutlineView* outline = IndexDialog.Outline;
  OutlineShowCursor(outline);
  OutlineDraw(outline, TRUE);
  UpdateIndexScrollBar();
}

// Whether the heading on `line` shows lines of its own below it: expanded, or opened along the
// path to the current article (which leaves its expanded bit clear).
bool ShowsChildren(const OutlineView* outline, DWORD line) {
  DWORD next = line;
  while (next < outline->LineCount && outline->LineTable[next].Id == outline->LineTable[line].Id)
    ++next;
  const OutlineLine& child = outline->LineTable[next];
  return (outline->LineTable[line].Style & OutlineExpanded) ||
         (child.Style != 0 && (child.Style & OutlineVisible) &&
          child.X > outline->LineTable[line].X);
}

// Opens (Right) or closes (Left) the heading of `entry`; FALSE when it is no heading or already
// is so. A heading opened only along the revealed path is expanded first, so that closing it
// hides everything below it.
bool SetOpen(WORD entry, bool open) {
  OutlineView* outline = IndexDialog.Outline;
  const DWORD line = OutlineEntryLine(outline, entry);
  if (line >= outline->LineCount || !TocIdIsHeading(outline->LineTable[line].Id)) return false;
  const bool expanded = (outline->LineTable[line].Style & OutlineExpanded) != 0;
  if (open) {
    if (expanded) return false;
    OutlineToggle(outline, line);
    return true;
  }
  if (!ShowsChildren(outline, line)) return false;
  if (!expanded) OutlineToggle(outline, line);
  OutlineToggle(outline, line);
  return true;
}

void Scroll(LONG delta) {
  if (IndexDialog.Outline == nullptr) return;
  OutlineScroll(IndexDialog.Outline, delta);
  UpdateIndexScrollBar();
}

void InitDialog(HWND dialog) {
  IndexDialog.Dialog = dialog;
  IndexDialog.Dc = GetDC(dialog);
  GetClientRect(dialog, &IndexDialog.Rect);
  IndexDialog.Rect.right -= GetSystemMetrics(SM_CXVSCROLL);
  BuildIndexOutline();
  CreateKeys(dialog);
  FrameDialog(dialog, kDialogFrameFlags);
}

// A new size: the outline is laid out again with the user's expansion kept.
void Resize(LPARAM lParam) {
  GetClientRect(IndexDialog.Dialog, &IndexDialog.Rect);
  IndexDialog.Rect.right -= GetSystemMetrics(SM_CXVSCROLL);
  OutlineView* outline = IndexDialog.Outline;
  if (outline == nullptr) return;
  OutlineResizeKeepingExpansion(outline, LOWORD(lParam), HIWORD(lParam));
  OutlineDraw(outline, TRUE);
  UpdateIndexScrollBar();
}

LONG KeyDown(WPARAM key) {
  if (IndexCursorKey(key)) {
    IndexDialog.TypedLength = 0;
    return 0;
  }
  switch (key) {
    case VK_PRIOR:
    case VK_UP:
      IndexDialog.TypedLength = 0;
      Scroll(-1);
      return 0;
    case VK_NEXT:
    case VK_DOWN:
      IndexDialog.TypedLength = 0;
      Scroll(+1);
      return 0;
    default:
      return 1;
  }
}

void Tap(LPARAM lParam) {
  if (IndexDialog.Keys != nullptr) SetFocus(IndexDialog.Keys);
  LONG r = OutlineHitTest(IndexDialog.Outline, LOWORD(lParam), HIWORD(lParam));
  if (r > 0) {
    IndexDialog.Result = static_cast<WORD>(r);
    EndDialog(IndexDialog.Dialog, IDOK);
  } else if (r < 0) {
    // A heading closed over the cursor takes it; the outline was drawn already.
    const WORD cursor = IndexDialog.Outline->Cursor;
    OutlineCursorKeepVisible(IndexDialog.Outline);
    if (IndexDialog.Outline->Cursor != cursor) OutlineDraw(IndexDialog.Outline, TRUE);
    UpdateIndexScrollBar();  // a heading was toggled and drawn, or the tap was below the rows
  }
}

void VerticalScroll(WPARAM wParam, LPARAM lParam) {
  LONG delta = IndexScrollDelta(wParam);
  if (delta != 0 && IndexDialog.Outline != nullptr) OutlineScroll(IndexDialog.Outline, delta);
  DefWindowProcW(IndexDialog.Dialog, WM_VSCROLL, wParam, lParam);
  if (delta != 0) UpdateIndexScrollBar();
}

void Destroy() {
  ReleaseDC(IndexDialog.Dialog, IndexDialog.Dc);
  IndexDialog.Dc = nullptr;
  OutlineDestroy(IndexDialog.Outline);
  IndexDialog.Outline = nullptr;
}

}  // namespace

BOOL IndexCursorKey(WPARAM key) {
  OutlineView* outline = IndexDialog.Outline;
  if (key == VK_RETURN && (outline == nullptr || outline->Cursor == 0)) {
    EndDialog(IndexDialog.Dialog, IDOK);  // OK, as the dialog manager would
    return TRUE;
  }
  if (outline == nullptr) return key == VK_TAB || key == VK_LEFT || key == VK_RIGHT;
  const WORD cursor = outline->Cursor;
  switch (key) {
    case VK_TAB:
      OutlineCursorStep(outline, GetKeyState(VK_SHIFT) < 0 ? -1 : +1);
      break;
    case VK_RIGHT:
      SetOpen(cursor, true);
      break;
    case VK_LEFT:
      // On an open heading Left closes it; elsewhere it closes the section around the cursor,
      // which then goes to that section's heading.
      if (!SetOpen(cursor, false)) {
        if (WORD parent = OutlineParentEntry(outline, cursor)) {
          SetOpen(parent, false);
          outline->Cursor = parent;
        }
      }
      break;
    case VK_RETURN: {
      const DWORD line = OutlineEntryLine(outline, cursor);
      const WORD id = line < outline->LineCount ? outline->LineTable[line].Id : 0;
      if (TocIdIsArticle(id)) {
        IndexDialog.Result = static_cast<WORD>(TocIdNumber(id));
        EndDialog(IndexDialog.Dialog, IDOK);
        return TRUE;
      }
      SetOpen(cursor, (outline->LineTable[line].Style & OutlineExpanded) == 0);
      break;
    }
    default:
      return FALSE;
  }
  CursorMoved();
  return TRUE;
}

void IndexTypedCharacter(WCHAR typed) {
  OutlineView* outline = IndexDialog.Outline;
  char byte = 0;
  BOOL unmatched = FALSE;
  if (outline == nullptr || typed < u' ' ||
      WideCharToMultiByte(kCodePageWindows1252, 0, &typed, 1, &byte, 1, nullptr, &unmatched) != 1 ||
      unmatched)
    return;
  // The letters typed in a row name the entry; a letter that continues no title starts again,
  // so the same letter typed again goes on to the next entry it begins.
  // A first letter looks from the entry after the cursor on; more letters from the cursor's own.
  if (IndexDialog.TypedLength < sizeof IndexDialog.Typed)
    IndexDialog.Typed[IndexDialog.TypedLength++] = byte;
  if (IndexDialog.TypedLength == 1 ||
      !OutlineCursorFind(outline, IndexDialog.Typed, IndexDialog.TypedLength, TRUE)) {
    IndexDialog.Typed[0] = byte;
    IndexDialog.TypedLength = 1;
    if (!OutlineCursorFind(outline, IndexDialog.Typed, 1, FALSE)) return;
  }
  CursorMoved();
}

LONG IndexScrollDelta(WPARAM wParam) {
  const OutlineView* outline = IndexDialog.Outline;
  if (outline == nullptr) return 0;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return -1;
    case SB_LINEDOWN:
      return +1;
    case SB_PAGEUP:
      return -static_cast<LONG>(outline->RowsDrawn);
    case SB_PAGEDOWN:
      return static_cast<LONG>(outline->RowsDrawn);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return static_cast<SHORT>(HIWORD(wParam)) - static_cast<LONG>(outline->TopLine);
    case SB_TOP:
      return -static_cast<LONG>(outline->TopLine);
    case SB_BOTTOM:
      return +1;  // one row down, not to the end
    default:
      return 0;
  }
}

void UpdateIndexScrollBar() {
  if (IndexDialog.Outline == nullptr) return;
  ShowViewRows(IndexDialog.Dialog, IndexDialog.Outline);
}

void BuildIndexOutline() {
  int status = 0;
  BYTE* stream = PrependBookmarksSection(LoadContent(kTocContentNumber, &status));
  IndexDialog.Outline =
      OutlineCreate(IndexDialog.Dc, &IndexDialog.Rect, IndexDialog.Font, kOutlineCapacity);
  // The outline owns the stream only after a successful layout.
  if (OutlineLayout(IndexDialog.Outline, stream) != OutlineOk) ReleaseContent(stream);
  OutlineReveal(IndexDialog.Outline, IndexDialog.Result);
  // The current article's lines are marked, and the keyboard cursor starts on its first entry,
  // so that Return alone still ends the dialog on it.
  if (IndexDialog.Outline != nullptr && IndexDialog.Result != 0) {
    IndexDialog.Outline->MarkedId = static_cast<WORD>(kTocArticleBit | IndexDialog.Result);
    IndexDialog.Outline->Cursor = OutlineArticleEntry(IndexDialog.Outline, IndexDialog.Result);
  }
  UpdateIndexScrollBar();
}

INT_PTR CALLBACK IndexDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return 0;
    case WM_SIZE:
      Resize(lParam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_ACTIVE && TaskBarWindow != nullptr)
        ShowWindow(TaskBarWindow, SW_HIDE);
      return 0;
    case WM_PAINT:
      OutlineDraw(IndexDialog.Outline, TRUE);
      return 0;  // the default handling validates the window
    case WM_ERASEBKGND:
      FillRect(reinterpret_cast<HDC>(wParam), &IndexDialog.Rect,
               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      InvalidateRect(dialog, &IndexDialog.Rect, FALSE);
      return 1;
    case WM_KEYDOWN:
      return KeyDown(wParam);
    case WM_CHAR:
      IndexTypedCharacter(static_cast<WCHAR>(wParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        EndDialog(dialog, IDOK);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        IndexDialog.Result = 0;
        EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    case WM_LBUTTONDOWN:
      Tap(lParam);
      return 0;
    case WM_VSCROLL:
      VerticalScroll(wParam, lParam);
      return 1;
    case WM_DESTROY:
      Destroy();
      return 0;
    default:
      return 0;
  }
}

ArticleNumber RunIndexDialog(HINSTANCE instance, HWND parent, ArticleNumber current,
                             const FontSpec* font) {
  IndexDialog = IndexDialogState{};
  IndexDialog.Result = current;
  IndexDialog.Font = font;
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(ResIndexDialog), RT_DIALOG);
  if (found == nullptr) return IndexDialog.Result;
  auto* dialog = static_cast<LPCDLGTEMPLATEW>(LoadResource(instance, found));
  if (dialog != nullptr) DialogBoxIndirectParamW(instance, dialog, parent, IndexDialogProc, 0);
  return IndexDialog.Result;
}
