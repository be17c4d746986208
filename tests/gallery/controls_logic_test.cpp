// The controls' pure geometry and list logic: thumb placement and hit-testing, sorted insertion,
// selection bookkeeping on deletion, keyboard targets and scrolling limits.
#include <gtest/gtest.h>

#include "user/controls/listbox_model.h"
#include "user/controls/scroll_geometry.h"

namespace c = platform::user::controls;

TEST(ScrollGeometry, ThumbTravelsTheTrackBetweenTheArrows) {
  // The position bar of the main window: 330 x 17, range 0..255.
  const auto start = c::layoutScrollBar(330, 17, 0, 255, 0);
  EXPECT_EQ(start.arrow, 17);
  EXPECT_EQ(start.trackStart, 17);
  // The far arrow takes the last 17 pixels: 330 - 17 = 313. The track is therefore 296 pixels
  // long.
  EXPECT_EQ(start.trackEnd, 313);
  ASSERT_TRUE(start.hasThumb);
  EXPECT_EQ(start.thumbStart, 17);
  const auto end = c::layoutScrollBar(330, 17, 0, 255, 255);
  // At the maximum it is the thumb's far edge that meets the track end, not its start. With a
  // 17-pixel thumb the start lies at 296, which leaves 279 pixels of travel.
  EXPECT_EQ(end.thumbStart + end.thumbSize, 313);
  // Out-of-range positions clamp to the ends.
  EXPECT_EQ(c::layoutScrollBar(330, 17, 0, 255, 999).thumbStart, end.thumbStart);
  EXPECT_EQ(c::layoutScrollBar(330, 17, 0, 255, -5).thumbStart, start.thumbStart);
}

TEST(ScrollGeometry, NoThumbForAnEmptyRangeOrAShortTrack) {
  EXPECT_FALSE(c::layoutScrollBar(330, 17, 0, 0, 0).hasThumb);
  // A maximum below the minimum is treated like an empty range.
  EXPECT_FALSE(c::layoutScrollBar(330, 17, 5, 2, 0).hasThumb);
  const auto tiny = c::layoutScrollBar(40, 17, 0, 10, 0);  // track 6 < thumb 17
  EXPECT_FALSE(tiny.hasThumb);
  // A bar shorter than two arrows splits its length between them.
  const auto squeezed = c::layoutScrollBar(20, 17, 0, 10, 0);
  // Half of 20 pixels goes to each arrow and no track remains, so pixel 9 belongs to the first
  // arrow and pixel 10 to the second.
  EXPECT_EQ(squeezed.arrow, 10);
  EXPECT_EQ(c::hitTestScrollBar(squeezed, 9), c::ScrollPart::LineBack);
  EXPECT_EQ(c::hitTestScrollBar(squeezed, 10), c::ScrollPart::LineForward);
}

TEST(ScrollGeometry, HitTestFindsEveryPart) {
  // A position in the middle leaves page areas on both sides of the thumb, so each part can be
  // hit. The cases probe both sides of each boundary: a part includes its first pixel and excludes
  // its end, as with 312 in the track and 313 on the arrow.
  const auto l = c::layoutScrollBar(330, 17, 0, 255, 128);
  struct Case {
    int along;
    c::ScrollPart part;
  } cases[] = {
      {-1, c::ScrollPart::None},          {0, c::ScrollPart::LineBack},
      {16, c::ScrollPart::LineBack},      {17, c::ScrollPart::PageBack},
      {l.thumbStart - 1, c::ScrollPart::PageBack},
      {l.thumbStart, c::ScrollPart::Thumb},
      {l.thumbStart + 16, c::ScrollPart::Thumb},
      {l.thumbStart + 17, c::ScrollPart::PageForward},
      {312, c::ScrollPart::PageForward},  {313, c::ScrollPart::LineForward},
      {329, c::ScrollPart::LineForward},  {330, c::ScrollPart::None},
  };
  // The streamed coordinate names the failing case, as the loop shares one line for the whole
  // table.
  for (const auto& k : cases) EXPECT_EQ(c::hitTestScrollBar(l, k.along), k.part) << k.along;
}

