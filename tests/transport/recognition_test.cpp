// Disc recognition in the running program: the disc key, the start-up delay, the database's
// programme, compact mode.
#include "database/store.h"
#include "player_fixture.h"

namespace {

using namespace player_test;

// Puts discs into the simulated drive and checks what recognition leaves in currentDisc, the
// player, the track list and the window title. Stored entries are found by the disc key, so tests
// that save through editDisc take the disc out and put the same one back to have it looked up
// again. A swap needs ticks after each half: the removal has to be noticed first, then the new
// disc read and reported as stopped. An unknown disc gets the natural order and default track
// names.
class RecognitionTest : public PlayerTest {};

TEST_F(RecognitionTest, WorkedExampleKeyLengthTextAndTrackFrames) {
  startWith("track 20:05:30\ntrack 25:04:61\nlength 45:10:16\n");
  EXPECT_EQ(currentDisc.discKey, 0xD81061u);
  EXPECT_STREQ(currentDisc.lengthText, "45:10");
  EXPECT_EQ(currentDisc.trackCount, 2);
  EXPECT_EQ(currentDisc.orderCount, 2);
  // At 75 frames a second 20:05:30 is 90000 + 375 + 30 frames and 25:04:61 is 112500 + 300 + 61;
  // the displayed texts drop the frames.
  EXPECT_EQ(std::int32_t{currentDisc.tracks[0].length}, 90405);
  EXPECT_EQ(std::int32_t{currentDisc.tracks[1].length}, 112861);
  EXPECT_EQ(currentDisc.inDatabase, 0);
  EXPECT_EQ(windowTitle(), "Vorn - ");
  EXPECT_EQ(controlText(IDC_LENGTH), "45:10");
  EXPECT_EQ(controlText(IDC_TRACKS), "2");
  EXPECT_EQ(controlText(IDC_TITLE), "");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1\tTrack 1\t20:05", "2\tTrack 2\t25:04"}));
  EXPECT_EQ(selectedRow(), 0);
  EXPECT_EQ(player.currentTrack, 1);
  EXPECT_EQ(player.orderIndex, 0);
}


class KeyTest : public PlayerTest {
 protected:
  // Returns the key of the disc put in. The no-disc title is checked in between to show that the
  // old disc was dropped before the new one is read.
  DWORD swapTo(const std::string& disc) {
    removeDisc();
    tick(2);
    EXPECT_EQ(windowTitle(), "Vorn - no disc");
    insertDisc(disc);
    tick(2);
    EXPECT_EQ(player.playerMode, ModeStopped);
    return currentDisc.discKey;
  }

