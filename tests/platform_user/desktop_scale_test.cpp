// The SDL host's scale from what the desktop says: the first source that says something wins.
#include <gtest/gtest.h>

#include "desktop_scale.h"
#include "x11_desktop.h"

namespace {

using platform::host::sdl::chooseScale;
using platform::host::sdl::ScaleSources;

ScaleSources with(int configured, std::optional<double> xft, const char* gdk, const char* qt, std::optional<double> dpi) {
  ScaleSources s;
  s.configured = configured;
  s.xftDpi = xft;
  s.gdkScale = gdk;
  s.qtScaleFactor = qt;
  s.displayDpi = dpi;
  return s;
}

TEST(DesktopScale, FirstSourceThatSaysSomethingRoundedToAWholeNumber) {
  struct Case {
    ScaleSources sources;
    int scale;
  };
  const Case cases[] = {
      {with(0, {}, "", "", {}), 1},                  // nothing known
      {with(0, {}, "", "", 96.0), 1},
      {with(0, {}, "", "", 192.0), 2},                // a 192-DPI X server
      {with(0, {}, "", "", 168.0), 2},
      {with(0, {}, "", "", 120.0), 1},
      {with(0, 192.0, "", "", 96.0), 2},              // Xft.dpi over the screen's size
      {with(0, 96.0, "2", "", 192.0), 1},             // ... and over GDK_SCALE
      {with(0, {}, "2", "1", 96.0), 2},               // GDK_SCALE over QT_SCALE_FACTOR
      {with(0, {}, "", "1.5", 96.0), 2},
      {with(0, {}, "abc", "3", 96.0), 3},             // a variable that is not a number says nothing
      {with(0, {}, "0", "", 288.0), 3},
      {with(3, 96.0, "1", "1", 96.0), 3},             // [display] scale= over everything
      {with(0, 2000.0, "", "", {}), 8},               // bounded
  };
  for (const Case& c : cases) EXPECT_EQ(chooseScale(c.sources), c.scale);
}

TEST(DesktopScale, XftDpiReadFromTheResourceText) {
  using platform::host::sdl::x11::xftDpiIn;
  EXPECT_EQ(xftDpiIn("Xcursor.size:\t24\nXft.dpi:\t192\nXft.antialias:\t1\n"), 192.0);
  EXPECT_EQ(xftDpiIn("Xft.dpi: 144.5"), 144.5);
  EXPECT_FALSE(xftDpiIn("Xft.dpix:\t192\n").has_value());
  EXPECT_FALSE(xftDpiIn("Xft.dpi:\tlarge\n").has_value());
  EXPECT_FALSE(xftDpiIn(nullptr).has_value());
}

}  // namespace
