// Device-internal: where the parts of a vertical scroll bar lie (arrows, track, thumb) for a
// strip and a scroll state, which part a point hits, and the position a dragged thumb stands
// for. Pure functions, so the arithmetic is tested without windows.
#pragma once

#include "platform/winuser.h"

struct ScrollBarParts {
  RECT up{};     // the up arrow, at the top
  RECT down{};   // the down arrow, at the bottom
  RECT track{};  // between the arrows
  RECT thumb{};  // inside the track; empty when the bar has nothing to scroll
  bool enabled = false;
};

enum class ScrollBarHit { kNone, kUp, kDown, kPageUp, kPageDown, kThumb };

// The smallest thumb, and the thumb of a bar without a page size.
constexpr int kScrollThumbMinimum = 13;

// The highest position a whole page still fits at (nMax with no page).
int ScrollBarLastPosition(const SCROLLINFO& info);
// position: where the thumb stands (nPos, or the drag position).
ScrollBarParts ScrollBarLayout(const RECT& strip, const SCROLLINFO& info, int position);
ScrollBarHit ScrollBarHitTest(const ScrollBarParts& parts, POINT point);
// The position whose thumb would start at thumb_top (clamped to the track).
int ScrollBarPositionAt(const ScrollBarParts& parts, const SCROLLINFO& info, int thumb_top);
