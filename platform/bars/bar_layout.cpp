// The bar's buttons in a row: their rectangles at the widest spacing that holds them, the close
// and input-panel buttons at the right end, and which part a point is on.
#include "platform/bars/bar_model.h"
#include "platform/bars/bar_parts.h"
#include "platform/device.h"
#include "platform/frame/ui_draw.h"

namespace {

constexpr int kMenuPadding = 16;
constexpr int kImagePadding = 8;
constexpr int kSeparatorWidth = 6;

// Paddings around a menu button's text and a toolbar image, widest first: a bar that cannot
// hold its buttons at one spacing takes the next, closer one.
struct BarSpacing {
  int menu;
  int image;
};
constexpr BarSpacing kSpacings[] = {{kMenuPadding, kImagePadding}, {10, 4}, {6, 2}};

int ButtonWidth(HDC dc, const BarRecord& bar, const BarButton& b, const BarSpacing& spacing) {
  if (b.state & TBSTATE_HIDDEN) return 0;
  if (b.style & TBSTYLE_SEP) return b.image > 0 ? b.image : kSeparatorWidth;
  if (b.image != I_IMAGENONE && BarImagesOf(bar, b.image) != nullptr)
    return BarImagesOf(bar, b.image)->width + spacing.image;
  return ui::TextWidth(dc, b.text) + spacing.menu;
}

}  // namespace

RECT BarClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

RECT BarCloseRect(const BarRecord& bar) {
  RECT c = BarClientOf(bar.hwnd);
  return RECT{c.right - kBarCloseWidth, c.top + 1, c.right - 1, c.bottom - 1};
}

RECT BarSipRect(const BarRecord& bar) {
  RECT c = BarClientOf(bar.hwnd);
  int right = c.right - (bar.close_button ? kBarCloseWidth : 0);
  return RECT{right - kBarSipWidth, c.top + 1, right - 1, c.bottom - 1};
}

bool BarSipShown(const BarRecord& bar) {
  return bar.sip_button && DeviceInputPanelButtonShown();
}

const BarImages* BarImagesOf(const BarRecord& bar, int image) {
  for (const BarImages& set : bar.images) {
    if (image >= set.first && image < set.first + set.count) return &set;
  }
  return nullptr;
}

void BarLayout(BarRecord* bar) {
  HDC dc = GetDC(bar->hwnd);
  RECT c = BarClientOf(bar->hwnd);
  // The buttons end where the close and input-panel buttons begin, so that none lies under
  // them: a tap on what shows as a button is that button's.
  int room = c.right;
  if (bar->close_button) room -= kBarCloseWidth;
  if (BarSipShown(*bar)) room -= kBarSipWidth;
  const BarSpacing* spacing = &kSpacings[0];
  for (const BarSpacing& s : kSpacings) {
    spacing = &s;
    int total = 0;
    for (const BarButton& b : bar->buttons) total += ButtonWidth(dc, *bar, b, s);
    if (total <= room) break;
  }
  int x = c.left;
  for (BarButton& b : bar->buttons) {
    int width = ButtonWidth(dc, *bar, b, *spacing);
    // A button that still does not fit whole is left out rather than half covered.
    if (x + width > room) width = 0;
    b.rect = RECT{x, c.top + 1, x + width, c.bottom - 1};
    x += width;
  }
  ReleaseDC(bar->hwnd, dc);
  InvalidateRect(bar->hwnd, nullptr, FALSE);
}

int BarHitTest(const BarRecord& bar, POINT point) {
  if (bar.close_button) {
    RECT r = BarCloseRect(bar);
    if (PtInRect(&r, point)) return kBarClose;
  }
  if (BarSipShown(bar)) {
    RECT r = BarSipRect(bar);
    if (PtInRect(&r, point)) return kBarSip;
  }
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    const BarButton& b = bar.buttons[i];
    if (!(b.state & TBSTATE_HIDDEN) && PtInRect(&b.rect, point)) return static_cast<int>(i);
  }
  return kBarNothing;
}
