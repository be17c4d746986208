// Saves cut short: at each file step of every save path (through the interruption hook), and by
// SIGKILL at random moments in a real process. Either way, once the database is opened again,
// every disc reads back whole, as it was before the save or as saved.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "database/interruption.h"
#include "database/store.h"
#include "store_fixture.h"

namespace {

struct Files {
  std::vector<char> index;
  std::vector<char> data;
  bool operator==(const Files&) const = default;
};

std::string stopAt;
std::string firstStep;  // the first step of each save, which counts the saves
int stopOnCall = 1;  // which save of the run stops (an import saves several discs in a row)
int saveCalls = 0;
std::vector<std::string> seen;

bool stopAtChosenStep(const char* step) {
  seen.push_back(step);
  if (firstStep == step) ++saveCalls;
  return stopAt == step && saveCalls == stopOnCall;
}

struct SavePath {
  const char* name;
  std::vector<const char*> steps;
  std::function<void()> save;  // runs on a database of the three discs below
};

class SaveCrashTest : public StoreTest {
 protected:
  Files files() { return {readBytes(path("vorn.idx")), readBytes(path("vorn.dat"))}; }
  void restore(const Files& f) {
    writeBytes(path("vorn.idx"), f.index);
    writeBytes(path("vorn.dat"), f.data);
    discCount = 3;
  }
  const DiscRecord discs[3] = {makeDisc(1, 2, "A"), makeDisc(2, 6, "B"), makeDisc(3, 1, "C")};
};

void saveStored(std::int32_t position, int tracks, const char* title) {
  loadDiscAt(position);
  DiscRecord disc = makeDisc(editDisc.discKey, tracks, editDisc.artist, title);
  disc.inDatabase = 1;
  disc.dataOffset = editDisc.dataOffset;
  editDisc = disc;
  saveEditDisc();
}

TEST_F(SaveCrashTest, EveryInterruptionOfEverySavePathLeavesOldOrNewWhole) {
  const std::vector<const char*> appendSteps = {"record-written", "record-synced", "entry-written", "count-written",
                                                "index-synced"};
  const SavePath paths[] = {
      {"new disc", appendSteps, [] { saveNew(makeDisc(9, 12, "New")); }},
      {"in place", {"journal-synced", "record-written", "record-synced", "journal-removed"},
       [] { saveStored(1, 6, "Renamed"); }},
      {"in place, fewer tracks", {"journal-synced", "record-written", "record-synced", "journal-removed"},
       [] { saveStored(1, 3, "Shorter"); }},
      {"grown", {"record-written", "record-synced", "entry-repointed", "index-synced"},
       [] { saveStored(0, 40, "Longer"); }},
      // An import saves its discs one after another as new discs; the second one is cut short.
      {"import", appendSteps, [] {
         for (std::uint32_t key : {0u, 0u, 0u}) {
           if (!saveNew(makeDisc(key, 5, "Imported"))) break;
         }
       }},
  };
  for (const DiscRecord& disc : discs) ASSERT_TRUE(saveNew(disc));
  const Files before = files();

  for (const SavePath& savePath : paths) {
    SCOPED_TRACE(savePath.name);
    stopOnCall = std::string(savePath.name) == "import" ? 2 : 1;
    firstStep = savePath.steps.front();
    // The untroubled save, for what "new" is.
    restore(before);
    saveInterruption = nullptr;
    savePath.save();
    const Files after = files();
    const std::vector<DiscRecord> saved = loadAll();
    ASSERT_NE(before, after);

    saveInterruption = stopAtChosenStep;
    for (const char* step : savePath.steps) {
      SCOPED_TRACE(step);
      restore(before);
      stopAt = step;
      saveCalls = 0;
      seen.clear();
      savePath.save();
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.back(), step);  // the save did stop there

      // The next start opens the database: the index is the old one or the new one, the old
      // records are untouched (bytes past them are never pointed at), and every disc reads whole.
      ASSERT_TRUE(openDatabase());
      readDiscCount();
      closeDatabase();
      EXPECT_FALSE(fileExists(path("vorn.~jn")));
      Files found = files();
      std::vector<DiscRecord> loaded = loadAll();
      bool asSaved = false;
      if (std::string(savePath.name) == "import") {
        // One or two of the imported discs, each whole.
        ASSERT_GE(loaded.size(), 4u);
        ASSERT_LE(loaded.size(), 5u);
        for (std::size_t i = 0; i < loaded.size(); ++i) expectSameStored(i < 3 ? discs[i] : saved[i], loaded[i]);
        continue;
      }
      EXPECT_TRUE(found.index == before.index || found.index == after.index);
      ASSERT_GE(found.data.size(), before.data.size());
      if (std::string(savePath.name).starts_with("in place")) {
        EXPECT_TRUE(found == before || found == after);
        asSaved = found == after;
      } else {
        asSaved = found.index == after.index;
        EXPECT_TRUE(std::equal(before.data.begin(), before.data.end(), found.data.begin()));
      }
      ASSERT_EQ(loaded.size(), asSaved ? saved.size() : 3u);
      for (std::size_t i = 0; i < loaded.size(); ++i) expectSameStored(asSaved ? saved[i] : discs[i], loaded[i]);
    }
    saveInterruption = nullptr;
  }
}

