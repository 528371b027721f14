// Device-internal: what the dialog controls share: their window classes, a record per control
// kept in the window's first extra slot and allocated from the device heap (so that running
// out of memory is reported, never thrown), text buffers on that heap, the notifications to the
// parent, the colours the parent may choose, the control font and the focus mark.
// Built on the Win32 calls of winuser.h, wingdi.h and winbase.h only.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "platform/winbase.h"
#include "platform/windlg.h"
#include "platform/wingdi.h"

// Registers "STATIC", "EDIT", "LISTBOX" and "BUTTON" (each device start; a class already there
// stays as it is), after freeing the records of an earlier run's controls.
void ControlsRegisterClasses();

// The four control procedures, for the class table.
LRESULT CALLBACK StaticControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK EditControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ListBoxControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ButtonControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// ---- The control's record ----------------------------------------------------------------------

// Every record alive, with how to free it: a device that stops drops its windows without a
// message, and the next start frees what they held.
void ControlRemember(void* record, void (*free_record)(void*));
void ControlForget(void* record);
void ControlsFreeOrphans();

// A fresh T on the device heap, or NULL when it has no memory left.
template <typename T>
void ControlDelete(T* record) {
  if (!record) return;
  ControlForget(record);
  record->~T();
  LocalFree(static_cast<HLOCAL>(static_cast<void*>(record)));
}
template <typename T>
T* ControlNew() {
  void* block = LocalAlloc(LMEM_FIXED, sizeof(T));
  if (!block) return nullptr;
  T* record = new (block) T();
  ControlRemember(record, [](void* r) { ControlDelete(static_cast<T*>(r)); });
  return record;
}

void ControlAttach(HWND hwnd, void* record);
void* ControlAttached(HWND hwnd);
template <typename T>
T* ControlRecordOf(HWND hwnd) {
  return static_cast<T*>(ControlAttached(hwnd));
}

// The part of every control's procedure that is alike: the record made on WM_CREATE (when the
// heap has no room the control is not made) and freed on WM_DESTROY, no separate erasing
// (WM_PAINT fills the whole control), WM_GETFONT, and a repaint on WM_ENABLE. *record is the
// control's record afterwards (NULL when it has none); kAnswered when *result is the answer.
enum class ControlStep { kAnswered, kGoOn };
template <typename T>
ControlStep ControlStandardMessage(HWND hwnd, UINT message, T** record, LRESULT* result) {
  *record = ControlRecordOf<T>(hwnd);
  *result = 0;
  switch (message) {
    case WM_CREATE:
      *record = ControlNew<T>();
      if (!*record) {
        *result = -1;
        return ControlStep::kAnswered;
      }
      ControlAttach(hwnd, *record);
      return ControlStep::kGoOn;  // the control may have steps of its own
    case WM_DESTROY:
      ControlAttach(hwnd, nullptr);
      ControlDelete(*record);
      *record = nullptr;
      return ControlStep::kAnswered;
    case WM_ERASEBKGND:
      *result = 1;
      return ControlStep::kAnswered;
    case WM_GETFONT:
      *result = *record ? reinterpret_cast<LRESULT>((*record)->font) : 0;
      return ControlStep::kAnswered;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return ControlStep::kAnswered;
  }
  return ControlStep::kGoOn;
}

// ---- Text on the device heap -------------------------------------------------------------------

// UTF-16 text with room to grow; units is NUL-terminated whenever it is not NULL.
struct ControlText {
  WCHAR* units = nullptr;
  size_t length = 0;
  size_t capacity = 0;  // units that fit before the NUL
  ControlText() = default;
  ControlText(const ControlText&) = delete;
  ControlText& operator=(const ControlText&) = delete;
  ControlText(ControlText&& other) noexcept { *this = std::move(other); }
  ControlText& operator=(ControlText&& other) noexcept;
  ~ControlText();
};

// Room for length units; false (the text unchanged) when the heap has none.
bool ControlTextReserve(ControlText* text, size_t length);
// Replaces count units at `at` by n units of with; false (unchanged) when out of memory.
bool ControlTextReplace(ControlText* text, size_t at, size_t count, const WCHAR* with, size_t n);
bool ControlTextAssign(ControlText* text, const WCHAR* with, size_t n);
const WCHAR* ControlTextUnits(const ControlText& text);  // never NULL
size_t ControlStringLength(const WCHAR* s);              // 0 for NULL

// ---- Behaviour shared by the controls ----------------------------------------------------------

// WM_COMMAND (id, code) to the parent, lParam the control.
void ControlNotify(HWND hwnd, WORD code);
// Sets the DC's default colours for the control, then asks the parent (message is one of the
// WM_CTLCOLOR* messages); the brush to fill the control with.
HBRUSH ControlColors(HWND hwnd, HDC dc, UINT message);
// The font the control draws with: its own (WM_SETFONT) or the device's default.
HFONT ControlFontOrDefault(HFONT font);
// The height of a line of the font.
int ControlLineHeight(HDC dc);
bool ControlEnabled(HWND hwnd);
// The focus mark drawn on buttons and list boxes.
void ControlFocusMark(HDC dc, RECT rect);
// The client rectangle.
RECT ControlClient(HWND hwnd);
// The first row that a scroll bar's request (WM_VSCROLL's wParam) asks for, kept within 0..last,
// from the first row shown and the rows a page holds; false for a request that moves nothing.
bool ControlScrollRow(WPARAM wparam, long long top, long long page, long long last, long long* row);
// The stylus went down on the control: it takes the focus and the capture, so that the moves
// and the release reach it wherever they are. false when the control is gone (its parent may
// destroy it on the focus notification): then nothing of its record may be touched.
bool ControlTrackStart(HWND hwnd, bool* tracking);
// The stylus came up: the capture goes back; false when the control was not tracking.
bool ControlTrackEnd(bool* tracking);

// ---- Comparing texts as the platform does ------------------------------------------------------

// The unit folded for comparisons that ignore case (Latin, Greek and Cyrillic letters).
WCHAR ControlFold(WCHAR c);
// < 0, 0, > 0 comparing folded units; the shorter text first when one begins the other.
int ControlCompareNoCase(const WCHAR* a, size_t a_length, const WCHAR* b, size_t b_length);
// Whether text begins with prefix, ignoring case.
bool ControlStartsWithNoCase(const WCHAR* text, size_t length, const WCHAR* prefix,
                             size_t prefix_length);
