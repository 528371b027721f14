// Real faces through FreeType: metrics in whole pixels as a Windows device reports them (cell
// height from the face's Windows ascent and descent), unhinted advances rounded to whole pixels
// so that what is measured is what is drawn, and grey-scale glyphs rendered once and cached.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/base/code_page.h"
#include "platform/fonts/font_face_internal.h"

struct FreeTypeFace {
  FT_Face face = nullptr;  // shared by every size of the file's face
  FT_Size size = nullptr;
};

namespace {

FT_Library Library() {
  static FT_Library g_library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return g_library;
}

struct MappedFile {
  const FT_Byte* bytes = nullptr;
  FT_Long size = 0;
};

// A face file mapped once for the process: every face made from it (each size, and the finer
// forms the desktop window draws with) reads the same pages. NULL bytes when it cannot be.
MappedFile MapFile(const std::string& file) {
  static auto& g_files = *new std::map<std::string, MappedFile>;
  auto it = g_files.find(file);
  if (it != g_files.end()) return it->second;
  MappedFile mapped;
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
    void* bytes = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (bytes != MAP_FAILED) mapped = MappedFile{static_cast<const FT_Byte*>(bytes), info.st_size};
  }
  if (fd >= 0) close(fd);
  if (mapped.bytes) g_files.emplace(file, mapped);  // a failure is tried again next time
  return mapped;
}

// The file's face, made once and kept: a face per size would hold its own tables and caches,
// and the resident memory would grow with every size a long run uses. Sizes are size objects.
FT_Face SharedFace(FT_Library library, const std::string& file, int index) {
  static auto& g_faces = *new std::map<std::pair<std::string, int>, FT_Face>;
  auto key = std::make_pair(file, index);
  auto it = g_faces.find(key);
  if (it != g_faces.end()) return it->second;
  const MappedFile mapped = MapFile(file);
  FT_Face ft = nullptr;
  if (!mapped.bytes) return nullptr;  // tried again next time
  if (FT_New_Memory_Face(library, mapped.bytes, mapped.size, index, &ft) != 0) ft = nullptr;
  if (ft && (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0)) {
    FT_Done_Face(ft);
    ft = nullptr;
  }
  g_faces.emplace(key, ft);
  return ft;
}

// The shared face at this FontFace's size.
FT_Face Sized(const FontFace* face) {
  FT_Activate_Size(face->freetype->size);
  return face->freetype->face;
}

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

// The character of the face that shows `unit`: measuring and drawing both ask here, so they
// agree on every unit.
FT_UInt GlyphIndex(FT_Face ft, char16_t unit) {
  return FT_Get_Char_Index(ft, FreeTypeCharacterOf(unit));
}

}  // namespace

char32_t FreeTypeCharacterOf(char16_t unit) {
  // 8-bit content widened byte for byte holds the code page's symbols as U+0080 to U+009F (a
  // bullet is U+0095), control codes no face draws; the handheld's fonts showed the symbols.
  if (unit >= 0x80 && unit <= 0x9F) return CodePage1252Unit(static_cast<unsigned char>(unit));
  return unit;
}

bool FreeTypeFaceInit(FontFace* face, const std::string& file, int index, LONG lf_height) {
  FT_Library library = Library();
  if (!library) return false;
  FT_Face ft = SharedFace(library, file, index);
  FT_Size size = nullptr;
  if (!ft || FT_New_Size(ft, &size) != 0) return false;
  FT_Activate_Size(size);
  const double upem = ft->units_per_EM;
  double ascent_units = ft->ascender, descent_units = -ft->descender;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_units = os2->usWinAscent;
    descent_units = os2->usWinDescent;
  }
  if (ascent_units + descent_units <= 0) ascent_units = upem, descent_units = 0;

  TEXTMETRICW& tm = face->metrics;
  tm = TEXTMETRICW{};
  double ppem;
  if (lf_height < 0) {
    ppem = -static_cast<double>(lf_height);
    tm.tmAscent = RoundToInt(ascent_units * ppem / upem);
    tm.tmDescent = RoundToInt(descent_units * ppem / upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
  } else {
    const int cell = lf_height > 0 ? lf_height : 16;
    ppem = cell * upem / (ascent_units + descent_units);
    tm.tmHeight = cell;
    tm.tmAscent = RoundToInt(cell * ascent_units / (ascent_units + descent_units));
    tm.tmDescent = cell - tm.tmAscent;
  }
  if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0) {
    FT_Done_Size(size);
    return false;
  }
  face->freetype = new FreeTypeFace{ft, size};
  face->file = file;
  face->file_index = index;
  face->lf_height = lf_height;
  face->ppem = ppem;
  const double scale = ppem / upem;
  tm.tmInternalLeading = tm.tmHeight - RoundToInt(ppem);
  if (tm.tmInternalLeading < 0) tm.tmInternalLeading = 0;
  tm.tmWeight = face->bold ? FW_BOLD : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmPitchAndFamily = FF_SWISS | 0x07;  // variable pitch, vector, TrueType
  tm.tmAveCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                          ? RoundToInt(os2->xAvgCharWidth * scale)
                          : FreeTypeAdvance(face, u'x');
  // The widest Latin-1 letter, digit or sign, not the widest of the whole face (which a few wide
  // symbols would make several times too large for a label unit). The Windows-1252 symbols
  // shown at 0x80 to 0x9F stay out too: the per mille sign alone would widen every label area.
  int widest = 0;
  for (char16_t c = 0x20; c <= 0xFF; c++) {
    if (c >= 0x7F && c < 0xA0) continue;
    int a = FreeTypeAdvance(face, c);
    if (a > widest) widest = a;
  }
  tm.tmMaxCharWidth = widest;
  int thickness = RoundToInt(ft->underline_thickness * scale);
  face->underline_thickness = thickness < 1 ? 1 : thickness;
  int position = RoundToInt(-ft->underline_position * scale - thickness / 2.0);
  face->underline_offset = position < 1 ? 1 : position;
  if (face->underline_offset + face->underline_thickness > tm.tmDescent && tm.tmDescent > 1)
    face->underline_offset = tm.tmDescent - face->underline_thickness;
  if (face->underline_offset < 0) face->underline_offset = 0;
  return true;
}

int FreeTypeAdvance(FontFace* face, char16_t unit) {
  FT_Face ft = Sized(face);
  FT_UInt glyph = GlyphIndex(ft, unit);
  FT_Fixed advance = 0;
  if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_HINTING, &advance) != 0) return 0;
  return static_cast<int>((advance + 0x8000) >> 16);
}

const FontGlyph& FreeTypeGlyph(FontFace* face, char16_t unit) {
  auto it = face->glyphs.find(unit);
  if (it != face->glyphs.end()) return it->second;
  FontGlyph& g = face->glyphs[unit];
  FT_Face ft = Sized(face);
  FT_UInt index = GlyphIndex(ft, unit);
  if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
  const FT_Bitmap& bm = ft->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
  g.left = ft->glyph->bitmap_left;
  g.top = ft->glyph->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; y++) {
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g.width; x++)
      g.coverage[static_cast<size_t>(y) * g.width + x] =
          bm.num_grays == 256 ? src[x] : static_cast<uint8_t>(src[x] * 255 / (bm.num_grays - 1));
  }
  return g;
}

bool FreeTypeHasGlyph(FontFace* face, char16_t unit) {
  return GlyphIndex(face->freetype->face, unit) != 0;
}
