// The Windows-1252 half of the content's character set.
#include "content/code_page.h"

namespace {

// 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

bool CodePageByte(char32_t character, uint8_t* byte) {
  if (character <= 0xFF) {
    *byte = static_cast<uint8_t>(character);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kWindows1252High[i] == character) {
      *byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}
