// The disc dialogs run modally over the database browser: "Edit" on an assigned disc opens Edit
// Disc, on an unassigned one New Disc (where "&Assign" also removes the record being edited),
// "&Program" opens Program Disc. The dialogs are driven from idle actions of their nested loops.
#include <string>
#include <vector>

#include "app/globals.h"
#include "database/browser.h"
#include "database/records.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

namespace {

// Control ids of the database browser.
constexpr int BrowserList = 700;
constexpr int BrowserEdit = 701;
constexpr int BrowserProgram = 702;
constexpr int BrowserCount = 704;

// A click in the middle of a control of the dialog that is up (the active window).
class FromBrowserTest : public DiscDialogTest {
 protected:
  // The tests queue input and message box answers in advance. A leftover action means that a
  // dialog closed early or never opened, so these checks catch a script that ran out of step; they
  // come before the base class tears the program down.
  void TearDown() override {
    EXPECT_EQ(headless::pendingIdleActions(), 0);
    EXPECT_EQ(headless::idleFaults(), 0);
    EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
    DiscDialogTest::TearDown();
  }
  // Opens the browser and selects the row whose line starts with artist.
  void selectInBrowser(const std::string& artist) {
    // An open browser is used as it is, so a test can select a second time without reopening it.
    if (browserDialog == 0) press('D', headless::Control);
    ASSERT_NE(browserDialog, 0);
    const auto lines = rows(browserDialog, BrowserList);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The tab belongs to the match: "Band" must not find a line that starts with "Band 2". The
      // first matching line wins.
      if (lines[i].rfind(artist + "\t", 0) == 0) {
        clickRow(browserDialog, BrowserList, static_cast<int>(i));
        return;
      }
    }
    FAIL() << "no line for " << artist;
  }
};

TEST_F(FromBrowserTest, EditRenamesTheDiscInTheDriveAndTheBrowserListsTheNewName) {
  startWith("track 4:00\ntrack 3:00\n");
  storeDriveDisc("Old Name");
  selectInBrowser("Old Name");
  headless::whenIdle([] { headless::type("New Name"); });  // the artist, all of it selected
  headless::whenIdle([] { headless::key(VK_RETURN); });
  // This click returns only after the nested Edit Disc has closed, so its input is queued
  // beforehand and the results can be checked right after it.
  clickItem(browserDialog, BrowserEdit);
  EXPECT_EQ(editDialog, 0);
  ASSERT_EQ(storedDiscs().size(), 1u);
  EXPECT_EQ(storedDiscs()[0].artist, "New Name");
  EXPECT_EQ(std::string(currentDisc.artist), "New Name");
  // Read again after the edit, since lines fetched earlier would still show the old name.
  const auto lines = rows(browserDialog, BrowserList);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("New Name\t", 0), 0u) << lines[0];
}

// Assigning an unassigned record to the disc in the drive replaces two records by one: the drive's
// stored disc and the edited record go, and a new one is appended. Three records become 3 - 2 + 1
// = 2.
TEST_F(FromBrowserTest, AssignReplacesTheStoredDiscAndTheUnassignedRecordAfterNoThenYes) {
  startWith("track 4:00\ntrack 3:00\ntrack 2:00\n");
  const std::uint32_t key = currentDisc.discKey;
  // This record has no part in the assignment and must survive it at the front of the index.
  typeInDisc("2", "Before");
  typeInDisc("2", "Typed");
  storeDriveDisc("Stored");
  ASSERT_EQ(storedDiscs().size(), 3u);

  selectInBrowser("Typed");
  // Answers are used in the order given: the first click on 506 meets No and leaves New Disc open,
  // the second meets Yes.
  headless::answerMessageBox(IDNO);
  headless::answerMessageBox(IDYES);
  headless::whenIdle([] { clickInActive(506); });  // No: stays open
  headless::whenIdle([] { clickInActive(506); });  // Yes
  clickItem(browserDialog, BrowserEdit);

  ASSERT_EQ(headless::shownMessageBoxes().size(), 2u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "The current disc is already in the database, overide it?");
  EXPECT_EQ(newDiscDialog, 0);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 2u) << "the stored disc and the unassigned record both gone, one appended";
  EXPECT_EQ(discs[0].artist, "Before");
  EXPECT_EQ(discs[1].artist, "Typed");
  EXPECT_EQ(discs[1].key, key);
  // The record was typed with 2 tracks; the assigned one takes the 3 tracks of the disc in the
  // drive, with default names.
  EXPECT_EQ(discs[1].trackCount, 3);
  EXPECT_EQ(discs[1].names, (std::vector<std::string>{"Track 1", "Track 2", "Track 3"}));
  EXPECT_EQ(selectedPosition, 1);
  EXPECT_EQ(std::string(currentDisc.artist), "Typed");
  EXPECT_EQ(itemText(browserDialog, BrowserCount), "2");
  const auto lines = rows(browserDialog, BrowserList);
  // The row is asked for and not assumed to equal selectedPosition, which counts in index order
  // while the list may be arranged differently.
  const int selected = selectedRow(browserDialog, BrowserList);
  ASSERT_GE(selected, 0);
  EXPECT_EQ(lines[static_cast<std::size_t>(selected)].rfind("Typed\t", 0), 0u) << "the new record is selected";
  // A "U" in the flag column marks an unassigned disc.
  EXPECT_EQ(lines[static_cast<std::size_t>(selected)].find("\tU \t"), std::string::npos) << "no longer unassigned";
}

