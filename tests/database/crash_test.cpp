// A deletion cut short at any of its file steps leaves, once the database is opened again,
// either the whole old database or the whole new one.
#include <cstring>
#include <string>

#include "database/interruption.h"
#include "database/store.h"
#include "store_fixture.h"

namespace {

const char* const steps[] = {"record-copied", "written", "index-renamed", "synced",
                             "marker-created", "data-renamed", "marker-removed"};

std::string stopAt;
std::vector<std::string> seen;

bool stopAtChosenStep(const char* step) {
  seen.push_back(step);
  return stopAt == step;
}

struct Files {
  std::vector<char> index;
  std::vector<char> data;
  bool operator==(const Files&) const = default;
};

class CrashTest : public StoreTest {
 protected:
  void build() {
    for (const DiscRecord& disc : discs) ASSERT_TRUE(saveNew(disc));
  }
  Files files() { return {readBytes(path("vorn.idx")), readBytes(path("vorn.dat"))}; }
  void restore(const Files& f) {
    writeBytes(path("vorn.idx"), f.index);
    writeBytes(path("vorn.dat"), f.data);
    discCount = 4;
  }
  const DiscRecord discs[4] = {makeDisc(1, 2, "A"), makeDisc(2, 6, "B"), makeDisc(3, 1, "C"), makeDisc(4, 3, "D")};
};

TEST_F(CrashTest, EveryInterruptionLeavesTheOldOrTheNewDatabase) {
  build();
  const Files before = files();
  deleteDiscAt(1);
  const Files after = files();
  ASSERT_NE(before, after);

  deletionInterruption = stopAtChosenStep;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    restore(before);
    stopAt = step;
    seen.clear();
    deleteDiscAt(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), step);  // the deletion did stop there

    // The next start opens the database and finds it whole.
    ASSERT_TRUE(openDatabase());
    readDiscCount();
    closeDatabase();
    Files found = files();
    EXPECT_TRUE(found == before || found == after);
    bool committed = found == after;
    EXPECT_EQ(discCount, committed ? 3u : 4u);
    for (const char* temporary : {"vorn.~dx", "vorn.~at", "vorn.~ok"}) EXPECT_FALSE(fileExists(path(temporary)));

    // Every record reads back as it was stored.
    std::vector<DiscRecord> loaded = loadAll();
    std::vector<int> expected = committed ? std::vector<int>{0, 2, 3} : std::vector<int>{0, 1, 2, 3};
    ASSERT_EQ(loaded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expectSameStored(discs[expected[i]], loaded[i]);

    // A deletion started after an interrupted one gives the same files as an untroubled one.
    if (!committed) {
      stopAt.clear();
      deleteDiscAt(1);
      EXPECT_EQ(files(), after);
    }
  }
  // Once the marker exists the replacement is finished, never rolled back.
  for (const char* step : {"marker-created", "index-renamed", "data-renamed", "marker-removed"}) {
    restore(before);
    stopAt = step;
    deleteDiscAt(1);
    ASSERT_TRUE(openDatabase());
    closeDatabase();
    EXPECT_EQ(files(), after) << step;
  }
}

TEST_F(CrashTest, ReplacementInterruptedBetweenItsRenamesIsFinishedAtOpen) {
  build();
  const Files before = files();
  deleteDiscAt(0);
  const Files after = files();
  // The state between the two renames, written by hand: new index in place, new data still
  // waiting beside the old one, marker present.
  restore(before);
  writeBytes(path("vorn.idx"), after.index);
  writeBytes(path("vorn.~at"), after.data);
  writeBytes(path("vorn.~ok"), {});
  ASSERT_TRUE(openDatabase());
  closeDatabase();
  EXPECT_EQ(files(), after);
  EXPECT_FALSE(fileExists(path("vorn.~ok")));
  EXPECT_FALSE(fileExists(path("vorn.~at")));
}

}  // namespace
