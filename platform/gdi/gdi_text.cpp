// Text metrics, measuring and the drawing of one line of text, which DrawTextW and ExtTextOutW
// share. Measuring walks the cached advances of the DC's font and allocates nothing.
#include <algorithm>
#include <string>

#include "platform/fonts/font_face.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/winbase.h"

namespace {

// latin is indexed by character code and covers codes 0 to 255; the rest are asked of the face one
// by one.
inline int Advance(FontFace* face, const int* latin, WCHAR c) {
  return c < 256 ? latin[c] : FontFaceAdvance(face, c);
}

}  // namespace

int GdiTextWidth(GdiDC* dc, const WCHAR* text, int count, const int* advances) {
  int width = 0;
  // Advances given by the caller replace the font's entirely, just as in GdiDrawTextLine, so the
  // measured width matches where the pen ends up.
  if (advances) {
    for (int i = 0; i < count; i++) width += advances[i];
    return width;
  }
  FontFace* face = dc->font->face;
  const int* latin = FontFaceLatinAdvances(face);
  for (int i = 0; i < count; i++) width += Advance(face, latin, text[i]);
  return width;
}

void GdiDrawTextLine(GdiDC* dc, int x, int y, const WCHAR* text, int count, const int* advances,
                     const RECT* clip, int underlined, UINT flags) {
  FontFace* face = dc->font->face;
  const TEXTMETRICW& tm = FontFaceMetrics(face);
  const int width = GdiTextWidth(dc, text, count, advances);
  const RECT cell{x, y, x + width, y + tm.tmHeight};
  const bool opaque = dc->back_mode == OPAQUE;

  // Building the record copies strings and looks up every glyph, so it is skipped for an untraced
  // DC.
  if (GdiTraced(dc)) {
    GdiTraceRecord r;
    r.kind = GdiTraceKind::kText;
    r.rect = cell;
    r.text.assign(text, static_cast<size_t>(count));
    r.text_color = dc->text_color;
    r.back_color = dc->back_color;
    r.opaque = opaque;
    r.clip = clip ? *clip : RECT{0, 0, 0, 0};
    r.face = FontFaceName(face);
    r.font_height = tm.tmHeight;
    r.bold = FontFaceIsBold(face);
    r.flags = flags;
    r.underlined = underlined;
    for (int i = 0; i < count; i++)
      if (!FontFaceHasGlyph(face, text[i])) r.missing_glyphs++;
    GdiTraceAdd(dc, r);
  }

  // The background must go down before the glyphs, or it would cover them.
  if (opaque) GdiFillRectColor(dc, cell, dc->back_color, clip);
  RECT area = GdiToSurface(dc, cell, clip);
  // The test is on the cell, not on the wider glyph area: when the whole cell is clipped away,
  // glyph parts reaching out of it are not drawn either.
  if (GdiRectEmpty(area) || count == 0) return;
  Surface* surface = dc->target->surface;
  const uint32_t rgb = GdiPixelOf(dc->text_color);
  const POINT o = dc->target->origin;
  const bool fine = SurfaceHasFine(*surface);
  // Text mostly lands on its own background colour (the cell an opaque line filled, the paper).
  const FontInk& ink = FontInkFor(rgb, GdiPixelOf(dc->back_color));
  // Glyphs may reach out of the cell (accents, italics); only the clip bounds them.
  RECT glyph_area = GdiToSurface(
      dc, RECT{cell.left - tm.tmHeight, cell.top, cell.right + tm.tmHeight, cell.bottom}, clip);
  SurfaceMarkDirty(surface, glyph_area);
  int underline_offset, underline_thickness;
  FontFaceUnderline(face, &underline_offset, &underline_thickness);
  const int baseline = y + tm.tmAscent;
  // pen and baseline stay in DC coordinates. The glyph calls need the origin o added, whereas
  // GdiFillRectColor adds it itself, so the underline rectangles must not include it.
  int pen = x;
  const int* latin = FontFaceLatinAdvances(face);
  for (int i = 0; i < count; i++) {
    const int advance = advances ? advances[i] : Advance(face, latin, text[i]);
    FontFaceDrawChar(face, surface, glyph_area, pen + o.x, baseline + o.y, text[i], rgb, &ink);
    // When the face cannot draw the character into the fine layer, that layer is refreshed from
    // the ordinary pixels just drawn, within this character's advance and the line's height.
    if (fine && !FontFaceDrawCharFine(face, surface, glyph_area, pen + o.x, baseline + o.y, text[i],
                                      rgb, &ink))
      GdiFineFromPixels(surface,
                        GdiIntersect(glyph_area, RECT{pen + o.x, y + o.y, pen + o.x + advance,
                                                      y + o.y + tm.tmHeight}));
    // An index of -1 matches no character. Without a caller's clip this underline is held inside
    // the cell.
    if (i == underlined)
      GdiFillRectColor(dc,
                       RECT{pen, baseline + underline_offset, pen + advance,
                            baseline + underline_offset + underline_thickness},
                       dc->text_color, clip ? clip : &cell);
    pen += advance;
  }
  // By now pen stands at the end of the line, so one rectangle underlines the whole text. This is
  // the font's own underline, apart from the single character above.
  if (dc->font->logfont.lfUnderline)
    GdiFillRectColor(dc,
                     RECT{x, baseline + underline_offset, pen,
                          baseline + underline_offset + underline_thickness},
                     dc->text_color, clip);
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !metrics) return FALSE;
  *metrics = FontFaceMetrics(dc->font->face);
  // These three come from the font the program asked for and overwrite what the face reports.
  metrics->tmUnderlined = dc->font->logfont.lfUnderline ? 1 : 0;
  metrics->tmItalic = dc->font->logfont.lfItalic ? 1 : 0;
  metrics->tmStruckOut = dc->font->logfont.lfStrikeOut ? 1 : 0;
  return TRUE;
}

