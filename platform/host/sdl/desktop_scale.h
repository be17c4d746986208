#pragma once
// The whole-number factor the SDL host draws every window by, from what the desktop says.
#include <optional>
#include <string>

namespace platform::host::sdl {

struct ScaleSources {
  int configured = 0;             // [display] scale= in system.ini; 0 when unset
  std::optional<double> xftDpi;   // Xft.dpi in the X resources
  std::string gdkScale;           // GDK_SCALE
  std::string qtScaleFactor;      // QT_SCALE_FACTOR
  std::optional<double> displayDpi;  // what SDL, else the X screen's size, reports
};

constexpr int kMaxScale = 8;
constexpr double kBaseDpi = 96.0;

// The first source that says something, in the order of the fields, rounded to a whole
// number from 1 to kMaxScale; 1 when none does.
int chooseScale(const ScaleSources& sources);

}  // namespace platform::host::sdl
