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

IndexDialogState g_index_dialog;

namespace {

constexpr WORD kOutlineCapacity = 100;
constexpr WCHAR kKeysClass[] = u"OrvantisOutlineKeys";
constexpr int kKeysId = 1001;

// The keyboard's child: it wants Tab and Return from the dialog manager (Escape stays Cancel)
// and the arrows and characters as well, and passes every key on to the dialog.
LRESULT CALLBACK KeysProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_GETDLGCODE:
      if (w_param == VK_TAB || w_param == VK_RETURN) return DLGC_WANTMESSAGE;
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_CHAR:
      return SendMessageW(GetParent(window), message, w_param, l_param);
    default:
      return DefWindowProcW(window, message, w_param, l_param);
  }
}

void CreateKeys(HWND dialog) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = KeysProc;
  wc.hInstance = g_app.Instance;
  wc.lpszClassName = kKeysClass;
  RegisterClassW(&wc);  // there already after the first opening
  g_index_dialog.Keys = CreateWindowExW(
      0, kKeysClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kKeysId)), g_app.Instance, nullptr);
  if (g_index_dialog.Keys != nullptr) SetFocus(g_index_dialog.Keys);
}

// After the cursor moved: the outline scrolls to keep it in view and is drawn again.
void CursorMoved() {
  OutlineView* outline = g_index_dialog.Outline;
  OutlineShowCursor(outline);
  OutlineDraw(outline, TRUE);
  UpdateIndexScrollBar();
}

// Whether the heading on `line` shows lines of its own below it: expanded, or opened along the
// path to the current article (which leaves its expanded bit clear).
bool ShowsChildren(const OutlineView* outline, DWORD line) {
  const OutlineLine& child = outline->LineTable[OutlineRunEnd(outline, line)];
  return (outline->LineTable[line].Style & kOutlineExpanded) ||
         (child.Style != 0 && (child.Style & kOutlineVisible) &&
          child.X > outline->LineTable[line].X);
}

// Opens (Right) or closes (Left) the heading of `entry`; FALSE when it is no heading or already
// is so. A heading opened only along the revealed path is expanded first, so that closing it
// hides everything below it.
bool SetOpen(WORD entry, bool open) {
  OutlineView* outline = g_index_dialog.Outline;
  const DWORD line = OutlineEntryLine(outline, entry);
  if (line >= outline->LineCount || !TocIdIsHeading(outline->LineTable[line].Id)) return false;
  const bool expanded = (outline->LineTable[line].Style & kOutlineExpanded) != 0;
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
  if (g_index_dialog.Outline == nullptr) return;
  OutlineScroll(g_index_dialog.Outline, delta);
  UpdateIndexScrollBar();
}

void InitDialog(HWND dialog) {
  g_index_dialog.Dialog = dialog;
  g_index_dialog.Dc = GetDC(dialog);
  GetClientRect(dialog, &g_index_dialog.Rect);
  g_index_dialog.Rect.right -= GetSystemMetrics(SM_CXVSCROLL);
  BuildIndexOutline();
  CreateKeys(dialog);
  FrameDialog(dialog, kDialogFrameFlags);
}

// A new size: the outline is laid out again with the user's expansion kept.
void Resize(LPARAM l_param) {
  GetClientRect(g_index_dialog.Dialog, &g_index_dialog.Rect);
  g_index_dialog.Rect.right -= GetSystemMetrics(SM_CXVSCROLL);
  OutlineView* outline = g_index_dialog.Outline;
  if (outline == nullptr) return;
  OutlineResizeKeepingExpansion(outline, LOWORD(l_param), HIWORD(l_param));
  OutlineDraw(outline, TRUE);
  UpdateIndexScrollBar();
}

LONG KeyDown(WPARAM key) {
  if (IndexCursorKey(key)) {
    g_index_dialog.TypedLength = 0;
    return 0;
  }
  switch (key) {
    case VK_PRIOR:
    case VK_UP:
      g_index_dialog.TypedLength = 0;
      Scroll(-1);
      return 0;
    case VK_NEXT:
    case VK_DOWN:
      g_index_dialog.TypedLength = 0;
      Scroll(+1);
      return 0;
    default:
      return 1;
  }
}

void Tap(LPARAM l_param) {
  if (g_index_dialog.Keys != nullptr) SetFocus(g_index_dialog.Keys);
  LONG r = OutlineHitTest(g_index_dialog.Outline, LOWORD(l_param), HIWORD(l_param));
  if (r > 0) {
    g_index_dialog.Result = static_cast<WORD>(r);
    EndDialog(g_index_dialog.Dialog, IDOK);
  } else if (r < 0) {
    // A heading closed over the cursor takes it; the outline was drawn already.
    const WORD cursor = g_index_dialog.Outline->Cursor;
    OutlineCursorKeepVisible(g_index_dialog.Outline);
    if (g_index_dialog.Outline->Cursor != cursor) OutlineDraw(g_index_dialog.Outline, TRUE);
    UpdateIndexScrollBar();  // a heading was toggled and drawn, or the tap was below the rows
  }
}

void VerticalScroll(WPARAM w_param, LPARAM l_param) {
  LONG delta = IndexScrollDelta(w_param);
  if (delta != 0 && g_index_dialog.Outline != nullptr) OutlineScroll(g_index_dialog.Outline, delta);
  DefWindowProcW(g_index_dialog.Dialog, WM_VSCROLL, w_param, l_param);
  if (delta != 0) UpdateIndexScrollBar();
}

