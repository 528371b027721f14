// The content's 8-bit character set: Latin-1, with Windows-1252's characters at 0x80 to 0x9F
// (the handheld's fonts showed those bytes as the euro sign, dashes, quotes, the bullet, ...).
// Pure, no device layer: the content compiler, the search's typed text and Copy agree on it.
#pragma once

#include <cstdint>

// The character a content byte shows: the byte itself, or for 0x80 to 0x9F the Windows-1252
// character; the five positions the code page leaves empty (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay
// as they are.
char32_t CodePageCharacter(uint8_t byte);

// The byte that shows `character`: U+0000 to U+00FF as themselves, Windows-1252's characters
// as their bytes; false for any other.
bool CodePageByte(char32_t character, uint8_t* byte);
