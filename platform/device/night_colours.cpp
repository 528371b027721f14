// Night colours: the luminance of each colour mapped through a piecewise-linear curve in
// contrast space, the colour scaled to it (and mixed with white where scaling alone cannot
// reach it), so the hue stays. A small cache keeps the colours of a screen mapped once.
#include "platform/device/night_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Day luminance -> night luminance at the curve's knots, light to dark.
struct Knot {
  double day;
  double night;
};
constexpr Knot kCurve[] = {
    {0.0, 0.745},  // black text: a light grey (0xE0)
    {0.2, 0.42},   // the darkest of the coloured texts and lines
    {0.9, 0.03},   // the lightest backgrounds but paper (yellow, the bars)
    {1.0, 0.006},  // white paper: a near-black (0x12)
};
constexpr double kFlare = 0.05;  // the contrast ratio's allowance for ambient light

double Linear(int channel) {
  static const std::array<double, 256> kTable = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
      double c = i / 255.0;
      t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return kTable[channel & 0xFF];
}

int Encoded(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(c * 255));
}

double NightTarget(double day) {
  double u = std::log(day + kFlare);
  for (size_t i = 1; i < std::size(kCurve); ++i) {
    if (day <= kCurve[i].day || i + 1 == std::size(kCurve)) {
      double u0 = std::log(kCurve[i - 1].day + kFlare), u1 = std::log(kCurve[i].day + kFlare);
      double n0 = std::log(kCurve[i - 1].night + kFlare), n1 = std::log(kCurve[i].night + kFlare);
      double f = std::clamp((u - u0) / (u1 - u0), 0.0, 1.0);
      return std::exp(n0 + f * (n1 - n0)) - kFlare;
    }
  }
  return kCurve[0].night;
}

uint32_t Map(uint32_t rgb) {
  double c[3] = {Linear(static_cast<int>(rgb >> 16)), Linear(static_cast<int>(rgb >> 8)),
                 Linear(static_cast<int>(rgb))};
  double day = NightLuminance(rgb);
  double night = NightTarget(day);
  double top = std::max({c[0], c[1], c[2]});
  if (top <= 0) {
    c[0] = c[1] = c[2] = night;
  } else if (night * top / day <= 1.0) {
    for (double& v : c) v *= night / day;
  } else {
    // Scaled until one channel is full, then mixed with white up to the luminance wanted.
    double reached = day / top;
    double white = (night - reached) / (1.0 - reached);
    for (double& v : c) v = v / top + white * (1.0 - v / top);
  }
  return (static_cast<uint32_t>(Encoded(c[0])) << 16) |
         (static_cast<uint32_t>(Encoded(c[1])) << 8) | static_cast<uint32_t>(Encoded(c[2]));
}

struct CacheEntry {
  uint32_t day = 0xFFFFFFFFu;  // no pixel has the top byte set: an empty entry
  uint32_t night = 0;
};

}  // namespace

uint32_t NightPixel(uint32_t rgb) {
  static std::array<CacheEntry, 4096> g_cache;
  rgb &= 0xFFFFFFu;
  CacheEntry& entry = g_cache[(rgb * 2654435761u) >> 20];
  if (entry.day != rgb) entry = CacheEntry{rgb, Map(rgb)};
  return entry.night;
}

void NightColoursApply(Surface* surface, int top, int bottom) {
  const size_t width = static_cast<size_t>(surface->width);
  auto map = [](uint32_t* from, uint32_t* to) {
    for (; from < to; ++from) *from = NightPixel(*from);
  };
  map(surface->pixels.data() + top * width, surface->pixels.data() + bottom * width);
  if (!surface->fine.empty()) {
    const size_t d = static_cast<size_t>(surface->detail), fine_width = width * d;
    map(surface->fine.data() + top * d * fine_width,
        surface->fine.data() + bottom * d * fine_width);
  }
}

double NightLuminance(uint32_t rgb) {
  return 0.2126 * Linear(static_cast<int>(rgb >> 16)) +
         0.7152 * Linear(static_cast<int>(rgb >> 8)) + 0.0722 * Linear(static_cast<int>(rgb));
}
