// Device-internal: the few drawing helpers and the look (fonts, colours, sizes) shared by the
// device's own interface parts: captions, scroll bars, menus, bars, tooltips and message boxes.
// Built on wingdi.h only; every helper selects back what it selected.
#pragma once

#include <string>

#include "platform/wingdi.h"
#include "platform/winuser.h"

namespace ui {

constexpr COLORREF kFace = RGB(0xE8, 0xE8, 0xE8);    // bars, buttons, scroll track
constexpr COLORREF kShadow = RGB(0x80, 0x80, 0x80);  // lines and frames
constexpr COLORREF kText = RGB(0x00, 0x00, 0x00);
constexpr COLORREF kGrayText = RGB(0x90, 0x90, 0x90);
constexpr COLORREF kTitle = RGB(0x00, 0x30, 0x80);      // caption titles
constexpr COLORREF kHighlight = RGB(0x00, 0x30, 0x80);  // a selected menu item
constexpr COLORREF kHighlightText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kWindow = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kTooltip = RGB(0xFF, 0xFF, 0xE1);

constexpr int kCaptionHeight = 22;  // a WS_CAPTION window's caption strip
constexpr int kCaptionButtonWidth = 28;
constexpr int kBarHeight = 26;  // command bar and shell menu bar

// The interface font (the default face, 12 pixels high), normal or bold. Owned here.
HFONT Font(bool bold);

void Fill(HDC dc, const RECT& rect, COLORREF colour);
void Frame(HDC dc, const RECT& rect, COLORREF colour);  // a one-pixel outline
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// Text in rect with DrawTextW's format, transparent, in colour and the interface font.
void Text(HDC dc, const std::u16string& text, RECT rect, UINT format, COLORREF colour,
          bool bold = false);
// The width of a text in the interface font ("&" prefixes not counted unless no_prefix).
int TextWidth(HDC dc, const std::u16string& text, bool bold = false, bool no_prefix = false);
int TextHeight(HDC dc, bool bold = false);
// A raised button face with its outline.
void Button(HDC dc, const RECT& rect, bool pressed);
// A small triangle pointing up (or down) centred in rect.
void Arrow(HDC dc, const RECT& rect, bool up, COLORREF colour);
// A check mark centred in rect.
void Check(HDC dc, const RECT& rect, COLORREF colour);

}  // namespace ui
