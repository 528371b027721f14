// Message-box layout: see messagebox_layout.h. The box is centred on the screen, as wide as the
// screen less a margin; its text is wrapped to that width with its line feeds kept.
#include "platform/pocket_shell/messagebox_layout.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/frame/ui_draw.h"

namespace {

// Turns a message box's text and type bits into rectangles for its window, icon, paragraphs and
// buttons, without creating a window. The layout runs top down: the text is split and measured
// against the screen's width, the button row goes below the taller of text and icon, and the
// window height follows from that. One list of buttons per type feeds both the layout and the
// Escape answer, so the two agree on which buttons a box has.
constexpr int kMargin = 8;  // screen edge to box, and box edge to its contents
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 22;
constexpr int kButtonMinWidth = 56;
constexpr int kButtonGap = 6;

}  // namespace

std::vector<MessageBoxButton> MessageBoxButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, u"OK", {}}, {IDCANCEL, u"Cancel", {}}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, u"Abort", {}}, {IDRETRY, u"Retry", {}}, {IDIGNORE, u"Ignore", {}}};
    case MB_YESNOCANCEL:
      return {{IDYES, u"Yes", {}}, {IDNO, u"No", {}}, {IDCANCEL, u"Cancel", {}}};
    case MB_YESNO:
      return {{IDYES, u"Yes", {}}, {IDNO, u"No", {}}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, u"Retry", {}}, {IDCANCEL, u"Cancel", {}}};
    default:
      return {{IDOK, u"OK", {}}};
  }
}

// Searches the buttons the box really shows, so a flag asking for No has no effect on a box
// without a No button. Abort/Retry/Ignore and plain Yes/No boxes end at 0.
int MessageBoxEscapeAnswer(UINT type) {
  const std::vector<MessageBoxButton> buttons = MessageBoxButtonsOf(type);
  if (type & kMessageBoxEscapeAnswersNo) {
    for (const MessageBoxButton& b : buttons) {
      if (b.id == IDNO) return IDNO;
    }
  }
  for (const MessageBoxButton& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  // Types above MB_RETRYCANCEL get the single OK button from the default case, so they answer like
  // MB_OK.
  UINT kind = type & MB_TYPEMASK;
  return kind == MB_OK || kind > MB_RETRYCANCEL ? IDOK : 0;
}

MessageBoxLayout MessageBoxLay(const std::u16string& text, UINT type) {
  MessageBoxLayout layout;
  SIZE screen = DeviceScreenSize();
  RECT work = DeviceWorkArea();
  int width = std::max<int>(120, screen.cx - 2 * kMargin);
  int client_width = width - 2;  // the border
  bool icon = (type & MB_ICONMASK) != 0;
  int text_left = kMargin + (icon ? kIconSize + kMargin : 0);
  int text_width = std::max(20, client_width - text_left - kMargin);

  // Empty text still yields one empty paragraph, and "a\r\n\nb" yields "a", "" and "b".
  size_t start = 0;
  for (;;) {
    size_t end = text.find(u'\n', start);
    std::u16string part = text.substr(start, end == std::u16string::npos ? end : end - start);
    if (!part.empty() && part.back() == u'\r') part.pop_back();
    layout.paragraphs.push_back(part);
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ui::Font(false));
  int line_height = ui::TextHeight(dc);
  int y = kMargin;
  for (const std::u16string& part : layout.paragraphs) {
    RECT r{text_left, y, text_left + text_width, y + line_height};
    // An empty paragraph skips measuring and keeps one line's height, so blank lines stay visible.
    if (!part.empty()) {
      DrawTextW(dc, part.c_str(), static_cast<int>(part.size()), &r,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      // DT_CALCRECT may narrow the rectangle to the measured text; the full width is put back so
      // that every paragraph has the same one.
      r.right = text_left + text_width;
      r.bottom = std::max<LONG>(r.bottom, y + line_height);
    }
    layout.lines.push_back(r);
    y = r.bottom;
  }
  if (icon) layout.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  int content_bottom = std::max<int>(y, icon ? layout.icon.bottom : 0);

  layout.buttons = MessageBoxButtonsOf(type);
  int button_width = kButtonMinWidth;
  for (const MessageBoxButton& b : layout.buttons) {
    button_width = std::max(button_width, ui::TextWidth(dc, b.label, false, true) + 16);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  int count = static_cast<int>(layout.buttons.size());
  int gap = kButtonGap;
  int row_width = count * button_width + (count - 1) * gap;
  // On a narrow screen the buttons share the box's width rather than run past its edges.
  int room = client_width - 2 * kButtonGap;
  // With a client width of 222 the room is 210. Three 80-pixel buttons need 252, so the gap drops
  // to 3 and each button to (210 - 6) / 3 = 68.
  if (count > 0 && row_width > room) {
    gap = kButtonGap / 2;
    button_width = std::max(1, (room - (count - 1) * gap) / count);
    row_width = count * button_width + (count - 1) * gap;
  }
  int x = (client_width - row_width) / 2;
  int button_top = content_bottom + kMargin + 2;
  for (MessageBoxButton& b : layout.buttons) {
    b.rect = RECT{x, button_top, x + button_width, button_top + kButtonHeight};
    x += button_width + gap;
  }
  int client_height = button_top + kButtonHeight + kMargin;
  int height = std::min<int>(client_height + ui::kCaptionHeight + 2, work.bottom - work.top);
  int left = (screen.cx - width) / 2;
  // Centring uses the whole screen, so a tall box could start above the work area without this
  // lower bound.
  int top = std::max<int>(work.top, (screen.cy - height) / 2);
  layout.window = RECT{left, top, left + width, top + height};
  // A box taller than the screen keeps its buttons in sight; the text is cut instead.
  int available = height - ui::kCaptionHeight - 2;
  if (client_height > available) {
    int shift = client_height - available;
    // Only the buttons move up; the text and icon rectangles keep their places.
    for (MessageBoxButton& b : layout.buttons) OffsetRect(&b.rect, 0, -shift);
  }
  return layout;
}
