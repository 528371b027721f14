// Device-internal: the Windows-1252 code page's characters at 0x80 to 0x9F, where Latin-1 has
// control codes. The fonts show those units as these characters, and the code-page calls
// convert with them, so that what is shown, copied and typed agrees.
#pragma once

// The character of byte `byte` in Windows-1252: byte 0x80 to 0x9F its symbol (the five positions
// the code page leaves empty stay as the units of the same value), every other byte the unit of
// the same value.
char16_t CodePage1252Unit(unsigned char byte);
// The byte of `unit` in Windows-1252: U+0000 to U+00FF are their own byte, the code page's
// symbols their byte; false for every other character.
bool CodePage1252Byte(char16_t unit, unsigned char* byte);
