// Choosing the drive source from system.ini.
#include "media/drive_select.h"
#include "media_fixture.h"

namespace {

class DriveSelectTest : public MediaTest {
 protected:
  // The discovery function outlives a single test, so it is taken out here; otherwise later tests
  // would still get the list of drives set by this one.
  void TearDown() override {
    platform::media::setDriveDiscovery(nullptr);
    MediaTest::TearDown();
  }
};

// Runs once with no drive found and once with a path that can't be opened. Both end at the
// eight-track demo disc, and the expected number of stderr lines equals the number of drives
// found: none, then one.
TEST_F(DriveSelectTest, AutoWithoutARealDriveServesTheDemoDisc) {
  for (std::vector<std::string> found : {std::vector<std::string>{}, std::vector<std::string>{"/nonexistent/sr9"}}) {
    // Without the reset the second round would meet the drive already chosen in the first.
    platform::media::testing::reset();
    platform::media::setDriveDiscovery([found] { return found; });
    ::testing::internal::CaptureStderr();
    UINT id = openTmsf();
    std::string errors = ::testing::internal::GetCapturedStderr();
    // A drive that is found but can't be opened is named, since the demo plays instead.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), static_cast<long>(found.size())) << errors;
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 8u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 1), MCI_MAKE_MSF(4, 12, 40));
    // The demo disc is a disc like any other: it plays and its door opens.
    ASSERT_EQ(play(id, tmsf(8, 0)), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    ASSERT_TRUE(platform::media::testing::setDoor(true));
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  }
}

TEST_F(DriveSelectTest, AutoIsTheDefaultAndAnUnknownSourceFallsBackToIt) {
  // An empty list keeps a real drive in the test machine from being picked up.
  platform::media::setDriveDiscovery([] { return std::vector<std::string>{}; });
  UINT id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 8u);
  // The device is closed so that the next open reads the setting again.
  simple(id, MCI_CLOSE);

  configure("floppy:/dev/fd0");
  ::testing::internal::CaptureStderr();
  id = openTmsf();
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 8u);
  // The fallback is not silent: the message quotes the setting that was not understood.
  EXPECT_NE(errors.find("floppy:/dev/fd0"), std::string::npos);
}

// A drive named outright does not fall back to the demo disc as auto does; it stays empty and
// gives its reason.
TEST_F(DriveSelectTest, AMissingRealDriveIsAnEmptyDrive) {
  configure("drive:/nonexistent/sr9");
  ::testing::internal::CaptureStderr();
  UINT id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
  // The capture ends after the status call, so the single line covers both the open and the query:
  // asking for the mode does not repeat the reason.
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// The setting is read when the device is opened with no other opening in force. The second open
// joins the first and still sees one track; only after both IDs are closed does the next open find
// the two-track file.
TEST_F(DriveSelectTest, AChangedSettingTakesEffectWhenTheDeviceIsOpenedAgain) {
  std::string first = home.file("first.txt");
  std::string second = home.file("second.txt");
  writeFile(first, "track 1:00\n");
  writeFile(second, "track 1:00\ntrack 2:00\n");
  configure("virtual:" + first);
  UINT id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 1u);
  configure("virtual:" + second);
  UINT other = openTmsf();
  EXPECT_EQ(status(other, MCI_STATUS_NUMBER_OF_TRACKS), 1u) << "an open drive keeps its source";
  simple(id, MCI_CLOSE);
  simple(other, MCI_CLOSE);
  id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
}

// The album lies in the player folder under the configuration home, and the setting gives only its
// bare name.
TEST_F(DriveSelectTest, RelativePathsAreTakenFromTheSettingsDirectory) {
  writeFile(home.file("player/album.txt"), "track 1:00\ntrack 1:00\n");
  configure("virtual:album.txt");
  UINT id = openTmsf();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
}

// The same device name is refused while system.ini has no key for it and opens once the [mci]
// section has one, so the key alone brings the device into being. The file is consulted at the
// open, with no reset in between.
TEST_F(DriveSelectTest, OtherDeviceTypesExistOnlyWhenConfigured) {
  MCI_OPEN_PARMS params{};
  params.lpstrDeviceType = "cdaudio2";
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &params), MCIERR_INVALID_DEVICE_NAME);
  std::string disc = home.file("d.txt");
  writeFile(disc, "track 1:00\ntrack 1:00\ntrack 1:00\n");
  writeFile(home.file("player/system.ini"), "[mci]\ncdaudio2=virtual:" + disc + "\n");
  UINT id = open("cdaudio2");
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
}

}  // namespace
