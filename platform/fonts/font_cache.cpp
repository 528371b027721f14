// Which face a font description gets, and the per-face caches. Faces are made once per
// (family, height, weight) and kept for the process: fonts come and go as the program makes and
// deletes them, but the handful of sizes it uses stay measured and rendered. Only the faces
// asked for most recently keep their rendered glyphs: a long run through many families and sizes
// would otherwise hold the glyphs of every one it ever used.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fonts/font_face_internal.h"

namespace {

const char16_t kDefaultFamily[] = u"DejaVu Sans";
// Faces that keep their rendered glyphs: more than a screen's view, dialogs and bars use at once.
constexpr size_t kFacesWithGlyphs = 24;
uint64_t g_asked = 0;

bool SameNameAscii(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; i++) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x += 32;
    if (y >= u'A' && y <= u'Z') y += 32;
    if (x != y) return false;
  }
  return i == a.size() && b[i] == 0;
}

std::u16string FaceNameOf(const LOGFONTW& font) {
  size_t n = 0;
  while (n < LF_FACESIZE && font.lfFaceName[n]) n++;
  return std::u16string(font.lfFaceName, n);
}

std::unique_ptr<FontFace> MakeFace(const std::u16string& wanted, LONG height, bool bold) {
  auto face = std::make_unique<FontFace>();
  face->latin_advance.fill(-1);
  face->bold = bold;
  if (SameNameAscii(wanted, u"FixedTest")) {
    int cell = height == 0 ? 16 : (height < 0 ? -height : height);
    FixedTestFaceInit(face.get(), cell, bold);
    return face;
  }
  std::u16string family =
      wanted.empty() || SameNameAscii(wanted, u"System") ? std::u16string(kDefaultFamily) : wanted;
  std::string file;
  int index = 0;
  std::u16string matched;
  bool found = family == kDefaultFamily
                   ? FontMatchDefaultFile(family, bold, &file, &index, &matched)
                   : FontMatchFile(family, bold, &file, &index, &matched);
  if (!found && family != kDefaultFamily)
    found = FontMatchDefaultFile(kDefaultFamily, bold, &file, &index, &matched);
  if (found && FreeTypeFaceInit(face.get(), file, index, height)) {
    face->name = matched;
    for (char16_t c = 0; c < 256; c++)
      face->latin_advance[c] = FreeTypeAdvance(FontFaceForUnit(face.get(), c), c);
    return face;
  }
  // No usable face at all on this machine: text still measures and shows as boxes.
  int cell = height == 0 ? 16 : (height < 0 ? -height : height);
  FixedTestFaceInit(face.get(), cell, bold);
  return face;
}

// The glyphs of all but the kFacesWithGlyphs faces asked for last are dropped; they are rendered
// again should such a face draw once more.
template <typename Faces>
void ForgetOldGlyphs(Faces& faces) {
  std::vector<FontFace*> rendered;
  for (auto& [key, face] : faces) {
    if (!face->glyphs.empty()) rendered.push_back(face.get());
  }
  if (rendered.size() <= kFacesWithGlyphs) return;
  std::nth_element(rendered.begin(), rendered.end() - kFacesWithGlyphs, rendered.end(),
                   [](const FontFace* a, const FontFace* b) { return a->asked < b->asked; });
  for (auto it = rendered.begin(); it != rendered.end() - kFacesWithGlyphs; ++it) {
    (*it)->glyphs.clear();
    for (auto& [detail, finer] : (*it)->finer) {
      if (finer) finer->glyphs.clear();  // its finer forms are drawn only with it
    }
  }
}

void DrawGlyph(const FontGlyph& g, uint32_t* pixels, int stride, const RECT& clip, int x,
               int baseline, uint32_t rgb, const FontInk* ink) {
  const int left = x + g.left, top = baseline - g.top;
  // The glyph's columns and rows within the clip, found once.
  const int gx0 = std::max(0, static_cast<int>(clip.left) - left);
  const int gx1 = std::min(g.width, static_cast<int>(clip.right) - left);
  const int gy0 = std::max(0, static_cast<int>(clip.top) - top);
  const int gy1 = std::min(g.height, static_cast<int>(clip.bottom) - top);
  for (int gy = gy0; gy < gy1; gy++) {
    uint32_t* row = pixels + static_cast<size_t>(top + gy) * stride;
    const uint8_t* cov = g.coverage.data() + static_cast<size_t>(gy) * g.width;
    if (!ink) {
      for (int gx = gx0; gx < gx1; gx++) FontBlendPixel(row + left + gx, rgb, cov[gx]);
      continue;
    }
    for (int gx = gx0; gx < gx1; gx++) {
      const unsigned c = cov[gx];
      if (c == 0) continue;
      uint32_t* pixel = row + left + gx;
      if (*pixel == ink->back) {
        *pixel = ink->over_back[c];
      } else {
        FontBlendPixel(pixel, rgb, c);
      }
    }
  }
}

// The face at detail times its size: the same file at the multiplied height (NULL when that
// file cannot be opened again).
FontFace* FinerFace(FontFace* face, int detail) {
  auto it = face->finer.find(detail);
  if (it != face->finer.end()) return it->second.get();
  auto finer = std::make_unique<FontFace>();
  finer->latin_advance.fill(-1);
  finer->bold = face->bold;
  const LONG height = (face->lf_height == 0 ? 16 : face->lf_height) * detail;
  if (!FreeTypeFaceInit(finer.get(), face->file, face->file_index, height)) finer.reset();
  return face->finer.emplace(detail, std::move(finer)).first->second.get();
}

