// The device's window frame: caption, border and vertical scroll bar. See frame_hooks.h.
#include "platform/frame/frame_hooks.h"

#include <algorithm>

#include "platform/device/device_state.h"
#include "platform/frame/scrollbar_geometry.h"
#include "platform/frame/ui_draw.h"
#include "platform/message/device_timer.h"

namespace {

// ClientRect takes this many pixels off the client's right side and FrameScrollStrip puts the bar
// in just that gap, so both must use the same width.
constexpr int kScrollWidth = 13;

bool HasCaption(DWORD style) {
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be set; a plain non-zero
  // test would take a window with only a border for a captioned one.
  return (style & WS_CAPTION) == WS_CAPTION;
}
bool HasBorder(DWORD style) {
  return (style & WS_BORDER) != 0 || HasCaption(style);
}

// Works inward from the whole window: border, then caption, then scroll bar. A 100 by 80 window
// with all three goes from (0, 0, 100, 80) to (1, 1, 99, 79), then top 23, then right 86. The min
// and max keep the caption and the bar from pushing an edge past the opposite one.
void ClientRect(HWND, DWORD style, DWORD, int width, int height, RECT* client) {
  *client = RECT{0, 0, width, height};
  if (HasBorder(style)) InflateRect(client, -1, -1);
  if (HasCaption(style)) client->top = std::min(client->bottom, client->top + ui::kCaptionHeight);
  if (style & WS_VSCROLL) client->right = std::max(client->left, client->right - kScrollWidth);
}

struct WindowShape {
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT window{};  // in window coordinates: (0, 0, width, height)
  RECT client{};  // in window coordinates
};

// Painting and hit testing both start here, and the client comes from the same ClientRect that is
// handed out as a hook, so the drawn parts and the tapped parts agree. On false only defaults are
// in the shape.
bool ShapeOf(HWND hwnd, WindowShape* shape) {
  RECT screen;
  if (!GetWindowRect(hwnd, &screen)) return false;
  shape->style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  shape->ex_style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  shape->window = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  ClientRect(hwnd, shape->style, shape->ex_style, shape->window.right, shape->window.bottom,
             &shape->client);
  return true;
}

// An arrow or the track held down repeats its scroll: first after a pause, then steadily, as
// long as the stylus stays on the part it pressed.
constexpr int kRepeatDelayMs = 350;
// RepeatScroll starts its own timer again with this, so after the first 350 ms a held part scrolls
// about 20 times a second.
constexpr int kRepeatIntervalMs = 50;

// A press on the scroll bar, kept while the stylus is down.
struct ScrollPress {
  // Null while nothing is pressed; Pointer compares it to decide whose moves and releases belong
  // to the press.
  HWND hwnd = nullptr;
  // Stays the part first pressed even when the stylus slides off it.
  ScrollBarHit hit = ScrollBarHit::kNone;
  int grab = 0;      // where in the thumb it was taken
  int position = 0;  // the drag position
  bool ok_pressed = false;
  POINT point{};  // where the stylus is now, in window coordinates
};

}  // namespace

// The scroll-bar press of the device run.
struct ScrollPressState {
  ScrollPress press;
};