void Destroy() {
  ReleaseDC(g_index_dialog.Dialog, g_index_dialog.Dc);
  g_index_dialog.Dc = nullptr;
  OutlineDestroy(g_index_dialog.Outline);
  g_index_dialog.Outline = nullptr;
}

}  // namespace

BOOL IndexCursorKey(WPARAM key) {
  OutlineView* outline = g_index_dialog.Outline;
  if (key == VK_RETURN && (outline == nullptr || outline->Cursor == 0)) {
    EndDialog(g_index_dialog.Dialog, IDOK);  // OK, as the dialog manager would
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
        g_index_dialog.Result = static_cast<WORD>(TocIdNumber(id));
        EndDialog(g_index_dialog.Dialog, IDOK);
        return TRUE;
      }
      SetOpen(cursor, (outline->LineTable[line].Style & kOutlineExpanded) == 0);
      break;
    }
    default:
      return FALSE;
  }
  CursorMoved();
  return TRUE;
}

void IndexTypedCharacter(WCHAR typed) {
  OutlineView* outline = g_index_dialog.Outline;
  char byte = 0;
  BOOL unmatched = FALSE;
  if (outline == nullptr || typed < u' ' ||
      WideCharToMultiByte(kCodePageWindows1252, 0, &typed, 1, &byte, 1, nullptr, &unmatched) != 1 ||
      unmatched)
    return;
  // The letters typed in a row name the entry; a letter that continues no title starts again,
  // so the same letter typed again goes on to the next entry it begins.
  // A first letter looks from the entry after the cursor on; more letters from the cursor's own.
  if (g_index_dialog.TypedLength < sizeof g_index_dialog.Typed)
    g_index_dialog.Typed[g_index_dialog.TypedLength++] = byte;
  if (g_index_dialog.TypedLength == 1 ||
      !OutlineCursorFind(outline, g_index_dialog.Typed, g_index_dialog.TypedLength, TRUE)) {
    g_index_dialog.Typed[0] = byte;
    g_index_dialog.TypedLength = 1;
    if (!OutlineCursorFind(outline, g_index_dialog.Typed, 1, FALSE)) return;
  }
  CursorMoved();
}

LONG IndexScrollDelta(WPARAM w_param) {
  const OutlineView* outline = g_index_dialog.Outline;
  if (outline == nullptr) return 0;
  switch (LOWORD(w_param)) {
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
      return static_cast<SHORT>(HIWORD(w_param)) - static_cast<LONG>(outline->TopLine);
    case SB_TOP:
      return -static_cast<LONG>(outline->TopLine);
    case SB_BOTTOM:
      return +1;  // one row down, not to the end
    default:
      return 0;
  }
}

void UpdateIndexScrollBar() {
  if (g_index_dialog.Outline == nullptr) return;
  ShowViewRows(g_index_dialog.Dialog, g_index_dialog.Outline);
}

void BuildIndexOutline() {
  int status = 0;
  BYTE* stream = PrependBookmarksSection(LoadContent(kTocContentNumber, &status));
  g_index_dialog.Outline =
      OutlineCreate(g_index_dialog.Dc, &g_index_dialog.Rect, g_index_dialog.Font, kOutlineCapacity);
  // The outline owns the stream only after a successful layout.
  if (OutlineLayout(g_index_dialog.Outline, stream) != kOutlineOk) ReleaseContent(stream);
  OutlineReveal(g_index_dialog.Outline, g_index_dialog.Result);
  // The current article's lines are marked, and the keyboard cursor starts on its first entry,
  // so that Return alone still ends the dialog on it.
  if (g_index_dialog.Outline != nullptr && g_index_dialog.Result != 0) {
    g_index_dialog.Outline->MarkedId = static_cast<WORD>(kTocArticleBit | g_index_dialog.Result);
    g_index_dialog.Outline->Cursor =
        OutlineArticleEntry(g_index_dialog.Outline, g_index_dialog.Result);
  }
  UpdateIndexScrollBar();
}

INT_PTR CALLBACK IndexDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return 0;
    case WM_SIZE:
      Resize(l_param);
      return 0;
    case WM_ACTIVATE:
      DialogKeepTaskBarHidden(w_param);
      return 0;
    case WM_PAINT:
      OutlineDraw(g_index_dialog.Outline, TRUE);
      return 0;  // the default handling validates the window
    case WM_ERASEBKGND:
      FillRect(reinterpret_cast<HDC>(w_param), &g_index_dialog.Rect,
               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      InvalidateRect(dialog, &g_index_dialog.Rect, FALSE);
      return 1;
    case WM_KEYDOWN:
      return KeyDown(w_param);
    case WM_CHAR:
      IndexTypedCharacter(static_cast<WCHAR>(w_param));
      return 0;
    case WM_COMMAND:
      if (LOWORD(w_param) == IDOK) {
        EndDialog(dialog, IDOK);
        return 1;
      }
      if (LOWORD(w_param) == IDCANCEL) {
        g_index_dialog.Result = 0;
        EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    case WM_LBUTTONDOWN:
      Tap(l_param);
      return 0;
    case WM_VSCROLL:
      VerticalScroll(w_param, l_param);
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
  g_index_dialog = IndexDialogState{};
  g_index_dialog.Result = current;
  g_index_dialog.Font = font;
  DialogBoxParamW(instance, MAKEINTRESOURCEW(kResIndexDialog), parent, IndexDialogProc, 0);
  return g_index_dialog.Result;
}
