// The "EDIT" control: single-line (ES_AUTOHSCROLL scrolls the text to keep the caret in view;
// without it a character that would not fit is refused) and multi-line (ES_MULTILINE: lines
// wrapped between words, the device's scroll bar with WS_VSCROLL), ES_READONLY, a visible caret,
// a selection drawn inverted, the usual keys and the device clipboard. The text lives on the
// device heap: when it cannot grow the edit is refused and the parent gets EN_ERRSPACE.
#include <algorithm>
#include <string>

#include "platform/controls/control_base.h"
#include "platform/controls/control_clipboard.h"
#include "platform/controls/edit_lines.h"

namespace {

// Runs a text box from its window messages. EditControlProc lets the shared control code look at
// each message first, then handles it directly or hands it to Input (mouse and keys) or
// EditMessage (EM_ messages and clipboard). One EditRecord per window carries the text, the caret
// and anchor, the scroll position and the broken lines. After creation, text changes go through
// ReplaceSelection, which works on the current selection, so callers set caret and anchor first.
// Relayout must follow a change of text, width or font, because painting, hit testing and the
// movement keys read the stored lines.
constexpr size_t kDefaultLimit = 30000;
constexpr size_t kLargestLimit = 0x7FFFFFFE;
constexpr int kMargin = 2;

// Caret and anchor are unit offsets from 0 to text.length and may stand in either order. SelStart
// and SelEnd sort them, so code that changes the text never needs to know which way the user
// selected.
struct EditRecord {
  ControlText text;
  size_t caret = 0;
  size_t anchor = 0;  // the other end of the selection
  // Counted in UTF-16 units, so a line break entered with Return uses two of them.
  size_t limit = kDefaultLimit;
  HFONT font = nullptr;
  int scroll_x = 0;  // single-line: pixels scrolled off on the left
  size_t top = 0;    // multi-line: the first line shown
  // A cache made by Relayout from the text, the font and the width. It holds offsets, not
  // pointers, and at least one line once laid out, which is why lines[EditLineOf(...)] needs no
  // check for an empty list.
  std::vector<EditLine> lines;
  // True between button down and button up, or until another window takes the capture. Mouse moves
  // extend the selection only while it is set.
  bool tracking = false;
  bool modified = false;
};

// Who asks for a change: the user is held to the limit and to ES_READONLY, EM_REPLACESEL to the
// limit only, WM_SETTEXT to neither.
enum class EditSource { kUser, kReplace, kSetText };

// Read afresh at each use because EM_SETREADONLY rewrites the style while the control lives; a
// copy kept in the record would go stale.
LONG StyleOf(HWND hwnd) {
  return GetWindowLongW(hwnd, GWL_STYLE);
}
bool Multi(HWND hwnd) {
  return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}

size_t SelStart(const EditRecord* r) {
  return std::min(r->caret, r->anchor);
}
size_t SelEnd(const EditRecord* r) {
  return std::max(r->caret, r->anchor);
}
const WCHAR* Units(const EditRecord* r) {
  return ControlTextUnits(r->text);
}

RECT TextArea(HWND hwnd) {
  RECT area = ControlClient(hwnd);
  InflateRect(&area, -kMargin, 0);
  // A very narrow control would turn the rectangle inside out: a client width of 3 gives left 2
  // and right 1. Pulling right back to 2 makes the width 0, which EditBreakLines takes as "do not
  // wrap".
  if (area.right < area.left) area.right = area.left;
  return area;
}

// A DC of the control with its font selected, released on leaving the scope.
class FontDC {
 public:
  FontDC(HWND hwnd, const EditRecord* r) : hwnd(hwnd), dc(GetDC(hwnd)) {
    old = SelectObject(dc, ControlFontOrDefault(r->font));
  }
  ~FontDC() {
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC Dc() const { return dc; }

 private:
  HWND hwnd;
  HDC dc;
  HGDIOBJ old;
};

int RowsShown(HWND hwnd, HDC dc) {
  RECT area = TextArea(hwnd);
  // Counts whole rows only: 50 pixels with 16-pixel lines give 3. The minimum of one matters to
  // Relayout, where zero rows would set top to the line after the caret's.
  return std::max(1, static_cast<int>(area.bottom - area.top) / ControlLineHeight(dc));
}

void UpdateScrollBar(HWND hwnd, EditRecord* r, HDC dc) {
  if (!Multi(hwnd) || !(StyleOf(hwnd) & WS_VSCROLL)) return;
  // The range is the last line index and the page is the rows shown, so the furthest thumb
  // position equals the furthest top line. With 20 lines and 5 rows that is 19 - 5 + 1 = 15, the
  // same as last_top in Relayout.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  static_cast<int>(r->lines.size()) - 1,
                  static_cast<UINT>(RowsShown(hwnd, dc)),
                  static_cast<int>(r->top),
                  0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Lays the lines out again and scrolls so that the caret shows.
void Relayout(HWND hwnd, EditRecord* r, bool show_caret) {
  FontDC font(hwnd, r);
  HDC dc = font.Dc();
  RECT area = TextArea(hwnd);
  int width = area.right - area.left;
  r->lines = EditBreakLines(dc, Units(r), r->text.length, width, Multi(hwnd));
  size_t line = EditLineOf(r->lines, r->caret);
  if (Multi(hwnd)) {
    size_t rows = static_cast<size_t>(RowsShown(hwnd, dc));
    size_t last_top = r->lines.size() > rows ? r->lines.size() - rows : 0;
    if (show_caret) {
      if (line < r->top) r->top = line;
      if (line >= r->top + rows) r->top = line - rows + 1;
    }
    r->top = std::min(r->top, last_top);
    UpdateScrollBar(hwnd, r, dc);
  } else {
    int total = EditColumnOf(dc, Units(r), r->text.length);
    int caret = EditColumnOf(dc, Units(r), r->caret);
    if (show_caret) {
      if (caret < r->scroll_x) r->scroll_x = std::max(0, caret - width / 3);
      if (caret > r->scroll_x + width - 1) r->scroll_x = caret - width + width / 3;
    }
    r->scroll_x = std::clamp(r->scroll_x, 0, std::max(0, total - width + 1));
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Whether the text would still fit a single-line control without ES_AUTOHSCROLL.
bool Fits(HWND hwnd, EditRecord* r, const std::u16string& text) {
  if (Multi(hwnd) || (StyleOf(hwnd) & ES_AUTOHSCROLL)) return true;
  FontDC font(hwnd, r);
  RECT area = TextArea(hwnd);
  return EditColumnOf(font.Dc(), text.data(), text.size()) <= area.right - area.left;
}

// Replaces the selection by n units; false when refused (the text unchanged).
bool ReplaceSelection(HWND hwnd, EditRecord* r, const WCHAR* with, size_t n, EditSource source) {
  if (source == EditSource::kUser && (StyleOf(hwnd) & ES_READONLY)) return false;
  size_t start = SelStart(r), count = SelEnd(r) - start;
  size_t length = r->text.length - count + n;
  // Text set by WM_SETTEXT may already be longer than the limit, so only a change that makes it
  // grow is refused. With limit 5 and 8 units of text, replacing 3 selected units by 2 gives 7 and
  // is allowed.
  if (source != EditSource::kSetText && n > 0 && length > r->limit && length > r->text.length) {
    ControlNotify(hwnd, EN_MAXTEXT);
    return false;
  }
  if (source == EditSource::kUser) {
    // The width test needs the whole resulting text, so the change is tried on a copy first; the
    // record is touched only once it is known to fit.
    std::u16string after(Units(r), r->text.length);
    after.replace(start, count, with, n);
    if (!Fits(hwnd, r, after)) return false;
  }
  if (!ControlTextReplace(&r->text, start, count, with, n)) {
    ControlNotify(hwnd, EN_ERRSPACE);
    return false;
  }
  // Both ends go behind the inserted text. This must precede Relayout, which looks up the caret in
  // the new text, where the old offsets may lie past the end.
  r->caret = r->anchor = start + n;
  r->modified = true;
  Relayout(hwnd, r, true);
  // The notifications come last, so a parent that reads the control while handling them finds the
  // new text and layout. Setting the text of a multi-line control sends neither.
  if (source != EditSource::kSetText || !Multi(hwnd)) {
    ControlNotify(hwnd, EN_UPDATE);
    ControlNotify(hwnd, EN_CHANGE);
  }
  return true;
}

void SetSelection(HWND hwnd, EditRecord* r, size_t anchor, size_t caret) {
  // Both offsets are cut to the text length, which lets callers pass positions without checking
  // them and keeps the selection inside the text.
  r->anchor = std::min(anchor, r->text.length);
  r->caret = std::min(caret, r->text.length);
  Relayout(hwnd, r, true);
}

void MoveCaret(HWND hwnd, EditRecord* r, size_t to, bool extend) {
  // Extending keeps the anchor where it is and moves only the caret; otherwise both go to the same
  // place and the selection is empty.
  SetSelection(hwnd, r, extend ? r->anchor : to, to);
}

std::u16string SelectedText(const EditRecord* r) {
  return std::u16string(Units(r) + SelStart(r), SelEnd(r) - SelStart(r));
}

void Copy(const EditRecord* r) {
  // With nothing selected the clipboard keeps what it had.
  if (SelEnd(r) > SelStart(r)) ControlClipboardPut(SelectedText(r));
}

void Paste(HWND hwnd, EditRecord* r) {
  std::u16string text;
  if (!ControlClipboardTake(&text)) return;
  if (!Multi(hwnd)) {
    // A single line takes the pasted text up to its first line break.
    size_t end = text.find_first_of(u"\r\n");
    if (end != std::u16string::npos) text.resize(end);
  }
  ReplaceSelection(hwnd, r, text.data(), text.size(), EditSource::kUser);
}

// Whether units a, b are one step for the keys: a line break or a surrogate pair.
bool Pair(WCHAR a, WCHAR b) {
  return (a == u'\r' && b == u'\n') || (a >= 0xD800 && a <= 0xDBFF && b >= 0xDC00 && b <= 0xDFFF);
}

// Moves one unit back, or two over a pair, so the caret never stops inside one. In "a\r\n", a step
// left from 3 gives 1, not 2. Backspace uses the same step and so removes a whole pair.
size_t StepLeft(const EditRecord* r, size_t at) {
  if (at == 0) return 0;
  const WCHAR* u = Units(r);
  return (at >= 2 && Pair(u[at - 2], u[at - 1])) ? at - 2 : at - 1;
}
size_t StepRight(const EditRecord* r, size_t at) {
  if (at >= r->text.length) return r->text.length;
  const WCHAR* u = Units(r);
  // The bound is tested before u[at + 1] is read, so the last unit of the text counts as a single
  // step.
  return (at + 1 < r->text.length && Pair(u[at], u[at + 1])) ? at + 2 : at + 1;
}

// The position rows lines up (negative) or down from the caret, at the caret's column.
size_t VerticalMove(HWND hwnd, EditRecord* r, int rows) {
  FontDC font(hwnd, r);
  size_t line = EditLineOf(r->lines, r->caret);
  const EditLine& from = r->lines[line];
  int column = EditColumnOf(font.Dc(), Units(r) + from.start, r->caret - from.start);
  long long target = static_cast<long long>(line) + rows;
  if (target < 0) return 0;
  if (target >= static_cast<long long>(r->lines.size())) return r->text.length;
  const EditLine& to = r->lines[static_cast<size_t>(target)];
  return to.start + EditPositionAt(font.Dc(), Units(r) + to.start, to.length, column);
}

void Key(HWND hwnd, EditRecord* r, UINT vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  size_t line = EditLineOf(r->lines, r->caret);
  switch (vk) {
    case VK_LEFT:
      if (!shift && SelEnd(r) > SelStart(r)) return MoveCaret(hwnd, r, SelStart(r), false);
      return MoveCaret(hwnd, r, StepLeft(r, r->caret), shift);
    case VK_RIGHT:
      if (!shift && SelEnd(r) > SelStart(r)) return MoveCaret(hwnd, r, SelEnd(r), false);
      return MoveCaret(hwnd, r, StepRight(r, r->caret), shift);
    case VK_HOME:
      return MoveCaret(hwnd, r, r->lines[line].start, shift);
    case VK_END:
      return MoveCaret(hwnd, r, r->lines[line].start + r->lines[line].length, shift);
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multi(hwnd)) return;
      int page = 1;
      if (vk == VK_PRIOR || vk == VK_NEXT) {
        FontDC font(hwnd, r);
        page = RowsShown(hwnd, font.Dc());
      }
      int rows = (vk == VK_UP || vk == VK_PRIOR) ? -page : page;
      return MoveCaret(hwnd, r, VerticalMove(hwnd, r, rows), shift);
    }
    case VK_DELETE:
      if (SelEnd(r) == SelStart(r)) {
        if (r->caret >= r->text.length) return;
        r->anchor = StepRight(r, r->caret);
      } else if (shift) {
        Copy(r);
      }
      ReplaceSelection(hwnd, r, nullptr, 0, EditSource::kUser);
      return;
  }
}

void Character(HWND hwnd, EditRecord* r, WCHAR c) {
  switch (c) {
    case 0x01:  // Ctrl+A
      return SetSelection(hwnd, r, 0, r->text.length);
    case 0x03:  // Ctrl+C
      return Copy(r);
    case 0x18:  // Ctrl+X
      // Tested before Copy, so cutting from a read-only control leaves the clipboard alone too.
      if (StyleOf(hwnd) & ES_READONLY) return;
      Copy(r);
      ReplaceSelection(hwnd, r, nullptr, 0, EditSource::kUser);
      return;
    case 0x16:  // Ctrl+V
      return Paste(hwnd, r);
    case u'\b':
      if (SelEnd(r) == SelStart(r)) {
        if (r->caret == 0) return;
        // Selects the step before the caret, the mirror of what Delete does in Key.
        r->anchor = StepLeft(r, r->caret);
      }
      ReplaceSelection(hwnd, r, nullptr, 0, EditSource::kUser);
      return;
    case u'\r':
      if (Multi(hwnd)) ReplaceSelection(hwnd, r, u"\r\n", 2, EditSource::kUser);
      return;
  }
  // Control characters without a case above end here and never reach the text; 0x7F is tested
  // apart because it lies above the space.
  if (c < u' ' || c == 0x7F) return;
  LONG style = StyleOf(hwnd);
  if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) return;
  // Only the ASCII letters are converted, where the two cases lie 32 apart: 'a' is 97 and 'A' is
  // 65.
  if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - 32);
  if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c + 32);
  ReplaceSelection(hwnd, r, &c, 1, EditSource::kUser);
}

