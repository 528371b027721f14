// The default frame of a window: a 1-pixel border for WS_BORDER and a plain strip of
// SM_CXVSCROLL pixels at the right for WS_VSCROLL that ignores the stylus, until a scroll-bar
// module sets hooks of its own. Also the scroll state that SetScrollInfo keeps, and the bar it
// gives a window without WS_VSCROLL while the range scrolls.
#include <algorithm>

#include "platform/device/device_state.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_record.h"
#include "platform/wingdi.h"

namespace {

constexpr int kScrollBarWidth = 13;
constexpr COLORREF kStripColour = RGB(0xD8, 0xD8, 0xD8);
constexpr COLORREF kLineColour = RGB(0x80, 0x80, 0x80);

void DefaultClientRect(HWND, DWORD style, DWORD, int width, int height, RECT* client) {
  *client = RECT{0, 0, width, height};
  if ((style & WS_CAPTION) == WS_BORDER) InflateRect(client, -1, -1);
  if (style & WS_VSCROLL) client->right = std::max(client->left, client->right - kScrollBarWidth);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void DefaultPaint(HWND hwnd, HDC dc) {
  Window* w = WindowFind(hwnd);
  if (!w) return;
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  if ((w->style & WS_CAPTION) == WS_BORDER) {
    Fill(dc, RECT{0, 0, width, 1}, 0);
    Fill(dc, RECT{0, height - 1, width, height}, 0);
    Fill(dc, RECT{0, 0, 1, height}, 0);
    Fill(dc, RECT{width - 1, 0, width, height}, 0);
  }
  if (w->style & WS_VSCROLL) {
    RECT strip{w->client.right, w->client.top, w->client.right + kScrollBarWidth, w->client.bottom};
    Fill(dc, strip, kStripColour);
    Fill(dc, RECT{strip.left, strip.top, strip.left + 1, strip.bottom}, kLineColour);
  }
}

void DefaultPointer(HWND, UINT, POINT) {}

bool DefaultMenuKey(HWND, WCHAR) {
  return false;
}

}  // namespace

// The frame hooks of the device run.
struct WindowFrameHooksState {
  WindowFrameHooks hooks = WindowDefaultFrameHooks();
};

namespace {

WindowFrameHooks& Hooks() {
  return Device().window_frame.Get().hooks;
}

}  // namespace

WindowFrameHooks WindowDefaultFrameHooks() {
  return WindowFrameHooks{DefaultClientRect, DefaultPaint, DefaultPointer, DefaultMenuKey};
}

const WindowFrameHooks& WindowGetFrameHooks() {
  return Hooks();
}

void WindowSetFrameHooks(const WindowFrameHooks& hooks) {
  WindowFrameHooks defaults = WindowDefaultFrameHooks();
  Hooks() = WindowFrameHooks{hooks.client_rect ? hooks.client_rect : defaults.client_rect,
                             hooks.paint ? hooks.paint : defaults.paint,
                             hooks.pointer ? hooks.pointer : defaults.pointer,
                             hooks.menu_key ? hooks.menu_key : defaults.menu_key};
  for (auto& [number, w] : Windows().windows) {
    RECT old = w->client;
    WindowRecomputeClient(w.get());
    if (!EqualRect(&old, &w->client)) {
      WindowRefreshTargets(w.get());
      WindowInvalidateAll(w.get(), true);
    }
    w->frame_dirty = true;
  }
}

SCROLLINFO* WindowVerticalScrollInfo(HWND hwnd) {
  Window* w = WindowFind(hwnd);
  return w ? &w->vscroll : nullptr;
}

namespace {

// Whether the range leaves anything to scroll: more positions than one page shows.
bool RangeScrolls(const SCROLLINFO& s) {
  long long span = static_cast<long long>(s.nMax) - s.nMin;
  return span >= std::max<long long>(s.nPage, 1);
}

// A window without WS_VSCROLL gets the bar while its range scrolls, and loses it again when the
// range stops scrolling; a bar the program asked for stays. The client area changes, so the
// window hears of its new size.
void ShowBarForRange(HWND hwnd, Window* w, bool disable_instead) {
  bool scrolls = RangeScrolls(w->vscroll);
  bool has_bar = (w->style & WS_VSCROLL) != 0;
  if (!has_bar && scrolls) {
    w->style |= WS_VSCROLL;
    w->vscroll_from_range = true;
  } else if (has_bar && !scrolls && w->vscroll_from_range && !disable_instead) {
    w->style &= ~WS_VSCROLL;
    w->vscroll_from_range = false;
  } else {
    return;
  }
  WindowRecomputeClient(w);
  WindowRefreshTargets(w);
  WindowInvalidateAll(w, true);
  w->frame_dirty = true;
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
}

}  // namespace

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Window* w = WindowFind(hwnd);
  if (!w || !info || bar != SB_VERT) return 0;
  SCROLLINFO& s = w->vscroll;
  if (info->fMask & SIF_RANGE) {
    s.nMin = info->nMin;
    s.nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
  if (info->fMask & SIF_POS) s.nPos = info->nPos;
  if (info->fMask & SIF_TRACKPOS) s.nTrackPos = info->nTrackPos;
  // The page fits the range, and the position stays where a whole page still fits.
  long long span = static_cast<long long>(s.nMax) - s.nMin + 1;
  if (s.nPage > span) s.nPage = static_cast<UINT>(span);
  long long last = s.nMax - std::max<long long>(static_cast<long long>(s.nPage) - 1, 0);
  s.nPos =
      static_cast<int>(std::clamp<long long>(s.nPos, s.nMin, std::max<long long>(last, s.nMin)));
  if (redraw) w->frame_dirty = true;
  ShowBarForRange(hwnd, w, (info->fMask & SIF_DISABLENOSCROLL) != 0);
  w = WindowFind(hwnd);
  return w ? w->vscroll.nPos : 0;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  Window* w = WindowFind(hwnd);
  if (!w || !info || bar != SB_VERT) return FALSE;
  const SCROLLINFO& s = w->vscroll;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.nMin;
    info->nMax = s.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.nPage;
  if (info->fMask & SIF_POS) info->nPos = s.nPos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.nTrackPos;
  return TRUE;
}
