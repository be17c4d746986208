/*
 * Turns DPI values and environment text into candidate factors and picks one. A configured value
 * outside the range is ignored, not clamped. A source that is absent, malformed or not positive
 * gives nullopt, which passes the choice to the next.
 */
#include "desktop_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::host::sdl {
namespace {

std::optional<int> whole(double factor) {
  if (!std::isfinite(factor) || factor <= 0.0) return std::nullopt;
  // Rounding comes before clamping: 144 dpi is 1.5 and gives 2, while 0.3 rounds to 0 and is
  // raised to 1.
  return std::clamp(static_cast<int>(std::lround(factor)), 1, kMaxScale);
}

std::optional<int> fromDpi(const std::optional<double>& dpi) {
  if (!dpi) return std::nullopt;
  return whole(*dpi / kBaseDpi);
}

// A factor in an environment variable: a plain number, nothing else on the line.
std::optional<int> fromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return whole(value);
}

}  // namespace

int chooseScale(const ScaleSources& sources) {
  if (sources.configured >= 1 && sources.configured <= kMaxScale) return sources.configured;
  for (const std::optional<int>& factor :
       {fromDpi(sources.xftDpi), fromText(sources.gdkScale), fromText(sources.qtScaleFactor), fromDpi(sources.displayDpi)}) {
    if (factor) return *factor;
  }
  return 1;
}

}  // namespace platform::host::sdl
