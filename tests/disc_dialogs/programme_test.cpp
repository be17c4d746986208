// "Program Disc": rows moved by double-clicks and the two buttons, track numbers read back from
// the rows, "Cancel" and "Save" with the disc in the drive.
#include <string>
#include <vector>

#include "app/globals.h"
#include "database/records.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"

namespace {

constexpr int Available = 501;
constexpr int Programme = 502;
constexpr int SelectAll = 3;
constexpr int ClearAll = 4;

// Twelve tracks of 1 to 12 minutes, so that rows carry one- and two-digit numbers.
std::string twelveTracks() {
  std::string disc;
  for (int m = 1; m <= 12; ++m) disc += "track " + std::to_string(m) + ":00\n";
  return disc;
}

// std::stoi stops at the tab behind the number, so "11\tTrack 11\t11:00" gives 11. A row without a
// leading number would throw and fail the test.
std::vector<int> numbersOf(const std::vector<std::string>& rows) {
  std::vector<int> numbers;
  for (const std::string& row : rows) numbers.push_back(std::stoi(row));
  return numbers;
}

// Takes only the first orderCount entries; whatever lies behind them in playOrder is not part of
// the order.
std::vector<int> order(const DiscRecord& disc) {
  return std::vector<int>(disc.playOrder, disc.playOrder + disc.orderCount);
}

using ProgrammeTest = DiscDialogTest;

// Row indices are positions in the list at that moment, not track numbers, and they shift with
// each move.
TEST_F(ProgrammeTest, DoubleClicksMoveRowsToTheEndOfTheOtherListAndSaveReadsTheNumbersBack) {
  startWith(twelveTracks());
  press('P', headless::Control);
  const HWND d = programDialog;
  ASSERT_NE(d, 0);
  EXPECT_EQ(rows(d, Available).size(), 12u);
  EXPECT_EQ(rows(d, Available)[10], "11\tTrack 11\t11:00");
  EXPECT_TRUE(rows(d, Programme).empty());

  clickRow(d, Available, 10, true);  // 11
  clickRow(d, Available, 2, true);   // 3
  // Track 12 began at row 11; 11 and 3 both stood above it and have left, so it is now at row 9.
  clickRow(d, Available, 9, true);   // 12, now at row 9
  clickRow(d, Available, 0, true);   // 1
  EXPECT_EQ(numbersOf(rows(d, Programme)), (std::vector<int>{11, 3, 12, 1}));
  EXPECT_EQ(rows(d, Programme)[0], "11\tTrack 11\t11:00");
  clickRow(d, Programme, 1, true);  // 3 goes back, to the end
  // The returned track is appended, not sorted back in, so 3 follows 10 until the dialog is opened
  // again.
  EXPECT_EQ(numbersOf(rows(d, Available)), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 3}));
  EXPECT_EQ(numbersOf(rows(d, Programme)), (std::vector<int>{11, 12, 1}));

  clickItem(d, IDOK);
  EXPECT_EQ(programDialog, 0);
  EXPECT_EQ(order(currentDisc), (std::vector<int>{11, 12, 1}));
  EXPECT_NE(currentDisc.flags & Programmed, 0u);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].programme, (std::vector<int>{11, 12, 1}));
  EXPECT_EQ(discs[0].orderCount, 3);
  // Masking with both flags checks two things at once: Programmed is set and OrderShuffled is
  // clear.
  EXPECT_EQ(discs[0].flags & (Programmed | OrderShuffled), Programmed);

  // Opened again: the programme below in its order, the rest above in track order.
  press('P', headless::Control);
  ASSERT_NE(programDialog, 0);
  EXPECT_EQ(numbersOf(rows(programDialog, Programme)), (std::vector<int>{11, 12, 1}));
  EXPECT_EQ(numbersOf(rows(programDialog, Available)), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Saving an empty Program List removes the programme: the flag goes, both on the disc and in the
  // store, and the order returns to all twelve tracks.
  clickItem(programDialog, ClearAll);
  EXPECT_EQ(numbersOf(rows(programDialog, Available)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(rows(programDialog, Programme).empty());
  clickItem(programDialog, IDOK);
  EXPECT_EQ(currentDisc.flags & Programmed, 0u);
  EXPECT_EQ(order(currentDisc), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(storedDiscs()[0].flags & Programmed, 0u);
}

// A disc without a programme opens with the Program List empty; rows moved into it keep their
// columns: the time ends where it ends in the Available List.
TEST_F(ProgrammeTest, RowsMovedIntoAnEmptyProgramListKeepTheirColumns) {
  // All three tracks have the same length, so each row ends in the same "03:00" and the ink of
  // different rows can be compared.
  startWith("track 3:00\ntrack 3:00\ntrack 3:00\n");
  press('P', headless::Control);
  const HWND d = programDialog;
  ASSERT_NE(d, 0);
  ASSERT_TRUE(rows(d, Programme).empty());
  clickRow(d, Available, 0, true);
  ASSERT_EQ(rows(d, Programme), (std::vector<std::string>{"1\tTrack 1\t03:00"}));
  // Track 1 has left this list, so row 1 is track 3, whose time has the same digits as the moved
  // row's.
  const int timeEnds = rowInk(d, Available, 1).rightmost;
  // Rules out a blank row, since two rows without ink could otherwise agree.
  ASSERT_GT(timeEnds, 0);
  EXPECT_EQ(rowInk(d, Programme, 0).rightmost, timeEnds);
}

TEST_F(ProgrammeTest, SelectAllGivesAProgrammeInTrackOrder) {
  startWith("track 3:00\ntrack 2:00\ntrack 4:00\n");
  press('P', headless::Control);
  ASSERT_NE(programDialog, 0);
  // Track 2 is moved first, so merely appending the rest would give 2, 1, 3; Select All has to put
  // the tracks in order.
  clickRow(programDialog, Available, 1, true);
  clickItem(programDialog, SelectAll);
  EXPECT_TRUE(rows(programDialog, Available).empty());
  EXPECT_EQ(numbersOf(rows(programDialog, Programme)), (std::vector<int>{1, 2, 3}));
  clickItem(programDialog, IDOK);
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].programme, (std::vector<int>{1, 2, 3}));
  // A programme of all tracks in track order still counts as one, unlike the empty list, which
  // clears the flag.
  EXPECT_NE(discs[0].flags & Programmed, 0u);
  EXPECT_EQ(order(currentDisc), (std::vector<int>{1, 2, 3}));
}

TEST_F(ProgrammeTest, CancelLeavesTheFlagsTheDiscAndTheDatabaseAsTheyWere) {
  startWith("track 3:00\ntrack 2:00\ntrack 4:00\n");
  // Shuffling gives the disc a flag and an order that a Cancel could lose; in plain track order
  // some changes would go unnoticed.
  clickControl(IDC_RANDOM);
  const DiscRecord before = currentDisc;
  press('P', headless::Control);
  ASSERT_NE(programDialog, 0);
  clickRow(programDialog, Available, 0, true);
  // Both lists are emptied and refilled before Cancel, so any button that wrote to the disc at
  // once would show up below.
  clickItem(programDialog, ClearAll);
  clickItem(programDialog, SelectAll);
  clickItem(programDialog, IDCANCEL);
  EXPECT_EQ(programDialog, 0);
  EXPECT_EQ(currentDisc.flags, before.flags);
  EXPECT_EQ(order(currentDisc), order(before));
  EXPECT_TRUE(storedDiscs().empty());

  // Opened again, the dialog starts from the flags as they were: nothing programmed.
  press('P', headless::Control);
  ASSERT_NE(programDialog, 0);
  EXPECT_EQ(rows(programDialog, Available).size(), 3u);
  EXPECT_TRUE(rows(programDialog, Programme).empty());
}

TEST_F(ProgrammeTest, SavingTheDiscInTheDriveStopsItAndStartsTheNewOrder) {
  startWith("track 3:00\ntrack 2:00\ntrack 4:00\ntrack 5:00\n");
  clickControl(IDC_RANDOM);
  clickControl(IDC_PLAY);
  tick(2);
  ASSERT_NE(player.playerMode & ModePlaying, 0);
  ASSERT_NE(currentDisc.flags & OrderShuffled, 0u);

  press('P', headless::Control);
  ASSERT_NE(programDialog, 0);
  clickRow(programDialog, Available, 3, true);  // 4
  // Track 4 stood below this row, so its removal shifted nothing and row 1 is still track 2.
  clickRow(programDialog, Available, 1, true);  // 2
  clickItem(programDialog, IDOK);
  // Lets time pass before the checks, so they see the state the player settles in after the save.
  tick(2);

  EXPECT_EQ(player.playerMode & ModePlaying, 0) << "stopped";
  EXPECT_EQ(player.pollingSuspended, 0);
  EXPECT_EQ(order(currentDisc), (std::vector<int>{4, 2}));
  EXPECT_EQ(currentDisc.flags & OrderShuffled, 0u) << "the S light goes dark";
  EXPECT_NE(currentDisc.flags & Programmed, 0u);
  EXPECT_EQ(player.orderIndex, 0);
  // Index 0 of the new order is track 4, so the player stands on the programme's first track and
  // not on track 1.
  EXPECT_EQ(player.currentTrack, 4);
  HWND list = control(IDC_TRACKLIST);
  // The main list shows the programme only, two rows for a disc of four tracks, with the first one
  // selected.
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  char row[64] = {};
  SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), "4\tTrack 4\t05:00");
}

}  // namespace
