// The cdaudio device over the virtual drive: modes, positions, plays and their notifications.
#include "media_fixture.h"

namespace {

// The tracks start 0, 30, 50 and 60 s into the audio and end at 75 s; the pass times in the tests
// below are worked out from these lengths. A length may be given with or without its frames.
const char* kDisc =
    "# four short tracks\n"
    "track 0:30\n"
    "track 0:20\n"
    "track 0:10:00\n"
    "track 0:15\n";

class VirtualDriveTest : public MediaTest {
 protected:
  // The base class must go first: it creates the settings directory that configure writes into.
  // The disc file only has to exist by the time a test opens the device.
  void SetUp() override {
    MediaTest::SetUp();
    configure("virtual:" + discPath);
    writeFile(discPath, kDisc);
  }

  // Built from home, which is ready by then because base class members are constructed first.
  std::string discPath = home.file("disc.txt");
};

TEST_F(VirtualDriveTest, OpenOnAnEmptyDriveSucceedsAndReportsNoDisc) {
  std::filesystem::remove(discPath);
  UINT id = openTmsf();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
  EXPECT_EQ(status(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD>(FALSE));
  // dwReturn starts at 99 so that the check for 0 proves the refused command cleared it. The
  // status helper can't be used, as it expects success.
  MCI_STATUS_PARMS params{0, 99, MCI_STATUS_NUMBER_OF_TRACKS, 0};
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &params), MCIERR_DEVICE_NOT_READY);
  EXPECT_EQ(params.dwReturn, 0u);
  EXPECT_EQ(play(id, tmsf(1, 0)), MCIERR_DEVICE_NOT_READY);

  MCI_SET_PARMS door{};
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN | MCI_WAIT, &door), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
}

TEST_F(VirtualDriveTest, CommandsToDeviceZeroOrAClosedDeviceAreRejected) {
  UINT id = openTmsf();
  MCI_GENERIC_PARMS generic{};
  MCI_STATUS_PARMS statusParams{0, 0, MCI_STATUS_MODE, 0};
  MCI_PLAY_PARMS playParams{};
  // With a single device open, neither 0 nor id + 1 names one. The last lines show that id itself
  // becomes just as invalid once closed, even for a second close.
  for (UINT device : {0u, id + 1}) {
    EXPECT_EQ(mciSendCommand(device, MCI_STATUS, MCI_STATUS_ITEM, &statusParams), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(mciSendCommand(device, MCI_PLAY, 0, &playParams), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(mciSendCommand(device, MCI_STOP, 0, &generic), MCIERR_INVALID_DEVICE_ID);
  }
  EXPECT_EQ(simple(id, MCI_CLOSE), 0u);
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &statusParams), MCIERR_INVALID_DEVICE_ID);
  EXPECT_EQ(simple(id, MCI_CLOSE), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(VirtualDriveTest, ErrorsHaveTexts) {
  char text[16];
  EXPECT_TRUE(mciGetErrorString(MCIERR_INVALID_DEVICE_ID, text, sizeof text));
  // The 16 bytes hold 15 characters and the terminator. An unknown code, below, returns false and
  // leaves an empty string in place of the old text.
  EXPECT_EQ(std::string(text), "Invalid MCI dev") << "cut to the buffer";
  EXPECT_FALSE(mciGetErrorString(12345, text, sizeof text));
  EXPECT_EQ(text[0], '\0');
}

TEST_F(VirtualDriveTest, OpenChecksTypeAndSharing) {
  MCI_OPEN_PARMS params{};
  params.lpstrDeviceType = "waveaudio";
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, &params), MCIERR_INVALID_DEVICE_NAME);
  // The device type matches whatever its case. This open lacks MCI_OPEN_SHAREABLE, so it holds the
  // drive alone and even a shareable open is refused until it closes.
  params.lpstrDeviceType = "CDAudio";
  ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, &params), 0u);
  UINT exclusive = params.wDeviceID;
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &params), MCIERR_MUST_USE_SHAREABLE);
  simple(exclusive, MCI_CLOSE);
  UINT first = open();
  UINT second = open();
  EXPECT_NE(first, second);
  EXPECT_EQ(status(second, MCI_STATUS_NUMBER_OF_TRACKS), 4u);
}

