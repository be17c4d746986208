// The disc IDs and CD-Text a device reports: the published example of each ID algorithm, the same
// IDs through the virtual drive, and CD-Text from the libcdio project's images.
#include "media_fixture.h"
#include "platform/discinfo.h"

namespace {

// The sample disc of the MusicBrainz disc ID documentation: 6 tracks, lead-out at 95462.
const std::vector<std::uint32_t> kSampleOffsets{150, 15363, 32314, 46592, 63414, 80489};
constexpr std::uint32_t kSampleLeadOut = 95462;

TEST(DiscIds, ThePublishedExamplesOfBothAlgorithms) {
  DISCINFO info;
  ASSERT_TRUE(computeDiscIds(1, kSampleOffsets, kSampleLeadOut, &info));
  EXPECT_EQ(info.musicBrainzId, "49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
  // freedb: digit sums of the start seconds 2+204+430+621+845+1073 give 52 (0x34), the
  // playing time 1272 - 2 = 1270 s is 0x4f6, and there are 6 tracks.
  EXPECT_EQ(info.freedbId, "3404f606");
  EXPECT_EQ(info.tocString, "1 6 95462 150 15363 32314 46592 63414 80489");
}

TEST(DiscIds, OffsetsThatMakeNoDiscAreRefused) {
  DISCINFO info;
  EXPECT_FALSE(computeDiscIds(1, {}, 1000, &info));
  EXPECT_FALSE(computeDiscIds(1, {150, 3000}, 2000, &info));  // lead-out before the last track
  EXPECT_FALSE(computeDiscIds(0, {150}, 2000, &info));
}

class DiscInfoTest : public MediaTest {
 protected:
  DISCINFO infoOf(UINT id) {
    DISCINFO info;
    EXPECT_EQ(mciGetDiscInfo(id, &info), 0u);
    return info;
  }
};

TEST_F(DiscInfoTest, TheVirtualDriveGivesTheSampleDiscItsIds) {
  // The sample's track lengths, laid out from 150 as the virtual drive does.
  std::string text;
  for (std::size_t i = 0; i < kSampleOffsets.size(); ++i) {
    std::uint32_t end = i + 1 < kSampleOffsets.size() ? kSampleOffsets[i + 1] : kSampleLeadOut;
    std::uint32_t length = end - kSampleOffsets[i];
    text += "track " + std::to_string(length / 4500) + ":" + std::to_string(length % 4500 / 75) + ":" +
            std::to_string(length % 75) + "\n";
  }
  writeFile(home.file("disc.txt"), text);
  configure("virtual:" + home.file("disc.txt"));
  DISCINFO info = infoOf(openTmsf());
  EXPECT_EQ(info.musicBrainzId, "49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
  EXPECT_EQ(info.freedbId, "3404f606");
  EXPECT_EQ(info.trackOffsets, kSampleOffsets);
  EXPECT_FALSE(info.cdText.present());
}

TEST_F(DiscInfoTest, AnEmptyDriveHasNoInfo) {
  configure("virtual:" + home.file("missing.txt"));
  UINT id = open();
  DISCINFO info;
  EXPECT_EQ(mciGetDiscInfo(id, &info), MCIERR_DEVICE_NOT_READY);
  EXPECT_EQ(mciGetDiscInfo(id + 1, &info), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(DiscInfoTest, CdTextOfTheLibcdioImages) {
  struct Case {
    const char* image;
    const char* performer;
    const char* title;
    std::vector<std::string> tracks;
  };
  const Case cases[] = {
      {"cdtext.toc", "Performer", "CD Title", {"Track Title"}},
      {"cdda.cue", "Richard Stallman", "Join us now we have the software", {"Soft"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    configure("image:" + testdata(c.image));
    UINT id = open();
    DISCINFO info = infoOf(id);
    EXPECT_EQ(info.cdText.performer, c.performer);
    EXPECT_EQ(info.cdText.title, c.title);
    EXPECT_EQ(info.cdText.trackTitles, c.tracks);
    simple(id, MCI_CLOSE);
    platform::media::testing::reset();
  }
}

TEST_F(DiscInfoTest, AnImageWithoutCdTextHasNone) {
  configure("image:" + platform::media::testing::makeCueImage(home.path(), {3.0, 2.0}));
  DISCINFO info = infoOf(open());
  EXPECT_FALSE(info.cdText.present());
  EXPECT_EQ(info.trackOffsets.size(), 2u);
}

}  // namespace
