// The registered bitmaps and icon: every one present, decodable, of the right size, and drawn as
// the button faces and lights are described (bevel, focus dots, pressed shift, lit colours).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/kernel.h"
#include "png_decode.h"
#include "resources/resources.h"

namespace {

using platform::resources::Type;

constexpr Rgba kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kSilver{192, 192, 192},
    kCyan{0, 255, 255};

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resources::clear();
    registerResources();
  }
  void TearDown() override { platform::resources::clear(); }

  static DecodedPng resource(Type type, LPCSTR name) {
    const platform::resources::Entry* entry = platform::resources::find(type, name);
    if (!entry) {
      ADD_FAILURE() << "resource not registered";
      return {};
    }
    auto png = decodePng(entry->data, entry->size);
    if (!png) {
      ADD_FAILURE() << "resource does not decode";
      return {};
    }
    return *png;
  }
  static DecodedPng bitmap(int number) { return resource(Type::Bitmap, MAKEINTRESOURCE(static_cast<WORD>(number))); }
};

bool isVga(Rgba c) {
  static const std::set<std::tuple<int, int, int>> palette = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  return palette.count({c.r, c.g, c.b}) == 1;
}

// On the dotted focus rectangle four pixels inside a 28 x 28 face, and one of its black dots.
bool onFocusRing(int x, int y) {
  if (x == 4 || x == 23) return y >= 4 && y <= 23;
  return (y == 4 || y == 23) && x >= 4 && x <= 23;
}
bool isFocusDot(int x, int y) { return onFocusRing(x, y) && (x + y) % 2 == 0; }

TEST_F(ArtTest, EveryBitmapIsRegisteredWithItsSizeInVgaColours) {
  struct Expected {
    int first, last, width, height;
  };
  const Expected table[] = {{1100, 1108, 28, 28}, {2100, 2108, 28, 28}, {3100, 3108, 28, 28},
                            {4101, 4102, 6, 9},   {4201, 4202, 6, 9},   {4103, 4103, 10, 8},
                            {4203, 4203, 10, 8},  {4104, 4104, 6, 8},   {4204, 4204, 6, 8}};
  int count = 0;
  for (const Expected& e : table) {
    for (int number = e.first; number <= e.last; ++number, ++count) {
      SCOPED_TRACE(number);
      DecodedPng png = bitmap(number);
      EXPECT_EQ(png.width, e.width);
      EXPECT_EQ(png.height, e.height);
      EXPECT_FALSE(png.alpha);
      for (Rgba c : png.pixels) ASSERT_TRUE(isVga(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
  }
  EXPECT_EQ(count, 35);
  EXPECT_EQ(platform::resources::find(Type::Bitmap, MAKEINTRESOURCE(1109)), nullptr);
}

TEST_F(ArtTest, UpFacesHaveBorderHighlightShadowAndGreyFace) {
  for (int number = 1100; number <= 1108; ++number) {
    SCOPED_TRACE(number);
    DecodedPng face = bitmap(number);
    for (int i = 0; i < 28; ++i) {
      EXPECT_EQ(face.at(i, 0), kBlack);
      EXPECT_EQ(face.at(i, 27), kBlack);
      EXPECT_EQ(face.at(0, i), kBlack);
      EXPECT_EQ(face.at(27, i), kBlack);
    }
    for (int d : {1, 2}) {
      EXPECT_EQ(face.at(d, d), kWhite);            // top-left highlight, two pixels deep
      EXPECT_EQ(face.at(13, d), kWhite);
      EXPECT_EQ(face.at(d, 13), kWhite);
      EXPECT_EQ(face.at(27 - d, 27 - d), kGrey);   // bottom-right shadow, two pixels deep
      EXPECT_EQ(face.at(13, 27 - d), kGrey);
      EXPECT_EQ(face.at(27 - d, 13), kGrey);
    }
    // The face just inside the bevel is light grey all round, and nothing else touches it.
    for (int i = 3; i <= 24; ++i) {
      EXPECT_EQ(face.at(i, 3), kSilver);
      EXPECT_EQ(face.at(i, 24), kSilver);
      EXPECT_EQ(face.at(3, i), kSilver);
      EXPECT_EQ(face.at(24, i), kSilver);
    }
    // The glyph sits in the middle: its bounding box is centred within half a pixel.
    int minX = 28, maxX = -1, minY = 28, maxY = -1;
    for (int y = 5; y <= 22; ++y)
      for (int x = 5; x <= 22; ++x)
        if (face.at(x, y) != kSilver) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX - minX, 6);
    ASSERT_GE(maxY - minY, 6);
    EXPECT_NEAR(minX + maxX, 27, 1);
    EXPECT_NEAR(minY + maxY, 27, 1);
  }
}

TEST_F(ArtTest, FocusFacesAddOnlyTheDottedRectangleFourPixelsInside) {
  for (int face = 0; face <= 8; ++face) {
    SCOPED_TRACE(face);
    DecodedPng up = bitmap(1100 + face), focus = bitmap(2100 + face);
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 28; ++x) {
        if (isFocusDot(x, y))
          EXPECT_EQ(focus.at(x, y), kBlack) << x << "," << y;
        else
          EXPECT_EQ(focus.at(x, y), up.at(x, y)) << x << "," << y;
      }
    EXPECT_EQ(focus.at(5, 4), kSilver);  // every other pixel only
  }
}

TEST_F(ArtTest, PressedFacesHaveInnerShadowAndTheGlyphMovedOneDown) {
  for (int face = 0; face <= 8; ++face) {
    SCOPED_TRACE(face);
    DecodedPng up = bitmap(1100 + face), pressed = bitmap(3100 + face);
    EXPECT_EQ(pressed.at(0, 0), kBlack);
    EXPECT_EQ(pressed.at(27, 27), kBlack);
    for (int i = 1; i <= 26; ++i) {
      EXPECT_EQ(pressed.at(i, 1), kGrey);  // one-pixel dark line inside the border, top and left
      EXPECT_EQ(pressed.at(1, i), kGrey);
      EXPECT_EQ(pressed.at(26, i == 1 ? 2 : i), kSilver);  // no highlight, no shadow
      EXPECT_EQ(pressed.at(i == 1 ? 2 : i, 26), kSilver);
    }
    EXPECT_EQ(pressed.at(2, 2), kSilver);
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 28; ++x)
        if (onFocusRing(x, y)) {
          EXPECT_EQ(pressed.at(x, y), isFocusDot(x, y) ? kBlack : kSilver) << x << "," << y;
        }
    // Everything inside the focus rectangle is the up face's glyph, one pixel right and down.
    for (int y = 5; y <= 21; ++y)
      for (int x = 5; x <= 21; ++x) EXPECT_EQ(pressed.at(x + 1, y + 1), up.at(x, y)) << x << "," << y;
  }
}

