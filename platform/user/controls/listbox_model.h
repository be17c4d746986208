#pragma once
// The list box's rows, selection and scrolling, without any window: the "listbox" window
// procedure keeps one ListModel per control and turns its messages into these calls.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::user::controls {

struct ListItem {
  std::string text;
  std::intptr_t data = 0;
};

struct ListModel {
  std::vector<ListItem> items;
  bool sorted = false;
  int curSel = -1;     // -1: no selection
  int topIndex = 0;    // first row shown
  int itemHeight = 16; // pixels, > 0
  int viewHeight = 0;  // pixels of the item area
};

constexpr int kListError = -1;

// Case-insensitive order of two rows as the sorted list box keeps them (ASCII letters fold).
int compareRowText(const std::string& a, const std::string& b);

// Adds a row: at its sorted place (after equal rows) when the list is sorted, else at the end.
// Returns its index.
int addRow(ListModel& m, const std::string& text);
// Inserts at index (-1: at the end) without sorting. Returns the index, or kListError when index
// is past the end.
int insertRow(ListModel& m, int index, const std::string& text);
// Removes the row; the selection follows its row (and is lost with it). Returns the rows left, or
// kListError for a bad index.
int deleteRow(ListModel& m, int index);
void resetRows(ListModel& m);

// Rows fully visible (at least 1) and rows touched by the view (partly visible ones counted).
int fullRows(const ListModel& m);
int shownRows(const ListModel& m);
// Largest top index that still fills the view; 0 when everything fits.
int maxTopIndex(const ListModel& m);
// Sets the top row, clamped. Returns true when it moved.
bool setTopIndex(ListModel& m, int top);
// Scrolls the least needed to show row index whole.
void scrollIntoView(ListModel& m, int index);

// Selects row index and scrolls it into view; -1 clears. Returns false for a bad index (the
// selection is then cleared, as the classic list box does).
bool selectRow(ListModel& m, int index);

// Row under y (item area coordinates), or -1 below the last row.
int rowAtY(const ListModel& m, int y);

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };
// The row a navigation key selects from the current one; -1 when the list is empty.
int rowForKey(const ListModel& m, ListKey key);
// The next row after the current one whose text starts with ch (any case), wrapping; -1 if none.
int rowForLetter(const ListModel& m, char ch);
// First row from start+1 (wrapping) whose text begins with prefix, any case; -1 if none.
int findRowPrefix(const ListModel& m, int start, const std::string& prefix);

// Tab stops given in dialog units turned into pixels with the base unit baseX (4 dialog units per
// baseX pixels). An empty list means the default stop every 32 dialog units.
std::vector<int> tabStopPixels(const std::vector<int>& dialogUnits, int baseX);

}  // namespace platform::user::controls