TEST(ScrollGeometry, DraggedThumbMapsBackToPositions) {
  const auto l = c::layoutScrollBar(330, 17, 0, 255, 0);
  EXPECT_EQ(c::scrollPosForThumb(l, 0, 255, l.trackStart), 0);
  // The thumb's start can go no further than trackEnd - thumbSize, so that value, not trackEnd,
  // corresponds to 255.
  EXPECT_EQ(c::scrollPosForThumb(l, 0, 255, l.trackEnd - l.thumbSize), 255);
  // A drag may leave the bar altogether; starts outside the track clamp to the minimum or maximum.
  EXPECT_EQ(c::scrollPosForThumb(l, 0, 255, -100), 0);
  EXPECT_EQ(c::scrollPosForThumb(l, 0, 255, 10000), 255);
  // Every position round-trips through its own thumb placement.
  for (int pos = 0; pos <= 255; ++pos) {
    const auto at = c::layoutScrollBar(330, 17, 0, 255, pos);
    const int back = c::scrollPosForThumb(at, 0, 255, at.thumbStart);
    // Compares pixels rather than positions, so a rounding that returns a neighbouring position
    // passes as long as the thumb is drawn in the same place.
    EXPECT_EQ(c::layoutScrollBar(330, 17, 0, 255, back).thumbStart, at.thumbStart) << pos;
  }
  // A range with a non-zero minimum.
  const auto off = c::layoutScrollBar(100, 17, 10, 20, 10);
  // trackEnd is past the last possible thumb start, so this also clamps, and the result includes
  // the range's minimum of 10.
  EXPECT_EQ(c::scrollPosForThumb(off, 10, 20, off.trackEnd), 20);
}

namespace {
// Sets sorted before adding rows, because addRow places each one as it arrives. Rows are 10 pixels
// high; the default view height of 0 suits tests that don't look at scrolling.
c::ListModel listOf(std::initializer_list<const char*> rows, bool sorted = false, int view = 0) {
  c::ListModel m;
  m.sorted = sorted;
  m.itemHeight = 10;
  m.viewHeight = view;
  for (const char* r : rows) c::addRow(m, r);
  return m;
}
std::vector<std::string> texts(const c::ListModel& m) {
  std::vector<std::string> out;
  for (const auto& i : m.items) out.push_back(i.text);
  return out;
}
}  // namespace

