// Import of .vrn files: the check that lets a whole file in or nothing, the discs it adds and the
// browser rebuilt after it.
#include <cstring>

#include <filesystem>

#include "database/browser_fixture.h"
#include "database/browser.h"
#include "database/import.h"
#include "database/records.h"
#include "database/store.h"
#include "database/vrn_file.h"
#include "platform/user.h"
#include "support/private_mounts.h"
#include "support/temp_dir.h"

namespace {

// Writes small .vrn texts, imports them through the browser and checks the message box, the count,
// the rows and the stored records. A table of cases pins the limits of the check, and a separate
// test runs checkVrn and then readVrnDisc over the same bytes without a database. The answer to
// the message box is queued before each import, because the import shows its result before it
// returns. lines() builds numbered track lines, so lines(2, "t") gives t1 and t2, each ended by CR
// LF.
std::string lines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// The label becomes part of the test's name, so it must be unique and hold letters and digits
// only. Whether a case counts as a failure is read from its message, not stored apart.
struct ImportCase {
  const char* label;
  std::string file;
  std::string message;
  unsigned added;
};

class ImportCaseTest : public BrowserTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportCaseTest, ChecksTheWholeFileBeforeAddingAnything) {
  const ImportCase& c = GetParam();
  ASSERT_TRUE(start());
  // One disc is there beforehand, so a refused file can be seen to leave an existing database
  // alone; every expected count is therefore 1 + added.
  addDisc({"Already", "There", 7, {{"Song", 100}}, "01:00", 0});
  openBrowser();
  writeFile(file("in.vrn"), c.file);
  const auto indexBefore = readFile(file("vorn.idx"));
  headless::answerMessageBox(IDOK);
  importFrom(file("in.vrn"));

  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.text, c.message);
  EXPECT_EQ(box.owner, browserDialog);
  EXPECT_EQ(box.caption, "Vorn");
  // Only refusals name a line, so this text decides which icon the box must have and whether the
  // index must be unchanged.
  const bool failed = c.message.find(" - at line ") != std::string::npos;
  EXPECT_EQ(box.type, failed ? MB_OK | MB_ICONEXCLAMATION : MB_OK);
  EXPECT_EQ(discCount, 1 + c.added);
  EXPECT_EQ(rows().size(), 1 + c.added);
  EXPECT_EQ(countText(), std::to_string(1 + c.added));
  if (failed) {
    // Several refused files begin with a good disc. An unchanged index shows that this disc was
    // not added before the bad line was met.
    EXPECT_EQ(readFile(file("vorn.idx")), indexBefore);
  }
}

