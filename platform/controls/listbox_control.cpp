// The "LISTBOX" control: one selection, items kept sorted with LBS_SORT (ignoring case, as the
// platform compares), LBN_SELCHANGE with LBS_NOTIFY when the user changes the selection (never
// when a message does), the device's scroll bar with WS_VSCROLL when the items do not fit, and
// the selected item kept in view. Item texts live on the device heap: LB_ERRSPACE when it is
// full, with the list as it was.
#include <algorithm>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/window/window_frame.h"

namespace {

// Keeps a list of strings with at most one selected, and draws, scrolls and searches it from
// window messages. ListBoxControlProc lets the shared control code look at each message first,
// then handles it or passes it to Input (mouse and keys) or ListMessage (LB_ messages). One
// ListRecord per window holds the items, the selection and the first row shown. Selecting an item
// goes through Select, which scrolls it into view and notifies the parent only for user actions.
// Code that changes the items calls Changed afterwards, so that top and the scroll bar fit the new
// count.
struct ListItem {
  ControlText text;
  LPARAM data = 0;
};

struct ListRecord {
  HFONT font = nullptr;
  std::vector<ListItem> items;
  // Either LB_ERR, which is -1, or a valid index. Inserting and deleting items must shift it so
  // that it stays on the same item.
  int selection = LB_ERR;
  // Index of the first row drawn, held between 0 and LastTop.
  int top = 0;
  // Kept apart from the window style because UpdateScrollBar clears WS_VSCROLL while the bar is
  // hidden; the style alone could not tell that a bar was asked for.
  bool wants_scroll_bar = false;  // made with WS_VSCROLL: the bar comes and goes with need
  bool tracking = false;
  bool redraw = true;  // WM_SETREDRAW
};

int Count(const ListRecord* r) {
  return static_cast<int>(r->items.size());
}

int ItemHeight(HWND hwnd, const ListRecord* r) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
  // The extra pixel is part of the row height in Paint too. The two must stay equal, or clicks
  // would land on a different row from the one drawn.
  int height = ControlLineHeight(dc) + 1;
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return height;
}

int RowsShown(HWND hwnd, const ListRecord* r) {
  RECT client = ControlClient(hwnd);
  // Whole rows only, and at least one: 50 pixels with 17-pixel rows give 2. The minimum keeps
  // paging and ShowItem working in a control lower than one row.
  return std::max(1, static_cast<int>(client.bottom - client.top) / ItemHeight(hwnd, r));
}

int LastTop(HWND hwnd, const ListRecord* r) {
  // The top index that puts the last item on the bottom row: 10 items and 4 rows give 6. It is 0
  // when everything fits.
  return std::max(0, Count(r) - RowsShown(hwnd, r));
}

