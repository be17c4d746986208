// Writing discs: new records, records rewritten in place, records that grew, write failures.
#include <unistd.h>

#include <cstring>

#include "database/store.h"
#include "store_fixture.h"

namespace {

using SaveTest = StoreTest;

// Copies the bytes because the offset need not be aligned (the flags sit at 86), and reads them in
// the machine's own byte order. The caller makes sure that at + 4 lies within bytes.
std::uint32_t u32At(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

TEST_F(SaveTest, FirstDiscMakesAOneEntryIndexAndOneRecord) {
  struct Case {
    int tracks;
    long recordBytes;
  };
  // A record takes 90 bytes plus 43 for each track: 90 + 12 * 43 = 606.
  for (Case c : {Case{1, 133}, Case{12, 606}, Case{99, 4347}}) {
    SCOPED_TRACE(c.tracks);
    // Each case needs an empty database, so the fixture is run again in the middle of the test.
    TearDown();
    SetUp();
    ASSERT_TRUE(saveNew(makeDisc(0xD81061, c.tracks)));
    // A 4-byte count, then 8 bytes for the disc: its key at 4 and the offset of its record at 8.
    EXPECT_EQ(fileSize(path("vorn.idx")), 12);
    EXPECT_EQ(fileSize(path("vorn.dat")), c.recordBytes);
    std::vector<char> index = readBytes(path("vorn.idx"));
    EXPECT_EQ(u32At(index, 0), 1u);
    EXPECT_EQ(u32At(index, 4), 0xD81061u);
    EXPECT_EQ(u32At(index, 8), 0u);
    EXPECT_EQ(discCount, 1u);
    EXPECT_EQ(editDisc.inDatabase, 1);
    EXPECT_EQ(editDisc.dataOffset, 0);
  }
}

// The fixed part is 90 bytes, followed by one programme byte per track and then 42 bytes per
// track: a 38-byte name and a 4-byte length. With 2 tracks the names start at 92 and 134, and the
// second length is at 134 + 38 = 172. The key has no place in the record; it is kept in the index
// alone.
TEST_F(SaveTest, RecordBytesFollowTheFileLayout) {
  DiscRecord disc = makeDisc(5, 2, std::string(37, 'A'), "Title");
  ASSERT_TRUE(saveNew(disc));
  std::vector<char> data = readBytes(path("vorn.dat"));
  ASSERT_EQ(data.size(), 90u + 2 * 43);
  EXPECT_EQ(std::string(data.data(), 37), std::string(37, 'A'));
  EXPECT_EQ(data[37], '\0');  // the terminator in the field's last byte
  EXPECT_STREQ(data.data() + 38, "Title");
  EXPECT_EQ(data[76], 2);  // trackCount
  EXPECT_EQ(data[78], 2);  // orderCount
  EXPECT_STREQ(data.data() + 80, "06:02");
  EXPECT_EQ(u32At(data, 86), Programmed | AutoReplay);
  EXPECT_EQ(data[90], 2);  // programme
  EXPECT_EQ(data[91], 1);
  EXPECT_STREQ(data.data() + 92, "Song 1 of 5");
  EXPECT_EQ(u32At(data, 92 + 38), 1000u);
  EXPECT_STREQ(data.data() + 92 + 42, "Song 2 of 5");
  EXPECT_EQ(u32At(data, 92 + 42 + 38), 2000u);
}

TEST_F(SaveTest, UnterminatedTextIsStoredWithItsTerminatorInsideTheField) {
  DiscRecord disc = makeDisc(5, 1);
  // Fills the field to its last byte, leaving no terminator. The save has to give up the 38th
  // character for one, or the text would run on into the next field when read back.
  std::memset(disc.artist, 'B', sizeof disc.artist);
  std::memset(disc.tracks[0].name, 'C', sizeof disc.tracks[0].name);
  ASSERT_TRUE(saveNew(disc));
  loadDiscAt(0);
  EXPECT_EQ(std::string(editDisc.artist), std::string(37, 'B'));
  EXPECT_EQ(std::string(editDisc.tracks[0].name), std::string(37, 'C'));
}

TEST_F(SaveTest, LaterDiscsAreAppendedInOrder) {
  ASSERT_TRUE(saveNew(makeDisc(1, 3)));
  ASSERT_TRUE(saveNew(makeDisc(2, 5)));
  // The second record starts where the first one ends, at 90 + 129 = 219.
  EXPECT_EQ(editDisc.dataOffset, 90 + 3 * 43);
  EXPECT_EQ(fileSize(path("vorn.idx")), 20);
  EXPECT_EQ(fileSize(path("vorn.dat")), 2 * 90 + 8 * 43);
  std::vector<DiscRecord> discs = loadAll();
  ASSERT_EQ(discs.size(), 2u);
  expectSameStored(makeDisc(1, 3), discs[0]);
  expectSameStored(makeDisc(2, 5), discs[1]);
  EXPECT_EQ(discs[1].dataOffset, 90 + 3 * 43);
}

TEST_F(SaveTest, StoredDiscIsRewrittenInPlace) {
  ASSERT_TRUE(saveNew(makeDisc(1, 4)));
  ASSERT_TRUE(saveNew(makeDisc(2, 4)));
  long indexBytes = fileSize(path("vorn.idx"));
  long dataBytes = fileSize(path("vorn.dat"));
  for (int tracks : {4, 2}) {  // the same count, and fewer
    // Loading first gives editDisc the inDatabase mark and offset of the stored record, which make
    // the save a rewrite and not a new disc.
    loadDiscAt(0);
    std::snprintf(editDisc.title, sizeof editDisc.title, "Renamed %d", tracks);
    editDisc.trackCount = static_cast<std::int16_t>(tracks);
    ASSERT_TRUE(saveEditDisc());
    EXPECT_EQ(editDisc.dataOffset, 0);
    EXPECT_EQ(fileSize(path("vorn.idx")), indexBytes);
    // With 2 tracks the record needs 176 of its 262 bytes; the rest stays in the file, so that no
    // later offset has to change.
    EXPECT_EQ(fileSize(path("vorn.dat")), dataBytes);
    loadDiscAt(0);
    EXPECT_STREQ(editDisc.title, ("Renamed " + std::to_string(tracks)).c_str());
    EXPECT_EQ(editDisc.trackCount, tracks);
    // The neighbour starts right behind the rewritten record, so a write past its end would show
    // here.
    loadDiscAt(1);
    expectSameStored(makeDisc(2, 4), editDisc);
  }
  EXPECT_EQ(discCount, 2u);
}

TEST_F(SaveTest, DiscWithMoreTracksThanItsRecordMovesToTheEnd) {
  // The first two discs share key 0, so the key cannot tell which index entry has to be repointed
  // when the second one moves.
  ASSERT_TRUE(saveNew(makeDisc(0, 3, "Hand", "Entered")));
  ASSERT_TRUE(saveNew(makeDisc(0, 2, "Next", "Record")));
  ASSERT_TRUE(saveNew(makeDisc(9, 4, "Third", "Record")));
  long dataBytes = fileSize(path("vorn.dat"));
  loadDiscAt(1);
  DiscRecord grown = makeDisc(0, 7, "Next", "Grown");
  // makeDisc leaves the mark and the offset at 0; both are carried over so that the save replaces
  // the stored disc at position 1.
  grown.inDatabase = 1;
  grown.dataOffset = editDisc.dataOffset;
  editDisc = grown;
  ASSERT_TRUE(saveEditDisc());
  EXPECT_EQ(editDisc.dataOffset, dataBytes);
  // The whole new record, 391 bytes, is added and the old one keeps its room, so the offsets of
  // the other discs still hold.
  EXPECT_EQ(fileSize(path("vorn.dat")), dataBytes + 90 + 7 * 43);
  EXPECT_EQ(fileSize(path("vorn.idx")), 4 + 3 * 8);
  EXPECT_EQ(discCount, 3u);
  std::vector<DiscRecord> discs = loadAll();
  ASSERT_EQ(discs.size(), 3u);
  expectSameStored(makeDisc(0, 3, "Hand", "Entered"), discs[0]);
  expectSameStored(makeDisc(0, 7, "Next", "Grown"), discs[1]);  // same position, new place
  EXPECT_EQ(discs[1].dataOffset, dataBytes);
  expectSameStored(makeDisc(9, 4, "Third", "Record"), discs[2]);
  // Its next save, with the same count, stays where it now is.
  editDisc = discs[1];
  ASSERT_TRUE(saveEditDisc());
  EXPECT_EQ(fileSize(path("vorn.dat")), dataBytes + 90 + 7 * 43);
}

TEST_F(SaveTest, FirstDiscAsksForTheMenuToBeRefreshed) {
  // Static, so that the lambda can reach it without a capture; set to 0 separately because it
  // would keep its value if the test ran again in the same process.
  static int refreshed;
  refreshed = 0;
  refreshMenuAvailability = [] { ++refreshed; };
  ASSERT_TRUE(saveNew(makeDisc(1, 1)));
  ASSERT_TRUE(saveNew(makeDisc(2, 1)));
  // Only the save that takes the count from 0 to 1 calls the hook.
  EXPECT_EQ(refreshed, 1);
}

TEST_F(SaveTest, ALinkInPlaceOfAFileIsRefusedAndItsTargetUntouched) {
  // A member of a shared data folder replaces a file with a link to one of the victim's.
  struct Case {
    const char* file;
    const char* message;
  };
  for (Case c : {Case{"vorn.idx", "Unable to open index file"}, Case{"vorn.dat", "Unable to open data file"}}) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    // Both files have to exist first, so that the one not replaced opens normally and the message
    // names the other.
    ASSERT_TRUE(saveNew(makeDisc(1, 4)));
    const std::vector<char> victim = {'e', 'x', 'p', 'o', 'r', 't', '\n'};
    writeBytes(path("profile"), victim);
    // symlink fails when the name is already taken, so the real file has to go first.
    std::remove(path(c.file).c_str());
    ASSERT_EQ(::symlink(path("profile").c_str(), path(c.file).c_str()), 0);
    EXPECT_FALSE(saveNew(makeDisc(3, 2)));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(readBytes(path("profile")), victim);
  }
}

}  // namespace
