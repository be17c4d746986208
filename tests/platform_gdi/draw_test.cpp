// Lines, rectangles, pixels, clipping and origins, checked pixel by pixel on a surface.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform_gdi/canvas.h"

using platform::gdi::setSurfaceDCClipRects;

namespace {

// Draws on small in-memory surfaces and compares the pixels that changed with coordinates worked
// out by hand. Drawing goes in through `canvas.dc`, and results come back through `at`, `inkIn`
// and `picture`, which read the surface directly and so bypass origin and clip. Rectangles are
// half-open: left and top belong to them, right and bottom do not, and a line likewise leaves out
// its end point. Colours passed to drawing calls are built with `RGB`, while expected pixels are
// written as 0xRRGGBB. In a `LineCase`, `name` serves both as failure text and as the generated
// test's name.
struct LineCase {
  const char* name;
  POINT from, to;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsTheStartPointAndStopsBeforeTheEnd) {
  const LineCase& c = GetParam();
  Canvas canvas(40, 40);
  MoveTo(canvas.dc, c.from.x, c.from.y);
  LineTo(canvas.dc, c.to.x, c.to.y);
  // One pixel is drawn per step along the longer axis. "shallow" goes 30 across and 7 down, so 30
  // pixels are expected; "empty" has no steps and leaves the surface untouched.
  int expected = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
  EXPECT_EQ(canvas.at(c.from.x, c.from.y), expected > 0 ? kBlack : kWhite) << c.name;
  EXPECT_EQ(canvas.at(c.to.x, c.to.y), kWhite) << c.name;
  EXPECT_EQ(canvas.inkIn({0, 0, 40, 40}, kWhite), expected) << c.name << "\n" << canvas.picture({0, 0, 40, 40}, kBlack);
  // The pixel before the end is drawn: the line reaches its end point's neighbour.
  int sx = (c.to.x > c.from.x) - (c.to.x < c.from.x), sy = (c.to.y > c.from.y) - (c.to.y < c.from.y);
  // The neighbour is fixed only for horizontal, vertical and exact 45-degree lines. For "shallow",
  // stepping back by (1, 1) from (30, 7) gives (29, 6), but the ideal line is at about 6.8 there,
  // so that pixel may rightly be white.
  if (expected > 0 && (c.to.x - c.from.x == 0 || c.to.y - c.from.y == 0 || std::abs(c.to.x - c.from.x) == std::abs(c.to.y - c.from.y))) {
    EXPECT_EQ(canvas.at(c.to.x - sx, c.to.y - sy), kBlack) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"right", {2, 5}, {12, 5}}, LineCase{"left", {12, 5}, {2, 5}},
                      LineCase{"down", {3, 1}, {3, 20}}, LineCase{"up", {3, 20}, {3, 1}},
                      LineCase{"diagonal", {1, 1}, {11, 11}}, LineCase{"anti-diagonal", {11, 1}, {1, 11}},
                      LineCase{"shallow", {0, 0}, {30, 7}}, LineCase{"steep", {20, 30}, {15, 2}},
                      LineCase{"empty", {5, 5}, {5, 5}}),
    [](const auto& info) {
      // GoogleTest does not accept a hyphen in a parameter name, so "anti-diagonal" is registered
      // as "anti_diagonal".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

TEST(Lines, PolylineOfConnectedSegmentsDrawsEveryCornerButTheLastEnd) {
  // The panel frame of the display: three points, two segments, grey.
  Canvas canvas(60, 40);
  HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ old = SelectObject(canvas.dc, grey);
  const int R = 50, B = 10;
  // With R = 50 and B = 10 the path runs from (7, 32) up to (7, 5), then right to (50, 5). The
  // second `LineTo` starts where the first one stopped.
  MoveTo(canvas.dc, R - 43, B + 22);
  LineTo(canvas.dc, R - 43, B - 5);
  LineTo(canvas.dc, R, B - 5);
  EXPECT_EQ(canvas.at(R - 43, B + 22), 0x808080u);
  EXPECT_EQ(canvas.at(R - 43, B - 5), 0x808080u);  // the corner, drawn by the second segment
  EXPECT_EQ(canvas.at(R - 1, B - 5), 0x808080u);
  EXPECT_EQ(canvas.at(R, B - 5), kWhite);
  // 27 pixels for rows 32 down to 6 and 43 for columns 7 to 49. The corner is counted once,
  // because the first segment omits its end point.
  EXPECT_EQ(canvas.inkIn({0, 0, 60, 40}, kWhite), 27 + 43);
  EXPECT_EQ(SelectObject(canvas.dc, old), grey);
  EXPECT_TRUE(DeleteObject(grey));
}

TEST(Lines, MoveToReturnsThePreviousPositionAndLineToMovesIt) {
  Canvas canvas;
  MoveTo(canvas.dc, 3, 4);
  DWORD previous = MoveTo(canvas.dc, 7, 9);
  EXPECT_EQ(LOWORD(previous), 3);
  EXPECT_EQ(HIWORD(previous), 4);
  // The current position becomes the end point (10, 9), although that pixel itself is not painted.
  // Positions come back packed, x in the low word and y in the high word.
  LineTo(canvas.dc, 10, 9);
  DWORD now = GetCurrentPosition(canvas.dc);
  EXPECT_EQ(LOWORD(now), 10);
  EXPECT_EQ(HIWORD(now), 9);
}

// A dotted pen alternates one pixel on and one off, starting with on. The gaps take the background
// colour in OPAQUE mode and keep the surface in TRANSPARENT mode; a null pen paints no gaps even
// when the mode is OPAQUE.
TEST(Lines, PenStylesAndBackgroundMode) {
  struct Case {
    int style;
    int bkMode;
    const char* row;  // pixels 0..9 of a line from x 0 to 10: '#' pen, 'r' background red, '.' untouched
  } cases[] = {
      {PS_SOLID, OPAQUE, "##########"},
      {PS_DOT, TRANSPARENT, "#.#.#.#.#."},
      {PS_DOT, OPAQUE, "#r#r#r#r#r"},
      {PS_NULL, OPAQUE, ".........."},
  };
  for (const Case& c : cases) {
    Canvas canvas(12, 3);
    HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetBkColor(canvas.dc, RGB(255, 0, 0));
    SetBkMode(canvas.dc, c.bkMode);
    MoveTo(canvas.dc, 0, 1);
    LineTo(canvas.dc, 10, 1);
    std::string row;
    for (int x = 0; x < 10; ++x) {
      std::uint32_t p = canvas.at(x, 1);
      row += p == kBlack ? '#' : p == 0xFF0000 ? 'r' : '.';
    }
    EXPECT_EQ(row, c.row) << "style " << c.style << " mode " << c.bkMode;
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
  }
}

TEST(Lines, XorPenDrawnTwiceRestoresTheSurface) {
  Canvas canvas(20, 20, kGrey);
  SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
  SetROP2(canvas.dc, R2_XORPEN);
  // XOR with white turns 0xC0 into 0x3F, and a second XOR turns 0x3F back into 0xC0. `MoveTo` is
  // repeated in each pass because `LineTo` leaves the position at the far end. The check in the
  // first pass is needed, since a line that drew nothing would also leave the surface grey at the
  // end.
  for (int pass = 0; pass < 2; ++pass) {
    MoveTo(canvas.dc, 1, 1);
    LineTo(canvas.dc, 15, 9);
    if (pass == 0) {
      EXPECT_EQ(canvas.at(1, 1), 0x3F3F3Fu);
    }
  }
  EXPECT_EQ(canvas.inkIn({0, 0, 20, 20}, kGrey), 0);
}

// The origin shifts `fill` but not `clip`. In "child clipped to itself" the fill {-5, -5, 50, 50}
// moves by (10, 6) to {5, 1, 60, 56}, and the clip then cuts it down to {10, 6, 14, 9}.
struct FillCase {
  const char* name;
  POINT origin;
  RECT clip;  // surface pixels
  RECT fill;  // logical
  RECT expected;  // surface pixels that change
};

TEST(Fill, FillRectHonoursOriginAndClip) {
  const FillCase cases[] = {
      {"plain", {0, 0}, {0, 0, 40, 30}, {2, 3, 12, 8}, {2, 3, 12, 8}},
      {"clipped", {0, 0}, {5, 5, 15, 15}, {0, 0, 20, 20}, {5, 5, 15, 15}},
      {"child origin", {10, 6}, {10, 6, 30, 20}, {0, 0, 5, 4}, {10, 6, 15, 10}},
      {"child clipped to itself", {10, 6}, {10, 6, 14, 9}, {-5, -5, 50, 50}, {10, 6, 14, 9}},
      {"beyond the surface", {0, 0}, {0, 0, 9999, 9999}, {30, 20, 100, 100}, {30, 20, 40, 30}},
      {"empty", {0, 0}, {0, 0, 40, 30}, {8, 8, 8, 20}, {0, 0, 0, 0}},
      {"inverted", {0, 0}, {0, 0, 40, 30}, {12, 8, 2, 3}, {0, 0, 0, 0}},
  };
  for (const FillCase& c : cases) {
    Canvas canvas(40, 30, kWhite, c.origin, c.clip);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(canvas.dc, &c.fill, red);
    // The brush was passed as an argument and never selected, so it can go right after the call.
    DeleteObject(red);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        // Half-open comparison, so the expected {0, 0, 0, 0} of "empty" and "inverted" matches no
        // pixel and the whole surface must stay white.
        bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top && y < c.expected.bottom;
        ASSERT_EQ(canvas.at(x, y), inside ? 0xFF0000u : kWhite) << c.name << " at " << x << "," << y;
      }
  }
}

// Inverting shows double painting, which a plain fill would hide. If the pieces were painted one
// by one, the 75 pixels covered only by the two equal pieces would flip twice and end black,
// leaving 100 white instead of 175.
TEST(Fill, ClipOfSeveralOverlappingPiecesTouchesEachPixelOnce) {
  Canvas canvas(30, 30, kBlack);
  RECT pieces[] = {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 15, 15}};
  setSurfaceDCClipRects(canvas.dc, pieces, 3);
  RECT all{0, 0, 30, 30};
  InvertRect(canvas.dc, &all);
  // Union of the pieces: 100 + 100 - 25 pixels, each inverted exactly once.
  EXPECT_EQ(canvas.inkIn(all, kBlack), 175);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(canvas.at(x, y) == kBlack || canvas.at(x, y) == kWhite);
  EXPECT_EQ(canvas.at(7, 7), kWhite);
  // Inside the bounding box of the pieces but in none of them, so the clip is the union and not
  // its box.
  EXPECT_EQ(canvas.at(12, 2), kBlack);
}

