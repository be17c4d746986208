// "Edit Disc" driven by keys and clicks: the track-name field at both ends of the disc, names
// stored when the field loses the focus, and what a save does to the database and the main window.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/globals.h"
#include "database/browser.h"
#include "database/records.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"

namespace {

// Control ids of Edit Disc. The artist field has the focus when the dialog opens, which is why
// several tests type straight after Ctrl+E.
constexpr int Artist = 601;
constexpr int Title = 602;
constexpr int TrackName = 603;
constexpr int TrackList = 604;
constexpr int TrackCount = 607;
constexpr int DiscLength = 608;

const char threeTracks[] = "track 4:00\ntrack 3:30\ntrack 2:15\n";

class EditDiscTest : public DiscDialogTest {
 protected:
  // Replaces the whole text of the focused field.
  void retype(const std::string& text) {
    // Home followed by Shift+End selects the whole line, and the first typed character then
    // replaces it. Without this the text would be inserted at the caret that a click left behind.
    press(VK_HOME);
    press(VK_END, headless::Shift);
    type(text);
  }
};

// Walks the name field through each way of leaving it: Up on the first track, Down on the last, a
// move to a neighbour, a click elsewhere, a click on a list row and Enter. After each one the list
// or the stored record must hold the typed name.
TEST_F(EditDiscTest, ArrowKeysStayWithinTheDiscAndEveryWayOutOfTheFieldStoresTheName) {
  startWith(threeTracks);
  // Cleared so that the check after the save sees only what this edit did.
  discListChanged = 0;
  press('E', headless::Control);
  const HWND d = editDialog;
  ASSERT_NE(d, 0);
  EXPECT_EQ(rows(d, TrackList), (std::vector<std::string>{"1\tTrack 1\t04:00", "2\tTrack 2\t03:30", "3\tTrack 3\t02:15"}));
  EXPECT_EQ(itemText(d, TrackCount), "3");
  EXPECT_EQ(itemText(d, DiscLength), currentDisc.lengthText);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, Artist));

  clickItem(d, TrackName);
  retype("Intro");
  press(VK_UP);  // track 1: nowhere to go, but the name is kept
  EXPECT_EQ(rows(d, TrackList)[0], "1\tIntro\t04:00");
  EXPECT_EQ(selectedRow(d, TrackList), 0);
  EXPECT_EQ(itemText(d, TrackName), "Intro");
  // Typing five letters leaves the caret at {5, 5}; had the field been reloaded as after a move,
  // the selection would be {0, 5}.
  EXPECT_EQ(selection(d, TrackName), std::make_pair(5, 5)) << "caret left where it was";

  press(VK_DOWN);
  EXPECT_EQ(selectedRow(d, TrackList), 1);
  EXPECT_EQ(itemText(d, TrackName), "Track 2");
  EXPECT_EQ(selection(d, TrackName), std::make_pair(0, 7)) << "whole name selected";
  // The move left the old name fully selected, so plain typing replaces it and retype is not
  // needed.
  type("Middle");
  press(VK_DOWN);
  type("Outro");
  press(VK_DOWN);  // the last track: no move either
  EXPECT_EQ(itemText(d, TrackName), "Outro");
  EXPECT_EQ(selectedRow(d, TrackList), 2);
  EXPECT_EQ(rows(d, TrackList), (std::vector<std::string>{"1\tIntro\t04:00", "2\tMiddle\t03:30", "3\tOutro\t02:15"}));

  press(VK_UP);
  type("Centre");
  clickItem(d, Artist);  // the field loses the focus
  EXPECT_EQ(rows(d, TrackList)[1], "2\tCentre\t03:30");
  EXPECT_EQ(selectedRow(d, TrackList), 1);

  // A click on a row loads that track's name and hands the focus to the name field, so the next
  // typing goes there and not to the list.
  clickRow(d, TrackList, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, TrackName));
  EXPECT_EQ(itemText(d, TrackName), "Intro");
  EXPECT_EQ(selection(d, TrackName), std::make_pair(0, 5));
  type("Opening");
  press(VK_RETURN);  // "Save", with the name still being typed

  EXPECT_EQ(editDialog, 0);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].key, currentDisc.discKey);
  EXPECT_EQ(discs[0].names, (std::vector<std::string>{"Opening", "Centre", "Outro"}));
  // Lengths are stored in CD frames, 75 to the second: 4:00 is 240 x 75 = 18000, 3:30 is 210 x 75
  // = 15750 and 2:15 is 135 x 75 = 10125.
  EXPECT_EQ(discs[0].lengths, (std::vector<std::int32_t>{18000, 15750, 10125}));
  // The disc is still in the drive, so the save has to reach the copy in memory as well as the
  // file.
  EXPECT_EQ(std::string(currentDisc.tracks[0].name), "Opening");
  EXPECT_EQ(currentDisc.inDatabase, 1);
  EXPECT_EQ(discListChanged, 0) << "track names alone leave the browser's list as it is";
  EXPECT_EQ(SendMessage(control(IDC_TRACKLIST), LB_GETCOUNT, 0, 0), 3);
}