// Control characters (C0, DEL and the C1 positions Windows-1252 leaves empty) and surrogate
// halves are never taken from another face: no text shows them.
bool MayFallBack(char32_t character) {
  return character >= 0x20 && !(character >= 0x7F && character <= 0x9F) &&
         !(character >= 0xD800 && character <= 0xDFFF);
}

// The face of a file at an em size, made once and kept for the process like the others.
FontFace* FallbackFace(const std::string& file, int index, double ppem, bool bold) {
  static auto& g_faces =
      *new std::map<std::tuple<std::string, int, LONG, bool>, std::unique_ptr<FontFace>>;
  const LONG em = std::max(1L, std::lround(ppem));
  auto key = std::make_tuple(file, index, em, bold);
  auto it = g_faces.find(key);
  if (it != g_faces.end()) return it->second.get();
  auto face = std::make_unique<FontFace>();
  face->latin_advance.fill(-1);
  face->bold = bold;
  if (!FreeTypeFaceInit(face.get(), file, index, -em)) face = nullptr;
  return g_faces.emplace(key, std::move(face)).first->second.get();
}

}  // namespace

FontFace* FontFaceForUnit(FontFace* face, char16_t unit) {
  // The character the face shows for the unit: 0x80 to 0x9F are Windows-1252's.
  const char32_t character = FreeTypeCharacterOf(unit);
  if (face->fixed_test || face->freetype == nullptr || !MayFallBack(character) ||
      FreeTypeHasGlyph(face, unit))
    return face;
  auto it = face->fallback.find(unit);
  if (it == face->fallback.end()) {
    std::string file;
    int index = 0;
    FontFace* other = nullptr;
    if (FontMatchFileForCharacter(character, face->name, face->bold, &file, &index)) {
      other = FallbackFace(file, index, face->ppem, face->bold);
      if (other != nullptr && !FreeTypeHasGlyph(other, unit)) other = nullptr;
    }
    it = face->fallback.emplace(unit, other).first;
  }
  return it->second != nullptr ? it->second : face;
}

FontFace* FontFaceFor(const LOGFONTW& font) {
  // Never destroyed: faces are kept for the process, and glyph caches outlive static objects.
  static auto& g_faces =
      *new std::map<std::tuple<std::u16string, LONG, bool>, std::unique_ptr<FontFace>>;
  std::u16string name = FaceNameOf(font);
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c += 32;
  // Heights beyond any screen are held to a size FreeType and the caches can bear.
  LONG height = font.lfHeight;
  if (height > 2048) height = 2048;
  if (height < -2048) height = -2048;
  bool bold = font.lfWeight >= 600;
  auto key = std::make_tuple(name, height, bold);
  auto it = g_faces.find(key);
  if (it == g_faces.end())
    it = g_faces.emplace(key, MakeFace(FaceNameOf(font), height, bold)).first;
  it->second->asked = ++g_asked;
  ForgetOldGlyphs(g_faces);
  return it->second.get();
}

const TEXTMETRICW& FontFaceMetrics(const FontFace* face) {
  return face->metrics;
}
const char16_t* FontFaceName(const FontFace* face) {
  return face->name.c_str();
}
bool FontFaceIsBold(const FontFace* face) {
  return face->bold;
}

const int* FontFaceLatinAdvances(const FontFace* face) {
  return face->latin_advance.data();
}

int FontFaceAdvance(FontFace* face, char16_t unit) {
  if (unit < 256) return face->latin_advance[unit];
  if (face->fixed_test) return FixedTestAdvance(face);
  auto it = face->other_advance.find(unit);
  if (it != face->other_advance.end()) return it->second;
  int a = FreeTypeAdvance(FontFaceForUnit(face, unit), unit);
  face->other_advance.emplace(unit, a);
  return a;
}

const FontInk& FontInkFor(uint32_t rgb, uint32_t back) {
  static FontInk& g_ink = *new FontInk;
  static bool g_made = false;
  if (g_made && g_ink.rgb == rgb && g_ink.back == back) return g_ink;
  g_ink.rgb = rgb;
  g_ink.back = back;
  for (unsigned c = 0; c < 256; c++) {
    g_ink.over_back[c] = back;
    FontBlendPixel(&g_ink.over_back[c], rgb, c);
  }
  g_made = true;
  return g_ink;
}

void FontFaceDrawChar(FontFace* face, Surface* surface, const RECT& clip, int x, int baseline,
                      char16_t unit, uint32_t rgb, const FontInk* ink) {
  if (face->fixed_test) {
    FixedTestDrawChar(face, surface, clip, x, baseline, unit, rgb);
    return;
  }
  DrawGlyph(FreeTypeGlyph(FontFaceForUnit(face, unit), unit), surface->pixels.data(),
            surface->width, clip, x, baseline, rgb, ink);
}

bool FontFaceDrawCharFine(FontFace* face, Surface* surface, const RECT& clip, int x, int baseline,
                          char16_t unit, uint32_t rgb, const FontInk* ink) {
  if (face->fixed_test || !face->freetype || !SurfaceHasFine(*surface)) return false;
  const int d = surface->detail;
  FontFace* finer = FinerFace(FontFaceForUnit(face, unit), d);
  if (!finer) return false;
  DrawGlyph(FreeTypeGlyph(finer, unit), surface->fine.data(), surface->width * d,
            RECT{clip.left * d, clip.top * d, clip.right * d, clip.bottom * d}, x * d, baseline * d,
            rgb, ink);
  return true;
}

bool FontFaceHasGlyph(FontFace* face, char16_t unit) {
  return face->fixed_test || FreeTypeHasGlyph(FontFaceForUnit(face, unit), unit);
}

void FontFaceUnderline(const FontFace* face, int* offset, int* thickness) {
  *offset = face->underline_offset;
  *thickness = face->underline_thickness;
}
