// Icon 101, the reader's own: a closed blue book with a red ribbon, 32 x 32 at 4 bits a
// pixel; the background is transparent.
#include "resources/ui_bitmaps.h"

#include "resources/ui_pixel_art.h"

namespace {

// clang-format off
constexpr PixelArt<32, 32> kAppIconArt = {{
    "................................",
    "................................",
    "................................",
    ".......KKKKKKKKKKKKKKKKKKKKK....",
    "......KNBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBWWWWWWWWWWWRRWWBBBK...",
    ".....KNBBBWKKKKKKKKKKRRKWBBBK...",
    ".....KNBBBWWWWWWWWWWWRRWWBBBK...",
    ".....KNBBBWKKKKKKKKWWRRWWBBBK...",
    ".....KNBBBWWWWWWWWWWWRRWWBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRRBBBBBK...",
    ".....KNBBBBBBBBBBBBBBRBRBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNBBBBBBBBBBBBBBBBBBBBBK...",
    ".....KNKKKKKKKKKKKKKKKKKKKKKK...",
    ".....KNWWWWWWWWWWWWWWWWWWWWWK...",
    ".....KNWGWGWGWGWGWGWGWGWGWGWK...",
    ".....KNWWWWWWWWWWWWWWWWWWWWWK...",
    "......KKKKKKKKKKKKKKKKKKKKKK....",
    "................................",
    "................................",
}};
// clang-format on
static_assert(PixelArtValid<32, 32>(kAppIconArt), "32 rows of 32 colour letters");

// Two pixels share a byte, so a row is 16 bytes and the picture 512. A '.' still gets a colour
// here, index 7 like 'S', so these bits alone cannot tell background from silver; the mask below
// does that.
constexpr auto kAppIconBits = PackPixelArt4<32, 32>(kAppIconArt);
// Made from the same art, so picture and mask cannot drift apart. Rows are 4 bytes, high bit
// leftmost: the cover's top edge, 7 dots, 21 K and 4 dots, packs to FE 00 00 0F in hex.
constexpr auto kAppIconMask = PackBackgroundMask<32, 32>(kAppIconArt);

}  // namespace

// The first 16 is the colour row's length in bytes, the second the number of palette entries. The
// record only points at the arrays above, which last as long as the program.
const IconResource kAppIcon = {
    {32, 32, 4, kAppIconBits.data(), 16, kUiPalette, 16},
    kAppIconMask.data(),
};