const std::string disc1 = "Artist\r\nTitle\r\nSong\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ImportCaseTest,
    ::testing::Values(
        ImportCase{"Empty", "", "Added 0 Cd's", 0},
        ImportCase{"TwoDiscs", disc1 + "B\r\nT\r\nX\r\nY\r\n\r\n", "Added 2 Cd's", 2},
        ImportCase{"LastDiscWithoutItsEmptyLine", disc1 + "B\r\nT\r\nX\r\n", "Added 1 Cd's", 1},
        ImportCase{"TrailingPartialLine", disc1 + "B\r\nT", "Added 1 Cd's", 1},
        ImportCase{"Line37", "A\r\n" + std::string(37, 'x') + "\r\nX\r\n\r\n", "Added 1 Cd's", 1},
        ImportCase{"Line38", disc1 + "A\r\nT\r\n" + std::string(38, 'x') + "\r\n\r\n", "Line too long - at line 7", 0},
        ImportCase{"Tracks99", "A\r\nT\r\n" + lines(99, "t") + "\r\n", "Added 1 Cd's", 1},
        ImportCase{"Tracks100", "A\r\nT\r\n" + lines(100, "t") + "\r\n", "No tracks - at line 103", 0},
        ImportCase{"NoTrackLine", "A\r\nT\r\n\r\n", "No tracks - at line 3", 0},
        ImportCase{"TwoEmptyLines", disc1 + "\r\n" + disc1, "No tracks - at line 5", 0},
        ImportCase{"EmptyLineFirst", "\r\n" + disc1, "No tracks - at line 1", 0},
        ImportCase{"LineFeedsOnly", "Artist\nTitle\nSong\n\n", "Unexpcted end of line - at line 1", 0},
        ImportCase{"LineFeedAfterGoodDisc", disc1 + "A\r\nT\n", "Unexpcted end of line - at line 6", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BrowserTest, ImportedDiscsAreUnassignedNamesOnly) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  openBrowser();
  // 37 characters is the longest line the check lets through, so this name must arrive uncut.
  const std::string name37(37, 'q');
  // A CR inside a line is not part of it for the check, nor for the reading.
  writeFile(file("in.vrn"), "Art\rist\r\nTitle\r\nOne\r\n" + name37 + "\r\n\r\nSolo\r\nS\r\n" + lines(99, "n") + "\r\n");
  headless::answerMessageBox(IDOK);
  importFrom(file("in.vrn"));
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Added 2 Cd's"});
  ASSERT_EQ(discCount, 2u);

  const StoredDisc first = storedDisc(0);
  EXPECT_EQ(first.artist, "Artist");
  EXPECT_EQ(first.title, "Title");
  EXPECT_EQ(first.key, 0u);
  // The file carries no key and no lengths, hence key 0, an empty length text and 0 frames for
  // each track.
  EXPECT_EQ(first.length, "");
  ASSERT_EQ(first.tracks.size(), 2u);
  EXPECT_EQ(first.tracks[0].name, "One");
  EXPECT_EQ(first.tracks[1].name, name37);
  EXPECT_EQ(first.tracks[1].frames, 0);
  loadDiscAt(1);
  EXPECT_EQ(editDisc.trackCount, 99);
  // The play order of an imported disc covers all its tracks, here the full 99.
  EXPECT_EQ(editDisc.orderCount, 99);
  EXPECT_EQ(editDisc.flags, 0u);
  EXPECT_STREQ(editDisc.tracks[98].name, "n99");

  EXPECT_EQ(rows(), (std::vector<std::string>{"Artist\t Title \tU \t0", "Solo\t S \tU \t1"}));
  EXPECT_EQ(selectedRow(), 0);
  EXPECT_EQ(browserSelection, 1);
}

TEST_F(BrowserTest, ImportingTheSameFileTwiceAddsItsDiscsTwice) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  openBrowser();
  writeFile(file("in.vrn"), "A\r\nT\r\nX\r\n\r\nB\r\nU\r\nY\r\n\r\n");
  for (int round = 1; round <= 2; ++round) {
    headless::answerMessageBox(IDOK);
    importFrom(file("in.vrn"));
  }
  // One beep of type 0 for each import.
  EXPECT_EQ(headless::beeps(), (std::vector<UINT>{0, 0}));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Added 2 Cd's", "Added 2 Cd's"}));
  // Nothing is merged. Rows with the same artist and title follow their stored positions, so the
  // copies from the second round, 2 and 3, come behind 0 and 1.
  EXPECT_EQ(rows(), (std::vector<std::string>{"A\t T \tU \t0", "A\t T \tU \t2", "B\t U \tU \t1", "B\t U \tU \t3"}));
}

TEST_F(BrowserTest, AFileThatCannotBeOpenedOrACancelAddsNothing) {
  ASSERT_TRUE(start());
  openBrowser();
  headless::answerMessageBox(IDOK);
  importFrom(file("missing.vrn"));
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "Unable to open export file");
  EXPECT_EQ(headless::shownMessageBoxes()[0].owner, browserDialog);
  EXPECT_EQ(headless::shownMessageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
  // Clears the box recorded above, so that the next check sees only what the cancel does.
  headless::resetRecords();
  cancelImport();
  EXPECT_TRUE(headless::shownMessageBoxes().empty());
  EXPECT_EQ(discCount, 0u);
}