void UpdateScrollBar(HWND hwnd, ListRecord* r) {
  if (!r->wants_scroll_bar) return;
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  bool shown = (style & WS_VSCROLL) != 0;
  bool needed = Count(r) > RowsShown(hwnd, r) || (style & LBS_DISABLENOSCROLL);
  if (needed != shown) {
    // The style is switched before SetWindowPos applies the new frame. If that call leads back
    // here through WM_SIZE, needed and shown already agree and the switch is not repeated.
    SetWindowLongW(hwnd, GWL_STYLE, needed ? (style | WS_VSCROLL) : (style & ~WS_VSCROLL));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    WindowInvalidateFrame(hwnd);
  }
  if (!needed) return;
  // The range ends at the last index and the page is the rows shown, so the thumb's furthest
  // position matches LastTop. An empty list can get here with LBS_DISABLENOSCROLL, hence the
  // maximum with 0.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, Count(r) - 1),
                  static_cast<UINT>(RowsShown(hwnd, r)),
                  r->top,
                  0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void Changed(HWND hwnd, ListRecord* r) {
  // Fewer items or a taller control can leave top beyond the last useful row, so it is pulled back
  // before the scroll bar reads it.
  r->top = std::clamp(r->top, 0, LastTop(hwnd, r));
  UpdateScrollBar(hwnd, r);
  if (r->redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void SetTop(HWND hwnd, ListRecord* r, int top) {
  top = std::clamp(top, 0, LastTop(hwnd, r));
  if (top == r->top) return;
  r->top = top;
  Changed(hwnd, r);
}

void ShowItem(HWND hwnd, ListRecord* r, int index) {
  if (index < 0) return;
  int rows = RowsShown(hwnd, r);
  if (index < r->top) SetTop(hwnd, r, index);
  // Scrolls just enough to put the item on the bottom row: index 6 with 4 rows and top 0 gives top
  // 3, showing 3 to 6.
  if (index >= r->top + rows) SetTop(hwnd, r, index - rows + 1);
}

// Selects index (LB_ERR: none); by_user sends LBN_SELCHANGE when it changed.
void Select(HWND hwnd, ListRecord* r, int index, bool by_user) {
  // An index out of range clears the selection, which is how LB_SETCURSEL with -1 works.
  if (index < 0 || index >= Count(r)) index = LB_ERR;
  bool changed = index != r->selection;
  r->selection = index;
  // Runs even when the selection stays the same, so choosing an item that was scrolled out of
  // sight brings it back.
  ShowItem(hwnd, r, index);
  if (!changed) return;
  if (r->redraw) InvalidateRect(hwnd, nullptr, TRUE);
  // Sent after the new selection is stored, so a parent that asks for LB_GETCURSEL in its handler
  // gets the new index.
  if (by_user && (GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOTIFY)) {
    ControlNotify(hwnd, LBN_SELCHANGE);
  }
}

// Binary search for the first item that sorts after the text, so equal texts keep the order they
// were added in: "BEE" added to apple, Bee, bee goes to index 3. It relies on the items already
// being in this order. The 0 passed as the value is unused; the lambda compares the captured text.
int SortedPlace(const ListRecord* r, const WCHAR* text, size_t n) {
  auto at = std::upper_bound(r->items.begin(), r->items.end(), 0, [&](int, const ListItem& item) {
    return ControlCompareNoCase(text, n, ControlTextUnits(item.text), item.text.length) < 0;
  });
  return static_cast<int>(at - r->items.begin());
}

LRESULT Insert(HWND hwnd, ListRecord* r, int index, const WCHAR* text) {
  size_t n = ControlStringLength(text);
  ListItem item;
  // The text is allocated before the list is touched, so running out of room leaves items and
  // selection as they were.
  if (!ControlTextAssign(&item.text, text ? text : u"", n)) {
    ControlNotify(hwnd, static_cast<WORD>(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  // Has to come before the selection test below: with index still -1 and nothing selected, -1 >=
  // -1 would turn "none" into item 0.
  if (index < 0) index = Count(r);
  r->items.insert(r->items.begin() + index, std::move(item));
  // An item put at or before the selected one pushes it down: selection 2 and an insert at 2 give
  // 3.
  if (r->selection >= index) r->selection++;
  Changed(hwnd, r);
  return index;
}

// The first item after start (wrapping; start -1: from the top) that matches.
int Find(const ListRecord* r, int start, const WCHAR* text, bool exact) {
  int count = Count(r);
  if (count == 0) return LB_ERR;
  // A start out of range counts as -1, so that the first item tried is (-1 + 1) % count = 0.
  if (start < -1 || start >= count) start = -1;
  size_t n = ControlStringLength(text);
  for (int i = 1; i <= count; ++i) {
    // Goes once round the list and tries the start item last: start 2 of 4 gives 3, 0, 1, 2. The
    // start item is thus found again when nothing else matches. The early return for an empty list
    // keeps the remainder from dividing by zero.
    int k = (start + i) % count;
    const ControlText& t = r->items[k].text;
    bool match = exact ? ControlCompareNoCase(ControlTextUnits(t), t.length, text, n) == 0
                       : ControlStartsWithNoCase(ControlTextUnits(t), t.length, text, n);
    if (match) return k;
  }
  return LB_ERR;
}

void Paint(HWND hwnd, ListRecord* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client = ControlClient(hwnd);
  HBRUSH brush = ControlColors(hwnd, dc, WM_CTLCOLORLISTBOX);
  FillRect(dc, &client, brush);
  // Read after ControlColors, so a text colour set there is kept; it is needed again for each
  // unselected row after a highlighted one.
  COLORREF ink = GetTextColor(dc);
  HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
  int height = ControlLineHeight(dc) + 1;
  bool integral = !(GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOINTEGRALHEIGHT);
  bool focused = GetFocus() == hwnd;
  for (int i = r->top, y = 0; i < Count(r) && y < client.bottom; ++i, y += height) {
    // A row that would be cut off at the bottom is left out unless it is the first: with 50 pixels
    // and 17-pixel rows, the third would end at 51 and is not drawn. LBS_NOINTEGRALHEIGHT lets it
    // show in part.
    if (integral && y + height > client.bottom && y > 0) break;
    RECT row{0, y, client.right, y + height};
    bool selected = i == r->selection;
    if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
    RECT text = row;
    text.left += 2;
    const ControlText& t = r->items[i].text;
    DrawTextW(dc, ControlTextUnits(t), static_cast<int>(t.length), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // With nothing selected the top row carries the focus mark, so the focus can still be seen.
    if (focused && (selected || (r->selection < 0 && i == r->top))) ControlFocusMark(dc, row);
  }
  if (focused && Count(r) == 0) ControlFocusMark(dc, RECT{0, 0, client.right, height});
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

int ItemAt(HWND hwnd, ListRecord* r, int y) {
  // A point above the control counts as row -1, since dividing a small negative y would give 0.
  // Dragging upwards therefore reaches the item before top.
  int index = r->top + (y < 0 ? -1 : y / ItemHeight(hwnd, r));
  // Needs at least one item, because the clamp's upper bound would otherwise be -1, below its
  // lower one. Both callers check the count first.
  return std::clamp(index, 0, Count(r) - 1);
}

void Key(HWND hwnd, ListRecord* r, UINT vk) {
  int count = Count(r);
  if (count == 0) return;
  int rows = RowsShown(hwnd, r);
  int sel = r->selection;
  int next = sel;
  switch (vk) {
    case VK_UP:
      // With nothing selected, the arrow and page keys start at the first item.
      next = sel < 0 ? 0 : sel - 1;
      break;
    case VK_DOWN:
      next = sel < 0 ? 0 : sel + 1;
      break;
    case VK_PRIOR:
      // A page is one row less than is shown, so one row stays in view as a link: with 5 rows,
      // Page Down from 2 goes to 6. It moves by at least one item in a one-row list.
      next = sel < 0 ? 0 : sel - (rows > 1 ? rows - 1 : 1);
      break;
    case VK_NEXT:
      next = sel < 0 ? 0 : sel + (rows > 1 ? rows - 1 : 1);
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    default:
      return;
  }
  // Moves past either end stop at the first or last item. Select then finds the index unchanged
  // there and sends no notification.
  Select(hwnd, r, std::clamp(next, 0, count - 1), true);
}

void Scroll(HWND hwnd, ListRecord* r, WPARAM wparam) {
  long long row = 0;
  if (ControlScrollRow(wparam, r->top, RowsShown(hwnd, r), LastTop(hwnd, r), &row)) {
    SetTop(hwnd, r, static_cast<int>(row));
  }
}

LRESULT Input(HWND hwnd, ListRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  int y = GET_Y_LPARAM(lparam);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (!ControlTrackStart(hwnd, &r->tracking)) return 0;
      if (Count(r) > 0 && y < (Count(r) - r->top) * ItemHeight(hwnd, r)) {
        Select(hwnd, r, ItemAt(hwnd, r, y), true);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (r->tracking && Count(r) > 0) Select(hwnd, r, ItemAt(hwnd, r, y), true);
      return 0;
    case WM_LBUTTONUP:
      ControlTrackEnd(&r->tracking);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOTIFY) ControlNotify(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      Key(hwnd, r, static_cast<UINT>(wparam));
      return 0;
    case WM_CHAR: {
      const WCHAR typed[2] = {static_cast<WCHAR>(wparam), 0};
      if (typed[0] < u' ') return 0;
      int found = Find(r, r->selection, typed, false);
      if (found != LB_ERR) Select(hwnd, r, found, true);
      return 0;
    }
  }
  return 0;
}

bool ValidIndex(const ListRecord* r, WPARAM index) {
  // The cast turns a WPARAM holding -1 into a negative number, so it is rejected here like any
  // index past the end.
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(r);
}

LRESULT ListMessage(HWND hwnd, ListRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto* text = reinterpret_cast<const WCHAR*>(lparam);
  int index = static_cast<int>(wparam);
  switch (message) {
    case LB_ADDSTRING: {
      bool sorted = GetWindowLongW(hwnd, GWL_STYLE) & LBS_SORT;
      size_t n = ControlStringLength(text);
      return Insert(hwnd, r, sorted ? SortedPlace(r, text, n) : -1, text);
    }
    case LB_INSERTSTRING:
      // Both -1 and the count itself mean the end of the list. The item goes where it is told even
      // with LBS_SORT.
      if (index < -1 || index > Count(r)) return LB_ERR;
      return Insert(hwnd, r, index, text);
    case LB_DELETESTRING:
      if (!ValidIndex(r, wparam)) return LB_ERR;
      r->items.erase(r->items.begin() + index);
      // A deleted selection becomes none and one further down moves up: selection 3 becomes 2 when
      // item 1 goes. LB_ERR is below any valid index, so the second test leaves it alone.
      if (r->selection == index) r->selection = LB_ERR;
      if (r->selection > index) r->selection--;
      Changed(hwnd, r);
      return Count(r);
    case LB_RESETCONTENT:
      r->items.clear();
      r->selection = LB_ERR;
      r->top = 0;
      Changed(hwnd, r);
      return LB_OKAY;
    case LB_GETCOUNT:
      return Count(r);
    case LB_SETCURSEL:
      Select(hwnd, r, index, false);
      return r->selection == LB_ERR ? LB_ERR : r->selection;
    case LB_GETCURSEL:
      return r->selection;
    case LB_GETTEXT: {
      if (!ValidIndex(r, wparam) || lparam == 0) return LB_ERR;
      const ControlText& t = r->items[index].text;
      auto* buffer = reinterpret_cast<WCHAR*>(lparam);
      // Copies the closing null as well, so the buffer must hold one unit more than LB_GETTEXTLEN
      // reports.
      std::copy_n(ControlTextUnits(t), t.length + 1, buffer);
      return static_cast<LRESULT>(t.length);
    }
    case LB_GETTEXTLEN:
      return ValidIndex(r, wparam) ? static_cast<LRESULT>(r->items[index].text.length) : LB_ERR;
    case LB_SELECTSTRING: {
      int found = Find(r, index, text, false);
      if (found != LB_ERR) Select(hwnd, r, found, false);
      return found;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(r, index, text, message == LB_FINDSTRINGEXACT);
    case LB_SETTOPINDEX:
      // An empty list takes any index, and SetTop then brings it to 0.
      if (Count(r) > 0 && !ValidIndex(r, wparam)) return LB_ERR;
      SetTop(hwnd, r, index);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return r->top;
    case LB_GETITEMDATA:
      return ValidIndex(r, wparam) ? r->items[index].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!ValidIndex(r, wparam)) return LB_ERR;
      r->items[index].data = lparam;
      return LB_OKAY;
    case LB_GETITEMHEIGHT:
      return ItemHeight(hwnd, r);
    case LB_GETITEMRECT: {
      if (!ValidIndex(r, wparam) || lparam == 0) return LB_ERR;
      // The rectangle is relative to the current top and may lie outside the control: with top 3
      // and 17-pixel rows, item 1 runs from -34 to -17.
      int height = ItemHeight(hwnd, r);
      *reinterpret_cast<RECT*>(lparam) = RECT{
          0, (index - r->top) * height, ControlClient(hwnd).right, (index - r->top + 1) * height};
      return LB_OKAY;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

LRESULT CALLBACK ListBoxControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ListRecord* r = nullptr;
  LRESULT result = 0;
  if (ControlStandardMessage(hwnd, message, &r, &result) == ControlStep::kAnswered) return result;
  if (!r) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_CREATE:
      // Taken from the creation style before the first UpdateScrollBar, which may clear the bit at
      // once since the list is still empty.
      r->wants_scroll_bar =
          (reinterpret_cast<const CREATESTRUCTW*>(lparam)->style & WS_VSCROLL) != 0;
      UpdateScrollBar(hwnd, r);
      return 0;
    case WM_PAINT:
      Paint(hwnd, r);
      return 0;
    case WM_SIZE:
      Changed(hwnd, r);
      return 0;
    case WM_SETFONT:
      r->font = reinterpret_cast<HFONT>(wparam);
      // The row height follows the font, so the number of rows and the furthest top change with
      // it. Changed is not used because the sender decides in lparam whether to repaint.
      r->top = std::clamp(r->top, 0, LastTop(hwnd, r));
      UpdateScrollBar(hwnd, r);
      if (LOWORD(lparam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETREDRAW:
      r->redraw = wparam != 0;
      // Changes made while redrawing was off asked for no repaint, so the whole control is
      // repainted once it is on again.
      if (r->redraw) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOTIFY) {
        ControlNotify(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Ends the drag when another window takes the capture, so that later mouse moves do not
      // change the selection.
      if (reinterpret_cast<HWND>(lparam) != hwnd) r->tracking = false;
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
      Scroll(hwnd, r, wparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_CHAR:
      return Input(hwnd, r, message, wparam, lparam);
  }
  return ListMessage(hwnd, r, message, wparam, lparam);
}
