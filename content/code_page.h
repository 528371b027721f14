// The content's 8-bit character set: Latin-1, with Windows-1252's characters at 0x80 to 0x9F
// (the handheld's fonts showed those bytes as the euro sign, dashes, quotes, the bullet, ...).
// Pure, no device layer, so that the content compiler can use it (it shares the device's own
// header-only table, platform/code_page_1252.h, with the text the device shows and converts).
#pragma once

#include <cstdint>

// The byte that shows `character`: U+0000 to U+00FF as themselves, Windows-1252's characters
// as their bytes; false for any other.
bool CodePageByte(char32_t character, uint8_t* byte);
