// The device's own interface look: see ui_draw.h.
#include "platform/frame/ui_draw.h"

#include "platform/device/device_state.h"

// The device's own interface fonts of the device run (freed with its other GDI objects).
struct UiFontsState {
  // Index 0 is normal, 1 bold; each stays null until Font first needs it.
  HFONT fonts[2] = {nullptr, nullptr};
};

namespace ui {

// Creates each font on first use and then hands out the same handle, so callers must not delete
// it. If creation fails the slot stays null and the next call tries again.
HFONT Font(bool bold) {
  HFONT& font = Device().ui_fonts.Get().fonts[bold ? 1 : 0];
  if (font == nullptr) {
    LOGFONTW lf{};
    // A negative height asks for 12 pixels of character height, without the internal leading that
    // a positive cell height would include.
    lf.lfHeight = -12;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

// LineTo leaves out the end point, so a line from x 3 to 7 colours 3 to 6.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 0, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // The pen has to be out of the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The rectangle is a copy, so changes DrawTextW makes to it do not reach the caller.
void Text(HDC dc, const std::u16string& text, RECT rect, UINT format, COLORREF colour, bool bold) {
  HGDIOBJ old_font = SelectObject(dc, Font(bold));
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old_colour = SetTextColor(dc, colour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
}

int TextWidth(HDC dc, const std::u16string& text, bool bold, bool no_prefix) {
  HGDIOBJ old_font = SelectObject(dc, Font(bold));
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures: it draws nothing and writes the extent into r.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | (no_prefix ? DT_NOPREFIX : 0));
  SelectObject(dc, old_font);
  return r.right - r.left;
}

int TextHeight(HDC dc, bool bold) {
  HGDIOBJ old_font = SelectObject(dc, Font(bold));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old_font);
  return tm.tmHeight;
}

void Button(HDC dc, const RECT& rect, bool pressed) {
  Fill(dc, rect, pressed ? kShadow : kFace);
  Frame(dc, rect, kShadow);
}

// The rows are 1, 3, 5 and 7 pixels wide, counted from the tip; up and down cover the same four
// lines, cy - 2 to cy + 1, in opposite order.
void Arrow(HDC dc, const RECT& rect, bool up, COLORREF colour) {
  int cx = (rect.left + rect.right) / 2;
  int cy = (rect.top + rect.bottom) / 2;
  for (int row = 0; row < 4; ++row) {
    int y = up ? cy - 2 + row : cy + 1 - row;
    Line(dc, cx - row, y, cx + row + 1, y, colour);
  }
}

void Check(HDC dc, const RECT& rect, COLORREF colour) {
  int cx = (rect.left + rect.right) / 2;
  int cy = (rect.top + rect.bottom) / 2;
  // The second pass repeats both strokes one pixel lower to thicken the mark. The long stroke
  // starts on the point the short one leaves out.
  for (int thick = 0; thick < 2; ++thick) {
    Line(dc, cx - 4, cy - 1 + thick, cx - 1, cy + 2 + thick, colour);
    Line(dc, cx - 1, cy + 2 + thick, cx + 5, cy - 4 + thick, colour);
  }
}

}  // namespace ui
