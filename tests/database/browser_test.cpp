// The database browser driven as a user would: its list, its markers and the commands on the
// selected disc, checked on the list rows, the count, the message boxes and the files.
#include <cstring>
#include <filesystem>

#include "app/dialog_procs.h"
#include "app/globals.h"
#include "database/browser_fixture.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

namespace {

TestDisc disc(const std::string& artist, const std::string& title, std::uint32_t key, int tracks = 2,
              std::uint32_t flags = 0) {
  TestDisc d{artist, title, key, {}, "10:00", flags};
  for (int i = 1; i <= tracks; ++i) d.tracks.push_back({"Song " + std::to_string(i), 4500 * i});
  return d;
}

TEST_F(BrowserTest, ListsByArtistWithoutRegardToCaseAndActsOnThePositionInTheLine) {
  ASSERT_TRUE(start());
  addDisc(disc("beta", "Two", 1));
  addDisc(disc("Alpha", "One", 2));
  addDisc(disc("alpha", "Zero", 3));
  openBrowser();

  // Alpha and alpha count as equal; both their titles and their positions then put One before
  // Zero. The blank mark column means assigned and not programmed.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha\t One \t  \t1", "alpha\t Zero \t  \t2", "beta\t Two \t  \t0"}));
  EXPECT_EQ(countText(), "3");
  EXPECT_EQ(selectedRow(), 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(browserDialog, IDC_BROWSER_LIST));

  // Row 2 holds position 0, row 1 position 2: the command takes the disc the line names.
  for (auto [row, question] : {std::pair{2, "Delete beta - Two?"}, std::pair{1, "Delete alpha - Zero?"}}) {
    clickRow(row);
    // browserSelection counts from 1, the row from 0: row 2 gives 3.
    EXPECT_EQ(browserSelection, row + 1);
    // Answering No keeps the disc, so the second round finds the same rows.
    headless::answerMessageBox(IDNO);
    clickButton(IDC_BROWSER_DELETE);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{question});
  }
  EXPECT_EQ(discCount, 3u);
}

TEST_F(BrowserTest, MarksUnassignedAndProgrammedDiscsAndRefusesToProgramThem) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  // The key 0 is what gives this disc its U mark.
  addDisc(disc("Hand", "Made", 0, 2));
  addDisc(disc("Solo", "Single", 0, 1));
  addDisc(disc("One", "Track", 5, 1));
  addDisc(disc("Prog", "Rammed", 6, 3, Programmed));
  addDisc(disc("Plain", "Disc", 7, 3));
  openBrowser();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hand\t Made \tU \t0", "One\t Track \t  \t2", "Plain\t Disc \t  \t4",
                                              "Prog\t Rammed \tP \t3", "Solo\t Single \tU \t1"}));

  // Solo is both unassigned and of one track. The text expected for it shows that the single entry
  // is checked before the missing key.
  const struct {
    int row;
    const char* refusal;
  } refusals[] = {
      {0, "Hand - Made is unassigned"},
      {1, "One - Track has only one entry"},
      {4, "Solo - Single has only one entry"},
  };
  StandInDialog programme("CDPROG", &programDialogProc);
  for (const auto& r : refusals) {
    clickRow(r.row);
    headless::answerMessageBox(IDOK);
    clickButton(IDC_BROWSER_PROGRAM);
    ASSERT_EQ(headless::shownMessageBoxes().size(), 1u) << r.refusal;
    const auto& box = headless::shownMessageBoxes()[0];
    EXPECT_EQ(box.text, r.refusal);
    EXPECT_EQ(box.owner, browserDialog);
    EXPECT_EQ(box.caption, "Vorn");
    EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(headless::beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    // Cleared in each round, so the next one can expect exactly one box and one beep.
    headless::resetRecords();
  }
  EXPECT_EQ(programme.opened(), 0);

  // An assigned disc of several tracks, programmed or not, gets the Program Disc dialog.
  for (int row : {2, 3}) {
    clickRow(row);
    endStandIn();
    clickButton(IDC_BROWSER_PROGRAM);
  }
  EXPECT_EQ(programme.opened(), 2);
  // Only the last opening is remembered: row 2 was Plain, row 3 is Prog.
  EXPECT_EQ(programme.artistAtOpening(), "Prog");
  EXPECT_EQ(programme.ownerAtOpening(), browserDialog);
  EXPECT_TRUE(headless::shownMessageBoxes().empty());
}

