// Painting a bar: its face and edge, each button (pressed, checked, greyed), the toolbar
// pictures on the bar's colour, and the input-panel and close buttons.
#include "platform/bars/bar_model.h"
#include "platform/bars/bar_parts.h"
#include "platform/frame/ui_draw.h"

namespace {

constexpr COLORREF kImageFace = RGB(192, 192, 192);  // the background of toolbar pictures

void PaintImage(HDC dc, const BarRecord& bar, const BarButton& b) {
  const BarImages* set = BarImagesOf(bar, b.image);
  if (set == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, set->bitmap);
  int x = (b.rect.left + b.rect.right - set->width) / 2;
  int y = (b.rect.top + b.rect.bottom - set->height) / 2;
  // Toolbar pictures are drawn on button-face silver; that silver takes the colour of the bar
  // (or of the pressed button) under it, as a toolbar maps its images to the face colour, so
  // that no button looks pressed.
  const int source_x = (b.image - set->first) * set->width;
  for (int py = 0; py < set->height; ++py) {
    for (int px = 0; px < set->width; ++px) {
      COLORREF c = GetPixel(memory, source_x + px, py);
      if (c != kImageFace && c != CLR_INVALID) SetPixel(dc, x + px, y + py, c);
    }
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

void PaintButton(HDC dc, const BarRecord& bar, int index) {
  const BarButton& b = bar.buttons[static_cast<size_t>(index)];
  // A button left out for want of room draws nothing: centred on its empty place, its picture
  // would lie over the button before it.
  if ((b.state & TBSTATE_HIDDEN) || b.rect.right <= b.rect.left) return;
  if (b.style & TBSTYLE_SEP) {
    int x = (b.rect.left + b.rect.right) / 2;
    ui::Line(dc, x, b.rect.top + 3, x, b.rect.bottom - 3, ui::kShadow);
    return;
  }
  bool pressed = (bar.pressed == index && bar.inside) || (b.state & TBSTATE_CHECKED);
  if (pressed) ui::Fill(dc, b.rect, ui::kHighlight);
  bool enabled = (b.state & TBSTATE_ENABLED) != 0;
  COLORREF colour = !enabled ? ui::kGrayText : pressed ? ui::kHighlightText : ui::kText;
  if (b.image != I_IMAGENONE && BarImagesOf(bar, b.image) != nullptr) {
    PaintImage(dc, bar, b);
  } else if (!b.text.empty()) {
    ui::Text(dc, b.text, b.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour);
  }
}

}  // namespace

void BarPaint(BarRecord* bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar->hwnd, &ps);
  RECT c = BarClientOf(bar->hwnd);
  ui::Fill(dc, c, bar->background != 0xFFFFFFFF ? bar->background : ui::kFace);
  int edge = bar->at_bottom ? c.top : c.bottom - 1;
  ui::Line(dc, c.left, edge, c.right, edge, ui::kShadow);
  for (size_t i = 0; i < bar->buttons.size(); ++i) PaintButton(dc, *bar, static_cast<int>(i));
  if (BarSipShown(*bar)) {
    RECT s = BarSipRect(*bar);
    bool pressed = bar->pressed == kBarSip && bar->inside;
    ui::Button(dc, s, pressed);
    // A keyboard: a box with a row of keys.
    RECT k{s.left + 6, s.top + 7, s.right - 6, s.bottom - 7};
    ui::Frame(dc, k, ui::kText);
    for (int x = k.left + 3; x < k.right - 2; x += 3)
      ui::Line(dc, x, k.top + 3, x + 1, k.top + 3, ui::kText);
  }
  if (bar->close_button) {
    RECT x = BarCloseRect(*bar);
    bool pressed = bar->pressed == kBarClose && bar->inside;
    ui::Button(dc, x, pressed);
    int cx = (x.left + x.right) / 2, cy = (x.top + x.bottom) / 2;
    COLORREF colour = ui::kText;
    for (int t = 0; t < 2; ++t) {
      ui::Line(dc, cx - 4 + t, cy - 4, cx + 5 + t, cy + 5, colour);
      ui::Line(dc, cx - 4 + t, cy + 4, cx + 5 + t, cy - 5, colour);
    }
  }
  EndPaint(bar->hwnd, &ps);
}
