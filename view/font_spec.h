// FontSpec: the article font as the user chose it. The shell's global record embeds one; the
// article view keeps its own copy; the index dialog reads it and the font dialog edits it.
// A plain record of fixed size, copied whole. Depends on nothing but the base types.
#pragma once

#include "platform/wintypes.h"

constexpr int kFontNameUnits = 32;  // the face name with its terminating zero

struct FontSpec {
  WCHAR FontName[kFontNameUnits];  // zero-terminated; empty = the platform's default face
  LONG FontSize;                   // height for normal text; 0 = the platform's default height
  LONG FontAsciiBase;              // first character of the font dialog's sample alphabet
};