// Records lie one after another in the data file, so a record growing from 2 to 5 tracks no longer
// fits in its old place. The test proves that the neighbour keeps both its offset and its bytes.
TEST_F(FromBrowserTest, ARaisedTrackCountOfAStoredUnassignedDiscNeverOverwritesTheNextRecord) {
  ASSERT_TRUE(start());
  typeInDisc("2", "First");
  typeInDisc("2", "Second");
  const auto before = storedDiscs();
  ASSERT_EQ(before.size(), 2u);
  // Everything from the second record to the end of the file, taken before the edit.
  const std::string secondBytes = dataFileBytes().substr(static_cast<std::size_t>(before[1].offset));

  selectInBrowser("First");
  headless::whenIdle([] { clickInActive(501); });  // "&Number of Tracks..."
  headless::whenIdle([] { headless::type("5"); });
  headless::whenIdle([] { headless::key(VK_RETURN); });
  headless::whenIdle([] { clickInActive(504); });
  headless::whenIdle([] {
    // Four steps down lead from track 1 to track 5, whose default name is then selected and
    // replaced by the typing.
    for (int i = 0; i < 4; ++i) headless::key(VK_DOWN);
    headless::type("Fifth");
  });
  headless::whenIdle([] { clickInActive(IDOK); });
  clickItem(browserDialog, BrowserEdit);
  EXPECT_EQ(newDiscDialog, 0);

  const auto after = storedDiscs();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].artist, "First");
  EXPECT_EQ(after[0].trackCount, 5);
  EXPECT_EQ(after[0].names, (std::vector<std::string>{"Track 1", "Track 2", "Track 3", "Track 4", "Fifth"}));
  EXPECT_EQ(after[1].offset, before[1].offset);
  // Only the old length is compared, as the file may have grown behind the second record.
  EXPECT_EQ(dataFileBytes().substr(static_cast<std::size_t>(before[1].offset), secondBytes.size()), secondBytes)
      << "the second record's bytes are untouched";
  EXPECT_EQ(after[1].artist, "Second");
  EXPECT_EQ(after[1].names, (std::vector<std::string>{"Track 1", "Track 2"}));
}

TEST_F(FromBrowserTest, ProgramSavedFromTheBrowserMarksTheLine) {
  startWith("track 4:00\ntrack 3:00\ntrack 2:00\n");
  storeDriveDisc("Band");
  selectInBrowser("Band");
  // Select All puts the tracks into the programme in disc order, hence 1, 2, 3 below.
  headless::whenIdle([] { clickInActive(3); });  // "Se&lect All >>"
  headless::whenIdle([] { clickInActive(IDOK); });
  clickItem(browserDialog, BrowserProgram);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NE(discs[0].flags & Programmed, 0u);
  EXPECT_EQ(discs[0].programme, (std::vector<int>{1, 2, 3}));
  const auto lines = rows(browserDialog, BrowserList);
  ASSERT_EQ(lines.size(), 1u);
  // A "P" in the flag column marks a disc with a stored programme.
  EXPECT_NE(lines[0].find("\tP \t"), std::string::npos) << lines[0];
  EXPECT_EQ(selectedRow(browserDialog, BrowserList), 0);
  EXPECT_NE(currentDisc.flags & Programmed, 0u) << "the disc in the drive takes the programme";
}

}  // namespace
