// "New Disc" and "Number of Tracks": typed discs stored unassigned, the track count as typed,
// names of dropped tracks kept, and "&Assign" with its questions.
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

namespace {

constexpr int NumberOfTracks = 501;
constexpr int Artist = 502;
constexpr int Title = 503;
constexpr int TrackName = 504;
constexpr int TrackList = 505;
constexpr int Assign = 506;
constexpr int TrackNameOfEdit = 603;

class NewDiscTest : public DiscDialogTest {
 protected:
  // Runs "Number of Tracks" from the dialog: types into its field and presses Enter. An ignored
  // count leaves it open; Escape then ends it (an action left over, or a loop waiting with
  // nothing to do, fails the test).
  void enterTrackCount(HWND dialog, const std::string& typed, bool accepted) {
    // All input is queued before the click below, because that click runs the count dialog's own
    // loop and comes back only once it has ended; input queued afterwards would come too late.
    headless::whenIdle([typed] { headless::type(typed); });
    headless::whenIdle([] { headless::key(VK_RETURN); });
    // Queued for ignored counts only: after an accepted count the dialog is already gone, and this
    // Escape would stay pending and fail the check below.
    if (!accepted) headless::whenIdle([] { headless::key(VK_ESCAPE); });
    clickItem(dialog, NumberOfTracks);
    EXPECT_EQ(headless::pendingIdleActions(), 0) << typed;
    EXPECT_EQ(headless::idleFaults(), 0) << typed;
  }
  // Replaces the focused field's text: Home and then Shift+End select all of it wherever the caret
  // was, so the typing overwrites the old name.
  void retype(const std::string& text) {
    press(VK_HOME);
    press(VK_END, headless::Shift);
    type(text);
  }
  // Names the first tracks, one after the other with the down arrow.
  void nameTracks(HWND dialog, const std::vector<std::string>& names) {
    // Nothing here selects a row, so the names land on the right tracks only while the first track
    // is the selected one, as in a newly opened dialog.
    clickItem(dialog, TrackName);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) press(VK_DOWN);
      retype(names[i]);
    }
  }
  // Types without clearing the fields first, unlike retype, so it is called once for each newly
  // opened dialog.
  void fillNames(HWND dialog, const std::string& artist, const std::string& title) {
    clickItem(dialog, Artist);
    type(artist);
    clickItem(dialog, Title);
    type(title);
  }
};

// Each count is typed into the same open dialog. "100" counts as 10 because only "10" is read,
// while "99" is over the limit and changes nothing.
TEST_F(NewDiscTest, TheTrackCountIsReadFromItsFirstTwoCharactersWithinOneTo98) {
  ASSERT_TRUE(start());
  press('A', headless::Control);
  const HWND d = newDiscDialog;
  ASSERT_NE(d, 0);
  EXPECT_EQ(rows(d, TrackList), std::vector<std::string>{"1\tTrack 1"});
  EXPECT_EQ(GetFocus(), GetDlgItem(d, NumberOfTracks));

  struct Case {
    const char* typed;
    int count;  // 0: ignored
  };
  // Carries over from case to case, since an ignored count must leave the list as it was: 1 at
  // first, 10 after "100", still 10 after "0", "99", "-5" and "x", then 7, 98 and 3.
  int expected = 1;
  for (const Case& c : {Case{"100", 10}, Case{"0", 0}, Case{"99", 0}, Case{"-5", 0}, Case{"x", 0}, Case{" 7", 7},
                        Case{"98", 98}, Case{"+3", 3}}) {
    enterTrackCount(d, c.typed, c.count != 0);
    if (c.count != 0) expected = c.count;
    const auto list = rows(d, TrackList);
    ASSERT_EQ(static_cast<int>(list.size()), expected) << c.typed;
    // The last row shows that the numbering runs to the end, for example "10\tTrack 10" for a
    // count of 10.
    EXPECT_EQ(list.back(), std::to_string(expected) + "\tTrack " + std::to_string(expected)) << c.typed;
  }
  EXPECT_EQ(newDiscDialog, d) << "still open";
}