namespace {

// A reference into the device state, so assigning ScrollPress{} through it ends the press for
// painting, the timer and the pointer code alike.
ScrollPress& Press() {
  return Device().scroll_press.Get().press;
}

void PaintCaption(HDC dc, const WindowShape& s, HWND hwnd) {
  // The right edge comes from the window, not the client, because the client is already narrowed
  // by a scroll bar that the caption runs above.
  RECT caption{s.client.left, 1, s.window.right - 1, 1 + ui::kCaptionHeight};
  ui::Fill(dc, caption, ui::kWindow);
  ui::Line(dc, caption.left, caption.bottom - 1, caption.right, caption.bottom - 1, ui::kShadow);
  WCHAR title[256];
  int length = GetWindowTextW(hwnd, title, 256);
  RECT text = caption;
  text.left += 6;
  if (s.ex_style & WS_EX_CAPTIONOKBTN) {
    RECT ok = FrameCaptionOkButton(hwnd);
    text.right = ok.left - 2;
    // Moves do not clear ok_pressed, so the button looks pressed until the release, wherever the
    // stylus is.
    bool pressed = Press().ok_pressed && Press().hwnd == hwnd;
    ui::Button(dc, ok, pressed);
    ui::Text(dc, u"OK", ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ui::kText, true);
  }
  ui::Text(dc, std::u16string(title, std::max(length, 0)), text,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ui::kTitle, true);
}

void PaintScrollBar(HDC dc, HWND hwnd) {
  RECT strip = FrameScrollStrip(hwnd);
  SCROLLINFO* info = WindowVerticalScrollInfo(hwnd);
  if (IsRectEmpty(&strip) || info == nullptr) return;
  // During a drag the thumb is drawn at the drag position, so it follows the stylus even if the
  // window has not yet updated nPos.
  bool dragging = Press().hwnd == hwnd && Press().hit == ScrollBarHit::kThumb;
  ScrollBarParts parts = ScrollBarLayout(strip, *info, dragging ? Press().position : info->nPos);
  ui::Fill(dc, parts.track, ui::kFace);
  COLORREF arrow = parts.enabled ? ui::kText : ui::kGrayText;
  ui::Button(dc, parts.up, Press().hwnd == hwnd && Press().hit == ScrollBarHit::kUp);
  ui::Arrow(dc, parts.up, true, arrow);
  ui::Button(dc, parts.down, Press().hwnd == hwnd && Press().hit == ScrollBarHit::kDown);
  ui::Arrow(dc, parts.down, false, arrow);
  ui::Line(dc, strip.left, parts.track.top, strip.left, parts.track.bottom, ui::kShadow);
  if (!IsRectEmpty(&parts.thumb)) ui::Button(dc, parts.thumb, false);
}

void Paint(HWND hwnd, HDC dc) {
  WindowShape s;
  if (!ShapeOf(hwnd, &s)) return;
  if (HasBorder(s.style)) ui::Frame(dc, s.window, ui::kShadow);
  if (HasCaption(s.style)) PaintCaption(dc, s, hwnd);
  if (s.style & WS_VSCROLL) PaintScrollBar(dc, hwnd);
}

// Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. ScrollPointer
// therefore stores the full value in nTrackPos before it posts.
void PostScroll(HWND hwnd, int code, int position) {
  PostMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

// The scroll a press on the part makes (an arrow or the track beside the thumb), or -1.
int ScrollCodeOf(ScrollBarHit hit) {
  switch (hit) {
    case ScrollBarHit::kUp:
      return SB_LINEUP;
    case ScrollBarHit::kDown:
      return SB_LINEDOWN;
    case ScrollBarHit::kPageUp:
      return SB_PAGEUP;
    case ScrollBarHit::kPageDown:
      return SB_PAGEDOWN;
    case ScrollBarHit::kThumb:
    case ScrollBarHit::kNone:
      break;
  }
  return -1;
}

// The held part scrolls again while the stylus is on it; moved off (or past the thumb, on the
// track), it waits there and goes on when the stylus comes back.
void RepeatScroll() {
  ScrollPress& press = Press();
  int code = ScrollCodeOf(press.hit);
  // The window may be gone by the time the timer fires; returning here also ends the repeat, as
  // the timer is not started again.
  SCROLLINFO* info = IsWindow(press.hwnd) ? WindowVerticalScrollInfo(press.hwnd) : nullptr;
  if (code < 0 || info == nullptr) return;
  // Laid out afresh from the current nPos, so paging stops once the thumb has reached the stylus:
  // the hit is then the thumb, no longer the track.
  ScrollBarParts parts = ScrollBarLayout(FrameScrollStrip(press.hwnd), *info, info->nPos);
  if (ScrollBarHitTest(parts, press.point) == press.hit) PostScroll(press.hwnd, code, 0);
  DeviceTimerStart(RepeatScroll, kRepeatIntervalMs);
}

void ScrollPointer(HWND hwnd, UINT message, POINT point, const RECT& strip) {
  ScrollPress& press = Press();
  SCROLLINFO* info = WindowVerticalScrollInfo(hwnd);
  if (info == nullptr) return;
  ScrollBarParts parts = ScrollBarLayout(strip, *info, info->nPos);
  // Stored on every message, because RepeatScroll tests this point between pointer messages.
  press.point = point;
  if (message == WM_LBUTTONDOWN) {
    press = ScrollPress{hwnd, ScrollBarHitTest(parts, point), 0, info->nPos, false, point};
    int code = ScrollCodeOf(press.hit);
    if (code >= 0) {
      PostScroll(hwnd, code, 0);
      DeviceTimerStart(RepeatScroll, kRepeatDelayMs);
    } else if (press.hit == ScrollBarHit::kThumb) {
      // With the thumb's top at 40 and a press at 45 the grab is 5; moving to 65 then asks for a
      // thumb top of 60, so the thumb does not jump under the stylus.
      press.grab = point.y - parts.thumb.top;
    }
  } else if (press.hit == ScrollBarHit::kThumb) {
    int position = ScrollBarPositionAt(parts, *info, point.y - press.grab);
    // Moves that stay within one position post nothing.
    if (message == WM_MOUSEMOVE && position != press.position) {
      press.position = position;
      info->nTrackPos = position;
      PostScroll(hwnd, SB_THUMBTRACK, position);
    } else if (message == WM_LBUTTONUP) {
      press.position = position;
      info->nTrackPos = position;
      PostScroll(hwnd, SB_THUMBPOSITION, position);
    }
  }
  // The end message follows any SB_THUMBPOSITION, and the press is cleared last because its hit is
  // still needed here.
  if (message == WM_LBUTTONUP) {
    DeviceTimerStop(RepeatScroll);
    if (press.hit != ScrollBarHit::kNone) PostScroll(hwnd, SB_ENDSCROLL, 0);
    press = ScrollPress{};
  }
  WindowInvalidateFrame(hwnd);
}

void Pointer(HWND hwnd, UINT message, POINT point) {
  ScrollPress& press = Press();
  RECT strip = FrameScrollStrip(hwnd);
  RECT ok = FrameCaptionOkButton(hwnd);
  if (message == WM_LBUTTONDOWN && PtInRect(&ok, point)) {
    press = ScrollPress{hwnd, ScrollBarHit::kNone, 0, 0, true};
    WindowInvalidateFrame(hwnd);
    return;
  }
  // A press on the OK button swallows everything up to the release, and only a release on the
  // button posts the command.
  if (press.ok_pressed) {
    if (message != WM_LBUTTONUP) return;
    press = ScrollPress{};
    WindowInvalidateFrame(hwnd);
    if (PtInRect(&ok, point)) PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    return;
  }
  // A press must begin inside the strip, but later messages go by the owning window, so a drag
  // goes on when the stylus leaves the strip.
  if (message == WM_LBUTTONDOWN ? PtInRect(&strip, point) : press.hwnd == hwnd) {
    ScrollPointer(hwnd, message, point, strip);
  }
}

}  // namespace

WindowFrameHooks ShellFrameHooks() {
  return WindowFrameHooks{ClientRect, Paint, Pointer, nullptr};  // menu keys: the bars'
}

RECT FrameScrollStrip(HWND hwnd) {
  WindowShape s;
  if (!ShapeOf(hwnd, &s) || !(s.style & WS_VSCROLL)) return RECT{};
  return RECT{s.client.right, s.client.top, s.client.right + kScrollWidth, s.client.bottom};
}

RECT FrameCaptionOkButton(HWND hwnd) {
  WindowShape s;
  if (!ShapeOf(hwnd, &s) || !HasCaption(s.style) || !(s.ex_style & WS_EX_CAPTIONOKBTN)) {
    return RECT{};
  }
  // In a window 240 wide the button spans 208 to 236 and rows 4 to 18, leaving three caption rows
  // free above it and three below, before the line at row 22.
  int right = s.window.right - 4;
  return RECT{right - ui::kCaptionButtonWidth, 4, right, ui::kCaptionHeight - 3};
}
