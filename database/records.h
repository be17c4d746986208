#pragma once
// The disc record in memory and the byte-exact layouts of the two database files.
//
// vorn.idx: a u32 count, then one IndexEntry per disc. vorn.dat: one record per disc, a
// DataHeader followed by trackCount programme bytes and trackCount TrackEntry records
// (90 + 43 x trackCount bytes). Both files are little-endian with no padding; the packed
// structures below are read and written as they stand, which is only right on a
// little-endian host (checked below).
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the database layouts are read and written as little-endian memory images");

// Flag bits of DiscRecord::flags, the same in memory and in the data file.
constexpr std::uint32_t RandomShuffle = 1;
constexpr std::uint32_t AutoReplay = 2;
constexpr std::uint32_t Programmed = 4;
constexpr std::uint32_t OrderShuffled = 8;

// Width of a text field: at most 37 characters and the terminator.
constexpr int nameWidth = 38;
constexpr int lengthTextWidth = 6;
constexpr int maxTracks = 99;

// The packed layouts have no alignment: take their fields by value. A reference or pointer to a
// multi-byte field (std::max, EXPECT_EQ, &entry.length) is misaligned and undefined.
#pragma pack(push, 1)

// One track: the same 42 bytes in memory and in the data file.
struct TrackEntry {
  char name[nameWidth];
  std::int32_t length;  // frames, 75 to the second
};

struct IndexEntry {
  std::uint32_t discKey;    // 0 for an unassigned disc
  std::int32_t dataOffset;  // first byte of the disc's record in vorn.dat
};

struct DataHeader {
  char artist[nameWidth];
  char title[nameWidth];
  std::int16_t trackCount;
  std::int16_t orderCount;
  char lengthText[lengthTextWidth];
  std::uint32_t flags;
};

#pragma pack(pop)

static_assert(sizeof(TrackEntry) == 42);
static_assert(sizeof(IndexEntry) == 8);
static_assert(sizeof(DataHeader) == 90);

// A disc in memory. Plain data: copied and cleared whole.
struct DiscRecord {
  char artist[nameWidth];
  char title[nameWidth];
  std::uint32_t discKey;         // 0 for an unassigned disc
  TrackEntry tracks[maxTracks];  // track n is element n - 1
  std::uint8_t programme[maxTracks];  // stored play order, first orderCount significant
  std::uint8_t playOrder[maxTracks];  // working play order, never stored
  std::int16_t trackCount;       // 0 to 99; 0 means no disc
  std::int16_t orderCount;       // 0 to 99
  char lengthText[lengthTextWidth];  // "mm:ss" or empty
  std::uint8_t inDatabase;       // 1 when loaded from or saved to the database
  std::int32_t dataOffset;       // meaningful only while inDatabase is 1
  std::uint32_t flags;
};

// Size in the data file of a record with n tracks.
constexpr std::int64_t recordSize(int trackCount) { return 90 + 43 * static_cast<std::int64_t>(trackCount); }

// The disc in the drive, and the working copy that the dialogs edit and the store loads into
// and saves from.
extern DiscRecord currentDisc;
extern DiscRecord editDisc;
// Number of discs in the database, mirroring the index file.
extern std::uint32_t discCount;
