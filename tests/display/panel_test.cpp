// The digit panel, the button faces and the lights, read from the window's pixels.
#include "display/button_faces.h"
#include "display/display_paint.h"
#include "display_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// Draws the display straight into the window. Its class uses DefWindowProc, so no paint message
// would do this.
void paintNow() {
  HDC dc = GetDC(mainWindow);
  paintDisplay(dc);
  ReleaseDC(mainWindow, dc);
}

// True when the window shows bitmap `number` with its top-left corner at (x, y).
::testing::AssertionResult showsBitmap(int number, int x, int y, int width, int height) {
  HBITMAP bitmap = LoadBitmap(0, MAKEINTRESOURCE(static_cast<WORD>(number)));
  if (bitmap == 0) return ::testing::AssertionFailure() << "no bitmap " << number;
  HDC window = GetDC(mainWindow);
  HDC memory = CreateCompatibleDC(window);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // Every pixel is compared and the misses counted, so a failure tells a shifted bitmap from a
  // slightly wrong one.
  int wrong = 0;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) wrong += GetPixel(memory, i, j) != headless::pixel(mainWindow, x + i, y + j);
  // The bitmap has to leave the memory DC before it can be deleted, so the previous object goes
  // back in first.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(mainWindow, window);
  DeleteObject(bitmap);
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ from bitmap " << number;
}

TEST_F(DisplayTest, CompactPanelGeometryAndFrame) {
  paintNow();
  // The sunken frame spans x 224 to 327 and y 0 to 27: grey above and left, white below and
  // right, two lines each; black inside it.
  struct Expect {
    int x, y;
    COLORREF colour;
  };
  // The points sit around the corners, where the colours meet: on the top line grey runs to x 326
  // and white starts at 327, while on the second line grey ends at 325 and white starts at 326.
  for (const Expect& e : {Expect{224, 0, kGrey}, Expect{224, 26, kGrey}, Expect{326, 0, kGrey}, Expect{225, 1, kGrey},
                          Expect{325, 1, kGrey}, Expect{225, 25, kGrey}, Expect{327, 0, kWhite}, Expect{327, 27, kWhite},
                          Expect{224, 27, kGrey}, Expect{326, 1, kWhite}, Expect{326, 26, kWhite}, Expect{226, 26, kWhite}, Expect{225, 26, kGrey},
                          Expect{226, 2, kBlack}, Expect{325, 25, kBlack}, Expect{240, 25, kBlack}}) {
    EXPECT_EQ(headless::pixel(mainWindow, e.x, e.y), e.colour) << e.x << ", " << e.y;
  }
  EXPECT_NE(headless::pixel(mainWindow, 223, 10), kGrey) << "nothing left of the frame";
  EXPECT_NE(headless::pixel(mainWindow, 328, 10), kWhite);
  // No labels in compact mode.
  EXPECT_EQ(countColour(kBlack, 0, 0, 200, 60), 0);
}

TEST_F(DisplayTest, DigitColourFollowsThePlayerState) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t paused;
    COLORREF colour;
  };
  // Being paused matters only when stopped: it turns red to yellow there, whereas a playing disc
  // stays green with either value.
  for (const Case& c : {Case{ModePlaying, 0, RGB(0, 255, 0)}, Case{ModePlaying, 1, RGB(0, 255, 0)},
                        Case{ModeStopped, 1, RGB(255, 255, 0)}, Case{ModeStopped, 0, RGB(255, 0, 0)},
                        Case{ModeNoDisc, 0, RGB(255, 0, 0)}, Case{ModeUndetermined, 0, RGB(255, 0, 0)}}) {
    player.playerMode = c.mode;
    player.paused = c.paused;
    EXPECT_EQ(digitColour(), c.colour);
    paintNow();
    // Digits lie within x 249 to 325 (R - 78 .. R - 2) and y 5 to 26.
    EXPECT_GT(countColour(c.colour, 249, 5, 325, 26), 20);
    EXPECT_EQ(countColour(c.colour, 226, 2, 248, 26), 0) << "the lights' column holds no digits";
  }
}

TEST_F(DisplayTest, ShowPositionDrawsTheEntryAndStoresThePosition) {
  setDisc(5);
  // Order index 2 is track 3, because setDisc fills the order with 1 to 5. currentTrack is not set
  // yet, so showPosition has to take the track from the order.
  player.orderIndex = 2;
  player.playerMode = ModePlaying;
  paintNow();
  showPosition(mainWindow, 4500 * 12 + 75 * 7, 100);
  EXPECT_EQ(player.trackPosition, 4500u * 12 + 75 * 7);
  // Same digits as a paint of track 3 at 12:07 would draw.
  std::vector<COLORREF> shown;
  for (int y = 5; y <= 26; ++y)
    for (int x = 249; x <= 325; ++x) shown.push_back(headless::pixel(mainWindow, x, y));
  // paintDisplay goes by currentTrack, so it is set to match; the position is the one showPosition
  // has just stored.
  player.currentTrack = 3;
  paintNow();
  std::vector<COLORREF> painted;
  for (int y = 5; y <= 26; ++y)
    for (int x = 249; x <= 325; ++x) painted.push_back(headless::pixel(mainWindow, x, y));
  EXPECT_EQ(shown, painted);
  // A check on the comparison itself: if the area read held no changing digits, the equality above
  // would hold for any position.
  player.trackPosition = 0;
  paintNow();
  std::vector<COLORREF> zero;
  for (int y = 5; y <= 26; ++y)
    for (int x = 249; x <= 325; ++x) zero.push_back(headless::pixel(mainWindow, x, y));
  EXPECT_NE(zero, painted);
}