  // Only tracks 31 and 35 vary, so a changed key can be put down to them.
  static std::string fortyTracks(const std::string& track31, const std::string& track35) {
    std::string text;
    for (int t = 1; t <= 40; ++t) text += "track " + (t == 31 ? track31 : t == 35 ? track35 : std::string("1:02:03")) + "\n";
    return text + "length 60:00:00\n";  // the same disc length whatever the tracks
  }
};

// Track 31's packed time is shifted up by 31 bits, so only its lowest bit stays in the 32-bit key.
// Minutes sit in the low byte: 1 and 3 are odd and give the same bit, while 2 is even and flips
// it.
TEST_F(KeyTest, Track31GivesOneBitAndLaterTracksNothing) {
  startWith(fortyTracks("1:00", "1:00"));
  DWORD base = currentDisc.discKey;
  EXPECT_EQ(currentDisc.trackCount, 40);
  EXPECT_EQ(rows().size(), 40u);
  EXPECT_EQ(swapTo(fortyTracks("1:00", "7:11:12")), base) << "track 35 doesn't count";
  EXPECT_EQ(swapTo(fortyTracks("3:00", "1:00")), base) << "only bit 0 of track 31's minutes counts";
  EXPECT_EQ(swapTo(fortyTracks("2:00", "1:00")), base ^ 0x80000000u);
  EXPECT_EQ(swapTo(fortyTracks("1:59:74", "1:00")), base) << "seconds and frames of track 31 shift out";
}

TEST_F(KeyTest, AFullDiscOf99Tracks) {
  startWith(discOf(99, "0:03"));
  EXPECT_EQ(currentDisc.trackCount, 99);
  EXPECT_EQ(currentDisc.orderCount, 99);
  ASSERT_EQ(rows().size(), 99u);
  EXPECT_EQ(rows().back(), "99\tTrack 99\t00:03");
  // Three seconds are 225 frames; index 98 is track 99, the highest number an audio CD can have.
  EXPECT_EQ(std::int32_t{currentDisc.tracks[98].length}, 225);
}

// In these cases recognisedAtTick is initpause + 1: each unit of initpause holds recognition back
// by one more tick.
struct DelayCase {
  int initpause;
  int recognisedAtTick;
};

class StartDelayTest : public PlayerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(StartDelayTest, OpensAtOnceAndRecognisesAfterTheDelay) {
  setting("initpause", std::to_string(GetParam().initpause));
  insertDisc(discOf(3, "1:00"));
  ASSERT_TRUE(start());
  EXPECT_EQ(deviceId, 0);
  for (int tickNumber = 1; tickNumber <= GetParam().recognisedAtTick; ++tickNumber) {
    tick();
    EXPECT_NE(deviceId, 0) << "opened in tick 1";
    // The count must stay 0 until the exact tick, so reading the disc too early fails just as
    // reading it too late does.
    EXPECT_EQ(currentDisc.trackCount, tickNumber == GetParam().recognisedAtTick ? 3 : 0) << "tick " << tickNumber;
  }
  EXPECT_EQ(windowTitle(), "Vorn - ");
  tick();
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(player.initWaiting, 0);
}

INSTANTIATE_TEST_SUITE_P(InitPause, StartDelayTest, ::testing::Values(DelayCase{0, 1}, DelayCase{3, 4}, DelayCase{1, 2}),
                         [](const auto& info) { return "initpause" + std::to_string(info.param.initpause); });

TEST_F(RecognitionTest, StoredProgrammeBecomesThePlayOrder) {
  startWith(discOf(12, "0:30"));
  // Starting from currentDisc carries over the key and the track lengths, so the saved entry
  // matches this disc.
  editDisc = currentDisc;
  std::strcpy(editDisc.title, "Stored");
  std::strcpy(editDisc.artist, "Someone");
  std::strcpy(editDisc.tracks[6].name, "Seventh");
  editDisc.flags = Programmed | AutoReplay;
  editDisc.orderCount = 5;
  const std::uint8_t programme[] = {7, 3, 12, 1, 3};
  // Only the programme is filled in, with track 3 twice; recognition has to turn it into the play
  // order and keep both the sequence and the repeat.
  std::memcpy(editDisc.programme, programme, 5);
  ASSERT_TRUE(saveEditDisc());

  removeDisc();
  tick(2);
  insertDisc(discOf(12, "0:30"));
  tick(2);
  EXPECT_EQ(currentDisc.inDatabase, 1);
  EXPECT_EQ(currentDisc.orderCount, 5);
  EXPECT_EQ(playOrder(), (std::vector<int>{7, 3, 12, 1, 3}));
  EXPECT_EQ(player.currentTrack, 7);
  EXPECT_EQ(windowTitle(), "Vorn - Stored");
  EXPECT_EQ(controlText(IDC_ARTIST), "Someone");
  ASSERT_EQ(rows().size(), 5u);
  // Rows follow the programme but carry the track's own number, and a track without a stored name
  // is shown by that number.
  EXPECT_EQ(rows()[0], "7\tSeventh\t00:30");
  EXPECT_EQ(rows()[2], "12\tTrack 12\t00:30");
  EXPECT_GT(litPixels(LIGHT_P), 0) << "the P light shows the programme at once";
  EXPECT_EQ(litPixels(LIGHT_S), 0);
}

TEST_F(RecognitionTest, CompactModeTitlesTheWindowWithoutListOrFields) {
  setting("winstate", "1");
  startWith(discOf(4, "1:00"));
  // The compact window has no list or title field, so their handles are 0 and recognition has to
  // manage without them.
  EXPECT_EQ(trackListBox, 0);
  EXPECT_EQ(control(IDC_TITLE), 0);
  EXPECT_EQ(currentDisc.trackCount, 4);
  EXPECT_EQ(windowTitle(), "Vorn - ");
  EXPECT_GT(digitPixels(kRed), 0);
}

TEST_F(RecognitionTest, EmptyDriveAtStartIsNoDisc) {
  ASSERT_TRUE(start());
  tick(2);
  EXPECT_EQ(player.playerMode, ModeNoDisc);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  EXPECT_EQ(currentDisc.trackCount, 0);
  insertDisc(discOf(2, "1:00"));
  tick(2);
  EXPECT_EQ(player.playerMode, ModeStopped);
  EXPECT_EQ(currentDisc.trackCount, 2);
  EXPECT_EQ(windowTitle(), "Vorn - ");
}

TEST_F(RecognitionTest, DeletingTheDiscInTheDriveLeavesItUnknown) {
  startWith(discOf(3, "0:30"));
  editDisc = currentDisc;
  std::strcpy(editDisc.title, "Gone Soon");
  std::strcpy(editDisc.tracks[0].name, "Opening");
  ASSERT_TRUE(saveEditDisc());
  removeDisc();
  tick(2);
  insertDisc(discOf(3, "0:30"));
  tick(2);
  // Makes sure the stored names were in use, or their absence after the deletion would prove
  // nothing.
  ASSERT_EQ(windowTitle(), "Vorn - Gone Soon");
  ASSERT_EQ(rows()[0], "1\tOpening\t00:30");

  deleteDiscAt(findDiscPosition(currentDisc.discKey));
  // No tick comes in between: the deletion itself has to update the loaded disc, the title and the
  // rows.
  EXPECT_EQ(currentDisc.inDatabase, 0);
  EXPECT_EQ(windowTitle(), "Vorn -");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1\tTrack 1\t00:30", "2\tTrack 2\t00:30", "3\tTrack 3\t00:30"}));
}

}  // namespace
