// Damaged files: stored counts are not trusted and nothing is read or written past a record.
#include <cstring>

#include "database/store.h"
#include "store_fixture.h"

namespace {

// Writes index and data files byte by byte with wrong counts, offsets or lengths, then loads,
// looks up, saves and deletes through the store and checks what comes back. The index is a 4-byte
// count followed by 8-byte entries of key and data offset. A data record is a 90-byte header, one
// order byte per track and 42 bytes per track, so 43 for each track. A deletion writes the
// remaining records out anew, which is why the soundness check follows deletions.
class CorruptTest : public StoreTest {
 protected:
  // Index entries (with the given count word) and the data file, written as they stand.
  void writeFiles(std::uint32_t countWord, const std::vector<IndexEntry>& entries, const std::vector<char>& data) {
    std::vector<char> index;
    append(index, countWord);
    for (const IndexEntry& entry : entries) append(index, entry);
    writeBytes(path("vorn.idx"), index);
    writeBytes(path("vorn.dat"), data);
    // The store works with this global, so it starts out with the same claim as the file.
    discCount = countWord;
  }

  // A record whose header claims the given counts, followed by body bytes of 'b'.
  static std::vector<char> record(std::int16_t trackCount, std::int16_t orderCount, std::size_t bodyBytes) {
    std::vector<char> bytes;
    DataHeader header{};
    std::snprintf(header.artist, sizeof header.artist, "Damaged");
    header.trackCount = trackCount;
    header.orderCount = orderCount;
    append(bytes, header);
    // The body need not agree with the counts. record(1, 1, 43) does: one order byte and one
    // 42-byte track, 133 bytes in all.
    bytes.insert(bytes.end(), bodyBytes, 'b');
    return bytes;
  }

  // After any deletion the files are sound: a count that matches the entries, records one after
  // another from offset 0 whose sizes follow their headers.
  void expectSoundFiles() {
    std::vector<char> index = readBytes(path("vorn.idx"));
    std::vector<char> data = readBytes(path("vorn.dat"));
    ASSERT_GE(index.size(), 4u);
    std::uint32_t count;
    std::memcpy(&count, index.data(), 4);
    // Widened before the multiplication, so a huge damaged count can't wrap round to a size that
    // happens to match.
    ASSERT_EQ(index.size(), 4 + 8 * std::size_t{count});
    std::size_t offset = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      IndexEntry entry;
      std::memcpy(&entry, index.data() + 4 + 8 * i, 8);
      EXPECT_EQ(std::int32_t{entry.dataOffset}, static_cast<std::int32_t>(offset));
      DataHeader header;
      // The header must lie inside the file before it is copied; a fatal failure here stops the
      // walk.
      ASSERT_LE(offset + 90, data.size());
      std::memcpy(&header, data.data() + offset, 90);
      EXPECT_GE(std::int16_t{header.trackCount}, 0);
      EXPECT_LE(std::int16_t{header.trackCount}, 99);
      EXPECT_EQ(header.artist[37], '\0');
      // A rewritten record has as many order bytes as tracks, so its size follows from trackCount
      // alone: 4 tracks make 262 bytes.
      offset += 90 + 43 * static_cast<std::size_t>(header.trackCount);
    }
    // Ending exactly at the file size rules out gaps and leftover bytes behind the last record.
    EXPECT_EQ(offset, data.size());
  }
};

TEST_F(CorruptTest, HeaderCountsOutsideTheirRangeAreLimited) {
  struct Case {
    std::int16_t trackCount, orderCount;
    int tracks, order;
  };
  // Each count is limited to 0..99 on its own: 32767 tracks become 99 while an order of 5 stays 5.
  // The extremes of the 16-bit type are among the cases.
  for (Case c : {Case{500, 300, 99, 99}, Case{-3, -1, 0, 0}, Case{32767, 5, 99, 5}, Case{-32768, 2, 0, 2}}) {
    SCOPED_TRACE(c.trackCount);
    // 99 tracks would need 4257 bytes of body, so with 200 the limited count still reaches past
    // the end of the file.
    writeFiles(1, {{7, 0}}, record(c.trackCount, c.orderCount, 200));
    loadDiscAt(0);
    EXPECT_EQ(editDisc.trackCount, c.tracks);
    EXPECT_EQ(editDisc.orderCount, c.order);
    EXPECT_STREQ(editDisc.artist, "Damaged");
    DiscRecord disc{};
    disc.discKey = 7;
    lookupDisc(disc);
    EXPECT_EQ(disc.trackCount, c.tracks);
    deleteDiscAt(0);
    // The only disc is gone, so sound means a count of 0 in a 4-byte index and an empty data file.
    expectSoundFiles();
  }
}

TEST_F(CorruptTest, TruncatedRecordReadsItsWholeTracksOnly) {
  DiscRecord disc = makeDisc(7, 4);
  ASSERT_TRUE(saveNew(disc));
  std::vector<char> data = readBytes(path("vorn.dat"));
  data.resize(90 + 4 + 2 * 42 + 20);  // two whole tracks and part of the third
  writeBytes(path("vorn.dat"), data);
  loadDiscAt(0);
  // The count comes from the header, which is intact; only the tracks behind the cut are empty.
  EXPECT_EQ(editDisc.trackCount, 4);
  EXPECT_STREQ(editDisc.tracks[1].name, disc.tracks[1].name);
  // The 20 bytes present of the third track are dropped, as a track is taken whole or not at all.
  EXPECT_STREQ(editDisc.tracks[2].name, "");
  EXPECT_EQ(std::int32_t{editDisc.tracks[2].length}, 0);

  // A deletion writes the damaged record out whole, padded with zeros.
  ASSERT_TRUE(saveNew(makeDisc(8, 1)));
  // Deletes the second, good disc, so that the damaged one is the record that has to be copied.
  deleteDiscAt(1);
  expectSoundFiles();
  EXPECT_EQ(fileSize(path("vorn.dat")), 90 + 4 * 43);
}

