// What the disc dialogs' saves write: with dialogs open at the same time (Edit Disc and Program
// Disc never together, New Disc beside either) each save writes only its own part of the disc, so
// that no dialog undoes another's work and no key is stored twice; a database that can't be
// opened is reported once.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/browser_ids.h"
#include "resources/disc_dialog_ids.h"
#include "resources/ids.h"

namespace {


const char threeTracks[] = "track 4:00\ntrack 3:00\ntrack 2:00\n";

class SideBySideTest : public DiscDialogTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(headless::pendingIdleActions(), 0);
    EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
    DiscDialogTest::TearDown();
  }
  bool grayed(int id) const { return (menuState(id) & MF_GRAYED) != 0; }
  int storedWithKey(std::uint32_t key) const {
    const auto discs = storedDiscs();
    return static_cast<int>(std::count_if(discs.begin(), discs.end(), [key](const StoredDisc& d) { return d.key == key; }));
  }
  // Ctrl+A on the main window (in a dialog's text field it selects the text) opens New Disc.
  void openNewDisc() {
    clickControl(IDC_ARTIST);
    press('A', headless::Control);
  }
  // New Disc from the menu, an artist typed, assigned to the disc in the drive.
  void assignTyped(const std::string& artist) {
    openNewDisc();
    ASSERT_NE(newDiscDialog, 0);
    clickItem(newDiscDialog, IDC_NEWARTIST);
    type(artist);
    clickItem(newDiscDialog, IDC_ASSIGN);
    ASSERT_EQ(newDiscDialog, 0);
  }
};

TEST_F(SideBySideTest, EditAndProgramNeverOpenTogetherAndTheMenuSaysSo) {
  startWith(threeTracks);
  for (const auto& [first, second] : {std::pair{'E', 'P'}, std::pair{'P', 'E'}}) {
    press(static_cast<unsigned>(first), headless::Control);
    HWND& opened = first == 'E' ? editDialog : programDialog;
    ASSERT_NE(opened, 0);
    press(static_cast<unsigned>(second), headless::Control);
    EXPECT_EQ(first == 'E' ? programDialog : editDialog, 0);
    EXPECT_EQ(browserDialog, 0);
    press('D', headless::Control);
    EXPECT_EQ(browserDialog, 0);

    // New Disc opens beside it; closing it leaves Edit, Program and View Database grayed.
    openNewDisc();
    ASSERT_NE(newDiscDialog, 0);
    press(VK_ESCAPE);
    ASSERT_EQ(newDiscDialog, 0);
    EXPECT_TRUE(grayed(IDM_EDITDISC));
    EXPECT_TRUE(grayed(IDM_PROGRAM));
    EXPECT_TRUE(grayed(IDM_DATABASE));

    SetActiveWindow(opened);
    press(VK_ESCAPE);
    ASSERT_EQ(opened, 0);
    EXPECT_FALSE(grayed(IDM_EDITDISC));
    EXPECT_FALSE(grayed(IDM_PROGRAM));
    EXPECT_FALSE(grayed(IDM_DATABASE));
  }
}

// Program Disc open, New Disc assigns typed names to the disc in the drive, then the programme is
// saved: both the names and the programme are stored, once.
TEST_F(SideBySideTest, AProgrammeSavedAfterAnAssignKeepsTheAssignedNames) {
  startWith(threeTracks);
  const std::uint32_t key = currentDisc.discKey;
  press('P', headless::Control);
  const HWND program = programDialog;
  ASSERT_NE(program, 0);
  clickRow(program, IDC_AVAILABLE, 2, true);  // 3
  clickRow(program, IDC_AVAILABLE, 0, true);  // 1

  assignTyped("Typed Band");
  clickItem(program, IDOK);
  ASSERT_EQ(programDialog, 0);

  ASSERT_EQ(storedWithKey(key), 1);
  const StoredDisc disc = storedDiscs()[0];
  EXPECT_EQ(disc.artist, "Typed Band");
  EXPECT_EQ(disc.programme, (std::vector<int>{3, 1}));
  EXPECT_NE(disc.flags & Programmed, 0u);
  EXPECT_EQ(std::string(currentDisc.artist), "Typed Band");
}

// Edit Disc open on a disc that is not stored yet; New Disc assigns it; then Edit Disc saves:
// the one record takes Edit's names.
TEST_F(SideBySideTest, AnEditSavedAfterAnAssignOfTheSameDiscStoresItsKeyOnce) {
  startWith(threeTracks);
  const std::uint32_t key = currentDisc.discKey;
  press('E', headless::Control);
  const HWND edit = editDialog;
  ASSERT_NE(edit, 0);
  type("Edited Band");

  assignTyped("Typed Band");
  ASSERT_EQ(storedWithKey(key), 1);
  clickItem(edit, IDOK);
  ASSERT_EQ(editDialog, 0);

  EXPECT_EQ(storedWithKey(key), 1) << "the files never hold one key twice";
  EXPECT_EQ(storedDiscs()[0].artist, "Edited Band");
  EXPECT_EQ(std::string(currentDisc.artist), "Edited Band");
}

// Files written before keys were kept unique may hold one twice: the browser's Edit on the second
// line renames the second record, not the first.
TEST_F(SideBySideTest, EditFromTheBrowserWritesTheRecordOfItsOwnLine) {
  startWith(threeTracks);
  const std::uint32_t key = currentDisc.discKey;
  for (const char* artist : {"Aaa First", "Bbb Second"}) {
    std::memcpy(&editDisc, &currentDisc, sizeof editDisc);
    std::strcpy(editDisc.artist, artist);
    editDisc.inDatabase = 0;
    ASSERT_TRUE(saveEditDisc());
  }
  ASSERT_EQ(storedWithKey(key), 2);

  press('D', headless::Control);
  ASSERT_NE(browserDialog, 0);
  clickRow(browserDialog, IDC_BROWSER_LIST, 1);  // "Bbb Second": the list is sorted
  headless::whenIdle([] { headless::type("Ccc Renamed"); });  // the artist, all of it selected
  headless::whenIdle([] { headless::key(VK_RETURN); });
  clickItem(browserDialog, IDC_BROWSER_EDIT);

  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(discs[0].artist, "Aaa First");
  EXPECT_EQ(discs[1].artist, "Ccc Renamed");
}

class SaveFailureTest : public SideBySideTest, public ::testing::WithParamInterface<char> {};

// Edit Disc (Ctrl+E) and Program Disc (Ctrl+P) saving when the data file has gone.
TEST_P(SaveFailureTest, ASaveThatCannotOpenTheDatabaseSaysSoOnce) {
  const char shortcut = GetParam();
  startWith(threeTracks);
  storeDriveDisc("Stored");
  ASSERT_TRUE(std::filesystem::remove(dataDirectory() + "/vorn.dat"));
  press(static_cast<unsigned>(shortcut), headless::Control);
  HWND dialog = shortcut == 'E' ? editDialog : programDialog;
  ASSERT_NE(dialog, 0);
  headless::resetRecords();
  headless::answerMessageBox(IDOK);
  headless::answerMessageBox(IDOK);  // a second box would take this answer
  clickItem(dialog, IDOK);
  EXPECT_EQ(headless::shownMessageBoxes().size(), 1u);
  headless::resetRecords();  // the answer left over is not a fault here
}

INSTANTIATE_TEST_SUITE_P(EditAndProgram, SaveFailureTest, ::testing::Values('E', 'P'));

}  // namespace
