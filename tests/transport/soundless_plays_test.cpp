// Plays that hold no sound, driven through the keys: data tracks in a programmed or shuffled
// order, Auto Replay on a disc whose last track is data, a disc of data only, audio that can't be
// read, and a drive that was empty at start-up. The end-of-play rules move on, stop, and never go
// round for ever (a loop would keep the message queue from ever emptying: pump() would not return).
#include <cstdlib>
#include <set>

#include "platform/kernel.h"
#include "player_fixture.h"
#include "support/temp_dir.h"

namespace {

class SoundlessPlaysTest : public PlayerTest {
 protected:
  // Ticks n times and returns the tracks the drive was heard playing.
  std::set<int> tracksPlayed(int ticks) {
    std::set<int> played;
    for (int i = 0; i < ticks; ++i) {
      tick();
      if (driveMode() == MCI_MODE_PLAY) played.insert(drive().track);
    }
    return played;
  }

  static std::string systemIni() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/vorn/system.ini"; }
};

TEST_F(SoundlessPlaysTest, ADataTrackInAShuffledOrderIsPassedOver) {
  startWith("track 0:03\ndata 0:03\ntrack 0:03\ndata 0:03\n");
  press(VK_F6, headless::Shift);  // a random order of all four tracks
  ASSERT_NE(currentDisc.flags & OrderShuffled, 0u);
  press(VK_F1, headless::Shift);
  EXPECT_EQ(tracksPlayed(30), (std::set<int>{1, 3}));
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.orderIndex, 0);
}

// Random Shuffle plays on for good on a disc with audio, whatever each reshuffle puts first: a
// data track first is passed over within that order instead of ending the shuffle.
TEST_F(SoundlessPlaysTest, RandomShuffleNeverStopsOnADataTrackComingFirst) {
  startWith("track 0:02\ndata 0:02\n");
  press('R', headless::Control);  // Random Shuffle for this disc
  ASSERT_NE(currentDisc.flags & RandomShuffle, 0u);
  press(VK_F1, headless::Shift);
  int silentTicks = 0;
  for (int i = 0; i < 200; ++i) {
    tick();
    if (driveMode() != MCI_MODE_PLAY) ++silentTicks;
  }
  EXPECT_LT(silentTicks, 20) << "about fifty reshuffles, each a tick or so between the plays";
  EXPECT_EQ(tracksPlayed(10), std::set<int>{1}) << "still playing at the end";
}

TEST_F(SoundlessPlaysTest, ADataTrackInAProgrammedOrderIsPassedOver) {
  startWith("track 0:03\ndata 0:03\ntrack 0:03\n");
  // The order 2, 3, 1 as the programme dialog leaves it.
  const std::uint8_t programme[] = {2, 3, 1};
  currentDisc.flags |= Programmed;
  for (int i = 0; i < 3; ++i) currentDisc.programme[i] = currentDisc.playOrder[i] = programme[i];
  player.currentTrack = player.shownTrack = 2;
  press(VK_F1, headless::Shift);
  EXPECT_EQ(tracksPlayed(24), (std::set<int>{3, 1}));
  EXPECT_EQ(player.playerMode, ModeStopped);
}

TEST_F(SoundlessPlaysTest, AutoReplayOnADiscEndingInDataStartsAgainNamingTrackOne) {
  startWith("track 0:03\ntrack 0:03\ndata 0:03\n");
  press('U', headless::Control);  // Auto Replay for this disc
  ASSERT_NE(currentDisc.flags & AutoReplay, 0u);
  press(VK_F4, headless::Shift);  // next: track 2, the last audio track
  tick(10);                        // its three seconds end where the data begins
  EXPECT_EQ(driveMode(), MCI_MODE_PLAY);
  EXPECT_EQ(drive().track, 1);
  EXPECT_EQ(windowTitle(), "Vorn - Track 1");
}

