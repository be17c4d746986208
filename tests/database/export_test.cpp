// Export in its three formats, compared byte for byte with the expected files, and read back by
// the import.
#include <cstring>

#include "database/browser_fixture.h"
#include "database/browser.h"
#include "database/export.h"
#include "database/records.h"
#include "database/store.h"
#include "platform/commdlg.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

// Stores three discs, exports them from the open browser and compares whole files, message boxes
// and list rows with fixed expectations. The discs are stored out of alphabetical order, so a file
// in stored order would not match. Answers to message boxes and actions on dialogs are queued
// before the call that shows them, because that call returns only once the box is closed.
// ExportCsvTest needs none of this and passes single records straight to appendExportedDisc.
const std::string name37(37, 'n');

// Stored B, a, C: exported a, B, C.
class ExportTest : public BrowserTest {
 protected:
  // The discs are added before the browser opens, so its list holds all three. Stored positions
  // stay 0 for B, 1 for a and 2 for C, whatever the order of the rows.
  void SetUp() override {
    BrowserTest::SetUp();
    ASSERT_TRUE(start());
    // Track lengths are in frames, 75 to the second, and are cut to whole seconds: 4499 frames
    // give 59 seconds and "00:59", 4500 give "01:00".
    addDisc({"B", "Second", 0x1111, {{"One", 4499}, {name37, 4500}}, "75:00", 0});
    // 450000 frames are 6000 seconds, which must come out as "100:00": minutes go past two digits
    // and never turn into hours.
    addDisc({"a", "First", 0x2222, {{"Long", 450000}}, "01:40", Programmed});
    // A disc typed in by hand has key 0 and no length text; the formats that carry a length write
    // "00:00" for it.
    addDisc({"C", "Hand Made", 0, {{"Only", 0}}, "", 0});
    openBrowser();
  }
};

// One line per disc: artist, title, track count and disc length, then a name and a time for each
// track.
const std::string expectedCsv =
    "a,First,1,01:40,Long,100:00\r\n"
    "B,Second,2,75:00,One,00:59," + name37 + ",01:00\r\n"
    "C,Hand Made,1,00:00,Only,00:00\r\n";

// Track names are padded to 38 columns so that the times line up: "Long" takes 34 spaces, and a
// name of the full 37 characters still gets one.
const std::string expectedText =
    "a\r\nFirst\r\n1\r\n01:40\r\n"
    "Long" + std::string(34, ' ') + "100:00\r\n\r\n"
    "B\r\nSecond\r\n2\r\n75:00\r\n"
    "One" + std::string(35, ' ') + "00:59\r\n" +
    name37 + " 01:00\r\n\r\n"
    "C\r\nHand Made\r\n1\r\n00:00\r\n"
    "Only" + std::string(34, ' ') + "00:00\r\n\r\n";

// This format holds names only. An empty line ends each disc, so neither track count, lengths nor
// key survive the trip.
const std::string expectedVrn =
    "a\r\nFirst\r\nLong\r\n\r\n"
    "B\r\nSecond\r\nOne\r\n" + name37 + "\r\n\r\n"
    "C\r\nHand Made\r\nOnly\r\n\r\n";

TEST_F(ExportTest, WritesEachFormatByteForByteInTheBrowsersOrder) {
  const struct {
    int filter;
    const char* name;
    const std::string& expected;
  } cases[] = {
      {1, "out.csv", expectedCsv},
      {2, "out.txt", expectedText},
      {3, "out.vrn", expectedVrn},
      {3, "looks-like.csv", expectedVrn},  // the filter decides, not the extension
      {1, "noextension", expectedCsv},
  };
  for (const auto& c : cases) {
    // Filters count from 1, and the name is used as given: "noextension" gets nothing appended.
    exportTo(file(c.name), c.filter);
    EXPECT_EQ(readFile(file(c.name)), c.expected) << c.name;
  }
  EXPECT_TRUE(headless::shownMessageBoxes().empty());
  // The last disc exported is left in the working copy.
  EXPECT_STREQ(editDisc.artist, "C");
  EXPECT_EQ(selectedPosition, 2);
}

using ExportQuotingTest = BrowserTest;

// The title holds a comma and is quoted; the artist and the track hold quotes alone and stay bare,
// without doubling.
TEST_F(ExportQuotingTest, ANameWithQuotesButNoCommaIsWrittenAsItIs) {
  ASSERT_TRUE(start());
  addDisc({"Weird \"Al\" Yankovic", "Off, the Deep End", 0x3333, {{"\"Eat It\"", 4500}}, "01:00", 0});
  openBrowser();
  exportTo(file("al.csv"), 1);
  EXPECT_EQ(readFile(file("al.csv")),
            "Weird \"Al\" Yankovic,\"Off, the Deep End\",1,01:00,\"Eat It\",01:00\r\n");
}

TEST_F(ExportTest, ReplacesAnExistingFileAndReportsOneThatCannotBeCreated) {
  // The old file is longer than the 97 bytes of the export, so any part of it not cut off would
  // show at the end.
  writeFile(file("old.vrn"), std::string(1000, 'x'));
  exportTo(file("old.vrn"), 3);
  EXPECT_EQ(readFile(file("old.vrn")), expectedVrn);

  headless::answerMessageBox(IDOK);
  // No file can be created in /proc, even by root, so the failure does not depend on the rights of
  // the user running the tests.
  exportTo("/proc/vorn-export.csv", 1);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "Unable to create export file");
  EXPECT_EQ(headless::shownMessageBoxes()[0].owner, 0);
  EXPECT_EQ(headless::shownMessageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
}

