// The Windows-1252 code page's characters at 0x80 to 0x9F, where Latin-1 has control codes.
// Header-only and free of the rest of the device layer, so that the content compiler, which
// links no device, packs text with the same table the device shows and converts it with.
#pragma once

// 0 marks the five positions the code page leaves empty.
inline constexpr char16_t kCodePage1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of byte `byte` in Windows-1252: byte 0x80 to 0x9F its symbol (the five positions
// the code page leaves empty stay as the units of the same value), every other byte the unit of
// the same value.
inline char16_t CodePage1252Unit(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F && kCodePage1252High[byte - 0x80] != 0) {
    return kCodePage1252High[byte - 0x80];
  }
  return byte;
}

// The byte of `character` in Windows-1252: U+0000 to U+00FF are their own byte, the code page's
// symbols their byte; false for every other character.
inline bool CodePage1252Byte(char32_t character, unsigned char* byte) {
  if (character <= 0xFF) {
    *byte = static_cast<unsigned char>(character);
    return true;
  }
  for (int k = 0; k < 32; ++k) {
    if (kCodePage1252High[k] == character) {
      *byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}
