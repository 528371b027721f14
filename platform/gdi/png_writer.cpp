// Surfaces as PNG files (libpng), one pixel per device pixel or per fine pixel, 8-bit RGB.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/draw_target.h"

namespace {

struct Image {
  const uint32_t* pixels;
  int width;
  int height;
};

// Held apart from the choice of layer: nothing here changes between setjmp and a jump back.
bool WritePng(const Image& image, const char* path) {
  const uint32_t* pixels = image.pixels;
  const int width = image.width, height = image.height;
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(file);
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng reports failures by jumping back here; nothing above owns memory that would leak.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(path);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y++) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; x++) {
      row[3 * x] = static_cast<png_byte>(src[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  bool ok = std::fclose(file) == 0;
  if (!ok) std::remove(path);
  return ok;
}

}  // namespace

bool SurfaceWritePng(const Surface& surface, const char* path, bool fine) {
  if (!path || surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height)
    return false;
  if (fine && SurfaceHasFine(surface))
    return WritePng(
        Image{surface.fine.data(), surface.width * surface.detail, surface.height * surface.detail},
        path);
  return WritePng(Image{surface.pixels.data(), surface.width, surface.height}, path);
}
