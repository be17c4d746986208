// The real disc dialogs run modally over the browser: what they save shows in its list.
#include "app/dialog_procs.h"
#include "database/browser_fixture.h"
#include "database/browser.h"
#include "database/records.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace {

class OverBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    if (editDiscDialogProc == nullptr || programDialogProc == nullptr || newDiscDialogProc == nullptr) {
      GTEST_SKIP() << "the disc dialogs are not part of the program";
    }
    ASSERT_TRUE(start());
    addDisc({"Abba", "Gold", 1, {{"Dancing", 4500}, {"Queen", 9000}, {"Mamma", 300}}, "01:00", 0});
    addDisc({"Beatles", "Red", 2, {{"Help", 4500}}, "01:00", 0});
    addDisc({"Cream", "Wheels", 0, {{"White", 0}, {"Room", 0}}, "", 0});
    openBrowser();
  }
  // A click in the middle of a control of the dialog that is up, from an idle action.
  static void clickInBox(int id) {
    HWND control = GetDlgItem(GetActiveWindow(), id);
    RECT rect{};
    GetClientRect(control, &rect);
    headless::click(control, rect.right / 2, rect.bottom / 2);
  }
};

TEST_F(OverBrowserTest, ANewArtistTypedInEditDiscMovesTheLineAndTheSelection) {
  std::string caption;
  headless::whenIdle([&caption] {
    char text[64] = "";
    GetWindowText(GetActiveWindow(), text, sizeof text);
    caption = text;
    // The artist field has the focus: replace its text, then Enter for "Save".
    headless::key(VK_HOME);
    headless::key(VK_END, headless::Shift);
    headless::type("Zappa");
    headless::key(VK_RETURN);
  });
  press(VK_RETURN);  // Edit on row 0, Abba
  EXPECT_EQ(caption, "Edit Disc");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Beatles\t Red \t  \t1", "Cream\t Wheels \tU \t2", "Zappa\t Gold \t  \t0"}));
  EXPECT_EQ(selectedRow(), 2);
  EXPECT_EQ(storedDisc(0).artist, "Zappa");
  EXPECT_EQ(storedDisc(0).tracks[1].name, "Queen");
}

TEST_F(OverBrowserTest, ProgrammingADiscMarksItsLine) {
  headless::whenIdle([] { clickInBox(3); });               // "Se&lect All >>"
  headless::whenIdle([] { clickInBox(IDOK); });            // "Save"
  clickButton(IDC_BROWSER_PROGRAM);
  EXPECT_EQ(rows()[0], "Abba\t Gold \tP \t0");
  EXPECT_EQ(selectedRow(), 0);
}

TEST_F(OverBrowserTest, AnUnassignedDiscOpensNewDiscAndCancelChangesNothing) {
  std::string caption;
  headless::whenIdle([&caption] {
    char text[64] = "";
    GetWindowText(GetActiveWindow(), text, sizeof text);
    caption = text;
    headless::key(VK_ESCAPE);
  });
  doubleClickRow(2);
  EXPECT_EQ(caption, "New Disc");
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_EQ(selectedRow(), 2);
  EXPECT_NE(browserDialog, 0);
}

}  // namespace
