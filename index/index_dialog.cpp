// The index dialog's procedure. Every handler works without an outline too (none could be
// made: no device context or no memory), so OK and Cancel still end the dialog.
#include "index/index_dialog.h"

#include "bookmarks/bookmark_section.h"
#include "content/content_container.h"
#include "content/content_store.h"
#include "resources/ui_ids.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"
#include "view/view_scroll_bar.h"

IndexDialogState IndexDialog;

namespace {

constexpr WORD kOutlineCapacity = 100;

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
  switch (key) {
    case VK_PRIOR:
    case VK_UP:
      Scroll(-1);
      return 0;
    case VK_NEXT:
    case VK_DOWN:
      Scroll(+1);
      return 0;
    default:
      return 1;
  }
}

void Tap(LPARAM lParam) {
  LONG r = OutlineHitTest(IndexDialog.Outline, LOWORD(lParam), HIWORD(lParam));
  if (r > 0) {
    IndexDialog.Result = static_cast<WORD>(r);
    EndDialog(IndexDialog.Dialog, IDOK);
  } else if (r < 0) {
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
