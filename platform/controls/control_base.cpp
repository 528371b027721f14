// What the dialog controls share; see control_base.h.
#include "platform/controls/control_base.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/device/device_state.h"
#include "platform/frame/ui_draw.h"

namespace {

// Holds what the control procedures share, above all the lifetime of their records.
// ControlsRegisterClasses frees leftover records before it registers the window classes. A new
// record is entered in the live map and its pointer attached to the window's slot; freeing it
// takes it out of the map again. ControlText owns a growing heap block, and both
// ControlTextReplace and ControlTextAssign reserve room before they write, so a failed allocation
// leaves the text as it was.
constexpr int kRecordSlot = 0;  // the first extra slot of each control class
// With the NUL this makes 16 units; growing by capacity * 2 + 1 gives 31, then 63, so the block
// doubles each time.
constexpr size_t kFirstCapacity = 15;

struct ControlClass {
  const WCHAR* name;
  WNDPROC proc;
};

}  // namespace

// The records of the device run's controls, each with the call that frees it. A control that
// never got WM_DESTROY (the device stopped under it) is freed at the next stop or start.
struct ControlsState {
  std::map<void*, void (*)(void*)> live;
};

namespace {

std::map<void*, void (*)(void*)>& LiveRecords() {
  return Device().controls.Get().live;
}

}  // namespace

void ControlRemember(void* record, void (*free_record)(void*)) {
  LiveRecords()[record] = free_record;
}

void ControlForget(void* record) {
  LiveRecords().erase(record);
}

void ControlsFreeOrphans() {
  while (!LiveRecords().empty()) {
    // The free function must call ControlForget, as ControlDelete does, or the loop would not end.
    // That erase invalidates the iterator, so begin() is fetched anew on each pass.
    auto first = LiveRecords().begin();
    first->second(first->first);  // forgets it too
  }
}

void ControlsRegisterClasses() {
  ControlsFreeOrphans();
  static const ControlClass kClasses[] = {
      {u"STATIC", StaticControlProc},
      {u"EDIT", EditControlProc},
      {u"LISTBOX", ListBoxControlProc},
      {u"BUTTON", ButtonControlProc},
  };
  for (const ControlClass& c : kClasses) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = c.proc;
    // Room for the one pointer that ControlAttach keeps at kRecordSlot.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = c.name;
    RegisterClassW(&wc);
  }
}

void ControlAttach(HWND hwnd, void* record) {
  SetWindowLongPtrW(hwnd, kRecordSlot, reinterpret_cast<LONG_PTR>(record));
}

void* ControlAttached(HWND hwnd) {
  return reinterpret_cast<void*>(GetWindowLongPtrW(hwnd, kRecordSlot));
}

ControlText& ControlText::operator=(ControlText&& other) noexcept {
  // Without this test a self-move would free the block and then go on using it.
  if (this != &other) {
    if (units) LocalFree(units);
    units = other.units;
    length = other.length;
    capacity = other.capacity;
    other.units = nullptr;
    other.length = other.capacity = 0;
  }
  return *this;
}

ControlText::~ControlText() {
  if (units) LocalFree(units);
}

bool ControlTextReserve(ControlText* text, size_t length) {
  // units is tested as well, so that even a request for length 0 yields a terminated buffer.
  if (text->units && length <= text->capacity) return true;
  size_t capacity = text->capacity ? text->capacity : kFirstCapacity;
  while (capacity < length) capacity = capacity * 2 + 1;
  SIZE_T bytes = (capacity + 1) * sizeof(WCHAR);
  HLOCAL block =
      text->units ? LocalReAlloc(text->units, bytes, LMEM_MOVEABLE) : LocalAlloc(LMEM_FIXED, bytes);
  if (!block) return false;
  text->units = static_cast<WCHAR*>(block);
  // Capacity 0 means a first block, whose memory is not cleared; a regrown one keeps its text and
  // NUL.
  if (text->capacity == 0) text->units[0] = 0;
  text->capacity = capacity;
  return true;
}

bool ControlTextReplace(ControlText* text, size_t at, size_t count, const WCHAR* with, size_t n) {
  if (at > text->length) at = text->length;
  // Written as a subtraction because at + count could overflow for a huge count.
  if (count > text->length - at) count = text->length - at;
  size_t length = text->length - count + n;
  if (!ControlTextReserve(text, length)) return false;
  WCHAR* u = text->units;
  // Replacing 3 units at 1 of "hello" by "XY" gives length 4 and moves one unit from 4 to 3:
  // "hXYo". The ranges may overlap, hence memmove. The new units must not come from this same
  // text, whose block may just have moved.
  std::memmove(u + at + n, u + at + count, (text->length - at - count) * sizeof(WCHAR));
  if (n) std::memcpy(u + at, with, n * sizeof(WCHAR));
  text->length = length;
  u[length] = 0;
  return true;
}

