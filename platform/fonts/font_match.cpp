// Finds a family's file through fontconfig. A family counts as present only when fontconfig's
// best match really is that family, so that a missing face falls back to the default face
// rather than to whatever fontconfig would substitute. Results are cached per name and weight.
#include <fontconfig/fontconfig.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/utf.h"
#include "platform/fonts/font_face_internal.h"

namespace {

// Only A to Z are folded, so accented letters must match exactly. The length test comes first
// because the loop indexes both strings by the size of a.
bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x += 32;
    if (y >= u'A' && y <= u'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

// The default value stands for a miss; the other fields mean something only when found is true.
struct Match {
  bool found = false;
  std::string file;
  int index = 0;
  std::u16string family;
};

FcConfig* Config() {
  static FcConfig* g_config = FcInitLoadConfigAndFonts();
  return g_config;
}

// A pattern of the family in its upright style, regular or bold.
FcPattern* StylePattern(const std::u16string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  std::string name = Utf8FromUtf16(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  return pattern;
}

// The installed face fontconfig gives for the pattern (NULL for none); the pattern is used up.
FcPattern* BestFace(FcConfig* config, FcPattern* pattern) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  return font;
}

// A cached match handed out: false when it found nothing.
bool Give(const Match& m, std::string* file, int* index) {
  if (!m.found) return false;
  *file = m.file;
  *index = m.index;
  return true;
}

Match Lookup(const std::u16string& family, bool bold) {
  Match m;
  FcConfig* config = Config();
  FcPattern* pattern = config ? StylePattern(family, bold) : nullptr;
  if (!pattern) return m;
  FcPattern* font = BestFace(config, pattern);
  if (!font) return m;
  FcChar8* file = nullptr;
  FcChar8* matched = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(font, FC_FAMILY, 0, &matched) == FcResultMatch) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    std::u16string matched_family = Utf16FromUtf8Lossy(reinterpret_cast<const char*>(matched));
    if (SameName(matched_family, family)) {
      m.found = true;
      m.file = reinterpret_cast<const char*>(file);
      m.index = index;
      m.family = matched_family;
    }
  }
  FcPatternDestroy(font);
  return m;
}

}  // namespace

bool FontMatchFile(const std::u16string& family, bool bold, std::string* file, int* index,
                   std::u16string* matched_family) {
  static std::map<std::tuple<std::u16string, bool>, Match> g_cache;
  std::u16string key = family;
  for (char16_t& c : key)
    if (c >= u'A' && c <= u'Z') c += 32;
  auto it = g_cache.find({key, bold});
  if (it == g_cache.end())
    it = g_cache.emplace(std::make_tuple(key, bold), Lookup(family, bold)).first;
  if (!Give(it->second, file, index)) return false;
  *matched_family = it->second.family;
  return true;
}

bool FontMatchFileForCharacter(char32_t character, const std::u16string& family, bool bold,
                               std::string* file, int* index) {
  static std::map<std::tuple<char32_t, std::u16string, bool>, Match> g_cache;
  auto key = std::make_tuple(character, family, bold);
  auto it = g_cache.find(key);
  if (it == g_cache.end()) {
    Match m;
    FcConfig* config = Config();
    FcPattern* pattern = config ? StylePattern(family, bold) : nullptr;
    FcCharSet* wanted = pattern ? FcCharSetCreate() : nullptr;
    if (wanted != nullptr) {
      // The character decides (fontconfig weighs the character set above the family); the
      // family and weight pick among the faces that have it.
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      FcCharSetAddChar(wanted, character);
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
      FcPattern* font = BestFace(config, pattern);
      pattern = nullptr;  // used up
      FcChar8* path = nullptr;
      FcCharSet* has = nullptr;
      if (font && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
          FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
          FcCharSetHasChar(has, character)) {
        m.found = true;
        m.file = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(font, FC_INDEX, 0, &m.index);
      }
      if (font) FcPatternDestroy(font);
      FcCharSetDestroy(wanted);
    }
    if (pattern) FcPatternDestroy(pattern);
    it = g_cache.emplace(key, m).first;
  }
  return Give(it->second, file, index);
}

namespace {

// Whether a face can show text: it has the Latin letters and is no symbol font (a symbol font
// puts marks where its map says letters are).
bool ShowsLatinLetters(FcPattern* font) {
  FcBool symbol = FcFalse;
  if (FcPatternGetBool(font, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol) return false;
  FcCharSet* characters = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
  for (FcChar32 c = 'A'; c <= 'Z'; c++) {
    if (!FcCharSetHasChar(characters, c) || !FcCharSetHasChar(characters, c + 32)) return false;
  }
  return true;
}

}  // namespace

void FontListFamilies(void (*each)(const char16_t* family, void* context), void* context) {
  FcConfig* config = Config();
  if (!config) return;
  // Scalable faces only, each family once (its styles are one family), in fontconfig's order.
  // A family with a face that cannot show the Latin letters (a symbol or dingbat font, in one
  // of its files at least) is left out: an article in it would be marks.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, FC_SYMBOL, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  std::vector<std::u16string> families;
  std::set<std::u16string> seen, without_letters;
  for (int i = 0; set && i < set->nfont; i++) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    std::u16string name = Utf16FromUtf8Lossy(reinterpret_cast<const char*>(family));
    if (name.empty() || name.size() >= LF_FACESIZE || name == u"FixedTest") continue;
    if (!ShowsLatinLetters(set->fonts[i])) without_letters.insert(name);
    if (seen.insert(name).second) families.push_back(name);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (const auto& f : families) {
    if (without_letters.count(f) == 0) each(f.c_str(), context);
  }
}

// fontconfig loses a few blocks while it parses its configuration, once per process; the leak
// checker of sanitizer builds is told so here, beside the one use of fontconfig.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
