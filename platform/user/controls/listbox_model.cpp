/*
 * Keeps a list of rows together with one selected row and the first row shown, and answers which
 * row a key, a letter or a mouse height means. Functions that change rows adjust the selection so
 * that it stays on the same row. Scrolling is counted in whole rows, with the limit derived from
 * the view and row heights, so the caller must keep viewHeight current and itemHeight above zero.
 * Nothing here draws or notifies; callers act on the returned values.
 */
#include "user/controls/listbox_model.h"

#include <algorithm>
#include <cctype>

namespace platform::user::controls {

namespace {
// The cast matters: tolower is undefined for negative values, which a char above 127 can be.
int fold(char c) { return std::tolower(static_cast<unsigned char>(c)); }

bool validRow(const ListModel& m, int index) {
  return index >= 0 && index < static_cast<int>(m.items.size());
}
}  // namespace

int compareRowText(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = fold(a[i]) - fold(b[i]);
    if (d != 0) return d < 0 ? -1 : 1;
  }
  // When one text begins with the other, the shorter sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int addRow(ListModel& m, const std::string& text) {
  int index = static_cast<int>(m.items.size());
  if (m.sorted) {
    // Finds the first row greater than text, so adding "b" to a, B, c gives index 2, after its
    // equal.
    auto at = std::upper_bound(m.items.begin(), m.items.end(), text,
                               [](const std::string& t, const ListItem& item) {
                                 return compareRowText(t, item.text) < 0;
                               });
    index = static_cast<int>(at - m.items.begin());
  }
  return insertRow(m, index, text);
}

int insertRow(ListModel& m, int index, const std::string& text) {
  const int count = static_cast<int>(m.items.size());
  if (index == -1) index = count;
  if (index < 0 || index > count) return kListError;
  m.items.insert(m.items.begin() + index, ListItem{text, 0});
  // Rows from index on moved down by one, and the selection with them; -1 is never touched, as
  // index is at least 0 here.
  if (m.curSel >= index) ++m.curSel;
  return index;
}

int deleteRow(ListModel& m, int index) {
  if (!validRow(m, index)) return kListError;
  m.items.erase(m.items.begin() + index);
  if (m.curSel == index) {
    m.curSel = -1;
  } else if (m.curSel > index) {
    --m.curSel;
  }
  m.topIndex = std::min(m.topIndex, maxTopIndex(m));
  return static_cast<int>(m.items.size());
}

void resetRows(ListModel& m) {
  m.items.clear();
  m.curSel = -1;
  m.topIndex = 0;
}

// A view of 100 pixels with 16-pixel rows has 100 / 16 = 6 full rows, while shownRows gives 115 /
// 16 = 7.
int fullRows(const ListModel& m) { return std::max(1, m.viewHeight / m.itemHeight); }

int shownRows(const ListModel& m) {
  return std::max(1, (m.viewHeight + m.itemHeight - 1) / m.itemHeight);
}

int maxTopIndex(const ListModel& m) {
  return std::max(0, static_cast<int>(m.items.size()) - fullRows(m));
}

bool setTopIndex(ListModel& m, int top) {
  const int clamped = std::clamp(top, 0, maxTopIndex(m));
  if (clamped == m.topIndex) return false;
  m.topIndex = clamped;
  return true;
}

void scrollIntoView(ListModel& m, int index) {
  if (!validRow(m, index)) return;
  if (index < m.topIndex) {
    setTopIndex(m, index);
  } else if (index >= m.topIndex + fullRows(m)) {
    // Makes the row the last whole one: row 11 with 6 full rows puts the top at 6.
    setTopIndex(m, index - fullRows(m) + 1);
  }
}

bool selectRow(ListModel& m, int index) {
  if (!validRow(m, index)) {
    m.curSel = -1;
    return index == -1;
  }
  m.curSel = index;
  scrollIntoView(m, index);
  return true;
}

int rowAtY(const ListModel& m, int y) {
  if (y < 0) return -1;
  const int row = m.topIndex + y / m.itemHeight;
  return validRow(m, row) ? row : -1;
}

int rowForKey(const ListModel& m, ListKey key) {
  const int count = static_cast<int>(m.items.size());
  if (count == 0) return -1;
  const int cur = m.curSel;
  const int page = std::max(1, fullRows(m) - 1);
  int next = cur;
  switch (key) {
    case ListKey::Up: next = cur < 0 ? 0 : cur - 1; break;
    case ListKey::Down: next = cur + 1; break;
    case ListKey::PageUp: next = cur < 0 ? 0 : cur - page; break;
    case ListKey::PageDown: next = cur < 0 ? page : cur + page; break;
    case ListKey::Home: next = 0; break;
    case ListKey::End: next = count - 1; break;
  }
  // The steps above may overshoot; the clamp stops them at the first or last row without wrapping.
  return std::clamp(next, 0, count - 1);
}

int findRowPrefix(const ListModel& m, int start, const std::string& prefix) {
  const int count = static_cast<int>(m.items.size());
  for (int step = 1; step <= count; ++step) {
    // The last step comes back to start itself, so a sole match is found again.
    const int row = ((start < 0 ? -1 : start) + step) % count;
    const std::string& text = m.items[static_cast<std::size_t>(row)].text;
    if (text.size() >= prefix.size() &&
        compareRowText(text.substr(0, prefix.size()), prefix) == 0) {
      return row;
    }
  }
  return -1;
}

int rowForLetter(const ListModel& m, char ch) {
  return findRowPrefix(m, m.curSel, std::string(1, ch));
}

std::vector<int> tabStopPixels(const std::vector<int>& dialogUnits, int baseX) {
  std::vector<int> pixels;
  if (dialogUnits.empty()) {
    // With baseX 7 this is 32 * 7 / 4 = 56 pixels.
    pixels.push_back(32 * baseX / 4);
    return pixels;
  }
  for (int du : dialogUnits) pixels.push_back(du * baseX / 4);
  return pixels;
}

}  // namespace platform::user::controls
