// The metric-only test face "FixedTest": exact, machine-independent numbers for tests. For a cell
// height H: ascent H - H / 4, descent H / 4, every advance H / 2 (one more when bold), and each
// character but the space drawn as a filled box (advance - 1) wide and ascent high on the
// baseline, so screenshots show where text went. No FreeType.
#include "platform/fonts/font_face_internal.h"

void FixedTestFaceInit(FontFace* face, int cell_height, bool bold) {
  const int h = cell_height;
  const int advance = h / 2 + (bold ? 1 : 0);
  face->name = u"FixedTest";
  face->bold = bold;
  face->fixed_test = true;
  TEXTMETRICW& tm = face->metrics;
  tm = TEXTMETRICW{};
  tm.tmHeight = h;
  tm.tmAscent = h - h / 4;
  tm.tmDescent = h / 4;
  tm.tmAveCharWidth = advance;
  tm.tmMaxCharWidth = 2 * advance;
  tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x20;
  tm.tmBreakChar = 0x20;
  tm.tmPitchAndFamily = FF_MODERN;  // fixed pitch: the low bit stays clear
  face->underline_offset = 1;
  face->underline_thickness = 1;
  face->latin_advance.fill(advance);
}

int FixedTestAdvance(const FontFace* face) {
  return face->metrics.tmAveCharWidth;
}

void FixedTestDrawChar(const FontFace* face, Surface* surface, const RECT& clip, int x,
                       int baseline, char16_t unit, uint32_t rgb) {
  if (unit == u' ') return;
  const int left = x, right = x + FixedTestAdvance(face) - 1;
  const int top = baseline - face->metrics.tmAscent, bottom = baseline;
  for (int py = top > clip.top ? top : clip.top; py < bottom && py < clip.bottom; py++) {
    uint32_t* row = surface->pixels.data() + static_cast<size_t>(py) * surface->width;
    for (int px = left > clip.left ? left : clip.left; px < right && px < clip.right; px++)
      row[px] = rgb;
  }
}
