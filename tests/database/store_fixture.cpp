/*
 * Gives each database test a directory of its own under /tmp and puts the store's globals into a
 * known state, then builds discs and reads results back for comparison. SetUp points dataPath at
 * the directory and installs a hook that collects failure texts, which tests fetch with
 * shownTexts. Saving and loading both pass through the global editDisc, so saveNew and loadAll
 * overwrite what a test had there. The byte helpers go to the files directly, without the store.
 * TearDown followed by SetUp gives a test a fresh database midway.
 */
#include "store_fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/interruption.h"
#include "database/store.h"

namespace {

// Outlives the fixture object, so SetUp has to empty it.
std::vector<std::string> failures;

// Records what the store shows, and names it on standard error as an unanswered box would.
void recordFailure(const char* text) {
  failures.emplace_back(text);
  std::fprintf(stderr, "%s\n", text);
}

}  // namespace

void StoreTest::SetUp() {
  char pattern[] = "/tmp/vorn-db-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so pattern must be a writable array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir = pattern;
  // File names are appended to dataPath as it stands, so it needs the final "/" that dir lacks.
  std::snprintf(dataPath, sizeof dataPath, "%s/", dir.c_str());
  discCount = 0;
  std::memset(&currentDisc, 0, sizeof currentDisc);
  std::memset(&editDisc, 0, sizeof editDisc);
  std::memset(&recordHeader, 0, sizeof recordHeader);
  refreshMenuAvailability = nullptr;
  deletionInterruption = nullptr;
  failures.clear();
  showStoreFailure = recordFailure;
}

void StoreTest::TearDown() {
  showStoreFailure = nullptr;
  deletionInterruption = nullptr;
  refreshMenuAvailability = nullptr;
  dataPath[0] = '\0';
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  std::filesystem::remove_all(dir, ignored);
}

// For n = 2 the length text is "06:02", the track lengths are 1000 and 2000 and the programme is
// 2, 1. n is not checked against the size of the arrays; texts too long for their fields are cut.
DiscRecord makeDisc(std::uint32_t key, int n, const std::string& artist, const std::string& title) {
  DiscRecord disc{};
  disc.discKey = key;
  std::snprintf(disc.artist, sizeof disc.artist, "%s", artist.c_str());
  std::snprintf(disc.title, sizeof disc.title, "%s", title.c_str());
  std::snprintf(disc.lengthText, sizeof disc.lengthText, "%02d:%02d", n * 3, n);
  disc.trackCount = static_cast<std::int16_t>(n);
  disc.orderCount = static_cast<std::int16_t>(n);
  disc.flags = Programmed | AutoReplay;
  for (int i = 0; i < n; ++i) {
    std::snprintf(disc.tracks[i].name, sizeof disc.tracks[i].name, "Song %d of %u", i + 1, key);
    disc.tracks[i].length = 1000 * (i + 1);
    disc.programme[i] = static_cast<std::uint8_t>(n - i);
  }
  return disc;
}

bool saveNew(const DiscRecord& disc) {
  editDisc = disc;
  // Makes even a record that was loaded from the database count as new.
  editDisc.inDatabase = 0;
  return saveEditDisc();
}

std::vector<DiscRecord> loadAll() {
  std::vector<DiscRecord> discs;
  // Trusts the global discCount, so it must be current. A disc that can't be loaded is still
  // added, as whatever loadDiscAt left in editDisc.
  for (std::uint32_t i = 0; i < discCount; ++i) {
    loadDiscAt(static_cast<std::int32_t>(i));
    discs.push_back(editDisc);
  }
  return discs;
}

void expectSameStored(const DiscRecord& expected, const DiscRecord& actual) {
  EXPECT_EQ(expected.discKey, actual.discKey);
  EXPECT_STREQ(expected.artist, actual.artist);
  EXPECT_STREQ(expected.title, actual.title);
  EXPECT_STREQ(expected.lengthText, actual.lengthText);
  EXPECT_EQ(expected.flags, actual.flags);
  // Stops here on a mismatch, since the loop uses the expected count for both records. The offset
  // and the inDatabase mark are not compared: a disc fresh from makeDisc has 0 in both.
  ASSERT_EQ(expected.trackCount, actual.trackCount);
  EXPECT_EQ(expected.orderCount, actual.orderCount);
  for (int i = 0; i < expected.trackCount; ++i) {
    EXPECT_STREQ(expected.tracks[i].name, actual.tracks[i].name) << "track " << i + 1;
    EXPECT_EQ(std::int32_t{expected.tracks[i].length}, std::int32_t{actual.tracks[i].length}) << "track " << i + 1;
    EXPECT_EQ(expected.programme[i], actual.programme[i]) << "programme " << i;
  }
}

// An absent file gives the same empty result as an empty one; fileExists tells them apart.
std::vector<char> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the former contents; an empty vector leaves a file of zero bytes.
void writeBytes(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

long fileSize(const std::string& file) {
  struct stat st;
  return ::stat(file.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool fileExists(const std::string& file) { return fileSize(file) >= 0; }

std::vector<std::string> shownTexts() { return failures; }

void clearShownTexts() { failures.clear(); }

void appendValue(std::vector<char>& bytes, const void* value, std::size_t size) {
  const char* p = static_cast<const char*>(value);
  bytes.insert(bytes.end(), p, p + size);
}
