// The drop-down list combo box: its messages, the keyboard closed and open, and the mouse.
#include "dialog_fixture.h"

namespace dialogtest {
namespace {

class ComboTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog_ = openGallery();
    combo_ = GetDlgItem(dialog_, kCombo);
    SetFocus(combo_);
    headless::pumpUntilIdle();
    commands().clear();
  }
  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(combo_, message, wParam, lParam); }
  std::string itemText(int index) {
    char buffer[64] = "";
    send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  HWND dialog_ = 0;
  HWND combo_ = 0;
};

TEST_F(ComboTest, Messages) {
  EXPECT_EQ(send(CB_GETCOUNT), 3);
  EXPECT_EQ(send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(send(CB_SETCURSEL, 2), 2);
  EXPECT_EQ(send(CB_GETCURSEL), 2);
  EXPECT_EQ(itemText(0), "Red");
  EXPECT_EQ(send(CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(nullptr)), CB_ERR);
  EXPECT_EQ(send(CB_GETLBTEXTLEN, 1), 5);
  EXPECT_EQ(text(dialog_, kCombo), "Blue");
  EXPECT_EQ(send(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gr")), 1);
  EXPECT_EQ(send(CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
  EXPECT_EQ(send(CB_GETCURSEL), CB_ERR);
  EXPECT_TRUE(idsWithCode(CBN_SELCHANGE).empty());  // the program's own choices are not announced
  EXPECT_EQ(send(CB_RESETCONTENT), CB_OKAY);
  EXPECT_EQ(send(CB_GETCOUNT), 0);
  // The window is as high as its field, whatever height the template gave.
  RECT r;
  GetWindowRect(combo_, &r);
  EXPECT_LT(r.bottom - r.top, 30);
}

TEST_F(ComboTest, UpAndDownChangeTheChoiceWhileClosed) {
  send(CB_SETCURSEL, 0);
  headless::key(VK_DOWN);
  headless::key(VK_DOWN);
  headless::key(VK_DOWN);  // stays on the last
  headless::pumpUntilIdle();
  EXPECT_EQ(send(CB_GETCURSEL), 2);
  EXPECT_EQ(idsWithCode(CBN_SELCHANGE), (std::vector<int>{kCombo, kCombo}));
  headless::key(VK_UP);
  headless::pumpUntilIdle();
  EXPECT_EQ(send(CB_GETCURSEL), 1);
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  // A letter chooses the next entry starting with it.
  headless::type("r");
  headless::pumpUntilIdle();
  EXPECT_EQ(send(CB_GETCURSEL), 0);
}

TEST_F(ComboTest, KeyboardOpensChoosesAndCancels) {
  send(CB_SETCURSEL, 0);
  headless::key(VK_F4);
  headless::pumpUntilIdle();
  ASSERT_TRUE(send(CB_GETDROPPEDSTATE));
  headless::key(VK_DOWN);
  headless::key(VK_DOWN);
  headless::pumpUntilIdle();
  EXPECT_EQ(send(CB_GETCURSEL), 0);  // moving in the open list is not yet a choice
  EXPECT_TRUE(headless::savePng(dialog_, artifact("combo_open_dialog.png")));
  headless::key(VK_RETURN);  // chooses, and does not reach the dialog's default button
  headless::pumpUntilIdle();
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(send(CB_GETCURSEL), 2);
  EXPECT_EQ(idsWithCode(CBN_SELCHANGE), std::vector<int>{kCombo});
  EXPECT_TRUE(idsWithCode(BN_CLICKED).empty());

  headless::key(VK_DOWN, headless::Alt);
  headless::pumpUntilIdle();
  ASSERT_TRUE(send(CB_GETDROPPEDSTATE));
  headless::key(VK_UP);
  headless::key(VK_ESCAPE);  // cancels the list, not the dialog
  headless::pumpUntilIdle();
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(send(CB_GETCURSEL), 2);
  EXPECT_TRUE(IsWindowVisible(dialog_));
}

TEST_F(ComboTest, MouseOpensAndPicks) {
  RECT field;
  GetClientRect(combo_, &field);
  headless::click(combo_, field.right - 5, field.bottom / 2);
  headless::pumpUntilIdle();
  ASSERT_TRUE(send(CB_GETDROPPEDSTATE));
  // The open list is a popup window below the field; its second row is "Green".
  HWND list = GetCapture();
  ASSERT_NE(list, 0);
  int row = static_cast<int>(send(CB_GETITEMHEIGHT));
  headless::mouseMove(list, 10, 1 + row + row / 2);
  headless::click(list, 10, 1 + row + row / 2);
  headless::pumpUntilIdle();
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(send(CB_GETCURSEL), 1);
  EXPECT_EQ(idsWithCode(CBN_SELCHANGE), std::vector<int>{kCombo});

  // A click outside the open list closes it without a choice.
  headless::click(combo_, 5, field.bottom / 2);
  headless::pumpUntilIdle();
  list = GetCapture();
  ASSERT_NE(list, 0);
  headless::click(list, -50, -50);
  headless::pumpUntilIdle();
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(send(CB_GETCURSEL), 1);
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

TEST_F(ComboTest, ALongListScrolls) {
  send(CB_RESETCONTENT);
  const char* names[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  for (const char* name : names) send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  send(CB_SETCURSEL, 0);
  headless::key(VK_F4);
  headless::pumpUntilIdle();
  HWND list = GetCapture();
  ASSERT_NE(list, 0);
  RECT client;
  GetClientRect(list, &client);
  int row = static_cast<int>(send(CB_GETITEMHEIGHT));
  int rows = (client.bottom - 2) / row;
  ASSERT_LT(rows, 10);  // the template's height holds fewer rows than entries
  EXPECT_TRUE(headless::savePng(list, artifact("combo_list.png")));

  // The bar's down arrow (bottom right) scrolls one row: the first row shown is now "two".
  headless::click(list, client.right - 5, client.bottom - 5);
  headless::pumpUntilIdle();
  headless::click(list, 10, 1 + row / 2);
  headless::pumpUntilIdle();
  EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(send(CB_GETCURSEL), 1);

  // Moving past the last row shown with the keys scrolls too; End chooses the last entry.
  headless::key(VK_F4);
  headless::pumpUntilIdle();
  headless::key(VK_END);
  headless::key(VK_RETURN);
  headless::pumpUntilIdle();
  EXPECT_EQ(send(CB_GETCURSEL), 9);
}

// The open list's bar is tracked like a window's own: a held arrow repeats, the thumb drags.
TEST_F(ComboTest, TheListsBarRepeatsAndItsThumbDrags) {
  send(CB_RESETCONTENT);
  for (const char* name : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}) {
    send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  send(CB_SETCURSEL, 0);
  const int row = static_cast<int>(send(CB_GETITEMHEIGHT));
  auto open = [this] {
    headless::key(VK_F4);
    headless::pumpUntilIdle();
    return GetCapture();
  };
  // Picks the first row shown, which tells how far the list scrolled.
  auto pickFirstRow = [this, row](HWND list) {
    headless::advance(1000);  // not a double click
    headless::click(list, 10, 1 + row / 2);
    headless::pumpUntilIdle();
    EXPECT_FALSE(send(CB_GETDROPPEDSTATE));
    return static_cast<int>(send(CB_GETCURSEL));
  };

  HWND list = open();
  ASSERT_NE(list, 0);
  RECT client;
  GetClientRect(list, &client);
  const int rows = (client.bottom - 2) / row;
  ASSERT_LE(rows, 7);
  const int barX = client.right - 9;
  // The down arrow: a row at once, then after 400 ms and again 100 ms later.
  headless::whenIdle([list, barX, client] {
    headless::advance(500);
    headless::mouseUp(list, barX, client.bottom - 5);
  });
  headless::mouseDown(list, barX, client.bottom - 5);
  headless::pumpUntilIdle();
  EXPECT_TRUE(send(CB_GETDROPPEDSTATE)) << "letting go on the bar chooses nothing";
  EXPECT_EQ(pickFirstRow(list), 3);

  // The thumb, dragged from the top past the bottom, shows the last rows (a page would show fewer).
  send(CB_SETCURSEL, 0);
  list = open();
  ASSERT_NE(list, 0);
  const int thumbY = 1 + 17 + 3;  // just below the up arrow
  headless::whenIdle([list, barX, client] { headless::mouseMove(list, barX, client.bottom + 40); });
  headless::whenIdle([list, barX, client] { headless::mouseUp(list, barX, client.bottom + 40); });
  headless::mouseDown(list, barX, thumbY);
  headless::pumpUntilIdle();
  EXPECT_EQ(headless::pendingIdleActions(), 0);
  EXPECT_EQ(pickFirstRow(list), 10 - rows);
}

}  // namespace
}  // namespace dialogtest