TEST_F(VirtualDriveTest, ReportsTheTableOfContentsInTmsfAndMsf) {
  // The three tracks add up to 19:03:70, but the length line sets the disc's total to 45:10:16.
  // Track 3 still reports its own 2:05:37, so the extra time is not counted as part of it.
  writeFile(discPath, "track 4:58:33\ndata 12:00\ntrack 2:05:37\nlength 45:10:16\n");
  UINT id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 1), MCI_MAKE_MSF(4, 58, 33));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(12, 0, 0));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 3), MCI_MAKE_MSF(2, 5, 37));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH), MCI_MAKE_MSF(45, 10, 16));
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, 0));
  EXPECT_EQ(status(id, MCI_CDA_STATUS_TYPE_TRACK, 2), MCI_CDA_TRACK_OTHER);
  EXPECT_EQ(status(id, MCI_CDA_STATUS_TYPE_TRACK, 3), MCI_CDA_TRACK_AUDIO);
  MCI_STATUS_PARMS beyond{0, 0, MCI_STATUS_LENGTH, 4};
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK, &beyond), MCIERR_OUTOFRANGE);

  // The default time format is MSF: positions are disc addresses, tracks start after 2 s.
  UINT msfDevice = open();
  EXPECT_EQ(status(msfDevice, MCI_STATUS_POSITION), MCI_MAKE_MSF(0, 2, 0));
}

TEST_F(VirtualDriveTest, BoundedPlayNotifiesSuccessWhenItsTrackEnds) {
  UINT id = openTmsf();
  ASSERT_EQ(play(id, tmsf(3, 0), tmsf(4, 0), true), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
  pass(9900);
  EXPECT_TRUE(notifications().empty());
  // 9.9 s is 742.5 frames, and the position counts whole ones: 742 = 9 * 75 + 67. The 200 ms that
  // follow carry the play past the track's 10 s.
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(3, frames(0, 9, 67)));
  pass(200);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].window, kWindow);
  EXPECT_EQ(posted[0].message, MM_MCINOTIFY);
  EXPECT_EQ(posted[0].wParam, MCI_NOTIFY_SUCCESSFUL);
  EXPECT_EQ(posted[0].lParam, static_cast<LPARAM>(id));
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  // After a bounded play the head rests at the end address, which is the start of track 4.
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(4, 0));
}

TEST_F(VirtualDriveTest, UnboundedPlayRunsToTheEndOfTheDiscBeforeItNotifies) {
  UINT id = openTmsf();
  ASSERT_EQ(play(id, tmsf(3, 0)), 0u);
  pass(12000);
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
  // Track 3 takes 10 of the 12 s, which leaves 2 s in track 4. The play has 25 s to run in all, so
  // the next 13.1 s take it just past the end of the disc.
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(4, frames(0, 2)));
  pass(13100);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(VirtualDriveTest, CommandsThatCutAPlayShortNotifyItsCaller) {
  UINT id = openTmsf();
  ASSERT_EQ(play(id, tmsf(1, 0), tmsf(2, 0), true), 0u);
  ASSERT_EQ(play(id, tmsf(2, 0), tmsf(3, 0), true), 0u);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUPERSEDED});
  EXPECT_EQ(simple(id, MCI_STOP), 0u);
  EXPECT_EQ(notifications(), (std::vector<WPARAM>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED}));

  // Pause, seek and close each abort the play before them. The play after the pause adds no
  // MCI_NOTIFY_SUPERSEDED, because the paused play has already had its one notification.
  ASSERT_EQ(play(id, tmsf(2, 0)), 0u);
  EXPECT_EQ(simple(id, MCI_PAUSE), 0u);
  ASSERT_EQ(play(id, tmsf(2, 0)), 0u);
  MCI_SEEK_PARMS seek{0, tmsf(1, 0)};
  EXPECT_EQ(mciSendCommand(id, MCI_SEEK, MCI_TO, &seek), 0u);
  ASSERT_EQ(play(id, tmsf(2, 0)), 0u);
  EXPECT_EQ(simple(id, MCI_CLOSE), 0u);
  EXPECT_EQ(notifications(), (std::vector<WPARAM>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED, MCI_NOTIFY_ABORTED,
                                                   MCI_NOTIFY_ABORTED, MCI_NOTIFY_ABORTED}));
  // Nothing more arrives for plays that were cut short.
  pass(60000);
  // From track 2 to the end of the disc is 45 s, so 60 s would have let any of these plays finish
  // and notify.
  EXPECT_EQ(notifications().size(), 5u);
}