TEST_F(BrowserTest, DeletingTheLastRowSelectsTheNewLastRowAndTheOnlyDiscLeavesNone) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  addDisc(disc("C", "Three", 3));
  addDisc(disc("A", "One", 1));
  addDisc(disc("B", "Two", 2));
  openBrowser();

  // Sorted, the rows are A, B, C, so row 2 is disc C although it lies at position 0.
  clickRow(2);
  headless::answerMessageBox(IDYES);
  clickButton(IDC_BROWSER_DELETE);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "Delete C - Three?");
  // The second button, No, is the default, so a hasty Enter deletes nothing.
  EXPECT_EQ(headless::shownMessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(headless::beeps(), std::vector<UINT>{MB_ICONQUESTION});
  // Positions after the deleted one move down.
  EXPECT_EQ(rows(), (std::vector<std::string>{"A\t One \t  \t0", "B\t Two \t  \t1"}));
  // Row 2 is gone, so the selection falls back to row 1, now the last.
  EXPECT_EQ(selectedRow(), 1);
  EXPECT_EQ(countText(), "2");

  clickRow(0);
  headless::answerMessageBox(IDYES);
  clickButton(IDC_BROWSER_DELETE);
  EXPECT_EQ(rows(), std::vector<std::string>{"B\t Two \t  \t0"});
  // B has moved up into the row of the deleted A, and the selection stays on that row.
  EXPECT_EQ(selectedRow(), 0);

  // No click is needed, as the only row is already selected.
  headless::answerMessageBox(IDYES);
  clickButton(IDC_BROWSER_DELETE);
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(selectedRow(), -1);
  EXPECT_EQ(countText(), "0");
  // Without discs the index is just its 4-byte count, and the data file has no records left.
  EXPECT_EQ(std::filesystem::file_size(file("vorn.idx")), 4u);
  EXPECT_EQ(std::filesystem::file_size(file("vorn.dat")), 0u);
}

TEST_F(BrowserTest, AnArtistChangedInTheEditDialogMovesTheLineAndItsSelection) {
  ASSERT_TRUE(start());
  addDisc(disc("Abba", "Gold", 1));
  addDisc(disc("Beatles", "Red", 2));
  addDisc(disc("Cream", "Wheels", 3));
  openBrowser();
  StandInDialog edit("CDINPUT", &editDiscDialogProc);

  clickRow(0);
  // Plays the part of the real dialog: it changes the loaded disc, saves it and reports that the
  // list is out of date.
  endStandIn([] {
    std::strcpy(editDisc.artist, "Zappa");
    saveEditDisc();
    // The browser rebuilds its list on this flag and sets it back to 0, which is checked below.
    discListChanged = 1;
  });
  clickButton(IDC_BROWSER_EDIT);
  EXPECT_EQ(edit.artistAtOpening(), "Abba");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Beatles\t Red \t  \t1", "Cream\t Wheels \t  \t2", "Zappa\t Gold \t  \t0"}));
  // The selection follows the disc and not the row. Zappa moved from row 0 to row 2 but keeps
  // position 0, as the save replaced its record.
  EXPECT_EQ(selectedRow(), 2);
  EXPECT_EQ(browserSelection, 3);
  EXPECT_EQ(discListChanged, 0);

  // Names of tracks only: the list stays as it is.
  clickRow(1);
  endStandIn([] {
    std::strcpy(editDisc.tracks[0].name, "Sunshine");
    // The flag is left at 0 here, which is how the browser knows that no line has changed.
    saveEditDisc();
  });
  clickButton(IDC_BROWSER_EDIT);
  EXPECT_EQ(selectedRow(), 1);
  // Row 1 is Cream, which was added third and so lies at position 2.
  EXPECT_EQ(storedDisc(2).tracks[0].name, "Sunshine");
}

TEST_F(BrowserTest, EnterAndDoubleClickEditEscapeCloses) {
  ASSERT_TRUE(start());
  addDisc(disc("Known", "Disc", 9));
  addDisc(disc("Typed", "In", 0));
  openBrowser();
  StandInDialog edit("CDINPUT", &editDiscDialogProc);
  StandInDialog newDisc("CDADDNEW", &newDiscDialogProc);

  // The list has the focus; Enter goes to the default button, Edit.
  endStandIn();
  press(VK_RETURN);
  EXPECT_EQ(edit.opened(), 1);
  EXPECT_EQ(edit.artistAtOpening(), "Known");
  EXPECT_EQ(edit.ownerAtOpening(), browserDialog);

  // An unassigned disc goes to the New Disc dialog.
  endStandIn();
  doubleClickRow(1);
  EXPECT_EQ(newDisc.opened(), 1);
  EXPECT_EQ(newDisc.artistAtOpening(), "Typed");
  // Still 1 from the Enter above, so the double click opened the New Disc dialog alone.
  EXPECT_EQ(edit.opened(), 1);

  // The menu item stays grayed for as long as the browser is open and comes back when it closes.
  EXPECT_EQ(menuState(IDM_DATABASE) & MF_GRAYED, MF_GRAYED);
  SetFocus(GetDlgItem(browserDialog, IDC_BROWSER_LIST));
  press(VK_ESCAPE);
  EXPECT_EQ(browserDialog, 0);
  EXPECT_EQ(menuState(IDM_DATABASE) & MF_GRAYED, 0u);
}

