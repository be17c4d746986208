// The virtual drive's disc description and the packed time values.
#include <gtest/gtest.h>

#include "media/disc_text.h"
#include "media/time_format.h"
#include "platform/mmsystem.h"

namespace {

using platform::media::parseDiscText;
using platform::media::parseDiscTime;

// There are 75 frames to a second, so 4:58:33 is 298 * 75 + 33 = 22383. The frame field may be
// left out, but minutes and seconds are both required. Seconds stop at 59, frames at 74 and
// minutes at 99, which makes 449999 the largest result.
TEST(DiscTimeTest, ParsesMinutesSecondsAndFrames) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> frames;
  } cases[] = {
      {"4:58:33", 22383}, {"12:00", 54000}, {"0:00:74", 74}, {"99:59:74", 449999}, {"100:00", std::nullopt}, {"999:59", std::nullopt},
      {"0:60", std::nullopt}, {"1:00:75", std::nullopt}, {"1", std::nullopt}, {"1:2:3:4", std::nullopt},
      {"a:00", std::nullopt}, {"-1:00", std::nullopt}, {"1:", std::nullopt}, {"1:00:", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDiscTime(c.text), c.frames) << c.text;
}

// Blank lines, indentation, trailing comments and a CR before the line end are all accepted. The
// first track starts at frame 150, the two seconds that precede it on a disc, and each later one
// starts where the previous ends: the third at 150 + 22383 + 54000 = 76533.
TEST(DiscTextTest, LaysTracksOutInFileOrder) {
  auto parsed = parseDiscText("# an album\n\n  track 4:58:33  # opener\ndata 12:00\r\ntrack 1:00\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  ASSERT_EQ(parsed.toc.trackCount(), 3);
  EXPECT_EQ(parsed.toc.tracks[0].start, 150u);
  EXPECT_EQ(parsed.toc.tracks[0].length, 22383u);
  EXPECT_FALSE(parsed.toc.tracks[1].audio);
  EXPECT_EQ(parsed.toc.tracks[2].start, 150u + 22383 + 54000);
  EXPECT_EQ(parsed.toc.discLength, 22383u + 54000 + 4500);
  // A length line replaces the sum of the tracks as the disc length.
  EXPECT_EQ(parseDiscText("track 1:00\nlength 45:10:16\n").toc.discLength, (45 * 60 + 10) * 75u + 16);
}

// Good lines before the bad one are dropped too, so a caller never gets half a disc. A track of no
// length counts as an error.
TEST(DiscTextTest, ALineThatDoesNotParseMakesTheWholeFileUnreadable) {
  for (const char* text : {"track 1:00\ntrak 2:00\n", "track 1:00\ntrack\n", "track 1:00 extra\n",
                           "track 1:00\ntrack 1:61\n", "track 0:00\n"}) {
    auto parsed = parseDiscText(text);
    EXPECT_FALSE(parsed.error.empty()) << text;
    EXPECT_TRUE(parsed.toc.empty()) << text;
  }
  // rfind with position 0 matches only at the start of the text; lines are counted from 1.
  EXPECT_EQ(parseDiscText("track 1:00\nbad\n").error.rfind("line 2:", 0), 0u);
  std::string hundred;
  // One more than the 99 tracks a CD can have.
  for (int i = 0; i < 100; ++i) hundred += "track 0:01\n";
  EXPECT_FALSE(parseDiscText(hundred).error.empty());
}

// An empty table without an error differs from the unreadable file above, where the error text is
// set.
TEST(DiscTextTest, AnEmptyDescriptionIsAnEmptyDrive) {
  auto parsed = parseDiscText("# nothing here\n\n");
  EXPECT_TRUE(parsed.error.empty());
  EXPECT_TRUE(parsed.toc.empty());
}

TEST(TimeValueTest, PackedValuesKeepTheirBytes) {
  // 9412 frames into track 3 are 2 minutes, 5 seconds and 37 frames.
  auto toc = parseDiscText("track 1:00\ntrack 1:00\ntrack 5:00\n").toc;
  // Track 3 starts at 150 + 4500 + 4500 = 9150, which makes the address 18562.
  const std::uint32_t address = toc.tracks[2].start + 9412;
  EXPECT_EQ(platform::media::encodePosition(toc, address, MCI_FORMAT_TMSF), 3u | 2u << 8 | 5u << 16 | 37u << 24);
  EXPECT_EQ(MCI_MAKE_TMSF(3, 2, 5, 37), 3u | 2u << 8 | 5u << 16 | 37u << 24);
  EXPECT_EQ(platform::media::decodePosition(toc, MCI_MAKE_TMSF(3, 2, 5, 37), MCI_FORMAT_TMSF), address);

  const DWORD msf = MCI_MAKE_MSF(4, 58, 33);
  EXPECT_EQ((MCI_MSF_MINUTE(msf) * 60u + MCI_MSF_SECOND(msf)) * 75u + MCI_MSF_FRAME(msf), 22383u);
  // A length belongs to no track, so even in TMSF format it is packed as minute, second and frame.
  // In milliseconds it is 22383 * 1000 / 75 = 298440.
  EXPECT_EQ(platform::media::encodeLength(22383, MCI_FORMAT_TMSF), msf);
  EXPECT_EQ(platform::media::encodeLength(22383, MCI_FORMAT_MILLISECONDS), 298440u);
  // The disc has three tracks, so a position in track 4 has no address.
  EXPECT_EQ(platform::media::decodePosition(toc, MCI_MAKE_TMSF(4, 0, 0, 0), MCI_FORMAT_TMSF), std::nullopt);
}

}  // namespace
