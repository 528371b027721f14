// Find All, the desktop reader's list of every match: the text (the search dialog's 33 bytes and
// Match Case rule) is looked for over the whole collection at Return in the edit; the list shows
// the first matches, each as its article's title and a line of the text around it, under their
// count. Return in the list or a tap on a match closes the dialog and shows that match as a
// search hit, highlighted with the banner; the text becomes the stored search text, so Search
// Again and Shift+F3 go on from there.
#include <cstring>

#include "content/content_store.h"
#include "content/paragraph_stream.h"
#include "platform/windlg.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "search/title_banner.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"
#include "view/article_view.h"

namespace {

constexpr DWORD kListed = 1000;        // matches the list holds; the count goes on
constexpr size_t kContextBefore = 16;  // characters shown before the match
constexpr size_t kContextLength = 56;  // characters of the text around it in all
constexpr size_t kTitleLength = 40;    // characters of the title at most
constexpr int kItemUnits = 128;
constexpr INT_PTR kFindAllWent = 1;
constexpr INT_PTR kFindAllCancelled = 2;

// Where a control sits in the template, in the dialog's pixels.
struct ControlPlace {
  int Id;
  int Left, Top, Height;
};

constexpr int kControls[] = {kIdcFindAllText, kIdcFindAllMatchCase, kIdcFindAllCount,
                             kIdcFindAllList, kIdcFindAllNone};

struct FindAllState {
  HWND Dialog;
  ControlPlace Places[5];  // in the order of kControls, as the template puts them
  WNDPROC ListProc;        // the list's own procedure, under the tap
  SearchHit Hits[kListed];
  DWORD Listed;
  DWORD Chosen;  // 1 + the index of the match to show; 0 none
};

FindAllState g_find_all;

// Appends `count` bytes as the characters the reader shows; yields the units written.
int Widen(const BYTE* text, size_t count, WCHAR* out, int room) {
  if (count == 0 || room <= 0) return 0;
  const int n = static_cast<int>(count < static_cast<size_t>(room) ? count : room);
  return MultiByteToWideChar(kCodePageWindows1252, 0, reinterpret_cast<const char*>(text), n, out,
                             n);
}

// "Title: ...the text around the match..." for a match at `offset` of `stream`.
void ItemText(WORD article, const BYTE* stream, size_t size, WORD offset, WCHAR* item) {
  int at = 0;
  BannerLine title, subtitle;
  FindTitleParagraphs(stream, &title, &subtitle);
  const BannerLine& name = title.Count != 0 ? title : subtitle;
  if (name.Count != 0) {
    at += Widen(name.Text, name.Count < static_cast<int>(kTitleLength) ? name.Count : kTitleLength,
                item + at, kItemUnits - 1 - at);
  } else {
    at += wsprintfW(item + at, u"%u", article);
  }
  item[at++] = u':';
  item[at++] = u' ';
  ParagraphRecord p;
  for (bool more = ParagraphFirst(stream, size, &p); more; more = ParagraphNext(stream, size, &p)) {
    if (offset < p.Text || offset >= p.Text + p.TextLength) continue;
    const size_t end = p.Text + p.TextLength;
    const size_t from = offset - p.Text > kContextBefore ? offset - kContextBefore : p.Text;
    const size_t to = from + kContextLength < end ? from + kContextLength : end;
    if (from > p.Text) item[at++] = u'\u2026';
    at += Widen(stream + from, to - from, item + at, kItemUnits - 2 - at);
    if (to < end) item[at++] = u'\u2026';
    break;
  }
  item[at] = 0;
}

void AddMatch(void* context, WORD article, const BYTE* stream, size_t size, WORD offset) {
  auto* list = static_cast<HWND>(context);
  if (g_find_all.Listed >= kListed) return;
  g_find_all.Hits[g_find_all.Listed++] = SearchHit{article, offset, nullptr};
  WCHAR item[kItemUnits];
  ItemText(article, stream, size, offset, item);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

void ShowNone(HWND dialog, bool none) {
  ShowWindow(GetDlgItem(dialog, kIdcFindAllList), none ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(dialog, kIdcFindAllNone), none ? SW_SHOW : SW_HIDE);
}

// Return in the edit: the text and the box become the stored search, and the list is filled.
void Fill(HWND dialog) {
  const bool match_case = IsDlgButtonChecked(dialog, kIdcFindAllMatchCase) == BST_CHECKED;
  g_app.Flags = match_case ? (g_app.Flags | kFlagMatchCase) : (g_app.Flags & ~kFlagMatchCase);
  HWND list = GetDlgItem(dialog, kIdcFindAllList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  g_find_all.Listed = 0;
  char bytes[kSearchStringBytes];
  const bool matchable = SearchTextFromEdit(GetDlgItem(dialog, kIdcFindAllText), bytes);
  if (matchable && bytes[0] == 0) {
    SetDlgItemTextW(dialog, kIdcFindAllCount, u"");
    ShowNone(dialog, false);
    return;
  }
  SearchCount count{0, 0};
  if (matchable) {
    std::memcpy(g_app.SearchString, bytes, kSearchStringBytes);
    count = SearchWalkAll(g_app.SearchString, match_case, AddMatch, list);
  }
  WCHAR line[96] = {};
  if (count.Matches != 0) {
    wsprintfW(line, u"%lu in %u article%s", static_cast<unsigned long>(count.Matches),
              count.Articles, count.Articles == 1 ? u"" : u"s");
    if (count.Matches > g_find_all.Listed)
      wsprintfW(line + lstrlenW(line), u" (the first %lu listed)",
                static_cast<unsigned long>(g_find_all.Listed));
  }
  SetDlgItemTextW(dialog, kIdcFindAllCount, line);
  ShowNone(dialog, count.Matches == 0);
  if (count.Matches != 0) {
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
  }
}

void Go(DWORD index) {
  if (index >= g_find_all.Listed) return;
  g_find_all.Chosen = index + 1;
  EndDialog(g_find_all.Dialog, kFindAllWent);
}

// A tap on a match of the list goes there, once the list has selected it.
LRESULT CALLBACK ListTapProc(HWND list, UINT message, WPARAM w_param, LPARAM l_param) {
  const LRESULT result = CallWindowProcW(g_find_all.ListProc, list, message, w_param, l_param);
  if (message == WM_LBUTTONDOWN) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    RECT item{};
    const POINT tap{GET_X_LPARAM(l_param), GET_Y_LPARAM(l_param)};
    if (selected != LB_ERR &&
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                     reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
        PtInRect(&item, tap))
      Go(static_cast<DWORD>(selected));
  }
  return result;
}

void Initialise(HWND dialog) {
  g_find_all.Dialog = dialog;
  for (size_t k = 0; k < sizeof kControls / sizeof kControls[0]; ++k) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, kControls[k]), &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    g_find_all.Places[k] = ControlPlace{kControls[k], corner.x, corner.y, r.bottom - r.top};
  }
  FrameDialog(dialog, kDialogFrameFlags);
  HWND edit = GetDlgItem(dialog, kIdcFindAllText);
  SendMessageW(edit, EM_LIMITTEXT, kSearchStringBytes - 1, 0);
  SearchTextToEdit(edit);
  CheckDlgButton(dialog, kIdcFindAllMatchCase,
                 (g_app.Flags & kFlagMatchCase) ? BST_CHECKED : BST_UNCHECKED);
  HWND list = GetDlgItem(dialog, kIdcFindAllList);
  g_find_all.ListProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListTapProc)));
}

