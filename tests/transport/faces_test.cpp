// Button faces and lights as the running program shows them.
#include "player_fixture.h"
#include "support/bitmap_shown.h"

namespace {

using namespace player_test;

// The two-argument faceShown hides the fixture's one-argument version, which knows only the Play
// and Pause faces.
class FacesTest : public PlayerTest {
 protected:
  // Which face of button `id` the window shows: the bitmap number, or 0 for none of them.
  int faceShown(int id, int up) {
    const RECT r = childRect(id);
    // A button's faces lie 1000 apart: for Stop, 1101 is up, 2101 has the focus and 3101 is
    // pressed.
    return bitmapShown(window(), {r.left, r.top}, 28, {up, up + 1000, up + 2000});
  }
};

TEST_F(FacesTest, EveryButtonShowsItsFace) {
  startWith(discOf(2, "1:00"));
  const int faces[] = {1100, 1101, 1104, 1105, 1106, 1103, 1102, 1107};
  // Relies on the eight button numbers running on from IDC_PLAY in the order of this table.
  for (int i = 0; i < 8; ++i) {
    int shown = faceShown(IDC_PLAY + i, faces[i]);
    // The focus face counts too, since a button may hold the focus.
    EXPECT_TRUE(shown == faces[i] || shown == faces[i] + 1000) << "button " << IDC_PLAY + i << " shows " << shown;
  }
}

TEST_F(FacesTest, PressedWhileTheMouseIsDownThenTheFocusFace) {
  startWith(discOf(2, "1:00"));
  HWND stop = control(IDC_STOP);
  headless::mouseDown(stop, 14, 14);
  pump();
  EXPECT_EQ(faceShown(IDC_STOP, 1101), 3101);
  headless::mouseUp(stop, 14, 14);
  pump();
  // Releasing the mouse leaves the focus on the button, so it does not return to 1101.
  EXPECT_EQ(faceShown(IDC_STOP, 1101), 2101);
}

TEST_F(FacesTest, CompactLightsSitAtX229To243) {
  setting("winstate", "1");
  startWith(discOf(2, "1:00"));
  ASSERT_EQ(ledRight, 327);
  ASSERT_EQ(ledTop, 5);
  command(IDC_RANDOM);
  command(IDC_PLAY);
  tick(4);
  command(IDC_ABREPEAT);
  tick(4);
  command(IDC_ABREPEAT);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 28; ++y) {
    for (int x = 200; x < 330; ++x) {
      bool cyan = pixel(x, y) == kCyan;
      // From ledRight 327 and ledTop 5: 327 - 98 = 229, 327 - 84 = 243, and the lower row of
      // lights ends at 5 + 9 + 8 = 22.
      bool within = x >= 229 && x <= 243 && y >= 5 && y <= 22;
      (within ? inside : outside) += cyan;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(litPixels(LIGHT_A), 0);
  EXPECT_GT(litPixels(LIGHT_B), 0);
  EXPECT_GT(litPixels(LIGHT_S), 0);
  EXPECT_EQ(litPixels(LIGHT_P), 0);
}

TEST_F(FacesTest, DeviceThatCannotOpenIsNoDiscAndRetried) {
  setting("device", "waveaudio");
  insertDisc(discOf(2, "1:00"));
  ASSERT_TRUE(start());
  tick(3);
  // Start-up succeeds even though the device did not open; 0 stands for no open device.
  EXPECT_EQ(deviceId, 0);
  EXPECT_EQ(player.playerMode, ModeNoDisc);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  std::strcpy(deviceName, "cdaudio");  // the next tick tries again
  tick();
  EXPECT_NE(deviceId, 0);
  // The first tick opens the device; a further one recognises the disc.
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(currentDisc.trackCount, 2);
}

}  // namespace