TEST_F(NewDiscTest, DroppedTracksKeepTheirNamesAndSaveStoresAnUnassignedDisc) {
  startWith("track 4:00\ntrack 3:00\n");
  // A copy of the whole record, compared byte by byte at the end, so a change to any field of the
  // drive's disc would show.
  const DiscRecord before = currentDisc;
  press('A', headless::Control);
  const HWND d = newDiscDialog;
  ASSERT_NE(d, 0);
  enterTrackCount(d, "3", true);
  fillNames(d, "Typist", "By Hand");
  nameTracks(d, {"One", "Two", "Three"});
  EXPECT_EQ(itemText(d, TrackName), "Three");

  // nameTracks left the third row selected. Shrinking to two tracks takes that row out of the
  // list, so no row is selected, but its name is kept.
  enterTrackCount(d, "2", true);
  EXPECT_EQ(rows(d, TrackList), (std::vector<std::string>{"1\tOne", "2\tTwo"}));
  EXPECT_EQ(selectedRow(d, TrackList), -1) << "track 3 is beyond the count";
  // Growing again brings "Three" back and selects index 2 once more; the fourth track was never
  // named and gets the default "Track 4".
  enterTrackCount(d, "4", true);
  EXPECT_EQ(rows(d, TrackList), (std::vector<std::string>{"1\tOne", "2\tTwo", "3\tThree", "4\tTrack 4"}));
  EXPECT_EQ(selectedRow(d, TrackList), 2);

  clickItem(d, IDOK);
  EXPECT_EQ(newDiscDialog, 0);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  // Save stores the disc with key 0, which ties it to no real disc; its order is empty and its
  // lengths are zero, as nothing typed here supplies them.
  EXPECT_EQ(discs[0].key, 0u);
  EXPECT_EQ(discs[0].artist, "Typist");
  EXPECT_EQ(discs[0].title, "By Hand");
  EXPECT_EQ(discs[0].trackCount, 4);
  EXPECT_EQ(discs[0].orderCount, 0);
  EXPECT_EQ(discs[0].names, (std::vector<std::string>{"One", "Two", "Three", "Track 4"}));
  EXPECT_EQ(discs[0].lengths, (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(std::memcmp(&currentDisc, &before, sizeof before), 0) << "the disc in the drive is untouched";
}

TEST_F(NewDiscTest, AssignWithoutADiscIsRefusedWithABeep) {
  setting("beep", "1");
  ASSERT_TRUE(start());
  press('A', headless::Control);
  ASSERT_NE(newDiscDialog, 0);
  // The answer is queued before the click, because the message box opens and waits within it.
  headless::answerMessageBox(IDOK);
  clickItem(newDiscDialog, Assign);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.text, "There is no disc in the drive");
  EXPECT_EQ(box.caption, "Vorn");
  EXPECT_EQ(box.type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(box.owner, newDiscDialog);
  // The beep is given the icon flag alone, without the button flags that the box's type also
  // holds.
  EXPECT_EQ(headless::beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  EXPECT_NE(newDiscDialog, 0);
  EXPECT_TRUE(storedDiscs().empty());
}

TEST_F(NewDiscTest, AssignOverAStoredDiscAsksFirstAndThenReplacesIt) {
  setting("beep", "1");
  startWith("track 4:00\ntrack 3:00\ntrack 2:00\n");
  // The key is noted now so that the record can be recognised after its names and its place in the
  // store have been checked anew.
  const std::uint32_t key = currentDisc.discKey;
  // The disc in the drive is stored already, after a typed disc.
  press('A', headless::Control);
  // Saved first, this disc takes index 0 and pushes the drive's disc to index 1, so a replacement
  // that always hit the first record would be caught.
  fillNames(newDiscDialog, "Typed", "Earlier");
  clickItem(newDiscDialog, IDOK);
  press('E', headless::Control);
  type("Old Band");
  press(VK_RETURN);
  ASSERT_EQ(storedDiscs().size(), 2u);
  // Shuffled before: the assigned disc plays in track order afterwards.
  clickControl(IDC_RANDOM);
  // Makes sure the order really is flagged as shuffled; otherwise the check for track order at the
  // end would prove nothing.
  ASSERT_NE(currentDisc.flags & OrderShuffled, 0u);

  press('A', headless::Control);
  const HWND d = newDiscDialog;
  ASSERT_NE(d, 0);
  // Two tracks are typed for a disc of three, so that the assignment has to settle which count
  // wins and what the third track is called.
  enterTrackCount(d, "2", true);
  fillNames(d, "New Band", "New Title");
  nameTracks(d, {"First", "Second"});

  headless::answerMessageBox(IDNO);
  clickItem(d, Assign);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.text, "The current disc is already in the database, overide it?");
  EXPECT_EQ(box.caption, "Vorn");
  EXPECT_EQ(box.type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(box.owner, d);
  EXPECT_EQ(headless::beeps(), std::vector<UINT>{MB_ICONQUESTION});
  EXPECT_EQ(newDiscDialog, d) << "No leaves the dialog open";
  // After No, both the store and the disc in the drive must still hold the old names.
  ASSERT_EQ(storedDiscs().size(), 2u);
  EXPECT_EQ(storedDiscs()[1].artist, "Old Band");
  EXPECT_EQ(std::string(currentDisc.artist), "Old Band");

  // The same dialog is used again with its typed names still in place; only the answer differs.
  headless::answerMessageBox(IDYES);
  clickItem(d, Assign);
  EXPECT_EQ(newDiscDialog, 0);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 2u) << "the old record replaced, the typed disc kept";
  EXPECT_EQ(discs[0].key, 0u);
  EXPECT_EQ(discs[0].artist, "Typed");
  EXPECT_EQ(discs[1].key, key);
  EXPECT_EQ(discs[1].artist, "New Band");
  EXPECT_EQ(discs[1].trackCount, 3) << "the drive's count";
  EXPECT_EQ(discs[1].orderCount, 3);
  EXPECT_EQ(discs[1].names, (std::vector<std::string>{"First", "Second", "Track 3"}));
  // Lengths come from the drive, in units of 75 to the second: 4:00 is 240 * 75 = 18000, 3:00 is
  // 13500 and 2:00 is 9000.
  EXPECT_EQ(discs[1].lengths, (std::vector<std::int32_t>{18000, 13500, 9000}));
  EXPECT_EQ(selectedPosition, 1);

  EXPECT_EQ(std::string(currentDisc.artist), "New Band");
  EXPECT_EQ(currentDisc.discKey, key);
  EXPECT_EQ(windowTitle(), "Vorn - New Title");
  // The order was shuffled before, so this holds only if the assignment rebuilt it as 1, 2, 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(currentDisc.playOrder[i], i + 1);
  char row[64] = {};
  SendMessage(control(IDC_TRACKLIST), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), "1\tFirst\t04:00");
  pump();
  EXPECT_EQ(controlText(IDC_ARTIST), "New Band");
}

TEST_F(NewDiscTest, AnAssignWhileEditDiscIsOpenDisturbsNeitherItsCopyNorOtherRecords) {
  startWith("track 4:00\ntrack 3:00\ntrack 2:00\n");
  const std::uint32_t key = currentDisc.discKey;
  // The store now fills in the order "Before", "Stored", "After", with the drive's disc at index 1
  // between two typed ones.
  typeInDisc("2", "Before");
  storeDriveDisc("Stored");
  typeInDisc("2", "After");
  press('E', headless::Control);
  const HWND edit = editDialog;
  ASSERT_NE(edit, 0);
  type("Edited");
  clickItem(edit, TrackNameOfEdit);
  // End moves the caret behind the present name, so the typing adds to "Track 1" instead of
  // replacing it.
  press(VK_END);
  type(" renamed");

  // New Disc over it, assigned to the same disc: the stored record goes, the records after it
  // move down, and the assigned one is appended. (In Edit Disc's field Ctrl+A would select the
  // text: the shortcut is pressed on the main window.)
  clickControl(111);
  press('A', headless::Control);
  ASSERT_NE(newDiscDialog, 0);
  fillNames(newDiscDialog, "Assigned", "Title");
  // The drive's disc is stored already, so the assignment asks its question and needs a Yes.
  headless::answerMessageBox(IDYES);
  clickItem(newDiscDialog, Assign);
  ASSERT_EQ(newDiscDialog, 0);
  ASSERT_EQ(storedDiscs().size(), 3u);

  // Edit Disc was opened when its record stood at index 1. That place now belongs to "After" and
  // the drive's disc is at index 2, so a save to the remembered index would overwrite the wrong
  // record.
  clickItem(edit, IDOK);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 3u);
  EXPECT_EQ(discs[0].artist, "Before");
  EXPECT_EQ(discs[1].artist, "After");
  EXPECT_EQ(discs[1].names, (std::vector<std::string>{"Track 1", "Track 2"})) << "not written over";
  EXPECT_EQ(discs[2].key, key);
  // The later save wins: Edit Disc's own copy replaces the names that New Disc had just assigned.
  EXPECT_EQ(discs[2].artist, "Edited");
  EXPECT_EQ(discs[2].names, (std::vector<std::string>{"Track 1 renamed", "Track 2", "Track 3"}));
  EXPECT_EQ(std::string(currentDisc.artist), "Edited");
}

}  // namespace
