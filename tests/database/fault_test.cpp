// The store under faults and hostile files: a full disk, read-only files, a huge sparse index,
// and two processes on one database.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "database/store.h"
#include "store_fixture.h"
#include "../support/private_mounts.h"

namespace {

// Runs the store's operations while the file system or a second process works against them, and
// compares the raw bytes of both files before and after. FaultTest takes these snapshots with
// files() and lists stray temporary files with names(). The full-disk and read-only tests need
// private mounts and are skipped where those cannot be set up. The other two fork, and the
// children report through their exit status because nothing they change in memory reaches the
// parent.
struct Files {
  std::vector<char> index;
  std::vector<char> data;
  bool operator==(const Files&) const = default;
};

class FaultTest : public StoreTest {
 protected:
  Files files() { return {readBytes(path("vorn.idx")), readBytes(path("vorn.dat"))}; }
  // Every file in the data directory but the filler.
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      // The filler only takes up space and changes with each round, so it must not count as a file
      // left behind.
      if (entry.path().filename() != "filler") found.push_back(entry.path().filename());
    }
    // Directory entries come in no fixed order; without sorting, two equal listings could compare
    // as different.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Replaces a stored disc and keeps its key, artist and offset. Setting inDatabase to 1 together
  // with the offset makes saveEditDisc rewrite that record instead of adding one. Everything
  // needed is copied out of editDisc before it is overwritten with the new record.
  void saveStored(std::int32_t position, int tracks, const char* title) {
    loadDiscAt(position);
    DiscRecord disc = makeDisc(editDisc.discKey, tracks, editDisc.artist, title);
    disc.inDatabase = 1;
    disc.dataOffset = editDisc.dataOffset;
    editDisc = disc;
    saveEditDisc();
  }
};

TEST_F(FaultTest, OnAFullDiskEveryOperationLeavesTheFilesAsTheyWereWithOneMessage) {
  PrivateMounts mounts;
  if (!mounts.ready()) GTEST_SKIP() << mounts.reason();
  ASSERT_TRUE(mounts.smallFilesystem(dir, 64 * 4096));

  struct Operation {
    const char* name;
    int discs;  // of 99 tracks each, before the operation
    std::function<void()> run;
    const char* message;
  };
  // Each message is a prefix, since the shown text may go on with more. "in place" keeps the 99
  // tracks of its disc, while "grown" takes the first disc from 10 tracks to 99 and so must make
  // room in the data file.
  const Operation operations[] = {
      {"first disc", 0, [] { saveNew(makeDisc(9, 99, "New")); }, "error writing"},
      {"new disc", 3, [] { saveNew(makeDisc(9, 99, "New")); }, "error writing"},
      {"in place", 3, [this] { saveStored(1, 99, "Renamed"); }, "error writing data file"},
      {"grown", 3, [this] { saveStored(0, 99, "Longer"); }, "error writing"},
      {"delete", 3, [] { deleteDiscAt(0); }, "Unable to write temporary file"},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    int failures = 0;
    bool succeeded = false;
    // Each round starts afresh with one more free page, so the operation runs out of space at a
    // later write each time. The loop ends at the first round with enough room.
    for (int freePages = 0; freePages < 12 && !succeeded; ++freePages) {
      SCOPED_TRACE(freePages);
      // Old files and filler go first; without that there would be no room to store the discs
      // again.
      for (const auto& name : names()) std::filesystem::remove(path(name));
      std::filesystem::remove(path("filler"));
      for (int i = 0; i < operation.discs; ++i) {
        // The first disc takes 90 + 43 * 10 = 520 bytes and the others 4347, which gives "grown"
        // something to grow from.
        ASSERT_TRUE(saveNew(makeDisc(static_cast<std::uint32_t>(i + 1), i == 0 ? 10 : 99)));
      }
      ASSERT_TRUE(openDatabase());  // the files exist before the disk fills
      closeDatabase();
      const Files before = files();
      const std::vector<std::string> namesBefore = names();
      ASSERT_TRUE(leaveFreePages(path("filler"), freePages));
      operation.run();
      std::vector<std::string> shown = shownTexts();
      clearShownTexts();
      EXPECT_EQ(names(), namesBefore);  // no temporary file or journal left behind
      // Success means changed files and no message. An operation that did nothing and said nothing
      // falls through, and the check for exactly one message then catches it.
      if (files() != before && shown.empty()) {
        succeeded = true;
        continue;
      }
      ++failures;
      EXPECT_EQ(files(), before);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_TRUE(shown[0].starts_with(operation.message)) << shown[0];
    }
    // Both outcomes must have occurred: without a failure the disk was never full, and without a
    // success no round ever had enough room.
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(succeeded);
  }
}