TEST_F(CorruptTest, UnterminatedTextsAreCutInsideTheirFields) {
  std::vector<char> data(90, 'x');
  DataHeader header;
  std::memcpy(&header, data.data(), 90);
  // The counts are made valid again, leaving the texts as the only damage.
  header.trackCount = 0;
  header.orderCount = 0;
  std::memcpy(data.data(), &header, 90);
  writeFiles(1, {{7, 0}}, data);
  loadDiscAt(0);
  // The last byte of each field is given up for the terminator, so 38 bytes of x read as 37.
  EXPECT_EQ(std::string(editDisc.artist), std::string(37, 'x'));
  EXPECT_EQ(std::string(editDisc.title), std::string(37, 'x'));
  EXPECT_EQ(std::string(editDisc.lengthText), std::string(5, 'x'));
}

TEST_F(CorruptTest, EntriesPointingOutsideTheDataFileReadAsEmptyRecords) {
  std::vector<char> data = record(1, 1, 43);
  // One offset before the file, one past its end, and one at which adding a record size would
  // overflow 32 bits.
  for (std::int32_t offset : {-90, 5000, INT32_MAX}) {
    SCOPED_TRACE(offset);
    writeFiles(2, {{1, 0}, {2, offset}}, data);
    loadDiscAt(1);
    EXPECT_EQ(editDisc.discKey, 2u);
    EXPECT_EQ(editDisc.trackCount, 0);
    EXPECT_STREQ(editDisc.artist, "");
    DiscRecord disc{};
    disc.discKey = 2;
    lookupDisc(disc);
    // The index entry alone makes the disc known; its unreadable data only leaves it without
    // tracks.
    EXPECT_EQ(disc.inDatabase, 1);
    EXPECT_EQ(disc.trackCount, 0);
    // Saving it puts a real record at the end of the file.
    editDisc = makeDisc(2, 3, "Saved");
    // Together with the bad offset this asks for an update of an existing record that can't be
    // updated where it claims to be.
    editDisc.inDatabase = 1;
    editDisc.dataOffset = offset;
    ASSERT_TRUE(saveEditDisc());
    loadDiscAt(1);
    expectSameStored(makeDisc(2, 3, "Saved"), editDisc);
    // 133 is the old end of the file, 90 + 43, so the first record isn't touched.
    EXPECT_EQ(editDisc.dataOffset, 133);
    loadDiscAt(0);
    EXPECT_STREQ(editDisc.artist, "Damaged");
  }
}

TEST_F(CorruptTest, CountWordThatDisagreesWithTheFileSize) {
  std::vector<char> data = record(1, 1, 43);
  std::vector<char> twice = data;
  twice.insert(twice.end(), data.begin(), data.end());
  // The file really holds two entries: the count word is too small in the first two cases and far
  // too large in the others.
  for (std::uint32_t countWord : {0u, 1u, 1000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(countWord);
    writeFiles(countWord, {{1, 0}, {2, 133}}, twice);
    // Wrong on purpose, so the 2 expected below must come from looking at the file again.
    discCount = 1;
    EXPECT_EQ(findDiscPosition(2), 1);
    EXPECT_EQ(discCount, 2u);  // the entries that are there
    deleteDiscAt(0);
    EXPECT_EQ(discCount, 1u);
    expectSoundFiles();
    // Disc 2 moves down to position 0 once the first entry is gone.
    EXPECT_EQ(findDiscPosition(2), 0);
  }
}

TEST_F(CorruptTest, TornEntryAtTheEndIsOverwrittenByTheNextDisc) {
  ASSERT_TRUE(saveNew(makeDisc(1, 2)));
  std::vector<char> index = readBytes(path("vorn.idx"));
  // The index is now 4 + 8 + 3 = 15 bytes, with the start of an entry that was never finished.
  index.insert(index.end(), {'\x01', '\x02', '\x03'});
  writeBytes(path("vorn.idx"), index);
  ASSERT_TRUE(saveNew(makeDisc(2, 2)));
  // The new entry begins at byte 12, over the three stray bytes. Appended behind them, it would be
  // out of step with the 8-byte entries.
  EXPECT_EQ(fileSize(path("vorn.idx")), 4 + 2 * 8);
  EXPECT_EQ(findDiscPosition(2), 1);
  EXPECT_EQ(discCount, 2u);
}

TEST_F(CorruptTest, ShortIndexFilesAreEmptyDatabases) {
  // Too short for the count word, the count word alone, and one byte short of a first entry.
  for (std::size_t size : {1u, 3u, 4u, 11u}) {
    SCOPED_TRACE(size);
    // The filler makes any complete count word claim a great many discs, so the 0 must come from
    // the file size.
    writeBytes(path("vorn.idx"), std::vector<char>(size, '\x09'));
    writeBytes(path("vorn.dat"), {});
    ASSERT_TRUE(openDatabase());
    readDiscCount();
    closeDatabase();
    EXPECT_EQ(discCount, size >= 12 ? 1u : 0u);
    ASSERT_TRUE(saveNew(makeDisc(5, 1)));
    EXPECT_EQ(findDiscPosition(5), 0);
    // One count word and one entry, 4 + 8; of the 11-byte file nothing is left over.
    EXPECT_EQ(fileSize(path("vorn.idx")), 12);
  }
}

}  // namespace
