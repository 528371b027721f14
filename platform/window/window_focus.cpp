// The foreground (active) top-level window, the key focus, enabling, the stylus capture and the
// key state. One process, so the foreground window and the active window are the same.
#include "platform/window/window_peers.h"
#include "platform/window/window_record.h"

namespace {

// Null is accepted, so callers pass the result of WindowFind straight in.
bool CanActivate(const Window* w) {
  return w && WindowIsTopLevel(w) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !(w->ex_style & WS_EX_NOACTIVATE) && !w->destroying;
}

// Sends the WM_ACTIVATE pair; the new window is already the foreground one when it gets hers.
void Activate(HWND next) {
  auto& table = Windows();
  HWND previous = table.foreground;
  if (previous == next) return;
  // The old window hears WA_INACTIVE while table.foreground still names it.
  if (WindowFind(previous)) {
    SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
  }
  // A focus inside the window losing the foreground goes with it.
  if (Window* f = WindowFind(table.focus)) {
    Window* top = WindowTopLevelOf(f);
    if (top && top->handle != next) {
      HWND old = table.focus;
      // The focus is cleared before the message goes out, so a handler that calls GetFocus finds
      // none. With next null, the focus is dropped whichever top-level window holds it.
      table.focus = nullptr;
      SendMessageW(old, WM_KILLFOCUS, 0, 0);
    }
  }
  table.foreground = next;
  // The handlers called above may have destroyed next, so it is looked up again before it is
  // raised, and once more before it is sent WM_ACTIVATE.
  if (Window* w = WindowFind(next)) WindowZInsertTop(w);
  TaskBarInvalidate();
  if (WindowFind(next)) {
    SendMessageW(next, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                 reinterpret_cast<LPARAM>(WindowFind(previous) ? previous : nullptr));
  }
}

}  // namespace

HWND WINAPI GetForegroundWindow(void) {
  HWND h = Windows().foreground;
  if (WindowFind(h)) return h;
  // Nothing of this process is in front: the other reader's front window, when one runs.
  return WindowPeerRemoteForeground();
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  if (!WindowFind(hwnd) && WindowPeerIsRemote(hwnd)) return WindowPeerRemoteActivate(hwnd);
  Window* w = WindowTopLevelOf(WindowFind(hwnd));
  // A child handle has been resolved to its top-level window by now. This test is looser than
  // CanActivate: a hidden window or one with WS_EX_NOACTIVATE passes when asked for by handle.
  if (!w || !WindowIsTopLevel(w) || (w->style & WS_DISABLED) || w->destroying) return FALSE;
  if (Windows().foreground == w->handle) {
    // A window already in front is only raised; it gets no second WM_ACTIVATE.
    WindowZInsertTop(w);
    return TRUE;
  }
  Activate(w->handle);
  return TRUE;
}

HWND WINAPI GetActiveWindow(void) {
  return GetForegroundWindow();
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
  // Read first, because SetForegroundWindow replaces it.
  HWND previous = GetForegroundWindow();
  return SetForegroundWindow(hwnd) ? previous : nullptr;
}

// Picks a successor in a fixed order: prefer, or the owner of the leaving window when prefer is
// null, then the first window in top_levels that can be activated. If another live window is
// already in front, nothing changes.
void WindowActivateAnotherThan(HWND leaving, HWND prefer) {
  auto& table = Windows();
  if (table.foreground && table.foreground != leaving && WindowFind(table.foreground)) return;
  // With the foreground cleared first, Activate has no previous window and sends the leaving one
  // no WA_INACTIVE.
  table.foreground = nullptr;
  Window* gone = WindowFind(leaving);
  if (!prefer && gone) prefer = gone->owner;
  if (prefer != leaving && CanActivate(WindowFind(prefer))) {
    Activate(prefer);
    return;
  }
  for (HWND h : table.top_levels) {
    if (h != leaving && CanActivate(WindowFind(h))) {
      // The walk ends with this call, so the list is not read further after message handlers have
      // run.
      Activate(h);
      return;
    }
  }
  TaskBarInvalidate();
}

HWND WindowDesktopAway() {
  HWND away = Windows().focus_away;
  return WindowFind(away) ? away : nullptr;
}

void WindowDesktopBringingBack() {
  Windows().desktop_coming_back = true;
}

bool WindowDesktopComingBack() {
  return Windows().desktop_coming_back && WindowDesktopAway();
}