TEST(ListModel, SortedListOrdersWithoutRegardToCaseAndKeepsEqualsInArrivalOrder) {
  // "Alpha" precedes "alpha" and "beta" precedes "BETA" only because they were added first; a
  // shorter text such as "a" sorts before longer ones that begin with it.
  const auto m = listOf({"beta", "Alpha", "alpha", "Gamma", "BETA", "a"}, true);
  EXPECT_EQ(texts(m), (std::vector<std::string>{"a", "Alpha", "alpha", "beta", "BETA", "Gamma"}));
  const auto u = listOf({"b", "a", "c"}, false);
  EXPECT_EQ(texts(u), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(ListModel, SelectionFollowsItsRowThroughInsertAndDelete) {
  auto m = listOf({"a", "b", "c", "d"});
  ASSERT_TRUE(c::selectRow(m, 2));  // "c"
  // insertRow returns the new row's index. The selection moves from 2 to 3 to stay on "c".
  EXPECT_EQ(c::insertRow(m, 0, "z"), 0);
  EXPECT_EQ(m.curSel, 3);
  // deleteRow returns the number of rows left, here 4 of 5, and not an index.
  EXPECT_EQ(c::deleteRow(m, 0), 4);
  EXPECT_EQ(m.curSel, 2);
  EXPECT_EQ(c::deleteRow(m, 3), 3);  // after the selection: unchanged
  EXPECT_EQ(m.curSel, 2);
  EXPECT_EQ(c::deleteRow(m, 2), 2);  // the selected row itself
  EXPECT_EQ(m.curSel, -1);
  EXPECT_EQ(c::deleteRow(m, 5), c::kListError);
  // Two rows remain, so index 7 is refused instead of being moved to the end. Index -1 is the way
  // to append, and gives the new row index 2.
  EXPECT_EQ(c::insertRow(m, 7, "x"), c::kListError);
  EXPECT_EQ(c::insertRow(m, -1, "x"), 2);
  // With three rows the last valid index is 2; a refused selection leaves curSel as it was.
  EXPECT_FALSE(c::selectRow(m, 3));
  EXPECT_EQ(m.curSel, -1);
}

TEST(ListModel, KeysMoveWithinTheListAndPagesByTheVisibleRows) {
  // 20 rows, 7 visible (70 pixels of 10-pixel rows).
  c::ListModel m = listOf({}, false, 70);
  for (int i = 0; i < 20; ++i) c::addRow(m, "row" + std::to_string(i));
  // A page moves by one row less than the seven visible, so one row stays in view: 0 goes to 6 and
  // 10 goes to 4. Targets clamp to the list, so 17 + 6 = 23 becomes 19. With no selection, both
  // Down and Up go to row 0.
  struct Case {
    int from;
    c::ListKey key;
    int to;
  } cases[] = {
      {-1, c::ListKey::Down, 0},   {-1, c::ListKey::Up, 0},      {0, c::ListKey::Up, 0},
      {5, c::ListKey::Down, 6},    {19, c::ListKey::Down, 19},   {0, c::ListKey::PageDown, 6},
      {17, c::ListKey::PageDown, 19}, {10, c::ListKey::PageUp, 4}, {2, c::ListKey::PageUp, 0},
      {9, c::ListKey::Home, 0},    {9, c::ListKey::End, 19},
  };
  for (const auto& k : cases) {
    // Written directly so that each case starts from its own row, whatever the case before it did.
    m.curSel = k.from;
    EXPECT_EQ(c::rowForKey(m, k.key), k.to) << k.from << " key " << static_cast<int>(k.key);
  }
  // An empty list has no row to go to, so the answer is -1 instead of a clamped 0.
  EXPECT_EQ(c::rowForKey(listOf({}), c::ListKey::Down), -1);
}

TEST(ListModel, SelectingScrollsTheLeastNeededAndTopIndexStopsAtAFullLastPage) {
  c::ListModel m = listOf({}, false, 75);  // 7 whole rows and a part
  for (int i = 0; i < 20; ++i) c::addRow(m, "r");
  // 75 pixels hold 7 whole rows and half of another, so 8 are shown. The highest top index counts
  // whole rows only: 20 - 7 = 13.
  EXPECT_EQ(c::fullRows(m), 7);
  EXPECT_EQ(c::shownRows(m), 8);
  EXPECT_EQ(c::maxTopIndex(m), 13);
  c::selectRow(m, 10);
  // The top moves just far enough to show the whole row: 10 - 7 + 1 = 4.
  EXPECT_EQ(m.topIndex, 4);  // row 10 is the last whole row
  c::selectRow(m, 2);
  // Row 2 lies above the top, so it becomes the top row itself.
  EXPECT_EQ(m.topIndex, 2);
  // The result tells whether the view moved: false for the present top, true for 99, which clamps
  // to 13.
  EXPECT_FALSE(c::setTopIndex(m, 2));
  EXPECT_TRUE(c::setTopIndex(m, 99));
  EXPECT_EQ(m.topIndex, 13);
  EXPECT_EQ(c::rowAtY(m, 0), 13);
  // Pixel 69 is in the seventh row of the view, 13 + 6 = 19, the last one in the list.
  EXPECT_EQ(c::rowAtY(m, 69), 19);
  EXPECT_EQ(c::rowAtY(m, 70), -1);  // below the last row
  // Deleting rows pulls the top back so the view stays full.
  for (int i = 0; i < 10; ++i) c::deleteRow(m, 0);
  // Ten rows are left, so the highest top index is 10 - 7 = 3.
  EXPECT_EQ(m.topIndex, 3);
  c::resetRows(m);
  EXPECT_EQ(m.topIndex, 0);
  EXPECT_EQ(m.curSel, -1);
}

TEST(ListModel, FirstLetterCyclesThroughMatchingRows) {
  auto m = listOf({"Apple", "banana", "Blueberry", "cherry", "bean"});
  m.curSel = -1;
  // The search starts after the selected row, so -1 makes it start at row 0.
  EXPECT_EQ(c::rowForLetter(m, 'b'), 1);
  m.curSel = 1;
  // Starting after "banana" finds "Blueberry"; the case of the letter makes no difference.
  EXPECT_EQ(c::rowForLetter(m, 'B'), 2);
  m.curSel = 4;
  EXPECT_EQ(c::rowForLetter(m, 'b'), 1);  // wraps
  EXPECT_EQ(c::rowForLetter(m, 'z'), -1);
  // The whole prefix has to match, so "banana" is passed over.
  EXPECT_EQ(c::findRowPrefix(m, -1, "BLU"), 2);
}

// Four dialog units make one base unit: 20 * 7 / 4 = 35, and 159 * 7 / 4 = 278.25 is cut to 278.
TEST(ListModel, TabStopsInDialogUnitsBecomePixels) {
  // The main track list: stops 20 and 159 with a base unit of 7 pixels.
  EXPECT_EQ(c::tabStopPixels({20, 159}, 7), (std::vector<int>{35, 278}));
  // Without stops there is still one default entry. Its 64 pixels equal 32 dialog units at a base
  // unit of 8.
  EXPECT_EQ(c::tabStopPixels({}, 8), (std::vector<int>{64}));
}
