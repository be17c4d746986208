// Cue sheets as rips have them: one file per track, WAV and FLAC files, pregaps and a data track
// first. Track lengths come out in frames, and the samples the sink receives are the files' own,
// at track starts and across file boundaries.
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "media/drives.h"
#include "media_fixture.h"

namespace {

constexpr std::size_t kFrameSamples = 588;  // stereo sample frames in a CD frame

// A distinct, deterministic signal per file: a saw of its own period, the right channel inverted.
std::vector<std::int16_t> signal(std::size_t sampleFrames, int seed) {
  std::vector<std::int16_t> samples(sampleFrames * 2);
  const int period = 40 + 7 * seed;
  for (std::size_t i = 0; i < sampleFrames; ++i) {
    auto left = static_cast<std::int16_t>((static_cast<int>(i % period) * 2 - period) * 12000 / period + seed);
    samples[2 * i] = left;
    samples[2 * i + 1] = static_cast<std::int16_t>(-left / 3);
  }
  return samples;
}

void writeRaw(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

// Writes an audio file through libsndfile (format such as SF_FORMAT_WAV | SF_FORMAT_PCM_16).
void writeAudio(const std::string& path, int format, const std::vector<std::int16_t>& stereo, int rate = 44100,
                int channels = 2) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    samples.push_back(stereo[i]);
    if (channels == 2) samples.push_back(stereo[i + 1]);
  }
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
  sf_close(file);
}

class CueFilesTest : public MediaTest {
 protected:
  UINT openSheet(const std::string& text) {
    writeFile(dir.file("rip.cue"), text);
    configure("image:" + dir.file("rip.cue"));
    return openTmsf();
  }

  DWORD trackFrames(UINT id, int track) {
    DWORD msf = status(id, MCI_STATUS_LENGTH, static_cast<DWORD>(track));
    return (MCI_MSF_MINUTE(msf) * 60u + MCI_MSF_SECOND(msf)) * 75u + MCI_MSF_FRAME(msf);
  }

  // Plays from (track, frames in) for `ms` and returns what the sink received.
  std::vector<std::int16_t> hear(UINT id, int track, std::uint32_t offset, std::uint64_t ms) {
    heard.clear();
    EXPECT_EQ(play(id, tmsf(track, offset)), 0u);
    pass(ms);
    return heard;
  }

  static std::vector<std::int16_t> slice(const std::vector<std::int16_t>& samples, std::size_t firstFrame,
                                         std::size_t frames) {
    auto begin = samples.begin() + static_cast<std::ptrdiff_t>(firstFrame * 2);
    return std::vector<std::int16_t>(begin, begin + static_cast<std::ptrdiff_t>(frames * 2));
  }

  static std::vector<std::int16_t> join(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  TempDir dir;
};

TEST_F(CueFilesTest, ThreeBinFilesAreThreeTracksEachFromItsOwnFile) {
  const std::vector<std::int16_t> one = signal(4 * 44100, 1), two = signal(3 * 44100, 2), three = signal(5 * 44100, 3);
  writeRaw(dir.file("01.bin"), one);
  writeRaw(dir.file("02.bin"), two);
  writeRaw(dir.file("03.bin"), three);
  UINT id = openSheet(
      "PERFORMER \"The Band\"\nTITLE \"The Album\"\n"
      "FILE \"01.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"First\"\n    INDEX 01 00:00:00\n"
      "FILE \"02.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"03.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
  ASSERT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  EXPECT_EQ(trackFrames(id, 1), 300u);
  EXPECT_EQ(trackFrames(id, 2), 225u);
  EXPECT_EQ(trackFrames(id, 3), 375u);
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH), MCI_MAKE_MSF(0, 12, 0));

  // The start of track 2 is the start of its file; the end of track 1 runs into it.
  EXPECT_EQ(hear(id, 2, 0, 500), slice(two, 0, 44100 / 2));
  EXPECT_EQ(hear(id, 1, 3 * 75 + 38, 1000), join(slice(one, (3 * 75 + 38) * kFrameSamples, 37 * kFrameSamples),
                                                 slice(two, 0, 44100 - 37 * kFrameSamples)));
}

