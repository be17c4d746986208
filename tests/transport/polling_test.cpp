// The polling tick in the running program: following the drive, the time shown, the colours,
// the no-disc reset and the door.
#include "media/testing.h"
#include "platform/kernel.h"
#include "player_fixture.h"

namespace {

using namespace player_test;

// Runs the whole player against a simulated drive: a test presses buttons or changes the disc,
// lets time pass with tick(), then compares the shared player and currentDisc state with what the
// window shows and where the drive stands. A tick is half a second, so 120 of them play 4500
// frames at 75 frames a second. Settings are made before startWith(), which loads the disc and
// starts the program. Commands act at once, while changes that come from the drive reach the
// player with a later tick or pump().
class PollingTest : public PlayerTest {};

TEST_F(PollingTest, NaturalOrderFollowsTheDriveIntoTheNextTrack) {
  startWith(discOf(5, "0:10"));
  command(IDC_NEXT);
  command(IDC_NEXT);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(player.currentTrack, 3);
  EXPECT_EQ(selectedRow(), 2);
  EXPECT_EQ(windowTitle(), "Vorn - Track 3");
  // The unbounded play runs on into track 4 by itself.
  tick(21);
  // Twenty-two ticks are 11 seconds, so the ten-second track 3 is over and the drive is one second
  // into track 4.
  EXPECT_EQ(drive().track, 4);
  EXPECT_EQ(player.currentTrack, 4);
  EXPECT_EQ(player.shownTrack, 4);
  EXPECT_EQ(player.orderIndex, 3);
  EXPECT_EQ(selectedRow(), 3);
  EXPECT_EQ(windowTitle(), "Vorn - Track 4");
}

TEST_F(PollingTest, TitleFollowsTheSettingWhilePlayingAndTheDiscWhenStopped) {
  setting("title", "2");
  startWith(discOf(3, "0:30"));
  std::strcpy(currentDisc.title, "The Disc");
  std::strcpy(currentDisc.artist, "The Artist");
  command(IDC_PLAY);
  tick();
  EXPECT_EQ(windowTitle(), "Vorn - The Disc");
  // The changed setting takes effect when play resumes: the paused window keeps the disc title,
  // and the resume switches to the artist.
  title = 1;
  command(IDC_PLAY);  // pause
  tick();
  EXPECT_EQ(windowTitle(), "Vorn - The Disc") << "a pause keeps the playing title";
  command(IDC_PLAY);  // resume
  EXPECT_EQ(windowTitle(), "Vorn - The Artist");
  command(IDC_STOP);
  tick();
  EXPECT_EQ(windowTitle(), "Vorn - The Disc");
}

TEST_F(PollingTest, ProgrammedTrackRunningIntoTheNextIsIgnoredUntilTheEndOfPlay) {
  startWith(discOf(10, "0:10"));
  // Programme 5, 2, 9, as the programme dialog leaves it.
  currentDisc.flags = Programmed;
  currentDisc.orderCount = 3;
  const std::uint8_t order[] = {5, 2, 9};
  std::memcpy(currentDisc.programme, order, 3);
  std::memcpy(currentDisc.playOrder, order, 3);
  // Writing the order by hand skips the player's own bookkeeping, so its current entry is pointed
  // at track 5 before Play is pressed.
  player.currentTrack = player.shownTrack = 5;
  player.orderIndex = 0;
  command(IDC_PLAY);
  tick(2);
  ASSERT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(player.currentTrack, 5);
  DWORD position = player.trackPosition;
  std::vector<COLORREF> shown = digitArea();

  // Track 5 ends; the drive stands at track 6 before the end-of-play message is handled.
  platform::clock::advance(10000);
  // The programme bounds this play at the start of track 6, where the drive comes to rest. The
  // notification stays queued until pump(), so pollDrive() can be called by hand ahead of it.
  platform::service::runDue();
  EXPECT_EQ(drive().track, 6);
  pollDrive(window(), WM_TIMER, 1, 0);
  // The drive's track is taken over, but the shown track and the order entry must hold, because
  // the programme's next entry is 2, not 6.
  EXPECT_EQ(player.currentTrack, 6);
  EXPECT_EQ(player.shownTrack, 5);
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(player.trackPosition, position);
  EXPECT_EQ(digitArea(), shown) << "nothing drawn";

  pump();  // the end of play moves on to the next entry
  EXPECT_EQ(player.currentTrack, 2);
  EXPECT_EQ(player.orderIndex, 1);
  EXPECT_EQ(selectedRow(), 1);
  tick();
  EXPECT_EQ(drive().track, 2);
  EXPECT_EQ(player.playerMode, ModePlaying);
}

// Setting 1 shows what is left and 0 what has passed: one minute into 4:58:33 leaves 3:58:33,
// drawn as 3:58.
struct TimeCase {
  int timeSetting;
  DWORD minutes;
  DWORD seconds;
};

class TimeDisplayTest : public PlayerTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeDisplayTest, OneMinuteIntoA22383FrameTrack) {
  setting("time", std::to_string(GetParam().timeSetting));
  startWith("track 4:58:33\ntrack 1:00\n");
  command(IDC_PLAY);
  tick(120);
  ASSERT_EQ(player.trackPosition, 4500u);
  // The bar runs from 0 to 255 over the track, so 4500 * 255 / 22383 rounds down to 51.
  EXPECT_EQ(player.barValue, 4500u * 255 / 22383);
  std::vector<COLORREF> drawn = digitArea();
  EXPECT_GT(digitPixels(kGreen), 0);
  EXPECT_EQ(drawn, digitsFor(1, GetParam().minutes, GetParam().seconds));
  // Guards the comparison itself, which would prove nothing if times one second apart drew the
  // same pixels.
  EXPECT_NE(drawn, digitsFor(1, GetParam().minutes, GetParam().seconds + 1));
  // A paint shows the elapsed time whatever the setting.
  InvalidateRect(window(), nullptr, FALSE);
  UpdateWindow(window());
  EXPECT_EQ(digitArea(), digitsFor(1, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Time, TimeDisplayTest, ::testing::Values(TimeCase{1, 3, 58}, TimeCase{0, 1, 0}),
                         [](const auto& info) { return info.param.timeSetting == 1 ? "Remaining" : "Elapsed"; });

TEST_F(PollingTest, DigitColoursGreenPlayingYellowPausedRedStopped) {
  startWith(discOf(3, "1:00"));
  EXPECT_GT(digitPixels(kRed), 0);
  EXPECT_EQ(digitPixels(kGreen) + digitPixels(kYellow), 0);
  command(IDC_PLAY);
  tick();
  EXPECT_GT(digitPixels(kGreen), 0);
  EXPECT_EQ(digitPixels(kRed) + digitPixels(kYellow), 0);
  command(IDC_PLAY);
  tick();
  // A pause is also ModeStopped, so playerMode alone can't tell yellow from red.
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_GT(digitPixels(kYellow), 0);
  EXPECT_EQ(digitPixels(kRed) + digitPixels(kGreen), 0);
  command(IDC_STOP);
  tick();
  EXPECT_GT(digitPixels(kRed), 0);
  EXPECT_EQ(digitPixels(kGreen) + digitPixels(kYellow), 0);
}

TEST_F(PollingTest, RemovedDiscResetsAndADiscComingInAutoplaysFromItsStart) {
  setting("autoplay", "1");
  startWith(discOf(3, "1:00"));
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped) << "the disc found at start-up waits for Play";
  command(IDC_NEXT);
  tick(20);
  ASSERT_EQ(player.currentTrack, 2);
  ASSERT_GT(player.trackPosition, 0u);

  // One tick closes the device and clears the list, track and position; within the next three it
  // is open again, still without a disc.
  removeDisc();
  tick();
  EXPECT_EQ(player.playerMode, ModeNoDisc);
  EXPECT_EQ(deviceId, 0) << "closed when the disc goes";
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(player.currentTrack, 1);
  EXPECT_EQ(player.trackPosition, 0u);
  pump();
  EXPECT_GT(digitPixels(kRed), 0);
  tick(3);
  EXPECT_NE(deviceId, 0) << "opened again";
  EXPECT_EQ(player.playerMode, ModeNoDisc);

  insertDisc(discOf(4, "0:40"));
  tick();
  EXPECT_EQ(currentDisc.trackCount, 4);
  EXPECT_EQ(rows().size(), 4u);
  // The first tick after the insertion reads the disc and the second finds it playing, so at most
  // one second, 75 frames, may have gone by.
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(drive().track, 1);
  EXPECT_LE(drive().frames, 75u) << "from the start of the first entry";
}

TEST_F(PollingTest, EjectOpensTheDoorAndClosesItAgain) {
  startWith(discOf(3, "1:00"));
  command(IDC_PLAY);
  tick();
  EXPECT_EQ(player.showPlayFace, 0);
  command(IDC_EJECT);
  EXPECT_EQ(driveMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.showPlayFace, 1);
  tick();
  EXPECT_EQ(player.playerMode, ModeNoDisc);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  // The door is closed through the open device, so these ticks let the player reopen it before
  // Eject is pressed again.
  tick(2);
  ASSERT_NE(deviceId, 0);
  command(IDC_EJECT);  // no disc: the door closes and the disc is read again
  EXPECT_EQ(driveMode(), MCI_MODE_STOP);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(currentDisc.trackCount, 3);
  EXPECT_EQ(windowTitle(), "Vorn - ");
}

TEST_F(PollingTest, SuspendedPollingLeavesThePositionAlone) {
  startWith(discOf(3, "1:00"));
  command(IDC_PLAY);
  tick();
  player.pollingSuspended = 1;
  tick(4);
  DWORD frozen = player.trackPosition;
  // Four ticks move the drive on by 150 frames, so a gap of more than 75 shows that the position
  // wasn't updated.
  EXPECT_GT(drive().frames, frozen + 75 * 1) << "the drive plays on while polling is suspended";
  player.pollingSuspended = 0;
  tick();
  EXPECT_GT(player.trackPosition, frozen);
}

}  // namespace
