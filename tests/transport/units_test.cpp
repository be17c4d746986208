// Pure pieces of the transport: time units, the disc key, shuffling and restoring the play order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/records.h"
#include "transport/cd_device.h"
#include "transport/commands.h"
#include "transport/recognition.h"

namespace {

// Checks the time arithmetic, the disc key and the play order by calling the functions directly,
// with no window or drive. Times are packed one part to a byte: TMSF holds the track lowest, then
// minutes, seconds and frames, and the key's inputs start with the minutes. The order tests share
// the global currentDisc, which their fixture clears before each one.
TEST(TimeUnits, FramesToTmsfAndMsfToFrames) {
  // 9412 frames are 2 * 4500 + 5 * 75 + 37, so 2:05:37 goes into the three bytes above the track.
  EXPECT_EQ(framesToTmsf(3, 9412), 3u | 2u << 8 | 5u << 16 | 37u << 24);
  EXPECT_EQ(framesToTmsf(12, 0), 12u);
  EXPECT_EQ(msfToFrames(4, 58, 33), 22383u);
  EXPECT_EQ(msfToFrames(0, 0, 74), 74u);
  // These values lie on both sides of the second and minute carries; the largest, 254:59:74, still
  // fits the single byte for minutes.
  for (DWORD frames : {0u, 1u, 74u, 75u, 4499u, 4500u, 22383u, 254u * 4500u + 59u * 75u + 74u}) {
    DWORD v = framesToTmsf(1, frames);
    EXPECT_EQ(msfToFrames(static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)), frames);
  }
}

TEST(DiscKey, WorkedExample) {
  const DWORD tracks[] = {0x1E0514, 0x3D0419};
  // Each track's time is shifted left by its track number and XORed onto the disc length: 0x100A2D
  // ^ 0x3C0A28 ^ 0xF41064 = 0xD81061.
  EXPECT_EQ(discKeyOf(0x100A2D, tracks, 2), 0xD81061u);
  EXPECT_EQ(msfToFrames(20, 5, 30), 90405u);
  EXPECT_EQ(msfToFrames(25, 4, 61), 112861u);
}

TEST(DiscKey, Track31KeepsOneBitAndLaterTracksNone) {
  // Zero tracks add nothing to the key, so any difference from the length comes from track 31.
  std::vector<DWORD> tracks(40, 0);
  tracks[30] = 0x3D0419;  // track 31: only bit 0 survives, as bit 31
  EXPECT_EQ(discKeyOf(0x100A2D, tracks.data(), 31), 0x100A2Du ^ 0x80000000u);
  tracks[30] = 0x3D0418;
  EXPECT_EQ(discKeyOf(0x100A2D, tracks.data(), 31), 0x100A2Du);

  DWORD key = discKeyOf(0x100A2D, tracks.data(), 40);
  tracks[34] = 0x123456;  // track 35
  tracks[31] = 0xFFFFFF;  // track 32
  EXPECT_EQ(discKeyOf(0x100A2D, tracks.data(), 40), key);
}

class PlayOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(&currentDisc, 0, sizeof currentDisc); }

  std::vector<int> order() const {
    return std::vector<int>(currentDisc.playOrder, currentDisc.playOrder + currentDisc.orderCount);
  }
};

TEST_F(PlayOrderTest, ShuffleKeepsTheEntriesAndRestoreBringsBackNaturalOrder) {
  currentDisc.trackCount = currentDisc.orderCount = 12;
  resetPlayOrder();
  shuffleOrder();
  std::vector<int> shuffled = order();
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // resetPlayOrder() also numbers entries beyond the order, so index 12 must still hold 13 after
  // the shuffle.
  EXPECT_EQ(currentDisc.playOrder[12], 13) << "entries past the order stay untouched";
  restoreOrder();
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(PlayOrderTest, ProgrammedOrderShufflesItsOwnEntriesAndRestoresTheProgramme) {
  currentDisc.trackCount = 12;
  currentDisc.orderCount = 3;
  currentDisc.flags = Programmed;
  const std::uint8_t programme[] = {3, 1, 3};
  std::memcpy(currentDisc.programme, programme, 3);
  // The shuffle rearranges playOrder, while the programme keeps the sequence that restoreOrder()
  // brings back, repeated 3 included.
  std::memcpy(currentDisc.playOrder, programme, 3);
  shuffleOrder();
  std::vector<int> sorted = order();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 3, 3}));
  restoreOrder();
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 3}));
}

TEST_F(PlayOrderTest, ShuffleOfManyTracksMovesThem) {
  currentDisc.trackCount = currentDisc.orderCount = 99;
  resetPlayOrder();
  shuffleOrder();
  int inPlace = 0;
  for (int i = 0; i < 99; ++i) inPlace += currentDisc.playOrder[i] == i + 1;
  // A random order leaves about one track in place on average, so 20 allows for chance yet catches
  // a shuffle that hardly moves anything.
  EXPECT_LT(inPlace, 20);
}

}  // namespace