TEST(Fill, IntersectAndExcludeClipRect) {
  Canvas canvas(30, 30, kWhite);
  EXPECT_EQ(IntersectClipRect(canvas.dc, 2, 2, 20, 20), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(canvas.dc, 5, 5, 10, 10), COMPLEXREGION);
  RECT box;
  // Cutting a hole does not shrink the box: it still spans 2 to 20, while the region type reports
  // that it is no longer a plain rectangle.
  EXPECT_EQ(GetClipBox(canvas.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 20);
  RECT all{0, 0, 30, 30};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // 18 x 18 = 324 pixels less the 5 x 5 hole leaves 299.
  EXPECT_EQ(canvas.inkIn(all, kWhite), 18 * 18 - 25);
  EXPECT_EQ(canvas.at(7, 7), kWhite);
  EXPECT_EQ(canvas.at(2, 2), kBlack);
  // Intersection can only narrow the clip. The new rectangle starts at 25, past the old edge at
  // 20, so nothing remains.
  EXPECT_EQ(IntersectClipRect(canvas.dc, 25, 25, 28, 28), NULLREGION);
}

TEST(Fill, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas(20, 20, kWhite);
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  HGDIOBJ oldBrush = SelectObject(canvas.dc, grey);
  Rectangle(canvas.dc, 2, 3, 10, 8);
  EXPECT_EQ(canvas.at(2, 3), kBlack);
  EXPECT_EQ(canvas.at(9, 7), kBlack);
  EXPECT_EQ(canvas.at(10, 7), kWhite);  // right edge excluded
  EXPECT_EQ(canvas.at(9, 8), kWhite);   // bottom edge excluded
  EXPECT_EQ(canvas.at(5, 5), kGrey);
  // Outline and interior together cover columns 2 to 9 and rows 3 to 7, 40 pixels.
  EXPECT_EQ(canvas.inkIn({0, 0, 20, 20}, kWhite), 8 * 5);
  EXPECT_EQ(canvas.inkIn({3, 4, 9, 7}, kGrey), 0);

  // Without a pen the fill stops one pixel short on the right and at the bottom.
  Canvas bare(20, 20, kWhite);
  SelectObject(bare.dc, GetStockObject(NULL_PEN));
  SelectObject(bare.dc, grey);
  Rectangle(bare.dc, 2, 3, 10, 8);
  EXPECT_EQ(bare.inkIn({0, 0, 20, 20}, kWhite), 7 * 4);
  EXPECT_EQ(bare.at(2, 3), kGrey);
  // The grey brush is selected in both contexts at this point; each takes another brush before the
  // delete.
  SelectObject(bare.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(canvas.dc, oldBrush);
  EXPECT_TRUE(DeleteObject(grey));
}

TEST(Fill, FrameRectDrawsOnePixelInside) {
  Canvas canvas(20, 20, kWhite);
  RECT r{2, 2, 8, 6};
  FrameRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.picture({2, 2, 8, 6}, kBlack), "######\n#....#\n#....#\n######\n");
  // The frame lies within the 6 x 4 rectangle: 24 pixels less the 4 x 2 interior.
  EXPECT_EQ(canvas.inkIn({0, 0, 20, 20}, kWhite), 16);
}

TEST(Fill, FocusRectIsDottedAndDrawingItTwiceRemovesIt) {
  Canvas canvas(12, 8, kGrey);
  RECT r{1, 1, 9, 6};
  // The dots fall where x + y is even, which is why the right side, at column 8, has them in rows
  // 2 and 4 and the left side, at column 1, in row 3. They invert what is there, so the same call
  // again restores it.
  DrawFocusRect(canvas.dc, &r);
  const std::uint32_t dot = 0x3F3F3F;  // inverted light grey
  EXPECT_EQ(canvas.picture({0, 0, 10, 7}, dot),
            "..........\n"
            ".#.#.#.#..\n"
            "........#.\n"
            ".#........\n"
            "........#.\n"
            ".#.#.#.#..\n"
            "..........\n");
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(canvas.inkIn({0, 0, 12, 8}, kGrey), 0);
}

TEST(Pixels, SetAndGetRoundTripInColorrefOrder) {
  Canvas canvas(10, 10, kWhite, {2, 2}, {2, 2, 6, 6});
  // Logical (1, 1) lands on surface pixel (3, 3) through the origin (2, 2). Pure red would show up
  // as blue if the byte order were not converted.
  EXPECT_EQ(SetPixel(canvas.dc, 1, 1, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(3, 3), 0xFF0000u);  // surfaces hold 0x00RRGGBB
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(SetPixel(canvas.dc, 5, 5, RGB(0, 0, 255)), CLR_INVALID);  // outside the clip
  EXPECT_EQ(canvas.at(7, 7), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc, 100, 100), CLR_INVALID);
}

TEST(Origins, WindowAndViewportOriginsShiftDrawing) {
  Canvas canvas(20, 20, kWhite);
  SetViewportOrg(canvas.dc, 5, 4);
  DWORD old = SetWindowOrg(canvas.dc, 2, 1);
  EXPECT_EQ(old, 0u);
  // Surface position = logical - window origin + viewport origin, so (2, 1) - (2, 1) + (5, 4) =
  // (5, 4).
  SetPixel(canvas.dc, 2, 1, RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(5, 4), kBlack);
  EXPECT_EQ(LOWORD(GetViewportOrg(canvas.dc)), 5);
}

TEST(Surfaces, ShrinkingASurfaceUnderALiveContextIsSafe) {
  Canvas canvas(40, 40, kWhite);
  // The context was created over 40 x 40 pixels and keeps pointing at the surface, which now has
  // 10 x 10. The calls below reach past the new edges; the final fill must still cover all 100
  // remaining pixels.
  canvas.surface.resize(10, 10, kWhite);
  TextOut(canvas.dc, 5, 5, "Wide text beyond the edge", -1);
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 39, 39);
  RECT all{0, 0, 40, 40};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.inkIn({0, 0, 10, 10}, kWhite), 100);
}

}  // namespace
