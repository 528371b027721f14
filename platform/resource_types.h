// Record types of the program's bitmap, icon and string resources: plain data that resources/
// writes as constants and that the device layer reads through platform/resource_table.h
// (ResourceEntry::data points at one of these). Not the binary Windows formats. Menus, dialogs
// and accelerator tables have their records in platform/resource_menus.h.
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

// A bitmap of 1, 4 or 24 bits per pixel. Rows run from the top down; each row starts on a byte
// boundary and takes `stride` bytes (0 = as few whole bytes as the row needs). Within a byte,
// 1-bit pixels run from the high bit down and 4-bit pixels high nibble first; a 24-bit pixel is
// three bytes red, green, blue. 1- and 4-bit pixels are indices into `palette` (COLORREF values
// made with RGB); with no palette, 1-bit index 0 is black and 1 white, and 4-bit indices are the
// sixteen standard colours.
struct BitmapResource {
  int width;
  int height;
  int bits_per_pixel;  // 1, 4 or 24
  const BYTE* bits;
  size_t stride;
  const COLORREF* palette;
  int palette_size;
};

// An icon: its picture and an optional 1-bit mask of the same size laid out like a 1-bit
// bitmap's rows (stride 0 rule), where a set bit marks a transparent pixel. No mask = opaque.
struct IconResource {
  BitmapResource image;
  const BYTE* mask;
};

// One table of strings; LoadStringW looks through every table of the module. Texts end at their
// NUL.
struct StringTableEntry {
  UINT id;
  const WCHAR* text;
};
struct StringTableResource {
  const StringTableEntry* entries;
  size_t count;
};
