#pragma once
// The program fixture with what the disc dialog tests share: the controls of a dialog, list rows,
// clicks on rows, and the database files read back record by record.
#include <cstdint>
#include <string>
#include <vector>

#include "support/program_fixture.h"

// One disc as the files hold it.
struct StoredDisc {
  std::uint32_t key = 0;
  std::int32_t offset = 0;
  std::string artist;
  std::string title;
  int trackCount = 0;
  int orderCount = 0;
  std::uint32_t flags = 0;
  std::vector<int> programme;
  std::vector<std::string> names;
  std::vector<std::int32_t> lengths;
};

class DiscDialogTest : public ProgramTest {
 protected:
  // Inserts the disc, starts the program and lets the drive recognise it.
  void startWith(const std::string& disc);

  static std::string itemText(HWND dialog, int id);
  static std::vector<std::string> rows(HWND dialog, int listId);
  static int selectedRow(HWND dialog, int listId);
  // EM_GETSEL of an edit control as {first, last}.
  static std::pair<int, int> selection(HWND dialog, int id);
  // Left click in the middle of a dialog's control, delivered.
  void clickItem(HWND dialog, int id);
  // A click in the middle of a control of the active window (a modal dialog), not delivered: for
  // actions queued with headless::whenIdle.
  static void clickInActive(int id);
  // A click (or double click) on row `row` of a dialog's list, scrolled to the top first; delivered.
  void clickRow(HWND dialog, int listId, int row, bool twice = false);
  void type(const std::string& text);

  // The ink of a list's row as the screen shows it: pixels that differ from the row's background,
  // in columns fromX up to the right edge of the list's client area (left of its scroll bar).
  struct RowInk {
    int pixels = 0;
    int rightmost = -1;  // -1 when the row shows nothing there
  };
  static RowInk rowInk(HWND dialog, int listId, int row, int fromX = 0);

  // A disc typed into New Disc from the main window: the count through "Number of Tracks", the
  // artist, "Save".
  void typeInDisc(const std::string& count, const std::string& artist);
  // The disc in the drive stored under its key through Edit Disc, with an artist.
  void storeDriveDisc(const std::string& artist);

  // Every disc of vorn.idx / vorn.dat, in index order; the raw data file.
  std::vector<StoredDisc> storedDiscs() const;
  std::string dataFileBytes() const;
};
