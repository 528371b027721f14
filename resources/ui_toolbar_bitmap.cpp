// Toolbar bitmap 114: six 16 x 16 pictures side by side (96 x 16, 4 bits a pixel), in the
// order of the toolbar's buttons.
#include "resources/ui_bitmaps.h"

#include "resources/ui_ids.h"
#include "resources/ui_pixel_art.h"

namespace {

// Previous article: an arrow pointing back.
// clang-format off
constexpr PixelArt<16, 16> kPreviousArticleArt = {{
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
constexpr PixelArt<16, 16> kChooseArticleArt = {{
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
constexpr PixelArt<16, 16> kNextArticleArt = {{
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
constexpr PixelArt<16, 16> kFontArt = {{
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
constexpr PixelArt<16, 16> kSearchArt = {{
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
constexpr PixelArt<16, 16> kSearchAgainArt = {{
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

constexpr std::array<PixelArt<16, 16>, kToolbarButtonCount> kToolbarArt = {
    kPreviousArticleArt, kChooseArticleArt, kNextArticleArt, kFontArt, kSearchArt, kSearchAgainArt,
};

constexpr bool ToolbarArtValid() {
  for (const auto& art : kToolbarArt) {
    if (!PixelArtValid<16, 16>(art)) return false;
  }
  return true;
}
static_assert(ToolbarArtValid(), "each picture is 16 rows of 16 colour letters");

constexpr int kStripWidth = kToolbarImageSize * kToolbarButtonCount;
constexpr size_t kStripStride = kStripWidth / 2;

constexpr std::array<BYTE, kStripStride * kToolbarImageSize> PackStrip() {
  std::array<BYTE, kStripStride * kToolbarImageSize> bits{};
  for (int image = 0; image < kToolbarButtonCount; ++image) {
    auto packed = PackPixelArt4<16, 16>(kToolbarArt[image]);
    for (int y = 0; y < kToolbarImageSize; ++y) {
      for (int x = 0; x < kToolbarImageSize / 2; ++x) {
        bits[y * kStripStride + image * (kToolbarImageSize / 2) + x] = packed[y * 8 + x];
      }
    }
  }
  return bits;
}

constexpr auto kStripBits = PackStrip();

}  // namespace

const BitmapResource kToolbarBitmap = {
    kStripWidth, kToolbarImageSize, 4, kStripBits.data(), kStripStride, kUiPalette, 16,
};
