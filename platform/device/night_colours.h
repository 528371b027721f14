// Device-internal: night reading's colours. Every colour the device presents goes through
// NightPixel while night colours are on: its luminance is mapped to a dark counterpart (white
// paper to a near-black, black text to a light grey), its hue kept. The mapping runs in
// contrast space (the logarithm of luminance + 0.05), steeper between the luminances of text
// colours (0.2 and below) and of papers (0.9 and above), so that a pair of text and paper
// colours has at least the contrast it had by day, and 4.5 : 1 where by day it had 3.7 : 1.
#pragma once

#include <cstdint>

#include "platform/draw_target.h"

// One 0x00RRGGBB pixel (the surfaces' format) to its night colour.
uint32_t NightPixel(uint32_t rgb);
// Every pixel of the rows [top, bottom) of the surface (both layers), in place.
void NightColoursApply(Surface* surface, int top, int bottom);
// WCAG's relative luminance of a 0x00RRGGBB pixel (0 black to 1 white), for the contrast ratio.
double NightLuminance(uint32_t rgb);
