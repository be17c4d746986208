// The transport commands in the running program: buttons, track list and the end of each play.
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "player_fixture.h"

namespace {

using namespace player_test;

// Adds a hand-made end-of-play message and clipboard reading to the player fixture. The timings in
// these tests rest on a CD's 75 frames per second and ticks of about half a second, so one tick is
// about 37.5 frames and a tolerance of 40 is roughly one tick.
class CommandsTest : public PlayerTest {
 protected:
  // Delivers the notification of a finished play at once, without waiting for a track to run out.
  // The program's own device number goes in lParam.
  void endOfPlay() {
    SendMessage(window(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, deviceId);
    pump();
  }

  std::string clipboard() {
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(OpenClipboard(window()));
    std::string text;
    HANDLE block = GetClipboardData(CF_TEXT);
    if (block != 0) {
      // The text is copied while the block is locked and the clipboard still open; with no text
      // there, the result stays "".
      text = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  }
};

TEST_F(CommandsTest, PlayPausePlayResumesWhereItPaused) {
  startWith(discOf(3, "1:00"));
  EXPECT_EQ(faceShown(IDC_PLAY), 100);
  press(VK_F1, headless::Shift);
  tick(4);
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(faceShown(IDC_PLAY), 108) << "the Pause face while playing";
  command(IDC_PLAY);
  // Kept to prove both that the pause holds the position and that the resume continues from it.
  DWORD pausedAt = player.trackPosition;
  // Four ticks are about two seconds, or 150 frames.
  EXPECT_NEAR(pausedAt, 150.0, 40.0);
  EXPECT_EQ(player.paused, 1);
  EXPECT_EQ(faceShown(IDC_PLAY), 100);
  // Had the drive kept running, these six ticks would have added about 225 frames.
  tick(6);
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(drive().frames, pausedAt);
  command(IDC_PLAY);
  EXPECT_EQ(player.paused, 0);
  tick(2);
  EXPECT_EQ(player.playerMode, ModePlaying);
  // Two ticks after resuming add about 75 frames; a restart of the track would land near 75 in
  // total.
  EXPECT_NEAR(static_cast<double>(player.trackPosition), pausedAt + 75.0, 40.0);
}

TEST_F(CommandsTest, StopLeavesTheStartOfTheTrackInRedAndPlayStartsThere) {
  startWith(discOf(3, "1:00"));
  command(IDC_NEXT);
  tick(6);
  ASSERT_GT(player.trackPosition, 0u);
  command(IDC_STOP);
  // Right after Stop the mode is not yet known; the next poll settles it as stopped, but the Play
  // face is requested at once.
  EXPECT_EQ(player.playerMode, ModeUndetermined);
  EXPECT_EQ(player.showPlayFace, 1);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.currentTrack, 2);
  EXPECT_EQ(player.trackPosition, 0u);
  EXPECT_EQ(drive().track, 2);
  EXPECT_EQ(drive().frames, 0u);
  EXPECT_EQ(digitArea(), digitsFor(2, 0, 0));
  EXPECT_GT(digitPixels(kRed), 0);
  EXPECT_EQ(windowTitle(), "Vorn - ");
  EXPECT_EQ(faceShown(IDC_PLAY), 100);
  command(IDC_PLAY);
  tick();
  EXPECT_EQ(drive().track, 2);
  // One tick of playing from the start of the track covers at most about 38 frames.
  EXPECT_LE(drive().frames, 40u);
}

TEST_F(CommandsTest, PreviousAndNextStopAtTheEndsOfTheOrder) {
  startWith(discOf(3, "1:00"));
  command(IDC_PREVIOUS);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped) << "Previous on the first entry does nothing";
  EXPECT_EQ(player.orderIndex, 0);
  // No tick passes between the two presses, so each must move the order index itself, from 0 to 1
  // to 2, without waiting for a poll.
  press(VK_F4, headless::Shift);
  press(VK_F4, headless::Shift);
  tick();
  EXPECT_EQ(player.orderIndex, 2);
  EXPECT_EQ(drive().track, 3);
  command(IDC_NEXT);
  tick();
  EXPECT_EQ(player.orderIndex, 2) << "Next on the last entry does nothing";
  EXPECT_EQ(drive().track, 3);
  command(IDC_STOP);
  tick();
  press(VK_F3, headless::Shift);  // Previous while stopped starts the entry before
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(player.orderIndex, 1);
  EXPECT_EQ(selectedRow(), 1);
  EXPECT_EQ(drive().track, 2);
}

TEST_F(CommandsTest, TheKeyboardsMediaKeysDriveTheTransport) {
  startWith(discOf(3, "1:00"));
  press(VK_MEDIA_PLAY_PAUSE);
  tick(2);
  EXPECT_EQ(player.playerMode, ModePlaying);
  press(VK_MEDIA_NEXT_TRACK);
  tick();
  EXPECT_EQ(drive().track, 2);
  press(VK_MEDIA_PREV_TRACK);
  tick();
  EXPECT_EQ(drive().track, 1);
  // The same key toggles: it pauses here, visible without a tick, and resumes on the next press.
  press(VK_MEDIA_PLAY_PAUSE);
  EXPECT_EQ(player.paused, 1);
  press(VK_MEDIA_PLAY_PAUSE);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  press(VK_MEDIA_STOP);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
}

TEST_F(CommandsTest, ClickingARowPlaysThatEntry) {
  startWith(discOf(4, "1:00"));
  // Rows count from 0, so row 2 is order index 2 and, in natural order, track 3.
  clickRow(2);
  EXPECT_EQ(player.orderIndex, 2);
  EXPECT_EQ(player.currentTrack, 3);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(drive().track, 3);
  EXPECT_EQ(windowTitle(), "Vorn - Track 3");
}

TEST_F(CommandsTest, ABRepeatCycleWithItsLights) {
  startWith(discOf(3, "1:00"));
  command(IDC_ABREPEAT);
  // A-B needs a running play, so point A stays at 0, which also stands for "not set".
  EXPECT_EQ(player.pointAPosition, 0u) << "nothing while stopped";
  command(IDC_PLAY);
  tick(4);
  command(IDC_ABREPEAT);
  DWORD a = player.pointAPosition;
  EXPECT_NEAR(a, 150.0, 40.0);
  EXPECT_GT(litPixels(LIGHT_A), 0);
  EXPECT_EQ(litPixels(LIGHT_B), 0);
  tick(6);
  command(IDC_ABREPEAT);
  DWORD b = player.pointBPosition;
  // Six ticks after A, B lies about 225 frames further on.
  EXPECT_NEAR(b, a + 225.0, 40.0);
  EXPECT_GT(litPixels(LIGHT_B), 0);
  EXPECT_EQ(drive().frames, a) << "jumped back to A";
  // B reached: playing starts at A again, the lights stay on.
  tick(8);
  // The loop is about 225 frames and eight ticks cover about 300, so playing has passed B once and
  // is back between the points.
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_GT(drive().frames, a);
  EXPECT_LT(drive().frames, b);
  EXPECT_GT(litPixels(LIGHT_A), 0);
  EXPECT_GT(litPixels(LIGHT_B), 0);
  // Third press: on from B, both lights out.
  command(IDC_ABREPEAT);
  EXPECT_EQ(drive().frames, b);
  // Both positions are unsigned, and a sum this small is 0 only when both are cleared.
  EXPECT_EQ(player.pointAPosition + player.pointBPosition, 0u);
  EXPECT_EQ(litPixels(LIGHT_A) + litPixels(LIGHT_B), 0);
  tick(2);
  EXPECT_GT(drive().frames, b);
}

TEST_F(CommandsTest, AnotherPlayEndsTheLoop) {
  startWith(discOf(3, "1:00"));
  command(IDC_PLAY);
  tick(4);
  command(IDC_ABREPEAT);
  tick(4);
  command(IDC_ABREPEAT);
  // Next must clear the loop at once; otherwise points taken on track 1 would apply to track 2.
  command(IDC_NEXT);
  EXPECT_EQ(player.pointAPosition + player.pointBPosition, 0u);
  EXPECT_EQ(litPixels(LIGHT_A) + litPixels(LIGHT_B), 0);
}

TEST_F(CommandsTest, RandomOrderWhileStoppedAndWhilePlaying) {
  startWith(discOf(12, "0:20"));
  command(IDC_RANDOM);
  EXPECT_NE(currentDisc.flags & OrderShuffled, 0u);
  EXPECT_GT(litPixels(LIGHT_S), 0);
  std::vector<int> order = playOrder();
  std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 12u);
  // A row's text up to its first tab is the track number, so the list must show the shuffled
  // order, row by row.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i)].substr(0, r[static_cast<std::size_t>(i)].find('\t')), std::to_string(order[static_cast<std::size_t>(i)]));
  EXPECT_EQ(selectedRow(), 0);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(drive().track, order[0]) << "stopped at the start of the new first entry";
  EXPECT_EQ(drive().frames, 0u);
  EXPECT_EQ(player.currentTrack, order[0]);

