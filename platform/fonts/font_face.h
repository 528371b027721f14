// Device-internal: the faces behind GDI fonts. A FontFace is one face at one size and weight,
// made once and kept for the life of the process, with its metrics and cached advances and
// glyphs, so that measuring a line is a table lookup per character. GDI (platform/gdi/) uses
// this; FreeType and fontconfig stay behind it. Nothing of the program.
#pragma once

#include "platform/draw_target.h"
#include "platform/wingdi.h"

struct FontFace;

// The face for a font description. Never NULL: an empty name and "System" give the default
// face (DejaVu Sans), "FixedTest" the metric-only test face, and a name the machine lacks the
// default face. lfHeight > 0 is the cell height, < 0 the character height, 0 a 16-pixel cell;
// lfWeight >= 600 picks the bold face.
FontFace* FontFaceFor(const LOGFONTW& font);

// tmHeight, tmAscent, tmDescent, tmAveCharWidth, tmMaxCharWidth, ... of the face.
const TEXTMETRICW& FontFaceMetrics(const FontFace* face);
// The family actually used ("DejaVu Sans", "FixedTest", ...).
const char16_t* FontFaceName(const FontFace* face);
bool FontFaceIsBold(const FontFace* face);

// The advance of one UTF-16 unit in whole pixels (cached).
int FontFaceAdvance(FontFace* face, char16_t unit);
// The advances of the units 0 to 255, known from the face's creation on: measuring 8-bit text
// is one lookup per character.
const int* FontFaceLatinAdvances(const FontFace* face);

// The text colour blended over one background colour at every coverage: drawing text over that
// colour (the cell an opaque line filled, the page's paper) is then a lookup a pixel, with the
// very colours the blend gives.
struct FontInk {
  uint32_t rgb = 0;
  uint32_t back = 0;
  uint32_t over_back[256] = {};
};
// The ink for a text colour over a background colour (kept while the pair stays the same).
const FontInk& FontInkFor(uint32_t rgb, uint32_t back);

// Draws one character with its pen position at x and its baseline at y, in the colour
// (0x00RRGGBB), anti-aliased over what is there, clipped to clip (surface pixels). ink, when
// given, is FontInkFor(rgb, any background).
void FontFaceDrawChar(FontFace* face, Surface* surface, const RECT& clip, int x, int baseline,
                      char16_t unit, uint32_t rgb, const FontInk* ink = nullptr);

// Draws one character as FontFaceDrawChar does into the surface's fine layer: rasterised at the
// surface's detail times the face's size, with its pen position and baseline at detail times x
// and baseline, clipped to detail times clip (x, baseline and clip in device pixels), so the text
// keeps its places with more detail. false when the face has no finer form (the test face) or
// the surface no fine layer.
bool FontFaceDrawCharFine(FontFace* face, Surface* surface, const RECT& clip, int x, int baseline,
                          char16_t unit, uint32_t rgb, const FontInk* ink = nullptr);

// False when the face has no glyph of its own for the unit and draws its missing-glyph box in
// its place. The metric-only face draws a box for every character and counts them as glyphs.
bool FontFaceHasGlyph(FontFace* face, char16_t unit);

// Where an underline goes: its top, counted down from the baseline, and its thickness.
void FontFaceUnderline(const FontFace* face, int* offset, int* thickness);

// The scalable families installed on the machine that can show the Latin letters (no symbol
// font), each once, in the order fontconfig lists them; FixedTest is not among them.
void FontListFamilies(void (*each)(const char16_t* family, void* context), void* context);
