// The outline's icons, bitmaps 201 to 203: 9 x 9 pixels, one bit a pixel, black ('K') on white
// ('.'), drawn for that size so that every stroke is one whole pixel.
#include <array>

#include "resources/ui_index.h"
#include "resources/ui_pixel_art.h"

namespace {

constexpr int kSize = 9;
constexpr int kStride = 2;  // 9 pixels take two bytes a row

// 1 bit a pixel, high bit first: 0 black, 1 white (the default two colours).
constexpr std::array<BYTE, kStride * kSize> PackMono(const PixelArt<kSize, kSize>& art) {
  std::array<BYTE, kStride * kSize> bits{};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (art[y][x] == '.') bits[y * kStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return bits;
}

// 201: a plus sign in a square box.
// clang-format off
constexpr PixelArt<kSize, kSize> kCollapsedArt = {{
    "KKKKKKKKK",
    "K.......K",
    "K...K...K",
    "K...K...K",
    "K.KKKKK.K",
    "K...K...K",
    "K...K...K",
    "K.......K",
    "KKKKKKKKK",
}};
// 202: a minus sign in a square box.
constexpr PixelArt<kSize, kSize> kExpandedArt = {{
    "KKKKKKKKK",
    "K.......K",
    "K.......K",
    "K.......K",
    "K.KKKKK.K",
    "K.......K",
    "K.......K",
    "K.......K",
    "KKKKKKKKK",
}};
// 203: a page with its top right corner folded.
constexpr PixelArt<kSize, kSize> kArticleArt = {{
    ".KKKKK...",
    ".K...KK..",
    ".K...K.K.",
    ".K...KKKK",
    ".K......K",
    ".K......K",
    ".K......K",
    ".K......K",
    ".KKKKKKKK",
}};
// clang-format on

static_assert(PixelArtValid<kSize, kSize>(kCollapsedArt) &&
              PixelArtValid<kSize, kSize>(kExpandedArt) &&
              PixelArtValid<kSize, kSize>(kArticleArt));

constexpr auto kCollapsedBits = PackMono(kCollapsedArt);
constexpr auto kExpandedBits = PackMono(kExpandedArt);
constexpr auto kArticleBits = PackMono(kArticleArt);

}  // namespace

const BitmapResource kOutlineCollapsedBitmap = {kSize,   kSize,   1, kCollapsedBits.data(),
                                                kStride, nullptr, 0};
const BitmapResource kOutlineExpandedBitmap = {kSize,   kSize,   1, kExpandedBits.data(),
                                               kStride, nullptr, 0};
const BitmapResource kOutlineArticleBitmap = {kSize,   kSize,   1, kArticleBits.data(),
                                              kStride, nullptr, 0};