// The -1 stays in chosen if no dialog was ever recorded, and so cannot pass for the first filter,
// which is 0.
struct ShownFileDialog {
  std::string caption;
  std::vector<std::string> filters;
  int chosen = -1;
};

// Records the file dialog that is up, then cancels it.
void recordAndCancel(ShownFileDialog& shown) {
  // The callback keeps a reference, so the caller's ShownFileDialog must live until the dialog has
  // closed. The escape key at the end is what lets the click that opened the dialog return.
  headless::whenIdle([&shown] {
    HWND box = GetActiveWindow();
    char text[128] = "";
    GetWindowText(box, text, sizeof text);
    shown.caption = text;
    HWND types = GetDlgItem(box, cmb1);
    for (int i = 0; i < SendMessage(types, CB_GETCOUNT, 0, 0); ++i) {
      // CB_GETLBTEXT is given no buffer size, so the array must have room for the longest filter
      // name.
      SendMessage(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      shown.filters.emplace_back(text);
    }
    shown.chosen = static_cast<int>(SendMessage(types, CB_GETCURSEL, 0, 0));
    headless::key(VK_ESCAPE);
  });
}

TEST_F(ExportTest, FileDialogsShowTheirTitlesAndTheFiltersOfTheirStrings) {
  ShownFileDialog save, open;
  recordAndCancel(save);
  clickButton(IDC_BROWSER_EXPORT);
  recordAndCancel(open);
  clickButton(IDC_BROWSER_IMPORT);
  EXPECT_EQ(save.caption, "Export Database");
  EXPECT_EQ(save.filters, (std::vector<std::string>{"CSV Files(*.csv)", "Text Files(*.txt)", "Vorn Files(*.vrn)"}));
  EXPECT_EQ(save.chosen, 0);
  EXPECT_EQ(open.caption, "Import Data");
  EXPECT_EQ(open.filters, (std::vector<std::string>{"Vorn Files(*.vrn)", "All Files(*.*)"}));
  EXPECT_EQ(open.chosen, 0);
  EXPECT_TRUE(headless::shownMessageBoxes().empty());

  // The strings themselves, cut to the buffer like any LoadString.
  char buffer[9];
  // Nine bytes hold eight characters and the terminator; the result counts the characters only.
  EXPECT_EQ(LoadString(0, 2, buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "Vorn Fil");
  // An unknown string gives 0 and must also empty the buffer, which still holds "Vorn Fil" from
  // the call before.
  EXPECT_EQ(LoadString(0, 99, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(ExportTest, AVrnExportImportedAddsUnassignedCopiesWithTheSameNames) {
  exportTo(file("all.vrn"), 3);
  headless::answerMessageBox(IDOK);
  importFrom(file("all.vrn"));
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Added 3 Cd's"});
  ASSERT_EQ(discCount, 6u);
  for (std::int32_t original = 0; original < 3; ++original) {
    const StoredDisc before = storedDisc(original);
    bool found = false;
    for (std::int32_t copy = 3; copy < 6; ++copy) {
      const StoredDisc after = storedDisc(copy);
      // Copies are matched by artist, not by position: the file lists a, B, C, so the copies do
      // not follow the stored order B, a, C.
      if (after.artist != before.artist) continue;
      found = true;
      EXPECT_EQ(after.title, before.title);
      EXPECT_EQ(after.key, 0u);
      EXPECT_EQ(after.length, "");
      ASSERT_EQ(after.tracks.size(), before.tracks.size());
      for (std::size_t t = 0; t < after.tracks.size(); ++t) {
        EXPECT_EQ(after.tracks[t].name, before.tracks[t].name);
        EXPECT_EQ(after.tracks[t].frames, 0);
      }
    }
    EXPECT_TRUE(found) << before.artist;
  }
  // The copies list as unassigned and export with "00:00".
  EXPECT_EQ(rows()[0], "a\t First \tP \t1");
  // The last column is the stored position, which tells the original at 1 from its copy at 3. The
  // copy shows U because its key is 0.
  EXPECT_EQ(rows()[1], "a\t First \tU \t3");
  exportTo(file("again.csv"), 1);
  EXPECT_NE(readFile(file("again.csv")).find("a,First,1,00:00,Long,00:00\r\n"), std::string::npos);
}

// Quoting in the comma-separated format: only fields that hold a comma (or a line break).
TEST(ExportCsvTest, QuotesOnlyTheFieldsThatNeedIt) {
  // Once a field is quoted, the quotes inside it are doubled: "Hi" at the start of a field with a
  // comma turns into three quotes, Hi and two quotes.
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"Plain name", "Plain name"},
      {"Hello, World", "\"Hello, World\""},
      {"Say \"Hi\"", "Say \"Hi\""},
      {"\"Hi\", she said", "\"\"\"Hi\"\", she said\""},
      {"two\nlines", "\"two\nlines\""},
      {"'single' ; semi", "'single' ; semi"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The zeroed record has no length text, hence the "00:00" in each expected line; the 75 frames
    // set below are one second, "00:01".
    DiscRecord disc{};
    std::strcpy(disc.artist, c.name);
    std::strcpy(disc.title, "T");
    disc.trackCount = 1;
    std::strcpy(disc.tracks[0].name, c.name);
    disc.tracks[0].length = 75;
    std::string out;
    appendExportedDisc(out, disc, ExportFormat::Csv);
    EXPECT_EQ(out, std::string(c.written) + ",T,1,00:00," + c.written + ",00:01\r\n") << c.name;
  }
}

}  // namespace