TEST_F(BrowserTest, AnEmptyDatabaseOffersOnlyImport) {
  ASSERT_TRUE(start());
  openBrowser();
  StandInDialog edit("CDINPUT", &editDiscDialogProc);
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(countText(), "0");
  // No dialog, no message, no file dialog (the nested loop would find nothing scripted).
  for (int id : {IDC_BROWSER_EDIT, IDC_BROWSER_PROGRAM, IDC_BROWSER_DELETE, IDC_BROWSER_EXPORT}) clickButton(id);
  // Without a selected disc these buttons do nothing at all; the browser itself must stay open for
  // the import below.
  EXPECT_EQ(edit.opened(), 0);
  EXPECT_TRUE(headless::shownMessageBoxes().empty());
  ASSERT_NE(browserDialog, 0);

  // One disc in the text form: artist, title, a line for each track, and an empty line as the end.
  // It carries no key, so the disc is listed with U.
  writeFile(file("in.vrn"), "Artist\r\nTitle\r\nSong\r\n\r\n");
  // Answers the box that reports the number added; it appears after the file dialog, within the
  // same click.
  headless::answerMessageBox(IDOK);
  importFrom(file("in.vrn"));
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Added 1 Cd's"});
  EXPECT_EQ(rows(), std::vector<std::string>{"Artist\t Title \tU \t0"});
  EXPECT_EQ(countText(), "1");
  // The list had no selection before, so the first row is taken.
  EXPECT_EQ(selectedRow(), 0);
}

TEST_F(BrowserTest, TabsInArtistOrTitleKeepThePositionInItsColumn) {
  ASSERT_TRUE(start());
  addDisc(disc("Zed", "Other", 4));
  // A tab also parts the columns of a line. Left in the text, it would shift the position to
  // another column and the command would act on the wrong disc.
  addDisc(disc("Tab\there", "Ti\ttle", 5));
  openBrowser();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Tab here\t Ti tle \t  \t1", "Zed\t Other \t  \t0"}));
  headless::answerMessageBox(IDNO);
  clickButton(IDC_BROWSER_DELETE);
  // The line shows spaces, but the question comes from the stored record, which still has its
  // tabs. It also shows that row 0 was read as position 1.
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Delete Tab\there - Ti\ttle?"});
}

// While a disc dialog is open modeless from the main window, its working copy is editDisc: the
// browser must not load another disc into it.
TEST_F(BrowserTest, RefusesDiscCommandsWhileADiscDialogIsOpenAndKeepsItsWorkingCopy) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  addDisc(disc("Stored", "Disc", 8, 3));
  StandInDialog newDisc("CDADDNEW", &newDiscDialogProc);
  press('A', headless::Control);
  ASSERT_NE(newDiscDialog, 0);
  // Stands for unsaved typing. This artist and 4 tracks differ from the stored disc with its 3, so
  // a load over the working copy would show.
  std::strcpy(editDisc.artist, "being typed");
  editDisc.trackCount = 4;
  DiscRecord working;
  std::memcpy(&working, &editDisc, sizeof working);

  // The menu item is grayed; the command still arrives (as Ctrl+D does in compact mode).
  command(IDM_DATABASE);
  // openBrowser() isn't used here; the command goes straight to the main window.
  ASSERT_NE(browserDialog, 0);
  for (int id : {IDC_BROWSER_EDIT, IDC_BROWSER_PROGRAM, IDC_BROWSER_DELETE}) {
    headless::answerMessageBox(IDOK);
    clickButton(id);
    ASSERT_EQ(headless::shownMessageBoxes().size(), 1u) << id;
    EXPECT_EQ(headless::shownMessageBoxes()[0].text, "The New Disc window is open. Close it before you change a disc here.");
    EXPECT_EQ(headless::shownMessageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(headless::beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    headless::resetRecords();
  }
  // Ctrl+A accounts for the one opening.
  EXPECT_EQ(newDisc.opened(), 1) << "only the modeless one";
  EXPECT_EQ(discCount, 1u);

  // Export and import use the working copy and give it back.
  exportTo(file("out.vrn"), 3);
  // Filter 3 writes the same text form that the import reads, so the file can be read back next.
  EXPECT_EQ(readFile(file("out.vrn")), "Stored\r\nDisc\r\nSong 1\r\nSong 2\r\nSong 3\r\n\r\n");
  headless::answerMessageBox(IDOK);
  importFrom(file("out.vrn"));
  // The import adds a second disc although one with the same artist and title is there.
  EXPECT_EQ(discCount, 2u);
  // Compares every byte, padding included, which works because the snapshot was taken with memcpy.
  EXPECT_EQ(std::memcmp(&editDisc, &working, sizeof working), 0);
}

}  // namespace
