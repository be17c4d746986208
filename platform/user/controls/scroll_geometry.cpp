/*
 * Converts between a scroll position and pixels along the bar. layoutScrollBar places arrows,
 * track and thumb; hit testing and thumb dragging then work from that layout.
 */
#include "user/controls/scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace platform::user::controls {

int clampScrollPos(int min, int max, int pos) {
  if (max < min) max = min;
  return std::clamp(pos, min, max);
}

ScrollLayout layoutScrollBar(int length, int thickness, int min, int max, int pos) {
  ScrollLayout l;
  l.length = std::max(0, length);
  // A short bar shares its length between the arrows: length 20 with thickness 16 gives 10 each
  // and no track.
  l.arrow = std::min(std::max(0, thickness), l.length / 2);
  l.trackStart = l.arrow;
  l.trackEnd = l.length - l.arrow;
  l.thumbSize = std::max(0, thickness);
  const int track = l.trackEnd - l.trackStart;
  if (min >= max || track < l.thumbSize || l.thumbSize == 0) return l;
  l.hasThumb = true;
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  const std::int64_t offset = clampScrollPos(min, max, pos) - static_cast<std::int64_t>(min);
  // Adding span / 2 rounds to nearest, in 64 bits against overflow. Length 100, thickness 16,
  // range 0 to 10, position 5: (5 * 52 + 5) / 10 = 26, so the thumb starts at 42.
  l.thumbStart = l.trackStart + static_cast<int>((offset * (track - l.thumbSize) + span / 2) / span);
  return l;
}

ScrollPart hitTestScrollBar(const ScrollLayout& l, int along) {
  if (along < 0 || along >= l.length) return ScrollPart::None;
  if (along < l.trackStart) return ScrollPart::LineBack;
  if (along >= l.trackEnd) return ScrollPart::LineForward;
  if (!l.hasThumb) return ScrollPart::None;
  if (along < l.thumbStart) return ScrollPart::PageBack;
  if (along >= l.thumbStart + l.thumbSize) return ScrollPart::PageForward;
  return ScrollPart::Thumb;
}

// The inverse: start 42 above gives (26 * 10 + 26) / 52 = 5.
int scrollPosForThumb(const ScrollLayout& l, int min, int max, int thumbStart) {
  const int travel = l.trackEnd - l.trackStart - l.thumbSize;
  if (!l.hasThumb || travel <= 0 || min >= max) return clampScrollPos(min, max, min);
  const int offset = std::clamp(thumbStart - l.trackStart, 0, travel);
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  return min + static_cast<int>((offset * span + travel / 2) / travel);
}

}  // namespace platform::user::controls
