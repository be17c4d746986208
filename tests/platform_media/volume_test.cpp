// Auxiliary volume devices: device 0 is the CD playback gain; mixer devices follow when present.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "media/testing.h"
#include "support/temp_dir.h"
#include "platform/mmsystem.h"

namespace {

class VolumeTest : public ::testing::Test {
 protected:
  // The CD Audio gain is kept in system.ini: a settings directory of the test's own.
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    platform::media::testing::reset();
  }
  void TearDown() override { platform::media::testing::reset(); }

  TempDir home;
};

TEST_F(VolumeTest, TheCdAudioGainOutlastsTheRun) {
  ASSERT_EQ(auxSetVolume(0, 0x40004000u), MMSYSERR_NOERROR);
  platform::media::testing::reset();  // as a new start would find it
  DWORD volume = 0;
  ASSERT_EQ(auxGetVolume(0, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x40004000u);
}

TEST_F(VolumeTest, DeviceZeroIsCdAudioAtFullVolume) {
  ASSERT_GE(auxGetNumDevs(), 1u);
  AUXCAPS caps;
  std::memset(&caps, 0x55, sizeof caps);
  ASSERT_EQ(auxGetDevCaps(0, &caps, sizeof caps), MMSYSERR_NOERROR);
  EXPECT_STREQ(caps.szPname, "CD Audio");
  EXPECT_EQ(caps.wTechnology, AUXCAPS_CDAUDIO);
  EXPECT_TRUE(caps.dwSupport & AUXCAPS_LRVOLUME);
  DWORD volume = 0;
  ASSERT_EQ(auxGetVolume(0, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0xFFFFFFFFu);
}

TEST_F(VolumeTest, LevelsTravelInTheUpperByteOfEachChannel) {
  // The volume dialog writes level << 8 into both channels and reads the level from bits 8 to 15.
  ASSERT_EQ(auxSetVolume(0, 100u << 8 | 100u << 24), MMSYSERR_NOERROR);
  DWORD volume = 0;
  ASSERT_EQ(auxGetVolume(0, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume & 0xFFFF, 0x6400u);
  EXPECT_EQ(volume >> 16, 0x6400u);

  ASSERT_EQ(auxSetVolume(0, 0x8000), MMSYSERR_NOERROR);
  ASSERT_EQ(auxGetVolume(0, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ((volume >> 8) & 0xFF, 128u);
}

TEST_F(VolumeTest, BadDevicesAndBlocksAreRefused) {
  const UINT beyond = auxGetNumDevs();
  AUXCAPS caps{};
  DWORD volume = 0;
  EXPECT_EQ(auxGetDevCaps(beyond, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(auxGetVolume(beyond, &volume), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(auxSetVolume(beyond, 0), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(auxGetDevCaps(0, nullptr, sizeof caps), MMSYSERR_INVALPARAM);
  EXPECT_EQ(auxGetDevCaps(0, &caps, sizeof caps - 1), MMSYSERR_INVALPARAM);
  EXPECT_EQ(auxGetVolume(0, nullptr), MMSYSERR_INVALPARAM);
}

TEST_F(VolumeTest, MixerDevicesHaveNamesAndRoundTripTheirVolume) {
  // Only on a machine with a sound card; elsewhere the list is just CD Audio.
  for (UINT device = 1; device < auxGetNumDevs(); ++device) {
    AUXCAPS caps{};
    ASSERT_EQ(auxGetDevCaps(device, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_GT(std::strlen(caps.szPname), 0u);
    DWORD before = 0;
    if (auxGetVolume(device, &before) != MMSYSERR_NOERROR) continue;
    EXPECT_EQ(auxSetVolume(device, before), MMSYSERR_NOERROR);
  }
}

}  // namespace