int GetTextFaceW(HDC handle, int count, LPWSTR name) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return 0;
  const char16_t* face = FontFaceName(dc->font->face);
  const int length = static_cast<int>(std::char_traits<char16_t>::length(face));
  // The size query counts the terminator, while the copy below does not: for a name of 5
  // characters a null buffer gives 6, and a buffer of 4 receives 3 characters plus the terminator
  // and returns 3.
  if (name == nullptr) return length + 1;
  if (count <= 0) return 0;
  const int copied = std::min(length, count - 1);
  std::copy(face, face + copied, name);
  name[copied] = 0;
  return copied;
}

BOOL GetTextExtentExPointW(HDC handle, LPCWSTR text, int count, int max_extent, LPINT fit, LPINT dx,
                           LPSIZE size) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontFace* face = dc->font->face;
  const int* latin = FontFaceLatinAdvances(face);
  // Advances are never negative, so the fitting characters are a prefix: count them first,
  // then run on without the comparison.
  int extent = 0, i = 0;
  // With advances 5, 5, 5 and max_extent 12, the loop stops at 15: fit is 2 and dx holds 5, 10.
  // The loops below carry on from i, so dx[2] becomes 15.
  if (fit) {
    for (; i < count; i++) {
      const int next = extent + Advance(face, latin, text[i]);
      if (next > max_extent) break;
      extent = next;
      if (dx) dx[i] = extent;
    }
    *fit = i;
  }
  if (dx) {
    for (; i < count; i++) dx[i] = extent += Advance(face, latin, text[i]);
  } else {
    for (; i < count; i++) extent += Advance(face, latin, text[i]);
  }
  // The size covers the whole text, not just the part that fits.
  if (size) *size = SIZE{extent, FontFaceMetrics(face).tmHeight};
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  // max_extent is looked at only when fit is given, so the 0 here limits nothing.
  return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx) {
  GdiDC* dc = GdiGetDC(handle);
  // count is cast to int below, so larger values are refused first.
  if (!dc || (count > 0 && !text) || count > 0x7FFFFFFF) return FALSE;
  // The fill comes before the return for an empty text, so a call with no characters can be used
  // just to paint a rectangle.
  if ((options & ETO_OPAQUE) && rect) {
    GdiTraceRecord r;
    r.kind = GdiTraceKind::kFill;
    r.rect = *rect;
    r.color = dc->back_color;
    GdiTraceAdd(dc, r);
    GdiFillRectColor(dc, *rect, dc->back_color, nullptr);
  }
  const RECT* clip = (options & ETO_CLIPPED) && rect ? rect : nullptr;
  if (count == 0) return TRUE;
  if (dc->text_align != 0) {
    FontFace* face = dc->font->face;
    const TEXTMETRICW& tm = FontFaceMetrics(face);
    // Measured with the same dx the drawing uses. For a width of 50, x 100 becomes 75 when centred
    // and 50 when right-aligned. TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the
    // TA_BOTTOM bit, so the combined values are compared whole and first.
    const int width = GdiTextWidth(dc, text, static_cast<int>(count), dx);
    if ((dc->text_align & TA_CENTER) == TA_CENTER)
      x -= width / 2;
    else if (dc->text_align & TA_RIGHT)
      x -= width;
    if ((dc->text_align & TA_BASELINE) == TA_BASELINE)
      y -= tm.tmAscent;
    else if (dc->text_align & TA_BOTTOM)
      y -= tm.tmHeight;
  }
  GdiDrawTextLine(dc, x, y, text, static_cast<int>(count), dx, clip, -1, options);
  return TRUE;
}

UINT SetTextAlign(HDC handle, UINT align) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc) return GDI_ERROR;
  UINT previous = dc->text_align;
  // The mask keeps the bits of the horizontal and vertical alignments; others, such as
  // TA_UPDATECP, are dropped and GetTextAlign does not report them.
  dc->text_align = align & (TA_CENTER | TA_BASELINE);
  return previous;
}

UINT GetTextAlign(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  return dc ? dc->text_align : GDI_ERROR;
}