TEST_F(ArtTest, LitLightsAreCyanWhereUnlitAreDarkGrey) {
  for (int letter = 1; letter <= 4; ++letter) {
    SCOPED_TRACE(letter);
    DecodedPng unlit = bitmap(4100 + letter), lit = bitmap(4200 + letter);
    ASSERT_EQ(unlit.pixels.size(), lit.pixels.size());
    int coloured = 0, black = 0;
    for (std::size_t i = 0; i < lit.pixels.size(); ++i) {
      if (unlit.pixels[i] == kBlack) {
        EXPECT_EQ(lit.pixels[i], kBlack);
        ++black;
      } else {
        EXPECT_EQ(unlit.pixels[i], kGrey);
        EXPECT_EQ(lit.pixels[i], kCyan);
        ++coloured;
      }
    }
    EXPECT_GT(coloured, 8);
    EXPECT_GT(black, 8);
  }
  // P and S are black letters on a block; A and B are letters on black.
  EXPECT_EQ(bitmap(4201).at(0, 0), kCyan);
  EXPECT_EQ(bitmap(4102).at(5, 8), kGrey);
  EXPECT_EQ(bitmap(4203).at(0, 7), kBlack);
  EXPECT_EQ(bitmap(4204).at(0, 0), kBlack);
  // The B light is drawn over the A light's last column: both keep that column black, so
  // neither cuts into the other.
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(bitmap(4203).at(9, y), kBlack);
    EXPECT_EQ(bitmap(4204).at(0, y), kBlack);
  }
}

TEST_F(ArtTest, IconIsADiscWithATransparentHole) {
  DecodedPng icon = resource(Type::Icon, "cdicon");  // names match without regard to case
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_TRUE(icon.alpha);
  EXPECT_EQ(icon.at(0, 0).a, 0);    // outside the disc
  EXPECT_EQ(icon.at(31, 31).a, 0);
  EXPECT_EQ(icon.at(15, 15).a, 0);  // the centre hole
  EXPECT_EQ(icon.at(16, 16).a, 0);
  EXPECT_EQ(icon.at(16, 1).a, 255);  // the disc itself
  EXPECT_EQ(icon.at(8, 16).a, 255);
  std::set<std::tuple<int, int, int>> colours;
  for (Rgba c : icon.pixels) {
    if (c.a == 0) continue;
    EXPECT_EQ(c.a, 255);  // no half-transparent edges
    EXPECT_TRUE(isVga(c));
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_GE(colours.size(), 4u);
  EXPECT_LE(colours.size(), 16u);
}

}  // namespace
