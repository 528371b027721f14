// Device-internal to platform/fonts/: the FontFace record shared by the FreeType faces and the
// metric-only test face. Only the files of this folder include it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fonts/font_face.h"

// One rendered glyph: 8-bit coverage, `left` and `top` from the pen position and baseline.
struct FontGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

struct FreeTypeFace;  // font_freetype.cpp

struct FontFace {
  std::u16string name;
  bool bold = false;
  bool fixed_test = false;  // the metric-only test face: boxes, no FreeType
  TEXTMETRICW metrics{};
  int underline_offset = 1;
  int underline_thickness = 1;
  // Advances: Latin-1 units straight from a table filled when the face is made, the rest by map.
  std::array<int, 256> latin_advance;
  std::unordered_map<char16_t, int> other_advance;
  std::unordered_map<char16_t, FontGlyph> glyphs;
  FreeTypeFace* freetype = nullptr;
  uint64_t asked = 0;  // when a font last asked for the face (font_cache.cpp's count)
  // What the face was made from, for its finer forms: the file, the face's index in it and the
  // LOGFONTW height.
  std::string file;
  int file_index = 0;
  LONG lf_height = 0;
  // The same face at whole multiples of its size, by multiple, made when first drawn.
  std::unordered_map<int, std::unique_ptr<FontFace>> finer;
  double ppem = 0;  // the em size in pixels the face was made at
  // For each character the face lacks that was asked about: the face that draws it in its
  // place (fontconfig's, at the same em size), or none.
  std::unordered_map<char16_t, FontFace*> fallback;
};

// font_cache.cpp: the face that measures and draws `unit` for `face`: the face itself, or for a
// printable character it lacks the face fontconfig gives for that character (cached); the face
// itself (and its missing-glyph box) when no installed face has it.
FontFace* FontFaceForUnit(FontFace* face, char16_t unit);

// font_metric_face.cpp: the metric-only face "FixedTest", filled in for a cell height.
void FixedTestFaceInit(FontFace* face, int cell_height, bool bold);
int FixedTestAdvance(const FontFace* face);
void FixedTestDrawChar(const FontFace* face, Surface* surface, const RECT& clip, int x,
                       int baseline, char16_t unit, uint32_t rgb);

// font_freetype.cpp: opens a face file at the size a LOGFONTW height asks for; false when the
// file cannot be used.
bool FreeTypeFaceInit(FontFace* face, const std::string& file, int index, LONG lf_height);
int FreeTypeAdvance(FontFace* face, char16_t unit);
const FontGlyph& FreeTypeGlyph(FontFace* face, char16_t unit);
// False when the face has no glyph for the unit and would draw its missing-glyph box.
bool FreeTypeHasGlyph(FontFace* face, char16_t unit);
// The character a unit shows: itself, but Windows-1252's for 0x80 to 0x9F.
char32_t FreeTypeCharacterOf(char16_t unit);

// font_match.cpp: the file of a family (fontconfig), or false when the machine lacks it.
bool FontMatchFile(const std::u16string& family, bool bold, std::string* file, int* index,
                   std::u16string* matched_family);
// The file of the face fontconfig gives for a character, near `family` in style; false when no
// installed face has the character.
bool FontMatchFileForCharacter(char32_t character, const std::u16string& family, bool bold,
                               std::string* file, int* index);

// font_remember.cpp: FontMatchFile for the default family, from the files an earlier run
// resolved while they are still there (no fontconfig on the way), else through fontconfig.
bool FontMatchDefaultFile(const std::u16string& family, bool bold, std::string* file, int* index,
                          std::u16string* matched_family);

// Pixel helper shared by the renderers: blends rgb over the surface pixel by coverage 0..255.
inline void FontBlendPixel(uint32_t* pixel, uint32_t rgb, unsigned coverage) {
  if (coverage == 0) return;
  if (coverage >= 255) {
    *pixel = rgb;
    return;
  }
  uint32_t d = *pixel;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned s = (rgb >> shift) & 0xFF, t = (d >> shift) & 0xFF;
    unsigned v = (s * coverage + t * (255 - coverage) + 127) / 255;
    out |= v << shift;
  }
  *pixel = out;
}