// The text position under a point of the client area.
size_t PositionAt(HWND hwnd, EditRecord* r, int x, int y) {
  FontDC font(hwnd, r);
  RECT area = TextArea(hwnd);
  size_t line = 0;
  if (Multi(hwnd)) {
    int row = y < 0 ? -1 : y / ControlLineHeight(font.Dc());
    long long index = static_cast<long long>(r->top) + row;
    line = static_cast<size_t>(std::clamp<long long>(index, 0, r->lines.size() - 1));
  }
  const EditLine& l = r->lines[line];
  int column = x - area.left + (Multi(hwnd) ? 0 : r->scroll_x);
  return l.start + EditPositionAt(font.Dc(), Units(r) + l.start, l.length, column);
}

void Paint(HWND hwnd, EditRecord* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client = ControlClient(hwnd);
  bool plain = ControlEnabled(hwnd) && !(StyleOf(hwnd) & ES_READONLY);
  FillRect(dc, &client, ControlColors(hwnd, dc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC));
  HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
  RECT area = TextArea(hwnd);
  // Keeps text that is scrolled sideways or runs too long from being drawn over the margins.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  int height = ControlLineHeight(dc);
  bool multi = Multi(hwnd);
  bool focused = GetFocus() == hwnd;
  bool show_selection = focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  // A single line is centred vertically: height 30 with a 16-pixel line starts at 7. When the line
  // is taller than the control it starts at the top.
  int y = multi ? area.top : area.top + std::max(0, (area.bottom - area.top - height) / 2);
  int x0 = area.left - (multi ? 0 : r->scroll_x);
  for (size_t i = multi ? r->top : 0; i < r->lines.size() && y < area.bottom; ++i, y += height) {
    const EditLine& l = r->lines[i];
    const WCHAR* text = Units(r) + l.start;
    ExtTextOutW(dc, x0, y, 0, nullptr, text, static_cast<UINT>(l.length), nullptr);
    size_t from = std::max(SelStart(r), l.start), to = std::min(SelEnd(r), l.start + l.length);
    if (show_selection && from < to) {
      RECT sel{x0 + EditColumnOf(dc, text, from - l.start), y,
               x0 + EditColumnOf(dc, text, to - l.start), y + height};
      InvertRect(dc, &sel);
    }
    // Where a line wraps, one position is both the end of that line and the start of the next.
    // EditLineOf picks the later line, so the caret is drawn only once.
    bool caret_here = EditLineOf(r->lines, r->caret) == i;
    if (focused && caret_here) {
      RECT caret{x0 + EditColumnOf(dc, text, r->caret - l.start), y, 0, y + height};
      caret.right = caret.left + 1;
      InvertRect(dc, &caret);
    }
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void Scroll(HWND hwnd, EditRecord* r, WPARAM wparam) {
  FontDC font(hwnd, r);
  long long rows = RowsShown(hwnd, font.Dc());
  long long last = std::max<long long>(0, static_cast<long long>(r->lines.size()) - rows);
  long long top = 0;
  if (!ControlScrollRow(wparam, static_cast<long long>(r->top), rows, last, &top)) return;
  r->top = static_cast<size_t>(top);
  UpdateScrollBar(hwnd, r, font.Dc());
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT GetText(EditRecord* r, WPARAM size, LPARAM lparam) {
  auto* buffer = reinterpret_cast<WCHAR*>(lparam);
  if (!buffer || size == 0) return 0;
  // The size counts the closing null, so one unit is held back for it: size 5 with 8 units of text
  // copies 4 and returns 4. The zero test above keeps this subtraction from wrapping.
  size_t n = std::min(r->text.length, static_cast<size_t>(size) - 1);
  std::copy_n(Units(r), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT Input(HWND hwnd, EditRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
  switch (message) {
    case WM_LBUTTONDOWN: {
      if (!ControlTrackStart(hwnd, &r->tracking)) return 0;
      bool extend = (wparam & MK_SHIFT) != 0;
      MoveCaret(hwnd, r, PositionAt(hwnd, r, x, y), extend);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (r->tracking) MoveCaret(hwnd, r, PositionAt(hwnd, r, x, y), true);
      return 0;
    case WM_LBUTTONUP:
      ControlTrackEnd(&r->tracking);
      return 0;
    case WM_KEYDOWN:
      Key(hwnd, r, static_cast<UINT>(wparam));
      return 0;
    case WM_CHAR:
      Character(hwnd, r, static_cast<WCHAR>(wparam));
      return 0;
  }
  return 0;
}

LRESULT EditMessage(HWND hwnd, EditRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case EM_GETSEL: {
      // Either pointer may be null. They receive the full offsets, while the return value has 16
      // bits for each, so larger offsets are reported there as 65535.
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = static_cast<DWORD>(SelStart(r));
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = static_cast<DWORD>(SelEnd(r));
      size_t start = std::min<size_t>(SelStart(r), 0xFFFF),
             end = std::min<size_t>(SelEnd(r), 0xFFFF);
      return static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL: {
      // Narrowing to int first makes a -1 passed in a 64-bit parameter negative again.
      long long start = static_cast<int>(wparam), end = static_cast<int>(lparam);
      if (start < 0) {
        SetSelection(hwnd, r, r->caret, r->caret);  // -1 takes the selection away
        return 0;
      }
      size_t length = r->text.length;
      // A negative end means the end of the text, so 0 and -1 select everything. The caret goes to
      // the end value and the anchor to the start value.
      size_t to = end < 0 ? length : std::min<size_t>(static_cast<size_t>(end), length);
      SetSelection(hwnd, r, std::min<size_t>(static_cast<size_t>(start), length), to);
      return 0;
    }
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<const WCHAR*>(lparam);
      ReplaceSelection(hwnd, r, text, ControlStringLength(text), EditSource::kReplace);
      return 0;
    }
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer than the new limit is not cut; the
      // limit only holds back later growth.
      r->limit = wparam == 0 ? kLargestLimit : std::min<size_t>(wparam, kLargestLimit);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(r->limit);
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(r->lines.size());
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(Multi(hwnd) ? r->top : 0);
    case EM_SCROLLCARET:
      Relayout(hwnd, r, true);
      return TRUE;
    case EM_GETMODIFY:
      return r->modified;
    case EM_SETMODIFY:
      r->modified = wparam != 0;
      return 0;
    case EM_SETREADONLY: {
      LONG style = StyleOf(hwnd);
      SetWindowLongW(hwnd, GWL_STYLE, wparam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      // Paint chooses its colours by the read-only style, so the change shows only after a
      // repaint.
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case WM_COPY:
      Copy(r);
      return 0;
    case WM_CUT:
      if (StyleOf(hwnd) & ES_READONLY) return 0;
      Copy(r);
      ReplaceSelection(hwnd, r, nullptr, 0, EditSource::kUser);
      return 0;
    case WM_CLEAR:
      ReplaceSelection(hwnd, r, nullptr, 0, EditSource::kUser);
      return 0;
    case WM_PASTE:
      Paste(hwnd, r);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

bool SetText(HWND hwnd, EditRecord* r, const WCHAR* text) {
  r->anchor = 0;
  r->caret = r->text.length;
  bool done = ReplaceSelection(hwnd, r, text, ControlStringLength(text), EditSource::kSetText);
  // The parent may destroy the control on the EN_CHANGE of the new text.
  if (ControlRecordOf<EditRecord>(hwnd) != r) return done;
  r->caret = r->anchor = 0;
  r->scroll_x = 0;
  r->top = 0;
  r->modified = false;
  Relayout(hwnd, r, false);
  return done;
}

}  // namespace

LRESULT CALLBACK EditControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  EditRecord* r = nullptr;
  LRESULT result = 0;
  if (ControlStandardMessage(hwnd, message, &r, &result) == ControlStep::kAnswered) return result;
  if (!r) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_CREATE: {
      // Without room for its text the control is not made (WM_DESTROY frees the record).
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      const WCHAR* text = cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : u"";
      if (!ControlTextAssign(&r->text, text, ControlStringLength(text))) return -1;
      DefWindowProcW(hwnd, WM_SETTEXT, 0, 0);  // the text lives in the record
      Relayout(hwnd, r, false);
      return 0;
    }
    case WM_PAINT:
      Paint(hwnd, r);
      return 0;
    case WM_SIZE:
      Relayout(hwnd, r, false);
      return 0;
    case WM_SETTEXT:
      return SetText(hwnd, r, reinterpret_cast<const WCHAR*>(lparam)) ? TRUE : FALSE;
    case WM_GETTEXT:
      return GetText(r, wparam, lparam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(r->text.length);
    case WM_SETFONT:
      r->font = reinterpret_cast<HFONT>(wparam);
      Relayout(hwnd, r, false);
      if (LOWORD(lparam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      ControlNotify(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != hwnd) r->tracking = false;
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Only a multi-line edit with ES_WANTRETURN keeps Return for a new line; in any other
      // Return presses the dialog's default button. Tab and Escape stay the dialog's.
      if (Multi(hwnd) && (StyleOf(hwnd) & ES_WANTRETURN) && wparam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_VSCROLL:
      if (Multi(hwnd)) Scroll(hwnd, r, wparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_CHAR:
      return Input(hwnd, r, message, wparam, lparam);
  }
  return EditMessage(hwnd, r, message, wparam, lparam);
}
