// The position bar in the running program: line and page steps, the ends of the track, thumb
// tracking that leaves the drive alone until the thumb is released.
#include "player_fixture.h"

namespace {

using namespace player_test;

// Sends scroll codes to the position bar and checks that player.trackPosition, the bar's place
// from 0 to 255, the digits and the drive agree afterwards. A step works out a new position and
// moves the drive at once. A thumb drag changes only what is shown and suspends polling, until
// SB_THUMBPOSITION moves the drive and lets polling go on. A stopped drive stays stopped at the
// new place, a playing one plays on from it.
class PositionBarTest : public PlayerTest {
 protected:
  int barPosition() const { return GetScrollPos(control(IDC_POSITIONBAR), SB_CTL); }
};

struct StepCase {
  const char* name;
  DWORD from;
  WPARAM code;
  DWORD expected;
};

TEST_F(PositionBarTest, StepsWhileStoppedSeekAndStopAtTheEnds) {
  startWith(discOf(2, "1:00"));  // 4500 frames a track
  // A line step is 375 frames (5 seconds) and a page 2250 (30 seconds). Positions are unsigned, so
  // a step left from 300 has to stop at 0 rather than wrap round, and 3000 + 2250 stops at 4500.
  const StepCase cases[] = {
      {"line right 10 frames before the end", 4490, SB_LINERIGHT, 4500},
      {"line left at 300", 300, SB_LINELEFT, 0},
      {"line left at 376", 376, SB_LINELEFT, 1},
      {"line left at 375", 375, SB_LINELEFT, 0},
      {"line right", 1000, SB_LINERIGHT, 1375},
      {"page right near the end", 3000, SB_PAGERIGHT, 4500},
      {"page right", 1000, SB_PAGERIGHT, 3250},
      {"page left at 2000", 2000, SB_PAGELEFT, 0},
      {"page left", 3000, SB_PAGELEFT, 750},
  };
  for (const StepCase& c : cases) {
    player.trackPosition = c.from;
    scroll(c.code);
    EXPECT_EQ(player.trackPosition, c.expected) << c.name;
    EXPECT_EQ(barPosition(), static_cast<int>(c.expected * 255 / 4500)) << c.name;
    EXPECT_EQ(player.pollingSuspended, 0) << c.name;
    // Frame 4500 is where track 1 ends and track 2 begins, so the drive is compared only for
    // places inside track 1.
    if (c.expected < 4500) {
      EXPECT_EQ(drive().track, 1) << c.name;
      EXPECT_EQ(drive().frames, c.expected) << c.name;
    }
    EXPECT_EQ(digitArea(), digitsFor(1, c.expected / 4500, c.expected % 4500 / 75)) << c.name;
  }
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped) << "a seek doesn't start playing";
}

TEST_F(PositionBarTest, StepWhilePlayingPlaysFromTheNewPlace) {
  startWith(discOf(2, "1:00"));
  command(IDC_PLAY);
  tick(4);
  DWORD before = player.trackPosition;
  scroll(SB_PAGERIGHT);
  // Four ticks are 150 frames, so the page lands at 2400, clear of the track's end.
  EXPECT_EQ(player.trackPosition, before + 2250);
  EXPECT_EQ(drive().frames, before + 2250);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_GT(player.trackPosition, before + 2250);
}

TEST_F(PositionBarTest, ThumbTrackingShowsTheThumbsTimeAndMovesTheDriveOnRelease) {
  startWith(discOf(2, "1:00"));
  command(IDC_PLAY);
  tick(2);
  for (int thumb : {40, 128, 200}) {
    scroll(SB_THUMBTRACK, thumb);
    DWORD p = 4500u * static_cast<DWORD>(thumb) / 255;
    EXPECT_EQ(player.pollingSuspended, 1);
    EXPECT_EQ(player.trackPosition, p);
    // The bar keeps the thumb's own value: 128 gives frame 2258, and converting that back would
    // round down to 127.
    EXPECT_EQ(barPosition(), thumb);
    EXPECT_EQ(digitArea(), digitsFor(1, p / 4500, p % 4500 / 75)) << thumb;
    tick(2);  // ticks don't overwrite the thumb's place, the drive plays on where it was
    EXPECT_EQ(player.trackPosition, p);
    // Even after the third thumb only 8 ticks have played, 300 frames, short of the 705 that thumb
    // 40 stands for.
    EXPECT_LT(drive().frames, 4500u * 40 / 255);
  }
  scroll(SB_THUMBPOSITION, 200);
  EXPECT_EQ(player.pollingSuspended, 0);
  EXPECT_EQ(drive().frames, 4500u * 200 / 255);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_GT(player.trackPosition, 4500u * 200 / 255);
}

TEST_F(PositionBarTest, ThumbReleasedWhileStoppedSeeks) {
  startWith(discOf(2, "1:00"));
  scroll(SB_THUMBTRACK, 255);
  // The last place counts: 51 is a fifth of 255, so the release seeks to a fifth of 4500, frame
  // 900.
  scroll(SB_THUMBTRACK, 51);
  scroll(SB_THUMBPOSITION, 51);
  EXPECT_EQ(drive().frames, 900u);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.trackPosition, 900u);
  command(IDC_PLAY);  // plays from the thumb's place
  EXPECT_EQ(drive().frames, 900u);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
}

TEST_F(PositionBarTest, IgnoredWithoutADiscAndForOtherCodes) {
  startWith(discOf(2, "1:00"));
  // A place away from both ends makes a jump to the top or bottom visible.
  player.trackPosition = 1000;
  for (WPARAM code : {SB_TOP, SB_BOTTOM, SB_ENDSCROLL}) {
    scroll(code, 100);
    EXPECT_EQ(player.trackPosition, 1000u);
    EXPECT_EQ(player.pollingSuspended, 0);
  }
  removeDisc();
  tick();
  scroll(SB_LINERIGHT);
  scroll(SB_THUMBTRACK, 100);
  EXPECT_EQ(player.trackPosition, 0u);
  EXPECT_EQ(player.pollingSuspended, 0);
}

TEST_F(PositionBarTest, TrackOfUnknownLengthKeepsTheBarAtZero) {
  startWith(discOf(2, "1:00"));
  // With a length of 0 the scaling position * 255 / length has no valid result, so the bar has to
  // stay at 0 even while the position moves on.
  currentDisc.tracks[0].length = 0;
  scroll(SB_LINERIGHT);
  EXPECT_EQ(player.trackPosition, 0u);
  EXPECT_EQ(barPosition(), 0);
  command(IDC_PLAY);
  tick(4);
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(player.barValue, 0);
  EXPECT_GT(player.trackPosition, 0u);
}

}  // namespace
