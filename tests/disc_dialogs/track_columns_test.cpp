// The time column of the disc dialogs' track lists: the template's tab stop and width leave room for
// the whole time, left of the scroll bar.
#include <ostream>
#include <string>

#include "app/globals.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// Pixels of ink in `text` drawn on its own, unclipped, in `font`.
int inkOf(HFONT font, const std::string& text) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(0, 80, 30);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all{0, 0, 80, 30};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
  int ink = 0;
  for (int y = 0; y < all.bottom; ++y)
    for (int x = 0; x < all.right; ++x) ink += GetPixel(dc, x, y) != RGB(255, 255, 255) ? 1 : 0;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

struct TrackListCase {
  const char* name;
  char shortcut;
  HWND* dialog;
  int listId;
};

void PrintTo(const TrackListCase& c, std::ostream* out) { *out << c.name; }

class TrackColumnsTest : public DiscDialogTest, public ::testing::WithParamInterface<TrackListCase> {};

TEST_P(TrackColumnsTest, TheWholeTimeShowsLeftOfTheScrollBar) {
  startWith("track 3:00\ntrack 4:58\n");
  press(static_cast<unsigned>(GetParam().shortcut), headless::Control);
  const HWND d = *GetParam().dialog;
  ASSERT_NE(d, 0);
  const HWND list = GetDlgItem(d, GetParam().listId);
  ASSERT_EQ(rows(d, GetParam().listId)[1], "2\tTrack 2\t04:58");
  RECT client{};
  GetClientRect(list, &client);
  // The right half of the row holds the time only; all of its ink is on the screen.
  const RowInk shown = rowInk(d, GetParam().listId, 1, client.right / 2);
  const auto font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
  EXPECT_EQ(shown.pixels, inkOf(font, "04:58")) << "rightmost ink at " << shown.rightmost << " of " << client.right;
}

INSTANTIATE_TEST_SUITE_P(DiscDialogs, TrackColumnsTest,
                         ::testing::Values(TrackListCase{"EditDisc", 'E', &editDialog, 604},
                                           TrackListCase{"ProgramDisc", 'P', &programDialog, 501}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
