// What the tests of drawing at a zoom measure in a picture of N times the screen's size: the
// blocks of N x N pixels that are not all one colour (a screen merely enlarged has none), and the
// picture reduced by N with a box filter, to be held beside the screen at zoom 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct ZoomPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline ZoomPicture ZoomPictureOf(int width, int height, const std::vector<uint32_t>& pixels) {
  return ZoomPicture{width, height, pixels};
}

// The blocks of zoom x zoom pixels, over the device-pixel area [x0, x1) x [y0, y1), whose pixels
// are not all one colour.
inline int ZoomMixedBlocks(const ZoomPicture& p, int zoom, int x0, int y0, int x1, int y1) {
  int mixed = 0;
  for (int by = y0; by < y1 && (by + 1) * zoom <= p.height; ++by) {
    for (int bx = x0; bx < x1 && (bx + 1) * zoom <= p.width; ++bx) {
      const uint32_t first = p.At(bx * zoom, by * zoom);
      bool same = true;
      for (int y = by * zoom; y < (by + 1) * zoom && same; ++y)
        for (int x = bx * zoom; x < (bx + 1) * zoom && same; ++x) same = p.At(x, y) == first;
      mixed += !same;
    }
  }
  return mixed;
}

// The picture reduced by zoom: each block of zoom x zoom pixels becomes their mean colour.
inline ZoomPicture ZoomBoxReduce(const ZoomPicture& p, int zoom) {
  ZoomPicture out{p.width / zoom, p.height / zoom, {}};
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int by = 0; by < out.height; ++by) {
    for (int bx = 0; bx < out.width; ++bx) {
      unsigned sum[3] = {0, 0, 0};
      for (int y = by * zoom; y < (by + 1) * zoom; ++y)
        for (int x = bx * zoom; x < (bx + 1) * zoom; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += (p.At(x, y) >> (8 * c)) & 0xFF;
      uint32_t v = 0;
      for (int c = 0; c < 3; ++c) v |= ((sum[c] + zoom * zoom / 2) / (zoom * zoom)) << (8 * c);
      out.pixels[static_cast<size_t>(by) * out.width + bx] = v;
    }
  }
  return out;
}

// How two pictures of one size differ: the mean of |difference| over every channel of every
// pixel (0 to 255), and the share of pixels where some channel differs by more than `far`.
struct ZoomDifference {
  double mean = 0;
  double far_share = 0;
};

inline ZoomDifference ZoomCompare(const ZoomPicture& a, const ZoomPicture& b, int far = 96) {
  ZoomDifference d;
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return {255, 1};
  double total = 0;
  size_t far_count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int diff = std::abs(static_cast<int>((a.pixels[i] >> (8 * c)) & 0xFF) -
                          static_cast<int>((b.pixels[i] >> (8 * c)) & 0xFF));
      total += diff;
      worst = std::max(worst, diff);
    }
    far_count += worst > far;
  }
  d.mean = total / (3.0 * a.pixels.size());
  d.far_share = static_cast<double>(far_count) / a.pixels.size();
  return d;
}