TEST_F(VirtualDriveTest, PauseKeepsThePositionAndAPlayResumesThere) {
  UINT id = openTmsf();
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(5000);
  ASSERT_EQ(simple(id, MCI_PAUSE), 0u);
  // A paused drive reports stopped, as CD drives do.
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  DWORD paused = status(id, MCI_STATUS_POSITION);
  EXPECT_EQ(paused, tmsf(1, frames(0, 5)));
  pass(3000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), paused);

  // The position read while paused is handed back as the start, so it must be in the device's own
  // time format, here TMSF.
  ASSERT_EQ(play(id, paused), 0u);
  pass(1000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, frames(0, 6)));

  // A play without a start goes on from where the head is.
  simple(id, MCI_PAUSE);
  // With no MCI_FROM flag the zero in dwFrom is ignored; otherwise the play would not go on from 6
  // s to reach 7 s.
  MCI_PLAY_PARMS resume{};
  ASSERT_EQ(mciSendCommand(id, MCI_PLAY, 0, &resume), 0u);
  pass(1000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, frames(0, 7)));
}

TEST_F(VirtualDriveTest, SeekWhileStoppedMovesThePosition) {
  UINT id = openTmsf();
  // 12 s and 40 frames lies within track 2, which is 20 s long. Track 9, below, does not exist, so
  // that seek is out of range.
  MCI_SEEK_PARMS seek{0, tmsf(2, frames(0, 12, 40))};
  ASSERT_EQ(mciSendCommand(id, MCI_SEEK, MCI_TO, &seek), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(2, frames(0, 12, 40)));
  EXPECT_EQ(status(id, MCI_STATUS_CURRENT_TRACK), 2u);

  MCI_SEEK_PARMS nowhere{0, tmsf(9, 0)};
  EXPECT_EQ(mciSendCommand(id, MCI_SEEK, MCI_TO, &nowhere), MCIERR_OUTOFRANGE);
  EXPECT_EQ(mciSendCommand(id, MCI_SEEK, MCI_SEEK_TO_START, nullptr), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, 0));
}

TEST_F(VirtualDriveTest, OpeningTheDoorRemovesTheDiscAndClosingItReadsTheFileAgain) {
  UINT id = openTmsf();
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  MCI_SET_PARMS door{};
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN | MCI_WAIT, &door), 0u);
  // The notification is there as soon as the door command returns, without any time passing.
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_ABORTED});
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  EXPECT_EQ(status(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD>(FALSE));

  // The file changes while the door is open, and closing the door is what brings in the new
  // two-track disc.
  writeFile(discPath, "track 1:00\ntrack 2:00\n");
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED | MCI_WAIT, &door), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(2, 0, 0));

  // The drive keeps its door across closing and opening the device.
  mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN | MCI_WAIT, &door);
  simple(id, MCI_CLOSE);
  UINT again = openTmsf();
  EXPECT_EQ(status(again, MCI_STATUS_MODE), MCI_MODE_OPEN);
}

TEST_F(VirtualDriveTest, TestHooksPutDiscsInAndTakeThemOut) {
  UINT id = openTmsf();
  ASSERT_TRUE(platform::media::testing::removeDisc());
  // A drive whose disc was removed reports not ready, while one with its door open reports open,
  // although neither has a disc to play.
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
  ASSERT_TRUE(platform::media::testing::insertDisc("track 3:00\n"));
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 1u);
  ASSERT_TRUE(platform::media::testing::setDoor(true));
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  ASSERT_TRUE(platform::media::testing::setDoor(false));
  // Closing the door reads the disc file again, so the single track put in by insertDisc gives way
  // to the four of kDisc.
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 4u);
}

TEST_F(VirtualDriveTest, EachTrackSoundsItsOwnQuietTone) {
  UINT id = openTmsf();
  auto crossingsPerSecond = [&](int track) {
    // Samples of the previous track must go first, or they would be counted with this one's.
    heard.clear();
    play(id, tmsf(track, 0));
    pass(1000);
    int crossings = 0;
    std::int16_t peak = 0;
    // Steps by two to stay on the left channel. A change of sign between neighbouring samples is
    // one crossing, and a tone crosses zero twice in each cycle, so 220 Hz gives about 440 in the
    // one second played.
    for (std::size_t i = 2; i < heard.size(); i += 2) {
      if ((heard[i - 2] < 0) != (heard[i] < 0)) ++crossings;
      peak = std::max<std::int16_t>(peak, heard[i]);
    }
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 4000) << "the tone stays quiet";
    return crossings;
  };
  int first = crossingsPerSecond(1);
  int second = crossingsPerSecond(2);
  EXPECT_NEAR(first, 440, 4);  // 220 Hz
  // 40 more crossings a second means that track 2 sounds more than 20 Hz higher than track 1.
  EXPECT_GT(second, first + 40);
}

}  // namespace