TEST_F(FaultTest, ReadOnlyDatabasePlaysAndRefusesChangesOnce) {
  PrivateMounts mounts;
  if (!mounts.ready()) GTEST_SKIP() << mounts.reason();
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(saveNew(makeDisc(static_cast<std::uint32_t>(i), 4)));
  const Files before = files();

  // Read-only files in a folder that may be written; then the whole folder read-only.
  for (const char* readOnlyPath : {"vorn.idx", "vorn.dat", ""}) {
    SCOPED_TRACE(readOnlyPath);
    std::string mounted = path(readOnlyPath);
    // The empty entry stands for the folder itself, which then becomes read-only as a whole.
    if (*readOnlyPath == '\0') mounted = dir;
    ASSERT_TRUE(mounts.readOnly(mounted));

    // Start-up and recognition work.
    discCount = 0;
    ASSERT_TRUE(openDatabase());
    readDiscCount();
    closeDatabase();
    // The count was set to 0 beforehand, so the 3 can only come from the index.
    EXPECT_EQ(discCount, 3u);
    DiscRecord disc{};
    disc.discKey = 2;
    lookupDisc(disc);
    EXPECT_EQ(disc.inDatabase, 1);
    EXPECT_STREQ(disc.artist, "Artist");
    EXPECT_EQ(findDiscPosition(3), 2);

    // Whatever would write says so, once each.
    EXPECT_FALSE(saveNew(makeDisc(9, 2)));
    saveStored(0, 4, "Renamed");
    deleteDiscAt(1);
    EXPECT_FALSE(checkDatabaseWritable());  // the import asks this first
    // Four refusals, one message each: the new disc, the changed disc, the deletion and the
    // import's check.
    EXPECT_EQ(shownTexts(), std::vector<std::string>(4, readOnlyMessage));
    clearShownTexts();
    EXPECT_EQ(files(), before);
    // Unmounting here leaves just one path read-only in each round.
    mounts.unmount(mounted);
  }
}

TEST_F(FaultTest, AHugeSparseIndexIsNeverReadIntoMemory) {
  // 128 MB of index that takes no room on disk.
  constexpr off_t size = 128 << 20;
  writeBytes(path("vorn.dat"), {});
  writeBytes(path("vorn.idx"), {});
  // Extending the file this way leaves a hole that reads as zeros, so every entry has key 0 and
  // none matches 77.
  ASSERT_EQ(::truncate(path("vorn.idx").c_str(), size), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rusage start{};
    ::getrusage(RUSAGE_SELF, &start);
    // With a count of 0 lookupDisc would leave the files alone; 1 makes it read the index.
    discCount = 1;
    DiscRecord disc{};
    disc.discKey = 77;  // no such disc: the whole index is scanned
    lookupDisc(disc);
    // The count in the file is 0, so the expected number follows from the size: (134217728 - 4) /
    // 8, cut to 16777215 entries.
    bool counted = discCount == (size - 4) / 8;
    bool notFound = findDiscPosition(77) == -1;
    rusage end{};
    ::getrusage(RUSAGE_SELF, &end);
    // On Linux ru_maxrss is the peak in kilobytes. The limit of 16 MB lies far below the 128 MB
    // that reading the whole index would take.
    long grownKb = end.ru_maxrss - start.ru_maxrss;
    std::fprintf(stderr, "memory grew by %ld kB\n", grownKb);
    // _exit ends the child at once, without running the test framework's own exit work a second
    // time.
    _exit(counted && notFound && grownKb < 16 * 1024 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FaultTest, TwoProcessesRacingSavesAndDeletionsLoseNothing) {
  // Discs 1000 to 1011 are there; one process deletes them while the other adds discs 1 to 30
  // and renames each of its own discs after adding it.
  for (std::uint32_t key = 1000; key < 1012; ++key) ASSERT_TRUE(saveNew(makeDisc(key, 5, "Old")));
  auto spawn = [](const std::function<bool()>& work) {
    pid_t child = fork();
    if (child == 0) _exit(work() ? 0 : 1);
    return child;
  };
  pid_t deleter = spawn([] {
    for (std::uint32_t key = 1000; key < 1012; ++key) {
      // The position stays valid until the deletion: only this process deletes, and the saver's
      // discs are added behind the old ones.
      std::int32_t position = findDiscPosition(key);
      if (position < 0) return false;
      deleteDiscAt(position);
    }
    return true;
  });
  pid_t saver = spawn([] {
    for (std::uint32_t key = 1; key <= 30; ++key) {
      // Track counts run from 1 to 9 (key 8 gives 9, key 9 gives 1), so a record read from a wrong
      // offset is unlikely to pass for the right one.
      if (!saveNew(makeDisc(key, 1 + key % 9, "New"))) return false;
      DiscRecord found{};
      found.discKey = key;
      discCount = 1;
      lookupDisc(found);
      if (found.inDatabase != 1) return false;
      editDisc = makeDisc(key, 1 + key % 9, "New", "Renamed");
      editDisc.inDatabase = 1;
      // The deleter may move the record between the lookup and the save, so this offset can be out
      // of date by then. The rename must still reach its own record, which the comparison at the
      // end checks.
      editDisc.dataOffset = found.dataOffset;
      if (!saveEditDisc()) return false;
    }
    return true;
  });
  for (pid_t child : {deleter, saver}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_TRUE(openDatabase());
  readDiscCount();
  closeDatabase();
  std::vector<DiscRecord> loaded = loadAll();
  ASSERT_EQ(loaded.size(), 30u);
  for (std::uint32_t key = 1; key <= 30; ++key) {
    // The old discs are gone and the new ones stand in the order they were added, so key 1 is at
    // position 0.
    expectSameStored(makeDisc(key, 1 + key % 9, "New", "Renamed"), loaded[key - 1]);
  }
}

}  // namespace