// The Match Case box as wide as its label needs (its square and a gap included), leaving the
// count the rest of the row.
int CheckBoxWidth(HWND dialog, int inner) {
  HWND check = GetDlgItem(dialog, kIdcFindAllMatchCase);
  HDC dc = GetDC(check);
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(check, WM_GETFONT, 0, 0)));
  SIZE label{};
  GetTextExtentPoint32W(dc, u"Match Case", 10, &label);
  SelectObject(dc, before);
  ReleaseDC(check, dc);
  const int wanted = label.cx + label.cy + 8;  // the square is about as high as the text
  return wanted < inner * 2 / 3 ? wanted : inner * 2 / 3;
}

// The controls keep the rows of the template and take the dialog's width; the list (and "Not
// Found!" in its place) reaches down to the bottom margin. Where that would leave the list
// under three rows (a small screen), the count moves up beside the Match Case box.
void LayOut(HWND dialog, int width, int height) {
  const ControlPlace* edit = &g_find_all.Places[0];
  const int margin = edit->Left;
  const int inner = width - 2 * margin > 1 ? width - 2 * margin : 1;
  const ControlPlace& check = g_find_all.Places[1];
  const ControlPlace& count = g_find_all.Places[2];
  const ControlPlace& list = g_find_all.Places[3];
  const int row =
      static_cast<int>(SendDlgItemMessageW(dialog, kIdcFindAllList, LB_GETITEMHEIGHT, 0, 0));
  const bool small = height - margin - list.Top < 3 * row;
  const int list_top = small ? count.Top : list.Top;
  const int list_height = height - margin - list_top > 1 ? height - margin - list_top : 1;
  auto move = [&](const ControlPlace& p, int x, int y, int w, int h) {
    MoveWindow(GetDlgItem(dialog, p.Id), x, y, w, h, TRUE);
  };
  move(*edit, margin, edit->Top, inner, edit->Height);
  const int box = small ? CheckBoxWidth(dialog, inner) : inner;
  move(check, margin, check.Top, box, check.Height);
  if (small) {
    move(count, margin + box, check.Top, inner - box, count.Height);
  } else {
    move(count, margin, count.Top, inner, count.Height);
  }
  move(list, margin, list_top, inner, list_height);
  move(g_find_all.Places[4], margin, list_top, inner, g_find_all.Places[4].Height);
}

