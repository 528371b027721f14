// Scroll-bar geometry: see scrollbar_geometry.h.
#include "platform/frame/scrollbar_geometry.h"

#include <algorithm>

// For a range of 0 to 99, a page of 10 gives 90 and no page gives 99; a page larger than the range
// gives nMin. The 64-bit sums keep the unsigned nPage from wrapping.
int ScrollBarLastPosition(const SCROLLINFO& info) {
  long long last = static_cast<long long>(info.nMax) -
                   std::max<long long>(static_cast<long long>(info.nPage) - 1, 0);
  return static_cast<int>(std::max<long long>(last, info.nMin));
}

ScrollBarParts ScrollBarLayout(const RECT& strip, const SCROLLINFO& info, int position) {
  ScrollBarParts parts;
  int width = strip.right - strip.left;
  int height = strip.bottom - strip.top;
  // In a strip shorter than two full arrows each takes half the height, so they never overlap.
  int arrow = std::min(width, height / 2);
  parts.up = RECT{strip.left, strip.top, strip.right, strip.top + arrow};
  parts.down = RECT{strip.left, strip.bottom - arrow, strip.right, strip.bottom};
  parts.track = RECT{strip.left, parts.up.bottom, strip.right, parts.down.top};
  int last = ScrollBarLastPosition(info);
  parts.enabled = last > info.nMin;
  int track_length = parts.track.bottom - parts.track.top;
  // Leaves the arrows and track set and the thumb empty. It also guards the division below, where
  // last - nMin must not be zero.
  if (!parts.enabled) return parts;
  long long span = static_cast<long long>(info.nMax) - info.nMin + 1;
  int thumb = kScrollThumbMinimum;
  if (info.nPage > 0) {
    // The thumb's share of the track is the page's share of the range: with a track of 74, a page
    // of 50 out of 100 gives 37.
    thumb = static_cast<int>(std::max<long long>(
        kScrollThumbMinimum, track_length * static_cast<long long>(info.nPage) / span));
  }
  if (thumb > track_length) return parts;  // no room for a thumb: arrows only
  int pos = std::clamp(position, info.nMin, last);
  long long travel = track_length - thumb;
  // Multiplies before dividing to keep the fraction. With travel 37 and last 50, position 25 puts
  // the thumb 18 pixels below the track's top.
  int top = parts.track.top + static_cast<int>(travel * (static_cast<long long>(pos) - info.nMin) /
                                               (static_cast<long long>(last) - info.nMin));
  parts.thumb = RECT{strip.left, top, strip.right, top + thumb};
  return parts;
}

ScrollBarHit ScrollBarHitTest(const ScrollBarParts& parts, POINT point) {
  // A disabled bar still has arrow rectangles for drawing, but none of them reacts.
  if (!parts.enabled) return ScrollBarHit::kNone;
  if (PtInRect(&parts.up, point)) return ScrollBarHit::kUp;
  if (PtInRect(&parts.down, point)) return ScrollBarHit::kDown;
  if (!PtInRect(&parts.track, point)) return ScrollBarHit::kNone;
  if (parts.thumb.bottom > parts.thumb.top) {
    if (point.y < parts.thumb.top) return ScrollBarHit::kPageUp;
    if (point.y >= parts.thumb.bottom) return ScrollBarHit::kPageDown;
    return ScrollBarHit::kThumb;
  }
  // No thumb to aim at: the upper half of the track pages up, the lower half down.
  return point.y < (parts.track.top + parts.track.bottom) / 2 ? ScrollBarHit::kPageUp
                                                              : ScrollBarHit::kPageDown;
}

// The inverse of ScrollBarLayout's thumb placement, for the same track and thumb length.
int ScrollBarPositionAt(const ScrollBarParts& parts, const SCROLLINFO& info, int thumb_top) {
  int last = ScrollBarLastPosition(info);
  int thumb = parts.thumb.bottom - parts.thumb.top;
  long long travel = (parts.track.bottom - parts.track.top) - thumb;
  // Without travel or range there is one possible answer, and the division below would have no
  // valid divisor.
  if (travel <= 0 || last <= info.nMin) return info.nMin;
  long long offset = std::clamp<long long>(thumb_top - parts.track.top, 0, travel);
  long long span = static_cast<long long>(last) - info.nMin;
  // Adding half the travel rounds to the nearest position. With travel 37 and span 50, offset 18
  // gives 24 and offset 37 gives exactly 50, so the end of the track reaches the last position.
  return info.nMin + static_cast<int>((offset * span + travel / 2) / travel);
}
