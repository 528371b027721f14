// Toolbar bitmap 114: six 16 x 16 pictures side by side (96 x 16, 4 bits a pixel), in the
// order of the toolbar's buttons.
#include "resources/ui_bitmaps.h"

#include "resources/ui_ids.h"
#include "resources/ui_pixel_art.h"

namespace {

// Previous article: an arrow pointing back.
// clang-format off
constexpr PixelArt<16, 16> PreviousArticleArt = {{
    "................",
    "................",
    ".......N........",
    "......NN........",
    ".....NBN........",
    "....NBBNNNNNNN..",
    "...NBBBBBBBBBN..",
    "..NBBBBBBBBBBN..",
    "..NBBBBBBBBBBN..",
    "...NBBBBBBBBBN..",
    "....NBBNNNNNNN..",
    ".....NBN........",
    "......NN........",
    ".......N........",
    "................",
    "................",
}};
// clang-format on

// Choose article: a page of listed entries.
// clang-format off
constexpr PixelArt<16, 16> ChooseArticleArt = {{
    "................",
    "..KKKKKKKKK.....",
    "..KWWWWWWWKK....",
    "..KWWWWWWWKWK...",
    "..KWRWGGGGKKKK..",
    "..KWWWWWWWWWWK..",
    "..KWRWGGGGGGWK..",
    "..KWWWWWWWWWWK..",
    "..KWRWGGGGGGWK..",
    "..KWWWWWWWWWWK..",
    "..KWRWGGGGGGWK..",
    "..KWWWWWWWWWWK..",
    "..KWRWGGGGGGWK..",
    "..KWWWWWWWWWWK..",
    "..KKKKKKKKKKKK..",
    "................",
}};
// clang-format on

// Next article: an arrow pointing on.
// clang-format off
constexpr PixelArt<16, 16> NextArticleArt = {{
    "................",
    "................",
    "........N.......",
    "........NN......",
    "........NBN.....",
    "..NNNNNNNBBN....",
    "..NBBBBBBBBBN...",
    "..NBBBBBBBBBBN..",
    "..NBBBBBBBBBBN..",
    "..NBBBBBBBBBN...",
    "..NNNNNNNBBN....",
    "........NBN.....",
    "........NN......",
    "........N.......",
    "................",
    "................",
}};
// clang-format on

// Font: a letter over a stroke.
// clang-format off
constexpr PixelArt<16, 16> FontArt = {{
    "................",
    ".......KK.......",
    ".......KK.......",
    "......KKKK......",
    "......KKKK......",
    ".....KK..KK.....",
    ".....KK..KK.....",
    "....KK....KK....",
    "....KKKKKKKK....",
    "...KKKKKKKKKK...",
    "...KK......KK...",
    "..KK........KK..",
    "..KK........KK..",
    "................",
    "..RRRRRRRRRRRR..",
    "................",
}};
// clang-format on

// Search: a magnifying glass.
// clang-format off
constexpr PixelArt<16, 16> SearchArt = {{
    "................",
    "....KKKK........",
    "..KKCCCCKK......",
    "..KCWWCCCK......",
    ".KCWWCCCCCK.....",
    ".KCWCCCCCCK.....",
    ".KCCCCCCCCK.....",
    ".KCCCCCCCCK.....",
    "..KCCCCCCK......",
    "..KKCCCCKK......",
    "....KKKKOO......",
    ".........OOO....",
    "..........OOO...",
    "...........OOO..",
    "............OO..",
    "................",
}};
// clang-format on

// Search again: the glass with a mark pointing on.
// clang-format off
constexpr PixelArt<16, 16> SearchAgainArt = {{
    "......KKKK......",
    "....KKCCCCKK....",
    "....KCWWCCCK....",
    "...KCWWCCCCCK...",
    "...KCWCCCCCCK...",
    "...KCCCCCCCCK...",
    "...KCCCCCCCCK...",
    "....KCCCCCCK....",
    "....KKCCCCKK....",
    ".E....KKKKOO....",
    ".EE........OOO..",
    ".EEE........OOO.",
    ".EEEE........OOO",
    ".EEE..........OO",
    ".EE.............",
    ".E..............",
}};
// clang-format on

constexpr std::array<PixelArt<16, 16>, ToolbarButtonCount> ToolbarArt = {
    PreviousArticleArt, ChooseArticleArt, NextArticleArt, FontArt, SearchArt, SearchAgainArt,
};

constexpr bool ToolbarArtValid() {
  for (const auto& art : ToolbarArt) {
    if (!PixelArtValid<16, 16>(art)) return false;
  }
  return true;
}
static_assert(ToolbarArtValid(), "each picture is 16 rows of 16 colour letters");

constexpr int StripWidth = ToolbarImageSize * ToolbarButtonCount;
constexpr size_t StripStride = StripWidth / 2;

constexpr std::array<BYTE, StripStride * ToolbarImageSize> PackStrip() {
  std::array<BYTE, StripStride * ToolbarImageSize> bits{};
  for (int image = 0; image < ToolbarButtonCount; ++image) {
    auto packed = PackPixelArt4<16, 16>(ToolbarArt[image]);
    for (int y = 0; y < ToolbarImageSize; ++y) {
      for (int x = 0; x < ToolbarImageSize / 2; ++x) {
        bits[y * StripStride + image * (ToolbarImageSize / 2) + x] = packed[y * 8 + x];
      }
    }
  }
  return bits;
}

constexpr auto StripBits = PackStrip();

}  // namespace

const BitmapResource ToolbarBitmap = {
    StripWidth, ToolbarImageSize, 4, StripBits.data(), StripStride, UiPalette, 16,
};
