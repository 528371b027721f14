// Device-internal, for tests (the program never includes it): a record of the drawing calls made
// on one DC, in order, so a test can check where and how things were drawn without comparing
// pixels. Coordinates are the DC's own (client) coordinates, before clipping.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

enum class GdiTraceKind {
  kText,       // one line of text: DrawTextW gives one per line, ExtTextOutW one per call
  kRectangle,  // Rectangle: pen outline and brush inside
  kFill,       // FillRect, and the ETO_OPAQUE fill of ExtTextOutW
  kFrame,      // FrameRect
  kLine,       // one segment of LineTo or Polyline, from (rect.left, rect.top) to (right, bottom)
  kBlit,       // BitBlt and DrawIcon
};

struct GdiTraceRecord {
  GdiTraceKind kind = GdiTraceKind::kText;
  // Text: the text's cell, from where the first character starts, tmHeight high. Rectangle,
  // fill, frame, blit: the rectangle drawn (right and bottom exclusive).
  RECT rect{};
  std::u16string text;      // text records: the characters drawn, prefixes already taken out
  COLORREF text_color = 0;  // text records: the text colour
  COLORREF back_color = 0;  // text records: the background colour
  bool opaque = false;      // text records: the cell was filled with back_color
  COLORREF color = 0;       // fill, frame, rectangle: the brush colour; line: the pen colour
  COLORREF pen_color = 0;   // rectangle: the pen's colour
  bool hollow = false;      // rectangle: NULL_BRUSH (the inside is not filled)
  bool no_outline = false;  // rectangle: NULL_PEN (no outline)
  RECT clip{};              // text records: what the text is clipped to (empty rect: no clip)
  std::u16string face;      // text records: the face of the selected font
  LONG font_height = 0;     // text records: tmHeight of the selected font
  BOOL bold = FALSE;        // text records
  DWORD rop = 0;            // blit: the raster operation
  POINT source{};           // blit: the source's top left
  UINT flags = 0;           // text: DrawTextW's format or ExtTextOutW's options
  int underlined = -1;      // text: the character a "&" prefix underlines, or -1
  int missing_glyphs = 0;   // text: characters the face has no glyph for, drawn as its box
};

// Starts (or restarts, emptying it) the trace of dc.
void GdiTraceStart(HDC dc);
// Ends the trace of dc and forgets its records.
void GdiTraceStop(HDC dc);
// The records of dc so far; an empty list when dc is not traced.
const std::vector<GdiTraceRecord>& GdiTrace(HDC dc);
void GdiTraceClear(HDC dc);