INT_PTR Command(HWND dialog, WPARAM w_param) {
  switch (LOWORD(w_param)) {
    case IDOK: {
      // Return (or the caption's OK): in the list it goes to the selected match, elsewhere it
      // looks for the text.
      HWND list = GetDlgItem(dialog, kIdcFindAllList);
      const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
      if (GetFocus() == list && selected != LB_ERR) {
        Go(static_cast<DWORD>(selected));
      } else {
        Fill(dialog);
      }
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, kFindAllCancelled);
      return TRUE;
    case kIdcFindAllList:
      if (HIWORD(w_param) == LBN_DBLCLK) {
        const LRESULT selected = SendDlgItemMessageW(dialog, kIdcFindAllList, LB_GETCURSEL, 0, 0);
        if (selected != LB_ERR) Go(static_cast<DWORD>(selected));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK FindAllDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog);
      return TRUE;  // the focus goes to the first tab stop, the text
    case WM_SIZE:
      LayOut(dialog, LOWORD(l_param), HIWORD(l_param));
      return FALSE;
    case WM_ACTIVATE:
      DialogKeepTaskBarHidden(w_param);
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, w_param);
    default:
      return FALSE;
  }
}

}  // namespace

void RunFindAllDialog(HINSTANCE instance, HWND owner) {
  g_find_all = FindAllState{};
  if (DialogBoxParamW(instance, MAKEINTRESOURCEW(kResFindAllDialog), owner, FindAllDialogProc, 0) !=
          kFindAllWent ||
      g_find_all.Chosen == 0)
    return;
  // The match chosen, shown as Search Again shows a hit: in the current article the view keeps
  // its stream, another article is loaded for the view to take over.
  SearchHit hit = g_find_all.Hits[g_find_all.Chosen - 1];
  if (hit.Article != g_app.Lesson || g_app.View == nullptr || g_app.View->Stream == nullptr) {
    hit.Loaded = LoadContent(hit.Article, nullptr, nullptr);
    if (hit.Loaded == nullptr) return;
  }
  SearchShowHit(hit);
}
