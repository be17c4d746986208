#pragma once
// Geometry of a scroll bar along one axis: two arrow buttons at the ends, the track between them
// and the thumb on the track. Pure functions over lengths in pixels, so that the control, the list
// box's own bar and the tests share one set of rules.
//
// "Along" is x for a horizontal bar and y for a vertical one; "across" is the other axis.
namespace platform::user::controls {

enum class ScrollPart { None, LineBack, LineForward, PageBack, PageForward, Thumb };

struct ScrollLayout {
  int length = 0;      // along the bar
  int arrow = 0;       // size of each arrow button along the bar
  int trackStart = 0;  // first pixel after the back arrow
  int trackEnd = 0;    // first pixel of the forward arrow
  int thumbStart = 0;  // valid only when hasThumb
  int thumbSize = 0;
  bool hasThumb = false;
};

// Lays out a bar `length` long and `thickness` across for the range min..max at pos (clamped).
// Arrows are square; when the bar is shorter than two of them they share the length. There is no
// thumb when the range is empty (min >= max) or the track is shorter than the thumb.
ScrollLayout layoutScrollBar(int length, int thickness, int min, int max, int pos);

// The part under `along`; None outside 0..length.
ScrollPart hitTestScrollBar(const ScrollLayout& layout, int along);

// The position that puts the thumb's leading edge at `thumbStart` (clamped to the track),
// rounded to the nearest position.
int scrollPosForThumb(const ScrollLayout& layout, int min, int max, int thumbStart);

// Clamps pos into min..max (an inverted range is treated as min..min).
int clampScrollPos(int min, int max, int pos);

}  // namespace platform::user::controls
