#pragma once
// CD time: positions and lengths count frames, 75 to the second and 4500 to the minute. A time is
// shown as "mm:ss" of its whole minutes (unbounded) and the seconds within the minute. The helpers
// keep the caller's integer type, so a signed length divides as a signed one.
constexpr int framesPerSecond = 75;
constexpr int framesPerMinute = 60 * framesPerSecond;

template <typename Frames>
constexpr Frames minutesOf(Frames frames) {
  return frames / framesPerMinute;
}

template <typename Frames>
constexpr Frames secondsOf(Frames frames) {
  return frames % framesPerMinute / framesPerSecond;
}
