// The resource table of the platform tests (the program's own comes from resources/). Shared by
// every platform test in this executable: keep it small and add only what a test reads.
#include "platform/resource_table.h"
#include "platform/resource_types.h"

namespace {

const unsigned char kRcdataBytes[] = {'a', 'b', 'c', 0};

const StringTableEntry kStrings[] = {
    {1, u"Hello"},
    {2, u""},
    {302, u"Go"},
};
const StringTableResource kStringTable = {kStrings, sizeof kStrings / sizeof kStrings[0]};

// 9 x 9, one bit per pixel, no palette (0 black, 1 white): a black frame with a black centre.
const BYTE kBoxBits[] = {
    0x00, 0x00,  // row 0: all black
    0x7F, 0x00,  // rows 1..7: black, seven white, black
    0x7F, 0x00, 0x7F, 0x00, 0x77, 0x00, 0x7F,
    0x00, 0x7F, 0x00, 0x7F, 0x00, 0x00, 0x00,  // row 8: all black
};
const BitmapResource kBox = {9, 9, 1, kBoxBits, 2, nullptr, 0};

// 3 x 2 at 4 bits with a palette of three; index 3 lies beyond it.
const COLORREF kPalette3[] = {0x0000FF, 0x00FF00, 0xFF0000};
const BYTE kNibbleBits[] = {0x01, 0x20, 0x33, 0x00};
const BitmapResource kNibbles = {3, 2, 4, kNibbleBits, 2, kPalette3, 3};

// 2 x 1 at 24 bits: red, then blue (bytes red, green, blue).
const BYTE kTrueBits[] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
const BitmapResource kTrue = {2, 1, 24, kTrueBits, 0, nullptr, 0};

// Refused: 8 bits per pixel is not a depth of ours.
const BitmapResource kBadDepth = {1, 1, 8, kTrueBits, 0, nullptr, 0};

// 2 x 2 icon, all white, the top-right pixel transparent.
const BYTE kIconBits[] = {0xC0, 0xC0};
const BYTE kIconMask[] = {0x40, 0x00};
const IconResource kIcon = {{2, 2, 1, kIconBits, 0, nullptr, 0}, kIconMask};

const ResourceEntry kTable[] = {
    {kResourceRcdata, 1, kRcdataBytes, sizeof kRcdataBytes},
    {kResourceRcdata, 2, nullptr, 0},
    {kResourceString, 1, &kStringTable, sizeof kStringTable},
    {kResourceBitmap, 1, &kBox, sizeof kBox},
    {kResourceBitmap, 2, &kNibbles, sizeof kNibbles},
    {kResourceBitmap, 3, &kTrue, sizeof kTrue},
    {kResourceBitmap, 4, &kBadDepth, sizeof kBadDepth},
    {kResourceIcon, 1, &kIcon, sizeof kIcon},
};

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}