  command(IDC_RANDOM);  // again: back to the natural order
  EXPECT_EQ(currentDisc.flags & OrderShuffled, 0u);
  EXPECT_EQ(litPixels(LIGHT_S), 0);
  EXPECT_EQ(playOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(rows()[0], "1\tTrack 1\t00:20");
  tick();
  EXPECT_EQ(drive().track, 1);

  command(IDC_PLAY);
  tick(4);
  // The same command during play goes straight on with the new first entry; at most 40 frames
  // means it started within the last tick.
  command(IDC_RANDOM);
  tick();
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(drive().track, currentDisc.playOrder[0]);
  EXPECT_LE(drive().frames, 40u);
}

TEST_F(CommandsTest, EndOfPlayWalksTheOrderAndStopsAtItsEnd) {
  startWith(discOf(4, "0:05"));
  command(IDC_RANDOM);
  std::vector<int> order = playOrder();
  command(IDC_PLAY);
  // Each play is one track; the end of each starts the next entry.
  for (int entry = 0; entry < 3; ++entry) {
    // A 0:05 track lasts about 10 ticks and each round takes 11, so the checks fall about 2, 3 and
    // 4 ticks into their tracks. The slack grows by one tick per round but stays well inside the
    // track.
    tick(2);
    EXPECT_EQ(drive().track, order[static_cast<std::size_t>(entry)]) << "entry " << entry;
    EXPECT_EQ(selectedRow(), entry);
    tick(9);
  }
  EXPECT_EQ(player.orderIndex, 3);
  tick(2);
  EXPECT_EQ(drive().track, order[3]);
  tick(10);  // the last entry ends: stopped at the first entry
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(player.currentTrack, order[0]);
  EXPECT_EQ(selectedRow(), 0);
  EXPECT_EQ(drive().track, order[0]);
  EXPECT_EQ(drive().frames, 0u);
}

TEST_F(CommandsTest, AutoReplayStartsTheOrderAgain) {
  startWith(discOf(3, "0:05"));
  command(IDM_AUTOREPLAY);
  ASSERT_NE(currentDisc.flags & AutoReplay, 0u);
  // Two Nexts reach track 3, the last. It ends after about 10 of the 12 ticks below, leaving about
  // 2 ticks of the replayed track 1.
  command(IDC_NEXT);
  command(IDC_NEXT);
  tick(12);  // natural order: the play runs to the end of the disc
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(drive().track, 1);
  EXPECT_EQ(selectedRow(), 0);
}

TEST_F(CommandsTest, NaturalOrderStopsAtTheEndOfTheDisc) {
  startWith(discOf(3, "0:05"));
  command(IDC_NEXT);
  // Tracks 2 and 3 together last about 20 ticks, so 24 run past the end of the disc.
  tick(24);
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(drive().track, 1);
  EXPECT_EQ(selectedRow(), 0);
}

TEST_F(CommandsTest, RandomShuffleDrawsAFreshOrderAfterEveryTrack) {
  startWith(discOf(6, "0:05"));
  command(IDM_SHUFFLE);
  ASSERT_NE(currentDisc.flags & RandomShuffle, 0u);
  command(IDC_PLAY);
  tick(2);
  EXPECT_EQ(drive().track, 1);
  // With the 2 ticks above, 12 have passed, which is more than the 10 that track 1 lasts.
  tick(10);  // track 1 ends (a bounded play): a new order, its first entry playing
  EXPECT_NE(currentDisc.flags & OrderShuffled, 0u);
  EXPECT_GT(litPixels(LIGHT_S), 0);
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(player.playerMode, ModePlaying);
  EXPECT_EQ(drive().track, currentDisc.playOrder[0]);
  // Long enough for the drawn track to end as well, so a further draw has to keep playing and
  // start at index 0 again.
  tick(10);
  EXPECT_EQ(player.playerMode, ModePlaying) << "playing never ends by itself";
  EXPECT_NE(currentDisc.flags & OrderShuffled, 0u);
  EXPECT_EQ(player.orderIndex, 0);
}

TEST_F(CommandsTest, EndOfPlayPastTheOrderIsTheOrderEnded) {
  startWith(discOf(5, "1:00"));
  command(IDC_RANDOM);
  command(IDC_PLAY);
  tick();
  // With five entries this is index 5, one past the last, so an end-of-play handler must not read
  // an entry there.
  player.orderIndex = currentDisc.orderCount;  // the drive's track was found nowhere in the order
  // The tracks last a minute, so the end has to be reported by hand.
  endOfPlay();
  EXPECT_EQ(player.orderIndex, 0);
  EXPECT_EQ(player.currentTrack, currentDisc.playOrder[0]);
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(drive().track, currentDisc.playOrder[0]);
}

TEST_F(CommandsTest, OtherNotificationsAreIgnored) {
  startWith(discOf(3, "1:00"));
  command(IDC_NEXT);
  // Only a successful notification means that a play ran out; acting on one of these would move
  // the index from 1.
  for (WPARAM code : {MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED, MCI_NOTIFY_FAILURE}) {
    SendMessage(window(), MM_MCINOTIFY, code, deviceId);
    pump();
    EXPECT_EQ(player.orderIndex, 1);
  }
}

TEST_F(CommandsTest, CopyPutsTheCurrentDiscOnTheClipboard) {
  startWith("track 3:05\ntrack 0:59\nlength 4:04\n");
  // The names are written straight into the current disc, so the copy must come from memory.
  std::strcpy(currentDisc.artist, "A");
  std::strcpy(currentDisc.title, "T");
  std::strcpy(currentDisc.tracks[0].name, "x");
  std::strcpy(currentDisc.tracks[1].name, "yy");
  press('C', headless::Control);
  // Lines are artist, title, track count, total time, then one per track. A name is padded to 38
  // columns before its time: "x" takes 37 spaces, "yy" takes 36.
  EXPECT_EQ(clipboard(), "A\r\nT\r\n2\r\n04:04\r\nx" + std::string(37, ' ') + "03:05\r\nyy" + std::string(36, ' ') +
                             "00:59\r\n");
  removeDisc();
  tick();
  press('C', headless::Control);
  // Without a disc the four heading lines remain, with empty names and zero counts, and no track
  // lines follow.
  EXPECT_EQ(clipboard(), "\r\n\r\n0\r\n00:00\r\n");
}

}  // namespace