TEST_F(DisplayTest, LightsSitBesideTheDigitsAndFollowTheirState) {
  paintNow();
  // With no flags and no points set, all four lights show their dark bitmaps. The third is 10 wide
  // and reaches x 238, where the fourth begins, so both must agree on that column.
  EXPECT_TRUE(showsBitmap(4101, 230, 14, 6, 9));
  EXPECT_TRUE(showsBitmap(4102, 237, 14, 6, 9));
  EXPECT_TRUE(showsBitmap(4103, 229, 5, 10, 8));
  EXPECT_TRUE(showsBitmap(4104, 238, 5, 6, 8));
  EXPECT_EQ(countColour(kCyan, 224, 0, 327, 27), 0);

  // Each light has its own source: the two flags light P and S, and a nonzero position lights A
  // and B.
  currentDisc.flags = Programmed | OrderShuffled;
  player.pointAPosition = 1;
  player.pointBPosition = 1;
  // B comes after A because the two overlap in one column and the later one stays visible.
  for (int light : {LIGHT_P, LIGHT_S, LIGHT_A, LIGHT_B}) drawLight(light);
  EXPECT_TRUE(showsBitmap(4201, 230, 14, 6, 9));
  EXPECT_TRUE(showsBitmap(4202, 237, 14, 6, 9));
  EXPECT_TRUE(showsBitmap(4203, 229, 5, 9, 8)) << "B's first column covers A's last";
  EXPECT_TRUE(showsBitmap(4204, 238, 5, 6, 8));
  EXPECT_GT(countColour(kCyan, 229, 5, 243, 22), 0);
  // Looks left of, right of and below the lights for the lit colour, to catch one drawn at a wrong
  // place.
  EXPECT_EQ(countColour(kCyan, 0, 0, 228, 40) + countColour(kCyan, 244, 0, 340, 40) +
                countColour(kCyan, 229, 23, 243, 40),
            0)
      << "lights stay within x 229 to 243 and y 5 to 22";
}

TEST_F(DisplayTest, ButtonFacesByStateAndRole) {
  HWND button = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 40, 28, 28, mainWindow,
                             static_cast<HMENU>(IDC_PLAY), 0, nullptr);
  ASSERT_NE(button, 0);
  headless::pumpUntilIdle();
  HDC dc = GetDC(mainWindow);
  struct Case {
    UINT id;
    UINT state;
    std::uint8_t playFace;
    int expected;
  };
  // The thousands digit follows the state: 1 for plain, 2 for focused and 3 for pressed. Pressed
  // wins when both are set, so Stop with both flags gives 3101. The rest picks the face, and Play
  // alone has two, 1100 and 1108, chosen by showPlayFace.
  for (const Case& c : {Case{IDC_PLAY, 0, 1, 1100}, Case{IDC_PLAY, 0, 0, 1108}, Case{IDC_PLAY, ODS_FOCUS, 0, 2108},
                        Case{IDC_STOP, ODS_SELECTED | ODS_FOCUS, 1, 3101}, Case{IDC_PREVIOUS, 0, 1, 1104},
                        Case{IDC_NEXT, ODS_FOCUS, 1, 2105}, Case{IDC_ABREPEAT, 0, 1, 1106},
                        Case{IDC_RANDOM, ODS_SELECTED, 1, 3103}, Case{IDC_EJECT, 0, 1, 1102},
                        Case{IDC_EXPAND, 0, 1, 1107}}) {
    player.showPlayFace = c.playFace;
    // The item's rectangle lies at (40, 80), clear of the real button at (0, 40), so the pixels
    // compared come from this call alone.
    DRAWITEMSTRUCT item{ODT_BUTTON, c.id, 0, ODA_DRAWENTIRE, c.state, button, dc, {40, 80, 68, 108}, 0};
    drawButtonFace(&item);
    EXPECT_TRUE(showsBitmap(c.expected, 40, 80, 28, 28)) << "control " << c.id;
  }
  // Other controls and other types are left alone.
  RECT area{40, 80, 68, 108};
  // Wipes the last face drawn in the loop, so that any black found afterwards would come from the
  // two calls below.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  DRAWITEMSTRUCT other{ODT_BUTTON, 110, 0, ODA_DRAWENTIRE, 0, button, dc, area, 0};
  drawButtonFace(&other);
  // The control number is that of a face button but the type is a list box, so the number alone
  // must not be enough to draw.
  DRAWITEMSTRUCT list{ODT_LISTBOX, IDC_PLAY, 0, ODA_DRAWENTIRE, 0, button, dc, area, 0};
  drawButtonFace(&list);
  EXPECT_EQ(countColour(kBlack, 40, 80, 67, 107), 0);
  ReleaseDC(mainWindow, dc);
}

}  // namespace
