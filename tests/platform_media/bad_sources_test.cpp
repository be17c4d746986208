// Whatever a setting names and whatever a file holds, the drive is empty with one line of reason,
// or a play fails: nothing blocks, nothing ends the program.
#include <sys/stat.h>

#include <fstream>

#include "media/drives.h"
#include "media_fixture.h"

namespace {

class BadSourcesTest : public MediaTest {
 protected:
  TempDir dir;
};

// The sources fail at different depths: the sheet or text can't be read, it parses to nothing
// usable, or the audio it names is absent, empty, undecodable or too short. Opening still yields a
// device ID in each case, and the failure shows in the mode, in the play result and on stderr.
TEST_F(BadSourcesTest, EveryUnusableSourceIsAnEmptyDriveWithOneLineOfReason) {
  // Each sheet puts its own FILE line before this one-track body, so the named file is what makes
  // the difference.
  const std::string cueBody = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  std::filesystem::create_directory(dir.file("folder.cue"));
  std::filesystem::create_directory(dir.file("folder.txt"));
  // Nobody writes to these pipes, so a plain blocking open for reading would wait forever and hang
  // the test.
  ASSERT_EQ(::mkfifo(dir.file("pipe.cue").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.bin").c_str(), 0600), 0);
  writeFile(dir.file("empty.bin"), "");
  writeFile(dir.file("noise.mp3"), std::string(4096, '\x17'));
  // Ten CD frames of 2352 bytes, while past-end.cue starts its second track at 00:05:00, which is
  // frame 375.
  writeFile(dir.file("short.bin"), std::string(2352 * 10, '\0'));
  writeFile(dir.file("empty.cue"), "");
  writeFile(dir.file("zero.cue"), "FILE \"empty.bin\" BINARY\n" + cueBody);
  writeFile(dir.file("codec.cue"), "FILE \"noise.mp3\" MP3\n" + cueBody);
  writeFile(dir.file("missing.cue"), "FILE \"gone.bin\" BINARY\n" + cueBody);
  writeFile(dir.file("fifo-data.cue"), "FILE \"pipe.bin\" BINARY\n" + cueBody);
  writeFile(dir.file("past-end.cue"), "FILE \"short.bin\" BINARY\n" + cueBody +
                                          "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n");
  // Each length is valid alone, but together they make 105 minutes, past the 99:59:74 that a disc
  // time can reach. In minutes.txt the single length is already out of range.
  writeFile(dir.file("too-long.txt"), "track 60:00\ntrack 45:00\n");
  writeFile(dir.file("minutes.txt"), "track 999:59\n");

  const char* sources[] = {
      "image:folder.cue", "image:pipe.cue",     "image:/dev/zero",      "image:nowhere.cue",
      "image:empty.cue",  "image:zero.cue",     "image:codec.cue",      "image:missing.cue",
      "image:fifo-data.cue", "image:past-end.cue", "virtual:folder.txt", "virtual:pipe.txt",
      "virtual:/dev/zero", "virtual:too-long.txt", "virtual:minutes.txt",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    // An open drive keeps its source, so the state is cleared before the next setting is tried.
    platform::media::testing::reset();
    std::string setting = source;
    const std::size_t colon = setting.find(':');
    // Names without a leading slash get the test directory put after the colon, since a relative
    // path would be looked up in the settings directory. /dev/zero stays as it is: a source whose
    // reading never reaches an end.
    if (setting[colon + 1] != '/') setting.insert(colon + 1, dir.path() + "/");
    configure(setting);
    ::testing::internal::CaptureStderr();
    UINT id = openTmsf();
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
    EXPECT_EQ(play(id, tmsf(1, 0)), MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    platform::media::DriveSlot* slot = platform::media::findDrive("cdaudio");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->drive->problem().empty());
    // The reason kept by the drive and the line on stderr must agree, so the user sees the same
    // cause that the program can query.
    EXPECT_NE(errors.find(slot->drive->problem()), std::string::npos) << errors;
  }
}

// The drive is opened while its file does not exist yet, then the file is created under the
// configured name. Closing the door has to pick it up on the same device ID, without a close and a
// new open.
TEST_F(BadSourcesTest, ClosingTheDoorOfAnEmptyDriveReadsItsSourceAgain) {
  for (const std::string name : {"later.txt", "later.cue"}) {
    SCOPED_TRACE(name);
    platform::media::testing::reset();
    const std::string path = dir.file(name);
    configure((name.ends_with(".txt") ? "virtual:" : "image:") + path);
    ::testing::internal::CaptureStderr();
    UINT id = openTmsf();
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
    if (name.ends_with(".txt")) {
      writeFile(path, "track 1:00\ntrack 2:00\n");
    } else {
      // The last argument gives the image its base name, so that the sheet lands on the configured
      // later.cue. Both variants have two tracks and share the checks below.
      platform::media::testing::makeCueImage(dir.path(), {1.0, 1.0}, "later");
    }
    // Eject on an empty drive closes its door, which is closed already.
    MCI_SET_PARMS door{};
    ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED | MCI_WAIT, &door), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  }
}

}  // namespace