void WindowDesktopFocus(bool gained) {
  auto& table = Windows();
  table.desktop_coming_back = false;
  if (!gained) {
    // A second loss in a row finds no foreground window and returns, which keeps the window
    // remembered by the first.
    if (!WindowFind(table.foreground)) return;
    table.focus_away = table.foreground;
    // Activating null sends WA_INACTIVE to the remembered window and takes the key focus away.
    // focus_away is set before this, so handlers already see it through WindowDesktopAway.
    Activate(nullptr);
    return;
  }
  HWND back = table.focus_away;
  table.focus_away = nullptr;
  // The remembered window may have been destroyed, hidden or disabled meanwhile; then another one
  // is chosen.
  if (CanActivate(WindowFind(back))) {
    Activate(back);
  } else {
    WindowActivateAnotherThan(nullptr);
  }
}

// The capture is cleared without a message, while a lost focus is announced with WM_KILLFOCUS.
// That send comes last, when both fields are already up to date.
void WindowDropFocusInside(HWND hwnd) {
  auto& table = Windows();
  if (table.capture && (table.capture == hwnd || IsChild(hwnd, table.capture))) {
    table.capture = nullptr;
  }
  if (table.focus && (table.focus == hwnd || IsChild(hwnd, table.focus))) {
    HWND old = table.focus;
    table.focus = nullptr;
    if (WindowFind(old)) SendMessageW(old, WM_KILLFOCUS, 0, 0);
  }
}

HWND WINAPI SetFocus(HWND hwnd) {
  auto& table = Windows();
  HWND previous = WindowFind(table.focus) ? table.focus : nullptr;
  if (!hwnd) {
    table.focus = nullptr;
    if (previous) SendMessageW(previous, WM_KILLFOCUS, 0, 0);
    return previous;
  }
  Window* w = WindowFind(hwnd);
  if (!w || w->destroying) return nullptr;
  // Checks the window and its ancestors up to and including the top-level one.
  for (Window* a = w; a; a = WindowIsTopLevel(a) ? nullptr : WindowFind(a->parent)) {
    if (a->style & WS_DISABLED) return nullptr;  // a disabled window cannot take the keys
  }
  if (previous == hwnd) return previous;
  // The focus lives in the foreground window: bring its top-level window forward first.
  Window* top = WindowTopLevelOf(w);
  if (top && table.foreground != top->handle && CanActivate(top)) Activate(top->handle);
  // Activation changes the focus: DefWindowProcW answers WM_ACTIVATE by focusing the top-level
  // window when nothing inside it has the focus. For a child hwnd, previous is then that top-level
  // window, and it gets the WM_KILLFOCUS below.
  previous = WindowFind(table.focus) ? table.focus : nullptr;
  // A handler run by Activate may have destroyed the window.
  if (!WindowFind(hwnd)) return nullptr;
  table.focus = hwnd;
  if (previous && previous != hwnd) {
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  }
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; then hwnd must not be told that
  // it has it.
  if (table.focus == hwnd) {
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND WINAPI GetFocus(void) {
  HWND h = Windows().focus;
  return WindowFind(h) ? h : nullptr;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = WindowFind(hwnd);
  if (!w) return FALSE;
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    w->style |= WS_DISABLED;
    // The style bit is set before this call, so a WM_KILLFOCUS handler that tries to give the
    // focus back is refused by SetFocus.
    WindowDropFocusInside(hwnd);
    SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
  }
  // The result is the state before the call, not whether the call succeeded.
  return was_disabled;
}

HWND WINAPI SetCapture(HWND hwnd) {
  auto& table = Windows();
  HWND previous = WindowFind(table.capture) ? table.capture : nullptr;
  // An unknown handle leaves the capture as it is and still reports the current holder.
  if (!WindowFind(hwnd)) return previous;
  table.capture = hwnd;
  if (previous && previous != hwnd) {
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  return previous;
}

BOOL WINAPI ReleaseCapture(void) {
  auto& table = Windows();
  HWND previous = table.capture;
  // Cleared before WM_CAPTURECHANGED is sent, so GetCapture inside the handler returns null.
  table.capture = nullptr;
  if (WindowFind(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture(void) {
  HWND h = Windows().capture;
  return WindowFind(h) ? h : nullptr;
}

SHORT WINAPI GetKeyState(int virtual_key) {
  if (virtual_key < 0 || virtual_key > 255) return 0;
  // Only the high bit is reported, which makes the SHORT negative (-32768) while the key is down.
  // The low toggle bit stays 0.
  return Windows().key_down[virtual_key] ? static_cast<SHORT>(0x8000) : 0;
}

SHORT WINAPI GetAsyncKeyState(int virtual_key) {
  return GetKeyState(virtual_key);
}
