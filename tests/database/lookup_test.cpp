// Finding discs by key and loading them by position.
#include <cstring>

#include "database/store.h"
#include "store_fixture.h"

namespace {

using LookupTest = StoreTest;

// currentDisc as recognition leaves it before the lookup: the drive's values only.
DiscRecord fromDrive(std::uint32_t key, int tracks) {
  // Zeroing leaves the names empty and inDatabase and dataOffset at 0, so anything found there
  // after a lookup came from the database.
  DiscRecord disc{};
  disc.discKey = key;
  std::snprintf(disc.lengthText, sizeof disc.lengthText, "45:10");
  disc.trackCount = disc.orderCount = static_cast<std::int16_t>(tracks);
  for (int i = 0; i < tracks; ++i) {
    disc.tracks[i].length = 777;
    // The play order counts tracks from 1.
    disc.playOrder[i] = static_cast<std::uint8_t>(i + 1);
  }
  return disc;
}

TEST_F(LookupTest, EmptyDatabaseIsNotTouched) {
  DiscRecord disc = fromDrive(42, 3);
  lookupDisc(disc);
  EXPECT_EQ(disc.inDatabase, 0);
  // With a count of 0 the lookup must not even create the files.
  EXPECT_FALSE(fileExists(path("vorn.idx")));
  EXPECT_FALSE(fileExists(path("vorn.dat")));
  EXPECT_EQ(findDiscPosition(42), -1);
}

TEST_F(LookupTest, KnownDiscTakesTheStoredRecord) {
  ASSERT_TRUE(saveNew(makeDisc(7, 2, "Other", "Disc")));
  DiscRecord stored = makeDisc(42, 3, "Band", "Album");
  // An order shorter than the track list keeps the two counts apart, so a mix-up of them would
  // show.
  stored.orderCount = 2;
  ASSERT_TRUE(saveNew(stored));
  // The drive reports 5 tracks and the record holds 3; the stored count and track lengths must
  // replace the drive's.
  DiscRecord disc = fromDrive(42, 5);
  lookupDisc(disc);
  EXPECT_EQ(disc.inDatabase, 1);
  // The disc in front has 2 tracks and takes 176 bytes.
  EXPECT_EQ(disc.dataOffset, 90 + 2 * 43);
  DiscRecord expected = stored;
  std::snprintf(expected.lengthText, sizeof expected.lengthText, "45:10");  // the caller's
  expectSameStored(expected, disc);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(disc.playOrder[i], i + 1);  // untouched
}

TEST_F(LookupTest, UnknownDiscStaysAsTheDriveGaveIt) {
  ASSERT_TRUE(saveNew(makeDisc(7, 2)));
  DiscRecord disc = fromDrive(8, 4);
  DiscRecord before = disc;
  lookupDisc(disc);
  // Comparing all the bytes catches a change in any field, even one that no other check names.
  EXPECT_EQ(std::memcmp(&disc, &before, sizeof disc), 0);
  EXPECT_EQ(findDiscPosition(8), -1);
}

TEST_F(LookupTest, LowerPositionWinsAmongEqualKeys) {
  ASSERT_TRUE(saveNew(makeDisc(0, 1, "Unassigned")));
  ASSERT_TRUE(saveNew(makeDisc(42, 2, "First")));
  ASSERT_TRUE(saveNew(makeDisc(42, 3, "Second")));
  ASSERT_TRUE(saveNew(makeDisc(0, 1, "Also unassigned")));
  EXPECT_EQ(findDiscPosition(42), 1);
  // Key 0 marks unassigned discs but is searched like any other, so the first of the two is found.
  EXPECT_EQ(findDiscPosition(0), 0);
  DiscRecord disc = fromDrive(42, 2);
  lookupDisc(disc);
  EXPECT_STREQ(disc.artist, "First");
}

TEST_F(LookupTest, LoadByPositionFillsEveryStoredField) {
  ASSERT_TRUE(saveNew(makeDisc(1, 4)));
  DiscRecord stored = makeDisc(2, 12, "Band", "Album");
  stored.flags = RandomShuffle | OrderShuffled;
  ASSERT_TRUE(saveNew(stored));
  // The filler makes any field that loading skips visible; the zeros checked below can only come
  // from clearing the record first.
  std::memset(&editDisc, 0x5A, sizeof editDisc);
  loadDiscAt(1);
  expectSameStored(stored, editDisc);
  EXPECT_EQ(editDisc.inDatabase, 1);
  EXPECT_EQ(editDisc.dataOffset, 90 + 4 * 43);
  for (std::uint8_t entry : editDisc.playOrder) EXPECT_EQ(entry, 0);
  // Index 12 is the thirteenth track, the first one past the 12 stored.
  EXPECT_EQ(std::int32_t{editDisc.tracks[12].length}, 0);  // cleared beyond the stored tracks
}

TEST_F(LookupTest, PositionWithoutAnEntryLeavesEditDiscCleared) {
  ASSERT_TRUE(saveNew(makeDisc(1, 4)));
  // With one disc stored, 1 is the first position past the end. editDisc is filled again in each
  // round, so the clearing has something to clear.
  for (std::int32_t position : {1, 5000, -1}) {
    editDisc = makeDisc(3, 3);
    loadDiscAt(position);
    EXPECT_EQ(editDisc.inDatabase, 0) << position;
    EXPECT_EQ(editDisc.trackCount, 0) << position;
    EXPECT_EQ(editDisc.discKey, 0u) << position;
  }
}

// The files of n discs of one track each, written directly: key i + 1, artist "Disc i".
void writeSmallDiscs(const std::string& directory, std::uint32_t n) {
  std::vector<char> index;
  std::vector<char> data;
  append(index, n);
  for (std::uint32_t i = 0; i < n; ++i) {
    // The offset is the size of the data so far, so the entry must be added before its record.
    append(index, IndexEntry{i + 1, static_cast<std::int32_t>(data.size())});
    DataHeader header{};
    std::snprintf(header.artist, sizeof header.artist, "Disc %u", i);
    header.trackCount = 1;
    header.orderCount = 1;
    append(data, header);
    // The play order takes one byte here, for the only track. With it and the track entry, each
    // record comes to 133 bytes.
    append(data, std::uint8_t{1});
    TrackEntry track{};
    std::snprintf(track.name, sizeof track.name, "Only track of %u", i);
    track.length = static_cast<std::int32_t>(i);
    append(data, track);
  }
  writeBytes(directory + "/vorn.idx", index);
  writeBytes(directory + "/vorn.dat", data);
}

TEST_F(LookupTest, PositionsBeyond8192Work) {
  // 8192 entries of 8 bytes make 65536 bytes; 9000 discs put positions and index offsets well
  // beyond that.
  writeSmallDiscs(dir, 9000);
  // The files were written without the store, so its count has to be set by hand.
  discCount = 9000;
  EXPECT_EQ(findDiscPosition(8999), 8998);
  loadDiscAt(8998);
  EXPECT_STREQ(editDisc.artist, "Disc 8998");
  EXPECT_EQ(editDisc.dataOffset, 8998 * 133);
  DiscRecord disc{};
  disc.discKey = 9000;
  lookupDisc(disc);
  EXPECT_STREQ(disc.tracks[0].name, "Only track of 8999");

  deleteDiscAt(8500);
  // Every later disc moves down by one: disc 8501 now stands at position 8500, and key 9000 goes
  // from 8999 to 8998.
  EXPECT_EQ(discCount, 8999u);
  EXPECT_EQ(fileSize(path("vorn.dat")), 8999L * 133);
  loadDiscAt(8500);
  EXPECT_STREQ(editDisc.artist, "Disc 8501");
  EXPECT_EQ(editDisc.dataOffset, 8500 * 133);
  EXPECT_EQ(findDiscPosition(9000), 8998);

  // editDisc still holds the record loaded from 8500. Without its mark and with a new key it is
  // saved as a new disc, behind the 8999 that remain.
  editDisc.inDatabase = 0;
  editDisc.discKey = 123456;
  ASSERT_TRUE(saveEditDisc());
  EXPECT_EQ(findDiscPosition(123456), 8999);
}

}  // namespace
