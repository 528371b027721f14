// Pictures of the reader's own bitmaps and icon written as rows of letters, one letter a
// pixel, and packed into 4-bit rows at compile time. Letters name the sixteen colours of
// kUiPalette; '.' is the background (silver on a bar button, transparent in an icon).
// Depends on the device layer's base types only.
#pragma once

#include <array>
#include <cstddef>

#include "platform/wintypes.h"

// The sixteen colours in the order of their 4-bit indices.
inline constexpr COLORREF kUiPalette[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// K black, M maroon, E green, O olive, N navy, P purple, T teal, S silver, G grey, R red,
// L lime, Y yellow, B blue, F fuchsia, C aqua, W white; '.' the background (silver).
constexpr int PixelArtIndex(char letter) {
  switch (letter) {
    case 'K':
      return 0;
    case 'M':
      return 1;
    case 'E':
      return 2;
    case 'O':
      return 3;
    case 'N':
      return 4;
    case 'P':
      return 5;
    case 'T':
      return 6;
    case 'S':
    case '.':
      return 7;
    case 'G':
      return 8;
    case 'R':
      return 9;
    case 'L':
      return 10;
    case 'Y':
      return 11;
    case 'B':
      return 12;
    case 'F':
      return 13;
    case 'C':
      return 14;
    case 'W':
      return 15;
    default:
      return -1;
  }
}

template <int Width, int Height>
using PixelArt = std::array<const char*, Height>;

constexpr size_t PixelArtLength(const char* row) {
  size_t n = 0;
  while (row[n] != 0) ++n;
  return n;
}

// Whether every row is Width letters long and every letter names a colour.
template <int Width, int Height>
constexpr bool PixelArtValid(const PixelArt<Width, Height>& art) {
  for (const char* row : art) {
    if (PixelArtLength(row) != static_cast<size_t>(Width)) return false;
    for (int x = 0; x < Width; ++x) {
      if (PixelArtIndex(row[x]) < 0) return false;
    }
  }
  return true;
}

// 4 bits a pixel, high nibble first, rows from the top, each row Width / 2 bytes.
template <int Width, int Height>
constexpr std::array<BYTE, Width / 2 * Height> PackPixelArt4(const PixelArt<Width, Height>& art) {
  static_assert(Width % 2 == 0, "rows of whole bytes");
  std::array<BYTE, Width / 2 * Height> bits{};
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; x += 2) {
      int high = PixelArtIndex(art[y][x]);
      int low = PixelArtIndex(art[y][x + 1]);
      bits[y * (Width / 2) + x / 2] = static_cast<BYTE>((high << 4) | low);
    }
  }
  return bits;
}

// 1 bit a pixel, high bit first, set where the art has its background: an icon's mask.
template <int Width, int Height>
constexpr std::array<BYTE, Width / 8 * Height> PackBackgroundMask(
    const PixelArt<Width, Height>& art) {
  static_assert(Width % 8 == 0, "rows of whole bytes");
  std::array<BYTE, Width / 8 * Height> bits{};
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (art[y][x] == '.') bits[y * (Width / 8) + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return bits;
}

// 1 bit a pixel, high bit first, rows from the top, each row as few whole bytes as it needs:
// 0 where the art has 'K' (black), 1 elsewhere (white), the default two colours of a 1-bit
// bitmap.
template <int Width, int Height>
constexpr std::array<BYTE, (Width + 7) / 8 * Height> PackPixelArtMono(
    const PixelArt<Width, Height>& art) {
  constexpr int kStride = (Width + 7) / 8;
  std::array<BYTE, kStride * Height> bits{};
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (art[y][x] != 'K') bits[y * kStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return bits;
}