// Without an order a play runs on to the disc's end, so one started on a data track sounds the
// audio after it: the title and the list name that track at once, not a tick later.
TEST_F(SoundlessPlaysTest, APlayStartedOnADataTrackIsNamedByTheTrackThatSounds) {
  startWith("data 0:03\ntrack 0:03\ndata 0:03\ntrack 0:03\n");
  press(VK_F1, headless::Shift);  // Play on track 1, the data track of an enhanced disc
  ASSERT_EQ(drive().track, 2);
  EXPECT_EQ(windowTitle(), "Vorn - Track 2");
  EXPECT_EQ(selectedRow(), 1);

  clickRow(2);  // the data track in the middle
  ASSERT_EQ(drive().track, 4);
  EXPECT_EQ(windowTitle(), "Vorn - Track 4");
  EXPECT_EQ(selectedRow(), 3);
  tick();
  EXPECT_EQ(player.orderIndex, 3);
  EXPECT_EQ(digitArea(), digitsFor(4, 0, 0)) << "the digits name the track that sounds";
}

TEST_F(SoundlessPlaysTest, ADiscOfDataOnlyStopsAfterOneRoundEvenWithAutoReplay) {
  startWith("data 0:03\ndata 0:03\n");
  press('U', headless::Control);
  press(VK_F6, headless::Shift);
  press(VK_F1, headless::Shift);  // returns: the queue empties
  EXPECT_TRUE(tracksPlayed(10).empty());
  EXPECT_EQ(player.playerMode, ModeStopped);
  // The window still answers: Shift+F6 restores the natural order.
  press(VK_F6, headless::Shift);
  EXPECT_EQ(currentDisc.flags & OrderShuffled, 0u);
}

TEST_F(SoundlessPlaysTest, AudioThatCantBeReadStopsThePlayAndTheWindowAnswers) {
  // libcdio's cdda.toc names its audio at an offset libcdio can't read.
  writeFile(systemIni(), "[mci]\ncdaudio=image:" + std::string(std::getenv("VORN_TESTDATA")) + "/libcdio/cdda.toc\n");
  ASSERT_TRUE(start());
  tick(2);
  ASSERT_EQ(player.playerMode, ModeStopped);
  const std::string stoppedTitle = windowTitle();
  press('U', headless::Control);
  press(VK_F1, headless::Shift);
  EXPECT_TRUE(tracksPlayed(10).empty());
  EXPECT_EQ(driveMode(), MCI_MODE_STOP);
  // Nothing plays, so nothing says it does: the stopped title, red digits, the Play face.
  EXPECT_EQ(windowTitle(), stoppedTitle);
  EXPECT_EQ(digitArea(), digitsFor(1, 0, 0));
  EXPECT_GT(digitPixels(player_test::kRed), 0);
  EXPECT_EQ(faceShown(IDC_PLAY), 100);
  press(VK_F8, headless::Shift);  // the compact window: input is still handled
  EXPECT_EQ(winstate, 1);
}

TEST_F(SoundlessPlaysTest, EjectOnAnEmptyDriveReadsTheDiscWrittenSince) {
  ASSERT_TRUE(start());
  tick(2);
  ASSERT_EQ(player.playerMode, ModeNoDisc);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  writeFile(discFile(), "track 0:30\ntrack 0:40\n");
  press(VK_F7, headless::Shift);
  tick(3);
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(currentDisc.trackCount, 2);
  EXPECT_EQ(rows().size(), 2u);
}

TEST_F(SoundlessPlaysTest, ANamedSourceThatCantBeUsedSaysWhyInAMessageBoxOnce) {
  writeFile(systemIni(), "[mci]\ncdaudio=image:" + discFile() + ".cue\n");
  headless::answerMessageBox(IDOK);
  ASSERT_TRUE(start());
  tick(3);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const headless::ShownMessageBox& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.caption, "Vorn");
  EXPECT_NE(box.text.find("image:" + discFile() + ".cue"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("No such file or directory"), std::string::npos) << box.text;
  EXPECT_EQ(player.playerMode, ModeNoDisc);
  // The same reason again (Eject closes the door and reads the sheet again) is not repeated.
  press(VK_F7, headless::Shift);
  tick(2);
  EXPECT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
}

}  // namespace
