// Disc images through libcdio: a generated BIN/CUE played into the null sink, and the libcdio
// project's own good and malformed images.
#include <fstream>

#include "media_fixture.h"

namespace {

class ImageDriveTest : public MediaTest {
 protected:
  UINT openImage(const std::string& path) {
    configure("image:" + path);
    return openTmsf();
  }

  // Sample frames [first, first + count) of the generated image, left and right interleaved.
  std::vector<std::int16_t> imageSamples(const std::string& bin, std::size_t first, std::size_t count) {
    std::ifstream in(bin, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(first * 4));
    std::vector<std::int16_t> samples(count * 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * 4));
    return samples;
  }

  TempDir images;
};

TEST_F(ImageDriveTest, AGeneratedCueSheetReportsItsTracks) {
  std::string cue = platform::media::testing::makeCueImage(images.path(), {3.0, 2.0, 4.0});
  ASSERT_FALSE(cue.empty());
  UINT id = openImage(cue);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 1), MCI_MAKE_MSF(0, 3, 0));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(0, 2, 0));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 3), MCI_MAKE_MSF(0, 4, 0));
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH), MCI_MAKE_MSF(0, 9, 0));
}

TEST_F(ImageDriveTest, PlayingFollowsTheSamplesTheSinkConsumes) {
  UINT id = openImage(platform::media::testing::makeCueImage(images.path(), {3.0, 2.0, 4.0}));
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(1000);
  EXPECT_EQ(heard.size(), 44100u * 2);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, 75));
  pass(2500);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(2, 37));
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
}

TEST_F(ImageDriveTest, ABoundedPlayNotifiesSuccessAtItsEnd) {
  UINT id = openImage(platform::media::testing::makeCueImage(images.path(), {3.0, 2.0, 4.0}));
  ASSERT_EQ(play(id, tmsf(2, 0), tmsf(3, 0), true), 0u);
  pass(1960);
  EXPECT_TRUE(notifications().empty());
  pass(40);  // exactly the track's two seconds
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(3, 0));
  EXPECT_EQ(heard.size(), 2u * 44100 * 2);
}

TEST_F(ImageDriveTest, TheSinkReceivesTheImageSamplesScaledByTheCdAudioVolume) {
  std::string cue = platform::media::testing::makeCueImage(images.path(), {1.0, 2.0});
  UINT id = openImage(cue);
  const DWORD volume = 0x8000u | (0x4000u << 16);
  ASSERT_EQ(auxSetVolume(0, volume), MMSYSERR_NOERROR);
  ASSERT_EQ(play(id, tmsf(2, 0)), 0u);
  pass(2500);
  std::vector<std::int16_t> source = imageSamples(images.file("disc.bin"), 44100, 2 * 44100);
  ASSERT_EQ(heard.size(), source.size());
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < source.size(); i += 2) {
    if (heard[i] != source[i] * 0x8000 / 0xFFFF || heard[i + 1] != source[i + 1] * 0x4000 / 0xFFFF) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_NE(source[0], 0);  // the comparison saw real signal
}

struct GoodImage {
  const char* file;
  std::vector<bool> audio;     // per track
  std::vector<DWORD> lengths;  // MSF per track; 0 where libcdio's reader can't tell (see below)
};

TEST_F(ImageDriveTest, TheLibcdioTestImagesOpenWithTheirTracks) {
  const GoodImage images[] = {
      // The sheet names "CDDA.BIN"; the file is cdda.bin.
      {"cdda.cue", {true}, {MCI_MAKE_MSF(0, 4, 2)}},
      // The sheet names "BOING.BIN"; the image's data file is p1.bin.
      {"p1.cue", {true, true}, {MCI_MAKE_MSF(0, 2, 0), MCI_MAKE_MSF(0, 1, 2)}},
      {"isofs-m1.cue", {false}, {MCI_MAKE_MSF(0, 4, 2)}},
      // libcdio runs a cdrdao track to the end of its data file.
      {"cdda.toc", {true}, {MCI_MAKE_MSF(0, 4, 2)}},
      {"data2.toc", {false, true}, {0, MCI_MAKE_MSF(0, 4, 2)}},
      // libcdio's Nero reader and its cdrdao SILENCE support don't give these lengths.
      {"p1.nrg", {true, true}, {MCI_MAKE_MSF(0, 2, 0), 0}},
      {"data1.toc", {false}, {0}},
      {"cdtext.toc", {true}, {0}},
  };
  for (const GoodImage& image : images) {
    SCOPED_TRACE(image.file);
    platform::media::testing::reset();
    UINT id = openImage(testdata(image.file));
    ASSERT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    ASSERT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), image.audio.size());
    for (std::size_t t = 0; t < image.audio.size(); ++t) {
      DWORD track = static_cast<DWORD>(t + 1);
      if (image.lengths[t] != 0) {
        EXPECT_EQ(status(id, MCI_STATUS_LENGTH, track), image.lengths[t]) << track;
      }
      EXPECT_EQ(status(id, MCI_CDA_STATUS_TYPE_TRACK, track),
                image.audio[t] ? MCI_CDA_TRACK_AUDIO : MCI_CDA_TRACK_OTHER);
    }
  }
}

TEST_F(ImageDriveTest, ACaseMismatchedSheetPlaysItsAudio) {
  UINT id = openImage(testdata("cdda.cue"));
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(1000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), tmsf(1, 75));
  EXPECT_NE(std::count(heard.begin(), heard.end(), 0), static_cast<long>(heard.size()));
}

TEST_F(ImageDriveTest, ADataTrackIsListedAndNeverPlayed) {
  UINT id = openImage(testdata("isofs-m1.cue"));
  // A play of data alone is over at once, and says so, so the player can move on.
  EXPECT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(100);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  pass(1000);
  EXPECT_TRUE(heard.empty());

  platform::media::testing::reset();
  id = openImage(testdata("data2.toc"));
  ASSERT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  EXPECT_EQ(status(id, MCI_CDA_STATUS_TYPE_TRACK, 1), MCI_CDA_TRACK_OTHER);
  // A play from the data track starts with the audio after it.
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  EXPECT_EQ(MCI_TMSF_TRACK(status(id, MCI_STATUS_POSITION)), 2);
}

TEST_F(ImageDriveTest, MalformedSheetsLeaveTheDriveEmptyWithOneLineOfReason) {
  // t9.toc cuts five tracks from 10 s into a data file of 4 s; libcdio's table for it runs
  // backwards, which reads as no disc too.
  for (const char* file : {"bad-cat1.cue", "bad-cat2.cue", "bad-mode1.cue", "bad-msf-1.cue", "bad-msf-2.cue",
                           "bad-msf-3.cue", "t9.toc"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(testdata(file)));
    platform::media::testing::reset();
    ::testing::internal::CaptureStderr();
    UINT id = openImage(testdata(file));
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
    EXPECT_EQ(play(id, tmsf(1, 0)), MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(file), std::string::npos) << errors;
  }
}

TEST_F(ImageDriveTest, AMissingImageIsAnEmptyDriveAndTheDoorReadsItAgain) {
  std::string cue = images.file("later.cue");
  ::testing::internal::CaptureStderr();
  UINT id = openImage(cue);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);

  MCI_SET_PARMS door{};
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN | MCI_WAIT, &door), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  platform::media::testing::makeCueImage(images.path(), {1.0, 1.0}, "later");
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED | MCI_WAIT, &door), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
}

}  // namespace