// The discs the killed writer saves: disc k in version v has its own texts and track count, so a
// record read back can be told whole or torn.
DiscRecord versionOf(std::uint32_t key, int version) {
  int tracks = 1 + static_cast<int>((key * 7 + static_cast<std::uint32_t>(version) * 13) % 40);
  return makeDisc(key, tracks, "K" + std::to_string(key), "V" + std::to_string(version));
}

// Saves forever: new discs, and stored ones rewritten in place, shrunk and grown.
[[noreturn]] void writeUntilKilled(std::uint32_t seed) {
  std::mt19937 random(seed);
  if (!openDatabase()) _exit(1);
  readDiscCount();
  closeDatabase();
  std::vector<int> versions(discCount + 1, 0);  // by key; keys 1 to discCount exist
  for (;;) {
    auto key = static_cast<std::uint32_t>(1 + random() % versions.size());
    if (key == versions.size()) {
      versions.push_back(0);
      saveNew(versionOf(key, 0));
      continue;
    }
    DiscRecord found{};
    found.discKey = key;
    lookupDisc(found);
    editDisc = versionOf(key, ++versions[key]);
    editDisc.inDatabase = found.inDatabase;
    editDisc.dataOffset = found.dataOffset;
    saveEditDisc();
  }
}

TEST_F(SaveCrashTest, KilledAtRandomMomentsDuringSavesTheDatabaseStaysWhole) {
  for (std::uint32_t key : {1u, 2u, 3u}) ASSERT_TRUE(saveNew(versionOf(key, 0)));
  std::mt19937 random(20261216);
  int killedMidway = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) writeUntilKilled(static_cast<std::uint32_t>(random()));
    ::usleep(static_cast<useconds_t>(2000 + random() % 30000));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    killedMidway += WIFSIGNALED(status) ? 1 : 0;

    // Open as the next start would; every disc is a whole version of itself, keys in order.
    ASSERT_TRUE(openDatabase());
    readDiscCount();
    closeDatabase();
    std::vector<DiscRecord> loaded = loadAll();
    ASSERT_GE(loaded.size(), 3u);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      const DiscRecord& disc = loaded[i];
      ASSERT_EQ(disc.discKey, i + 1);
      ASSERT_EQ(disc.title[0], 'V');
      expectSameStored(versionOf(disc.discKey, std::atoi(disc.title + 1)), disc);
    }
    // Keep the runs short: start each one from three discs again.
    if (loaded.size() > 30) {
      TearDown();
      SetUp();
      for (std::uint32_t key : {1u, 2u, 3u}) ASSERT_TRUE(saveNew(versionOf(key, 0)));
    }
  }
  EXPECT_EQ(killedMidway, 40);
}

}  // namespace
