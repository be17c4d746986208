// Which menu commands are available with and without a disc and with the browser open, the
// option check marks, and the reset to "no disc".
#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/records.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/program_fixture.h"
#include "transport/player_state.h"

namespace {

class MenuTest : public ProgramTest {
 protected:
  bool grayed(int id) const { return (menuState(id) & MF_GRAYED) != 0; }
  bool checked(int id) const { return (menuState(id) & MF_CHECKED) != 0; }
};

struct Availability {
  // The disc is described by its track lines; an empty text means that insertDisc isn't called at
  // all.
  const char* disc;  // "" for an empty drive
  // True means available, the opposite of grayed(), hence the negation in the test.
  bool edit, program, copy;
};

class AvailabilityTest : public MenuTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(AvailabilityTest, DiscCommandsFollowTheTrackCount) {
  const Availability& a = GetParam();
  if (*a.disc != '\0') insertDisc(a.disc);
  ASSERT_TRUE(start());
  tick(3);
  EXPECT_EQ(!grayed(IDM_EDITDISC), a.edit);
  EXPECT_EQ(!grayed(IDM_PROGRAM), a.program);
  EXPECT_EQ(!grayed(IDM_COPY), a.copy);
  // These commands don't depend on the disc and stay available in all the cases, the empty drive
  // included.
  for (int id : {IDM_DATABASE, IDM_CONFIG, IDM_VOLUME, IDM_EXIT, IDM_ADDDISC, IDM_CONTENTS, IDM_ABOUT}) {
    EXPECT_FALSE(grayed(id)) << id;
  }
}

// One track is enough to edit and copy but not to program. Two are enough for that, as the test
// that expands after a compact start shows.
INSTANTIATE_TEST_SUITE_P(Discs, AvailabilityTest,
                         ::testing::Values(Availability{"", false, false, false},
                                           Availability{"track 5:00\n", true, false, true},
                                           Availability{"track 5:00\ntrack 4:00\ntrack 3:00\n", true, true, true}));

TEST_F(MenuTest, WithTheBrowserOpenTheDiscDialogsStayGrayed) {
  ASSERT_TRUE(start());
  // A stand-in window plays the open browser.
  browserDialog = CreateWindow("static", "browser", WS_POPUP, 0, 0, 10, 10, window(), 0, appInstance, nullptr);
  // Called by hand because the window above wasn't opened through the menu command. The disc
  // arrives afterwards, so the update for a new disc must not undo the graying of the three dialog
  // commands; Copy is left out of that rule.
  grayForDialog();
  insertDisc("track 5:00\ntrack 4:00\n");
  tick(3);
  ASSERT_EQ(currentDisc.trackCount, 2);
  EXPECT_TRUE(grayed(IDM_EDITDISC));
  EXPECT_TRUE(grayed(IDM_DATABASE));
  EXPECT_TRUE(grayed(IDM_PROGRAM));
  EXPECT_FALSE(grayed(IDM_COPY));
  press('E', headless::Control);
  EXPECT_EQ(editDialog, 0) << "no edit dialog while the browser is open";
  // The window was created by the test, so the test also destroys it and clears the global; a
  // stale handle would look like an open browser.
  DestroyWindow(browserDialog);
  browserDialog = 0;
}

TEST_F(MenuTest, RemovingTheDiscResetsTheWindow) {
  insertDisc("track 5:00\ntrack 4:00\ntrack 3:00\n");
  ASSERT_TRUE(start());
  tick(3);
  press('U', headless::Control);
  press('R', headless::Control);
  ASSERT_TRUE(checked(IDM_AUTOREPLAY));
  ASSERT_TRUE(checked(IDM_SHUFFLE));
  ASSERT_EQ(SendMessage(trackListBox, LB_GETCOUNT, 0, 0), 3);
  // Moves the bar away from 0, as the check after the removal would otherwise prove nothing.
  SetScrollPos(positionBar, SB_CTL, 100, TRUE);

  removeDisc();
  tick(3);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  EXPECT_EQ(SendMessage(trackListBox, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(GetScrollPos(positionBar, SB_CTL), 0);
  EXPECT_TRUE(grayed(IDM_EDITDISC));
  EXPECT_TRUE(grayed(IDM_PROGRAM));
  EXPECT_FALSE(grayed(IDM_COPY)) << "Copy stays available";
  EXPECT_FALSE(checked(IDM_AUTOREPLAY));
  EXPECT_FALSE(checked(IDM_SHUFFLE));
  EXPECT_EQ(currentDisc.trackCount, 0);
  EXPECT_EQ(currentDisc.flags, 0u);
  EXPECT_STREQ(currentDisc.lengthText, "00:00");
  // The reset goes to track 1, not 0, even though the track count is 0.
  EXPECT_EQ(player.currentTrack, 1);
  EXPECT_EQ(player.showPlayFace, 1);
}

// Each shortcut flips its own bit and leaves the other alone: U sets AutoReplay, R adds
// RandomShuffle, and the second U leaves RandomShuffle by itself.
TEST_F(MenuTest, OptionsFlipTheDiscBitsEvenWithoutADisc) {
  ASSERT_TRUE(start());
  tick(2);
  press('U', headless::Control);
  EXPECT_EQ(currentDisc.flags, AutoReplay);
  EXPECT_TRUE(checked(IDM_AUTOREPLAY));
  press('R', headless::Control);
  EXPECT_EQ(currentDisc.flags, AutoReplay | RandomShuffle);
  EXPECT_TRUE(checked(IDM_SHUFFLE));
  press('U', headless::Control);
  EXPECT_EQ(currentDisc.flags, RandomShuffle);
  EXPECT_FALSE(checked(IDM_AUTOREPLAY));
}

TEST_F(MenuTest, ExpandingAfterACompactStartShowsTheStateOfTheDisc) {
  setting("winstate", "1");
  insertDisc("track 5:00\ntrack 4:00\n");
  ASSERT_TRUE(start());
  tick(3);
  EXPECT_EQ(mainMenu, 0);
  // Shortcuts work without a menu, so both options change while there are no check marks to
  // update.
  press('T', headless::Control);
  EXPECT_EQ(ontop, 1);
  EXPECT_TRUE(headless::hostWindow(window())->topmost);
  press('U', headless::Control);
  EXPECT_EQ(currentDisc.flags & AutoReplay, AutoReplay);

  // The first expansion loads the menu and fills the list. Graying and the topmost mark then match
  // the current state, whereas the auto replay mark stays off although its bit is set.
  command(IDC_EXPAND);
  ASSERT_NE(mainMenu, 0);
  EXPECT_FALSE(grayed(IDM_EDITDISC));
  EXPECT_FALSE(grayed(IDM_PROGRAM));
  EXPECT_FALSE(grayed(IDM_COPY));
  EXPECT_TRUE(checked(IDM_ONTOP));
  EXPECT_FALSE(checked(IDM_AUTOREPLAY)) << "set before the menu existed";
  EXPECT_EQ(SendMessage(trackListBox, LB_GETCOUNT, 0, 0), 2);
}

}  // namespace
