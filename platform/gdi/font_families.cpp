// EnumFontFamiliesW: the machine's scalable families through fontconfig, each once, in
// fontconfig's order.
#include <cstring>
#include <string>

#include "platform/fonts/font_face.h"
#include "platform/gdi/gdi_internal.h"

namespace {

// Filters the families that FontListFamilies reports and hands each match to the program's
// callback until that returns 0. EnumFontFamiliesW sets up one Enumeration on its stack and passes
// it as the context pointer of Each, which reads the filter from it and leaves the last callback
// result and the stop flag in it.
struct Enumeration {
  HDC dc;
  const char16_t* family;
  FONTENUMPROCW proc;
  LPARAM param;
  int result = 0;
  bool stopped = false;
};

bool SameName(const char16_t* a, const char16_t* b) {
  for (;; a++, b++) {
    char16_t x = *a, y = *b;
    if (x >= u'A' && x <= u'Z') x += 32;
    if (y >= u'A' && y <= u'Z') y += 32;
    if (x != y) return false;
    if (!x) return true;
  }
}

void Each(const char16_t* family, void* context) {
  auto* e = static_cast<Enumeration*>(context);
  // The listing is not told to stop, so once the callback has returned 0 the remaining families
  // are passed over here.
  if (e->stopped || (e->family && !SameName(e->family, family))) return;
  ENUMLOGFONTW elf{};
  size_t n = std::char_traits<char16_t>::length(family);
  std::memcpy(elf.elfLogFont.lfFaceName, family, n * sizeof(char16_t));
  std::memcpy(elf.elfFullName, family, n * sizeof(char16_t));
  const char16_t regular[] = u"Regular";
  std::memcpy(elf.elfStyle, regular, sizeof regular);
  elf.elfLogFont.lfWeight = FW_NORMAL;
  elf.elfLogFont.lfHeight = 16;
  TEXTMETRICW tm = FontFaceMetrics(FontFaceFor(elf.elfLogFont));
  elf.elfLogFont.lfPitchAndFamily = tm.tmPitchAndFamily;
  e->result = e->proc(&elf.elfLogFont, &tm, TRUETYPE_FONTTYPE, e->param);
  if (e->result == 0) e->stopped = true;
}

}  // namespace

int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM param) {
  if (!GdiGetDC(dc) || !proc) return 0;
  // A null or empty family name means no filter; if nothing matches, the result stays 0.
  Enumeration e{dc, family && family[0] ? family : nullptr, proc, param};
  FontListFamilies(Each, &e);
  return e.result;
}
