/*
 * Drives the program's dialogs with synthetic mouse and keyboard input and reads the outcome from
 * the controls, the drawn pixels and the two database files. clickItem, clickRow and type end in
 * pump(), so the program has handled the input before the caller checks anything; clickInActive
 * leaves delivery to the loop that is already running. The file readers copy raw bytes into the
 * program's own record structs, so they show what was written and not what the program holds in
 * memory. A fatal assertion in a helper leaves only that helper, and the calling test carries on.
 */
#include "disc_dialogs/disc_dialog_fixture.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "app/globals.h"
#include "database/records.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "support/list_rows.h"

void DiscDialogTest::startWith(const std::string& disc) {
  insertDisc(disc);
  ASSERT_TRUE(start());
  tick(3);
  // Track count 0 means the disc has not been read yet, and later checks on currentDisc would then
  // fail for a misleading reason.
  ASSERT_NE(currentDisc.trackCount, 0);
}

std::string DiscDialogTest::itemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> DiscDialogTest::rows(HWND dialog, int listId) { return listRows(GetDlgItem(dialog, listId)); }

int DiscDialogTest::selectedRow(HWND dialog, int listId) {
  // LB_ERR (-1) comes back when no row is selected.
  return static_cast<int>(SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0));
}

std::pair<int, int> DiscDialogTest::selection(HWND dialog, int id) {
  // The message packs the start into the low word and the end into the high word: a caret after
  // five characters is 0x00050005, giving {5, 5}.
  const auto packed = static_cast<DWORD>(SendDlgItemMessage(dialog, id, EM_GETSEL, 0, 0));
  return {LOWORD(packed), HIWORD(packed)};
}

void DiscDialogTest::clickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  ASSERT_NE(item, 0) << id;
  RECT r{};
  GetClientRect(item, &r);
  headless::click(item, r.right / 2, r.bottom / 2);
  pump();
}

void DiscDialogTest::clickInActive(int id) {
  // The window is looked up when the queued action runs, by which time the modal dialog is the
  // active one. Looking it up while queueing would find its owner.
  HWND item = GetDlgItem(GetActiveWindow(), id);
  RECT r{};
  GetClientRect(item, &r);
  headless::click(item, r.right / 2, r.bottom / 2);
}

void DiscDialogTest::clickRow(HWND dialog, int listId, int row, bool twice) {
  HWND list = GetDlgItem(dialog, listId);
  ASSERT_NE(list, 0) << listId;
  SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);  // scrolled into view
  RECT r{};
  // Asked for after the scroll, because scrolling moves the row's rectangle; a row outside the
  // visible part would put the click beyond the list's client area.
  ASSERT_NE(SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), LB_ERR) << row;
  const int x = (r.left + r.right) / 2;
  const int y = (r.top + r.bottom) / 2;
  if (twice) {
    headless::doubleClick(list, x, y);
  } else {
    headless::click(list, x, y);
  }
  pump();
}

void DiscDialogTest::type(const std::string& text) {
  headless::type(text);
  pump();
}

void DiscDialogTest::typeInDisc(const std::string& count, const std::string& artist) {
  press('A', headless::Control);
  const HWND d = newDiscDialog;
  ASSERT_NE(d, 0);
  // The count prompt runs its own loop inside the click on 501, so its typing and its Enter have
  // to be queued before that click. The lambda holds its own copy of the count.
  headless::whenIdle([count] { headless::type(count); });
  headless::whenIdle([] { headless::key(VK_RETURN); });
  clickItem(d, 501);
  clickItem(d, 502);
  type(artist);
  clickItem(d, IDOK);
  ASSERT_EQ(newDiscDialog, 0);
}

void DiscDialogTest::storeDriveDisc(const std::string& artist) {
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  // Edit Disc opens with the focus in the artist field, so no click is needed first.
  type(artist);
  press(VK_RETURN);
  ASSERT_EQ(editDialog, 0);
}

DiscDialogTest::RowInk DiscDialogTest::rowInk(HWND dialog, int listId, int row, int fromX) {
  HWND list = GetDlgItem(dialog, listId);
  RECT item{};
  RECT client{};
  RowInk ink;
  // A row that does not exist reports no ink: 0 pixels and rightmost -1.
  if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) == LB_ERR) return ink;
  GetClientRect(list, &client);
  // The background is the colour most of the row's middle line has.
  std::map<COLORREF, int> colours;
  const int middle = (item.top + item.bottom) / 2;
  for (int x = 0; x < client.right; ++x) ++colours[headless::pixel(list, x, middle)];
  const COLORREF background =
      std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  // The focus rectangle lies on the row's outermost pixels.
  for (int y = item.top + 1; y < item.bottom - 1; ++y) {
    // Column 0 is skipped even when fromX is 0, as the focus rectangle would otherwise count as
    // ink.
    for (int x = std::max(fromX, 1); x < client.right - 1; ++x) {
      if (headless::pixel(list, x, y) == background) continue;
      ++ink.pixels;
      ink.rightmost = std::max(ink.rightmost, x);
    }
  }
  return ink;
}

std::string DiscDialogTest::dataFileBytes() const { return readFile(dataDirectory() + "/vorn.dat"); }

std::vector<StoredDisc> DiscDialogTest::storedDiscs() const {
  const std::string index = readFile(dataDirectory() + "/vorn.idx");
  const std::string data = dataFileBytes();
  std::vector<StoredDisc> discs;
  // Entries start after the first 4 bytes of the index, and an incomplete entry at the end is
  // ignored.
  for (std::size_t at = 4; at + sizeof(IndexEntry) <= index.size(); at += sizeof(IndexEntry)) {
    IndexEntry entry{};
    std::memcpy(&entry, index.data() + at, sizeof entry);
    StoredDisc disc;
    disc.key = entry.discKey;
    disc.offset = entry.dataOffset;
    const auto offset = static_cast<std::size_t>(entry.dataOffset);
    DataHeader header{};
    if (offset + sizeof header <= data.size()) {
      std::memcpy(&header, data.data() + offset, sizeof header);
      // A name that fills its whole field has no terminating zero, so the length is bounded by the
      // field width.
      disc.artist = std::string(header.artist, strnlen(header.artist, nameWidth));
      disc.title = std::string(header.title, strnlen(header.title, nameWidth));
      disc.trackCount = header.trackCount;
      disc.orderCount = header.orderCount;
      disc.flags = header.flags;
      // A count outside 1 to maxTracks reads no tracks at all, while disc.trackCount still shows
      // the value found in the file.
      const std::size_t n = header.trackCount > 0 && header.trackCount <= maxTracks ? static_cast<std::size_t>(header.trackCount) : 0;
      const std::size_t body = offset + sizeof header;
      for (std::size_t i = 0; i < n && body + i < data.size(); ++i) {
        // The order area takes one byte per track even if fewer are used: with 3 tracks and
        // orderCount 2, two bytes go into programme and the track entries still begin at body + 3.
        if (static_cast<int>(i) < header.orderCount) disc.programme.push_back(static_cast<unsigned char>(data[body + i]));
      }
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t track = body + n + i * sizeof(TrackEntry);
        if (track + sizeof(TrackEntry) > data.size()) break;
        TrackEntry t{};
        std::memcpy(&t, data.data() + track, sizeof t);
        disc.names.emplace_back(t.name, strnlen(t.name, nameWidth));
        const std::int32_t length = t.length;  // by value: the packed field is misaligned
        disc.lengths.push_back(length);
      }
    }
    // Added even when its header lies beyond the data file, so the number of discs equals the
    // number of complete index entries.
    discs.push_back(disc);
  }
  return discs;
}
