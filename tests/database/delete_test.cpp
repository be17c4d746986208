// Deleting discs: compaction of both files and what happens to the disc in the drive.
#include <sys/stat.h>

#include <cstring>

#include "database/store.h"
#include "store_fixture.h"

namespace {

// Stores three discs of known sizes, deletes some through deleteDiscAt and checks both files,
// discCount and the disc in the drive. A record takes 90 bytes plus 43 per track, so the discs
// start at offsets 0, 176 and 481 and the data file ends at 700. The tests share the store's
// globals: lookupDisc fills currentDisc, and saveEditDisc stores whatever editDisc holds. Expected
// offsets are worked out from the track counts, never read from the index.
class DeleteTest : public StoreTest {
 protected:
  // Three discs of 2, 5 and 3 tracks.
  void SetUp() override {
    StoreTest::SetUp();
    for (const DiscRecord& disc : discs) ASSERT_TRUE(saveNew(disc));
  }
  const DiscRecord discs[3] = {makeDisc(11, 2, "A"), makeDisc(22, 5, "B"), makeDisc(33, 3, "C")};
};

TEST_F(DeleteTest, RemainingRecordsCloseTheGapInOrder) {
  struct Case {
    int position;
    std::vector<int> kept;
  };
  for (Case c : {Case{0, {1, 2}}, Case{1, {0, 2}}, Case{2, {0, 1}}}) {
    SCOPED_TRACE(c.position);
    // The fixture is rebuilt by hand for each case; otherwise the second deletion would act on a
    // database of two discs.
    TearDown();
    SetUp();
    deleteDiscAt(c.position);
    EXPECT_EQ(discCount, 2u);
    std::vector<DiscRecord> loaded = loadAll();
    ASSERT_EQ(loaded.size(), 2u);
    long offset = 0;
    for (std::size_t i = 0; i < 2; ++i) {
      expectSameStored(discs[c.kept[i]], loaded[i]);
      // The offset must be the sum of the records in front. With position 1 deleted, the kept
      // discs of 2 and 3 tracks start at 0 and 176, and the data file ends at 395.
      EXPECT_EQ(loaded[i].dataOffset, offset);
      offset += 90 + 43 * discs[c.kept[i]].trackCount;
    }
    EXPECT_EQ(fileSize(path("vorn.dat")), offset);
    // A 4-byte count and one 8-byte entry per disc: 20 bytes for two discs.
    EXPECT_EQ(fileSize(path("vorn.idx")), 4 + 2 * 8);
    for (const char* temporary : {"vorn.~dx", "vorn.~at", "vorn.~ok"}) EXPECT_FALSE(fileExists(path(temporary)));
  }
}

TEST_F(DeleteTest, DeletingEveryDiscLeavesACountOfZero) {
  // Position 0 serves three times because the remaining discs move down after each deletion.
  for (int i = 0; i < 3; ++i) deleteDiscAt(0);
  EXPECT_EQ(discCount, 0u);
  // The emptied index keeps its count, four zero bytes, and the data file stays with no bytes in
  // it.
  EXPECT_EQ(readBytes(path("vorn.idx")), std::vector<char>(4, '\0'));
  EXPECT_EQ(fileSize(path("vorn.dat")), 0);
}

TEST_F(DeleteTest, DiscInTheDriveFollowsItsRecord) {
  currentDisc = discs[2];
  lookupDisc(currentDisc);
  ASSERT_EQ(currentDisc.dataOffset, 2 * 90 + 7 * 43);
  deleteDiscAt(0);
  EXPECT_EQ(currentDisc.inDatabase, 1);
  // The deleted record of 176 bytes lay in front, so the offset in memory must drop from 481 to
  // 305.
  EXPECT_EQ(currentDisc.dataOffset, 90 + 5 * 43);
  long dataBytes = fileSize(path("vorn.dat"));

  // Saving through the moved offset proves that it is right. The record now spans 305 to 524, so
  // the old offset 481 would write into the middle of it.
  editDisc = currentDisc;
  std::snprintf(editDisc.title, sizeof editDisc.title, "Saved after the deletion");
  ASSERT_TRUE(saveEditDisc());
  EXPECT_EQ(fileSize(path("vorn.dat")), dataBytes);
  std::vector<DiscRecord> loaded = loadAll();
  ASSERT_EQ(loaded.size(), 2u);
  expectSameStored(discs[1], loaded[0]);
  EXPECT_STREQ(loaded[1].title, "Saved after the deletion");
  EXPECT_STREQ(loaded[1].artist, "C");
}

TEST_F(DeleteTest, DiscInTheDriveLosingItsRecordBecomesUnknown) {
  currentDisc = discs[1];
  lookupDisc(currentDisc);
  ASSERT_EQ(currentDisc.inDatabase, 1);
  deleteDiscAt(1);
  EXPECT_EQ(currentDisc.inDatabase, 0);
  EXPECT_STREQ(currentDisc.artist, "");
  EXPECT_STREQ(currentDisc.title, "");
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(std::string(currentDisc.tracks[t - 1].name), "Track " + std::to_string(t));
  EXPECT_EQ(std::int32_t{currentDisc.tracks[0].length}, 1000);  // the drive's lengths stay
  // The key stays because the disc is still in the drive; only its index entry is gone.
  EXPECT_EQ(currentDisc.discKey, 22u);
  EXPECT_EQ(findDiscPosition(22), -1);
}

TEST_F(DeleteTest, DiscNotInTheDatabaseIsNotMistakenForTheFirstRecord) {
  // An unknown disc has dataOffset 0, the offset of the first record; even with that record's
  // key (say the disc was named by hand and saved apart) it is not that record.
  currentDisc = makeDisc(11, 4, "", "");
  currentDisc.inDatabase = 0;
  currentDisc.dataOffset = 0;
  // This name is the witness: a disc taken for the deleted one would have it replaced by "Track
  // 1".
  std::snprintf(currentDisc.tracks[0].name, sizeof currentDisc.tracks[0].name, "Named by hand");
  deleteDiscAt(0);
  EXPECT_STREQ(currentDisc.tracks[0].name, "Named by hand");
  EXPECT_EQ(currentDisc.dataOffset, 0);
}

TEST_F(DeleteTest, LeftoversOfAnEarlierDeletionAreNotMixedIn) {
  writeBytes(path("vorn.~dx"), std::vector<char>(20, '\x7f'));
  writeBytes(path("vorn.~at"), std::vector<char>(300, '\x7f'));
  deleteDiscAt(2);
  std::vector<DiscRecord> loaded = loadAll();
  ASSERT_EQ(loaded.size(), 2u);
  expectSameStored(discs[0], loaded[0]);
  expectSameStored(discs[1], loaded[1]);
  // Data appended to the 300 leftover bytes would give 781 instead of 481.
  EXPECT_EQ(fileSize(path("vorn.dat")), 2 * 90 + 7 * 43);
}

TEST_F(DeleteTest, PositionOutsideTheDatabaseChangesNothing) {
  std::vector<char> index = readBytes(path("vorn.idx"));
  std::vector<char> data = readBytes(path("vorn.dat"));
  // Valid positions are 0 to 2, so 3 is the first one past the end.
  deleteDiscAt(3);
  deleteDiscAt(-1);
  EXPECT_EQ(readBytes(path("vorn.idx")), index);
  EXPECT_EQ(readBytes(path("vorn.dat")), data);
  EXPECT_EQ(discCount, 3u);
  EXPECT_FALSE(fileExists(path("vorn.~dx")));
}

TEST_F(DeleteTest, TemporaryFileThatCannotBeCreatedIsRefusedAndThePlayerGoesOn) {
  // A non-empty directory in the way of the temporary index can be neither removed nor opened.
  ASSERT_EQ(::mkdir(path("vorn.~dx").c_str(), 0755), 0);
  writeBytes(path("vorn.~dx/keep"), {'x'});
  const std::vector<char> index = readBytes(path("vorn.idx"));
  const std::vector<char> data = readBytes(path("vorn.dat"));
  deleteDiscAt(0);
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Unable to create temporary file " + dir + "/vorn.~dx"});
  EXPECT_EQ(readBytes(path("vorn.idx")), index);
  EXPECT_EQ(readBytes(path("vorn.dat")), data);
  EXPECT_EQ(loadAll().size(), 3u);
}

}  // namespace