// The two passes on their own: the reading pass takes exactly the discs the check counted.
TEST(VrnPassesTest, ReadingFollowsTheCheck) {
  // Stray CRs stand before a line end and at the start of a line, and the third disc breaks off in
  // its title. The check must count 2 and the reading must stop after the same 2.
  const std::string text = "A\r\r\nT\r\n\rX\r\n\r\nB\r\nU\r\nY\r\n\r\nC\r\nV";
  // Opened for reading only, so the bytes of the constant string are not changed through the cast.
  // The string must outlive the stream.
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  ASSERT_NE(file, nullptr);
  const VrnCheck check = checkVrn(file);
  EXPECT_EQ(check.error, VrnOk);
  EXPECT_EQ(check.discs, 2);
  // The check has read through the file; without going back, the reading pass would not start at
  // the first disc.
  std::rewind(file);
  DiscRecord disc{};
  ASSERT_TRUE(readVrnDisc(file, disc));
  EXPECT_STREQ(disc.artist, "A");
  EXPECT_STREQ(disc.tracks[0].name, "X");
  EXPECT_EQ(disc.trackCount, 1);
  ASSERT_TRUE(readVrnDisc(file, disc));
  EXPECT_STREQ(disc.artist, "B");
  EXPECT_FALSE(readVrnDisc(file, disc)) << "the incomplete third disc";
  // The same record is used for each read, so the failed one must clear it or the artist of the
  // second disc would remain.
  EXPECT_EQ(disc.artist[0], '\0');
  std::fclose(file);
}

TEST_F(BrowserTest, ImportOnAFullDiskStopsAtTheFirstFailureWithOneMessage) {
  PrivateMounts mounts;
  if (!mounts.ready()) GTEST_SKIP() << mounts.reason();
  TempDir data;
  // Each disc takes 90 + 43 * 99 = 4347 bytes of data, so 65536 bytes run out well before the 30
  // discs of the file.
  ASSERT_TRUE(mounts.smallFilesystem(data.path(), 16 * 4096));  // room for about a dozen such discs
  setting("datafile", data.path() + "/");
  ASSERT_TRUE(start());
  openBrowser();
  std::string discs;
  for (int i = 1; i <= 30; ++i) discs += "Artist " + std::to_string(i) + "\r\nTitle\r\n" + lines(99, "t") + "\r\n";
  // The data directory is the small file system: the file to import lies elsewhere.
  const std::string in = programDirectory() + "/in.vrn";
  writeFile(in, discs);
  headless::answerMessageBox(IDOK);
  importFrom(in);

  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
  // Strictly between 0 and 30: the disk filled up in the middle of the import, not before it and
  // not after.
  EXPECT_GT(discCount, 0u);
  EXPECT_LT(discCount, 30u);
  // The database began empty, so discCount is also the number of discs added that the message must
  // give.
  EXPECT_EQ(box.text, "error writing data file - Added " + std::to_string(discCount) + " Cd's");
  EXPECT_EQ(rows().size(), discCount);
  // What was added is whole; the disc that failed left nothing behind.
  for (std::uint32_t i = 0; i < discCount; ++i) {
    StoredDisc stored = storedDisc(static_cast<std::int32_t>(i));
    EXPECT_EQ(stored.artist, "Artist " + std::to_string(i + 1));
    EXPECT_EQ(stored.tracks.size(), 99u);
  }
  // Any bytes left from the disc that failed would make the file longer than a whole number of
  // records.
  EXPECT_EQ(static_cast<std::uint64_t>(std::filesystem::file_size(data.file("vorn.dat"))), discCount * (90 + 43 * 99));
  // data is destroyed before mounts, being declared after it, so its directory has to be released
  // here.
  mounts.unmount(data.path());
}

}  // namespace