bool ControlTextAssign(ControlText* text, const WCHAR* with, size_t n) {
  if (!ControlTextReserve(text, n)) return false;
  if (n) std::memmove(text->units, with, n * sizeof(WCHAR));
  text->length = n;
  text->units[n] = 0;
  return true;
}

const WCHAR* ControlTextUnits(const ControlText& text) {
  return text.units ? text.units : u"";
}

size_t ControlStringLength(const WCHAR* s) {
  size_t n = 0;
  while (s && s[n]) ++n;
  return n;
}

void ControlNotify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
               reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH ControlColors(HWND hwnd, HDC dc, UINT message) {
  bool enabled = ControlEnabled(hwnd);
  // The defaults go in first, so that colours the parent sets while handling the message win.
  SetTextColor(dc, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  HWND parent = GetParent(hwnd);
  HBRUSH brush = nullptr;
  if (parent) {
    brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(hwnd)));
  }
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

HFONT ControlFontOrDefault(HFONT font) {
  return font ? font : ui::Font(false);
}

int ControlLineHeight(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // At least 1, even if GetTextMetricsW fails and leaves tm zeroed.
  return tm.tmHeight > 0 ? tm.tmHeight : 1;
}

bool ControlEnabled(HWND hwnd) {
  return IsWindowEnabled(hwnd) != FALSE;
}

void ControlFocusMark(HDC dc, RECT rect) {
  DrawFocusRect(dc, &rect);
}

RECT ControlClient(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

bool ControlScrollRow(WPARAM wparam, long long top, long long page, long long last,
                      long long* row) {
  // From top 5 with page 10 and last 20, SB_PAGEUP gives -5, clamped to 0, and SB_PAGEDOWN gives
  // 15. last must not be negative, or the clamp has no valid range.
  switch (LOWORD(wparam)) {
    case SB_LINEUP:
      top -= 1;
      break;
    case SB_LINEDOWN:
      top += 1;
      break;
    case SB_PAGEUP:
      top -= page;
      break;
    case SB_PAGEDOWN:
      top += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      top = HIWORD(wparam);  // unsigned: the bar's positions run from 0
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = last;
      break;
    default:
      return false;
  }
  *row = std::clamp(top, 0ll, last);
  return true;
}

bool ControlTrackStart(HWND hwnd, bool* tracking) {
  if (GetFocus() != hwnd) {
    void* record = ControlAttached(hwnd);
    SetFocus(hwnd);
    // A new window could have received the same handle, so the record is compared too. The flag
    // may lie inside the freed record, so it is not written on this path.
    if (!IsWindow(hwnd) || ControlAttached(hwnd) != record) return false;
  }
  *tracking = true;
  SetCapture(hwnd);
  return true;
}

bool ControlTrackEnd(bool* tracking) {
  if (!*tracking) return false;
  *tracking = false;
  // ReleaseCapture sends WM_CAPTURECHANGED before it returns; with the flag already cleared, the
  // handler does not take a normal release for a lost capture.
  ReleaseCapture();
  return true;
}

WCHAR ControlFold(WCHAR c) {
  if (c >= u'A' && c <= u'Z') return static_cast<WCHAR>(c + 32);
  if (c < 0xC0) return c;
  // These capitals lie 32 below their small letters: 0xC9 becomes 0xE9. 0xD7 is the multiplication
  // sign and 0x3A2 is unassigned, so both stay as they are.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F)) {
    return static_cast<WCHAR>(c + 32);
  }
  if (c >= 0x400 && c <= 0x40F) return static_cast<WCHAR>(c + 80);
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x178 && c != 0x17F) {
    // Latin Extended-A pairs: upper case on the even unit up to U+0137, on the odd one after.
    bool odd_upper = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    // 0x100 is even and becomes 0x101; 0x139 is odd and becomes 0x13A. Small letters fail the test
    // and pass through.
    if (odd_upper ? (c & 1) : !(c & 1)) return static_cast<WCHAR>(c + 1);
  }
  return c;
}

int ControlCompareNoCase(const WCHAR* a, size_t a_length, const WCHAR* b, size_t b_length) {
  size_t n = a_length < b_length ? a_length : b_length;
  for (size_t i = 0; i < n; ++i) {
    // The order follows folded unit values, not a dictionary: "Abc" sorts before "abd" because c
    // is below d.
    WCHAR x = ControlFold(a[i]), y = ControlFold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a_length == b_length ? 0 : (a_length < b_length ? -1 : 1);
}

bool ControlStartsWithNoCase(const WCHAR* text, size_t length, const WCHAR* prefix,
                             size_t prefix_length) {
  // Also keeps the loop inside text. An empty prefix matches any text.
  if (prefix_length > length) return false;
  for (size_t i = 0; i < prefix_length; ++i) {
    if (ControlFold(text[i]) != ControlFold(prefix[i])) return false;
  }
  return true;
}