TEST_F(CueFilesTest, WaveAndFlacFilesPlayTheirSamplesNeverTheirHeaders) {
  const std::vector<std::int16_t> one = signal(2 * 44100, 4), two = signal(3 * 44100, 5);
  for (const auto& [extension, keyword, format] :
       {std::tuple{"wav", "WAVE", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        std::tuple{"flac", "FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        // Rips often call a FLAC file WAVE; what the file is decides.
        std::tuple{"flac", "WAVE", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}}) {
    SCOPED_TRACE(std::string(extension) + " as " + keyword);
    platform::media::testing::reset();
    posted.clear();
    const std::string a = std::string("a.") + extension, b = std::string("b.") + extension;
    writeAudio(dir.file(a), format, one);
    writeAudio(dir.file(b), format, two);
    UINT id = openSheet("FILE \"" + a + "\" " + keyword + "\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n" +
                        "FILE \"" + b + "\" " + keyword + "\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n");
    ASSERT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
    EXPECT_EQ(trackFrames(id, 1), 150u);
    EXPECT_EQ(trackFrames(id, 2), 225u);
    EXPECT_EQ(hear(id, 1, 0, 250), slice(one, 0, 44100 / 4));
    // Across the boundary: the last second of a, the first second of b.
    EXPECT_EQ(hear(id, 1, 75, 2000), join(slice(one, 44100, 44100), slice(two, 0, 44100)));
  }
}

TEST_F(CueFilesTest, AFileAtAnotherRateOrInMonoIsConvertedToCdAudio) {
  std::vector<std::int16_t> mono = signal(2 * 22050, 6);
  writeAudio(dir.file("low.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, mono, 22050, 1);
  UINT id = openSheet("FILE \"low.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  EXPECT_EQ(trackFrames(id, 1), 150u);
  std::vector<std::int16_t> got = hear(id, 1, 0, 2500);
  ASSERT_EQ(got.size(), 2u * 44100 * 2);
  std::size_t sameSides = 0;
  long energy = 0;
  for (std::size_t i = 0; i < got.size(); i += 2) {
    sameSides += got[i] == got[i + 1];
    energy += std::abs(got[i]);
  }
  EXPECT_EQ(sameSides, got.size() / 2);  // mono reaches both sides
  EXPECT_GT(energy / static_cast<long>(got.size() / 2), 1000);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
}

TEST_F(CueFilesTest, PregapsAndADataTrackFirstAreLaidOutAsOnADisc) {
  writeRaw(dir.file("data.bin"), std::vector<std::int16_t>(2 * 44100 * 2, 0x5A5A));
  const std::vector<std::int16_t> music = signal(6 * 44100, 7);
  writeRaw(dir.file("music.bin"), music);
  UINT id = openSheet(
      "FILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
      "FILE \"music.bin\" BINARY\n  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n"
      "  TRACK 03 AUDIO\n    INDEX 00 00:03:00\n    INDEX 01 00:04:00\n    POSTGAP 00:01:00\n");
  ASSERT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  EXPECT_EQ(status(id, MCI_CDA_STATUS_TYPE_TRACK, 1), MCI_CDA_TRACK_OTHER);
  EXPECT_EQ(trackFrames(id, 1), 300u);  // its 2 s and the silent PREGAP of track 2
  EXPECT_EQ(trackFrames(id, 2), 300u);  // 3 s, and the 1 s INDEX 00 pregap of track 3 from the file
  EXPECT_EQ(trackFrames(id, 3), 225u);  // 2 s and the 1 s postgap
  // Track 3's INDEX 01 is 4 s into the file; the end of track 2 is its pregap, from the file.
  EXPECT_EQ(hear(id, 3, 0, 500), slice(music, 4 * 44100, 44100 / 2));
  EXPECT_EQ(hear(id, 2, 3 * 75, 1000), slice(music, 3 * 44100, 44100));
  // A play from the data track starts with track 2 and hears nothing of the data.
  std::vector<std::int16_t> fromData = hear(id, 1, 0, 250);
  EXPECT_EQ(fromData, slice(music, 0, 44100 / 4));
}

TEST_F(CueFilesTest, TheSheetsNamesAreKeptForTheDisc) {
  writeRaw(dir.file("a.bin"), signal(44100, 1));
  writeFile(dir.file("rip.cue"),
            "PERFORMER \"The Band\"\nTITLE \"The Album\"\nFILE \"a.bin\" BINARY\n"
            "  TRACK 01 AUDIO\n    TITLE \"First\"\n    PERFORMER \"Guest\"\n    INDEX 01 00:00:00\n");
  configure("image:" + dir.file("rip.cue"));
  open();
  platform::media::DriveSlot* slot = platform::media::findDrive("cdaudio");
  ASSERT_NE(slot, nullptr);
  const platform::media::Toc& toc = slot->drive->toc();
  EXPECT_EQ(toc.text, (platform::media::CdText{"The Band", "The Album"}));
  ASSERT_EQ(toc.trackCount(), 1);
  EXPECT_EQ(toc.tracks[0].text, (platform::media::CdText{"Guest", "First"}));
}

TEST_F(CueFilesTest, AudioThatCantBeReadEndsThePlayAsAFailure) {
  writeRaw(dir.file("a.bin"), signal(3 * 44100, 1));
  UINT id = openSheet("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  // The file loses its audio after the disc was read.
  std::filesystem::resize_file(dir.file("a.bin"), 0);
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(200);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_FAILURE});
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_TRUE(heard.empty());

  // libcdio's cdda.toc names its audio at an offset libcdio can't read.
  platform::media::testing::reset();
  posted.clear();
  configure("image:" + testdata("cdda.toc"));
  id = openTmsf();
  ASSERT_EQ(play(id, tmsf(1, 0)), 0u);
  pass(200);
  EXPECT_EQ(notifications(), std::vector<WPARAM>{MCI_NOTIFY_FAILURE});
}

}  // namespace
