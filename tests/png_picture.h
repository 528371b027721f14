// Reads a PNG file (libpng's simplified interface) into the zoom tests' picture.
#pragma once

#include <png.h>

#include <string>

#include "tests/zoom_picture.h"

// Decodes the file to 8-bit RGB and packs each pixel into one integer, leaving the picture
// untouched when either libpng call fails.
inline bool ReadPngPicture(const std::string& path, ZoomPicture* picture) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
  // Stride 0 asks for rows without padding, which the 3 * i indexing below relies on.
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return false;
  picture->width = static_cast<int>(png.width);
  picture->height = static_cast<int>(png.height);
  picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
  // Red goes highest: bytes 0x12, 0x34, 0x56 give 0x123456.
  for (size_t i = 0; i < picture->pixels.size(); ++i)
    picture->pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  return true;
}