// Saving must update the names in currentDisc without disturbing the shuffled order or the
// position in it, as playback depends on both.
TEST_F(EditDiscTest, SavingTheDiscInTheDriveKeepsThePlayOrderInUse) {
  startWith("track 4:00\ntrack 3:00\ntrack 2:00\ntrack 5:00\ntrack 1:00\ntrack 6:00\n");
  clickControl(IDC_RANDOM);
  clickControl(IDC_NEXT);
  tick();
  ASSERT_NE(currentDisc.flags & OrderShuffled, 0u);
  // Next moves to the second place of the shuffled order, so a save that reset the position to 0
  // would be noticed.
  ASSERT_EQ(player.orderIndex, 1);
  std::uint8_t order[6];
  // Copied out because playOrder lives in the global currentDisc, the very record the save
  // updates.
  std::memcpy(order, currentDisc.playOrder, sizeof order);
  const int orderCount = currentDisc.orderCount;
  discListChanged = 0;

  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  type("Band");
  press(VK_TAB);
  type("Album");
  press(VK_RETURN);

  EXPECT_EQ(editDialog, 0);
  EXPECT_EQ(std::memcmp(currentDisc.playOrder, order, sizeof order), 0);
  EXPECT_EQ(currentDisc.orderCount, orderCount);
  EXPECT_EQ(player.orderIndex, 1);
  EXPECT_NE(currentDisc.flags & OrderShuffled, 0u);
  EXPECT_EQ(std::string(currentDisc.artist), "Band");
  EXPECT_EQ(currentDisc.inDatabase, 1);
  EXPECT_EQ(controlText(IDC_ARTIST), "Band");
  EXPECT_EQ(controlText(IDC_TITLE), "Album");
  // The selected row follows the position in the play order, not the track number: orderIndex 1 is
  // row 1.
  EXPECT_EQ(SendMessage(control(IDC_TRACKLIST), LB_GETCURSEL, 0, 0), 1);
  char row[64] = {};
  SendMessage(control(IDC_TRACKLIST), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  // A row begins with its track number and a tab, and atoi stops at the tab.
  EXPECT_EQ(std::atoi(row), order[0]) << "the list still shows the shuffled order";
  // A changed artist or title does alter the browser's lines, unlike a change of track names.
  EXPECT_EQ(discListChanged, 1);
  ASSERT_EQ(storedDiscs().size(), 1u);
  EXPECT_EQ(storedDiscs()[0].artist, "Band");
}

// The dialog must save under the key of the disc it was opened for, even though currentDisc
// describes another disc by then.
TEST_F(EditDiscTest, ASaveAfterTheDiscLeftTheDriveWritesOnlyTheDatabase) {
  startWith(threeTracks);
  const std::uint32_t firstKey = currentDisc.discKey;
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  type("Gone Band");

  removeDisc();
  // The empty drive gets its own ticks, so that the removal is noticed before the second disc goes
  // in.
  tick(3);
  insertDisc("track 7:00\ntrack 1:00\n");
  tick(3);
  ASSERT_NE(currentDisc.discKey, firstKey);
  // Read after the second disc was recognised, so the comparison below isolates the effect of the
  // save.
  const std::string title = windowTitle();
  press(VK_RETURN);

  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].key, firstKey);
  EXPECT_EQ(discs[0].artist, "Gone Band");
  EXPECT_EQ(currentDisc.artist[0], '\0');
  EXPECT_EQ(currentDisc.trackCount, 2);
  EXPECT_EQ(windowTitle(), title);
}

TEST_F(EditDiscTest, CancelWritesNothingAndGivesTheMenuBack) {
  startWith(threeTracks);
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  // While the dialog is open its menu item is greyed; the checks at the end show that closing it
  // by Escape enables the item again.
  EXPECT_NE(menuState(IDM_EDITDISC) & MF_GRAYED, 0u);
  type("Nobody");
  press(VK_ESCAPE);
  EXPECT_EQ(editDialog, 0);
  EXPECT_TRUE(storedDiscs().empty());
  // The typed artist stayed in the dialog: neither the files nor the disc in memory took it.
  EXPECT_EQ(currentDisc.artist[0], '\0');
  EXPECT_EQ(menuState(IDM_EDITDISC) & MF_GRAYED, 0u);
  EXPECT_EQ(menuState(IDM_DATABASE) & MF_GRAYED, 0u);
}

}  // namespace

namespace {

TEST_F(EditDiscTest, CopyTakesTheStoredNamesButNotTheUnsavedArtist) {
  startWith(threeTracks);
  press('E', headless::Control);
  const HWND d = editDialog;
  ASSERT_NE(d, 0);
  type("Unsaved Artist");
  clickItem(d, TrackName);
  retype("Named");
  // Losing the focus puts the track name into the dialog's list before the copy is made, while the
  // artist counts only once saved. That is why one appears in the text and the other does not.
  clickItem(d, 605);  // "&Copy": the field loses the focus to the button first
  ASSERT_TRUE(OpenClipboard(d));
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // The text is copied into the string while the block is locked. If the clipboard holds no
    // text, the string stays empty and the prefix check below fails.
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  // The copied text starts with artist, title and track count, one to a line, so two empty names
  // give two bare line ends before the 3. rfind with position 0 tests for a prefix.
  EXPECT_EQ(text.rfind("\r\n\r\n3\r\n", 0), 0u) << "empty artist and title: " << text;
  EXPECT_NE(text.find("Named"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unsaved Artist"), std::string::npos) << text;
  EXPECT_NE(editDialog, 0) << "still open";
}

}  // namespace
