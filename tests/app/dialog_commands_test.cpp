// The main window's guards around its modeless dialogs: one of each, none of the disc dialogs
// while the browser is open, the working copy prepared, the menu grayed. The dialogs themselves
// are stand-ins: an empty template under each name and a procedure that does nothing.
#include <array>
#include <cstring>

#include "app/dialog_procs.h"
#include "app/globals.h"
#include "app/layout.h"
#include "database/browser.h"
#include "database/records.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"

#include "support/program_fixture.h"

namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for everything else
// leaves the message to the default handling.
BOOL standInProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The title doubles as a marker: popups() finds the dialogs by comparing it, so the two strings
// have to stay the same.
const DialogTemplate standInTemplate = {"stand-in", "Helv", 8, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                        0, 0, 60, 30, nullptr, 0};

class DialogCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const char* name : {"CDINPUT", "VORNASE", "CDPROG", "CDADDNEW", "CDVOL"}) {
      platform::resources::add(platform::resources::Type::Dialog, name, &standInTemplate, sizeof standInTemplate);
    }
    // The order here is the order of the indices in TearDown. The save has to come before the next
    // line, which overwrites all five globals.
    saved = {editDiscDialogProc, browserDialogProc, programDialogProc, newDiscDialogProc, volumeDialogProc};
    editDiscDialogProc = browserDialogProc = programDialogProc = newDiscDialogProc = volumeDialogProc = standInProc;
  }
  void TearDown() override {
    ProgramTest::TearDown();
    // The real procedures come back for the tests that run after these in the same process.
    editDiscDialogProc = saved[0];
    browserDialogProc = saved[1];
    programDialogProc = saved[2];
    newDiscDialogProc = saved[3];
    volumeDialogProc = saved[4];
  }
  std::array<DLGPROC, 5> saved{};
  bool grayed(int id) const { return (menuState(id) & MF_GRAYED) != 0; }
  int popups() const {
    int count = 0;
    for (const auto& w : headless::hostWindows()) count += w.title == "stand-in" ? 1 : 0;
    return count;
  }
};

struct DiscDialog {
  const char* name;
  char key;
  // The address of the global rather than its value, so that the test reads the handle after the
  // key has opened the dialog.
  HWND* handle;
  // True when opening copies currentDisc into editDisc, false when editDisc is emptied instead.
  bool copiesTheDisc;
};

class DiscDialogTest : public DialogCommandTest, public ::testing::WithParamInterface<DiscDialog> {};

TEST_P(DiscDialogTest, OpensOnceOverAFreshWorkingCopy) {
  const DiscDialog& d = GetParam();
  insertDisc("track 5:00\ntrack 4:00\ntrack 3:00\n");
  ASSERT_TRUE(start());
  tick(3);
  ASSERT_EQ(currentDisc.trackCount, 3);
  // Leftover text shows whether opening the dialog really replaces the working copy: a stale
  // artist would fail the byte comparison as well as the check for an empty one.
  std::strcpy(editDisc.artist, "left over");

  press(d.key, headless::Control);
  ASSERT_NE(*d.handle, 0);
  EXPECT_EQ(GetParent(*d.handle), window()) << "owned by the main window";
  if (d.copiesTheDisc) {
    EXPECT_EQ(std::memcmp(&editDisc, &currentDisc, sizeof editDisc), 0);
  } else {
    EXPECT_EQ(editDisc.trackCount, 0);
    EXPECT_EQ(editDisc.artist[0], '\0');
  }
  for (int id : {IDM_EDITDISC, IDM_DATABASE, IDM_PROGRAM}) EXPECT_TRUE(grayed(id)) << id;

  const HWND first = *d.handle;
  press(d.key, headless::Control);
  EXPECT_EQ(*d.handle, first);
  EXPECT_EQ(popups(), 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DiscDialogTest,
                         ::testing::Values(DiscDialog{"Edit", 'E', &editDialog, true},
                                           DiscDialog{"Program", 'P', &programDialog, true},
                                           DiscDialog{"NewDisc", 'A', &newDiscDialog, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogCommandTest, NoDiscDialogOpensWhileTheBrowserIsOpen) {
  insertDisc("track 5:00\ntrack 4:00\n");
  ASSERT_TRUE(start());
  tick(3);
  press('D', headless::Control);
  ASSERT_NE(browserDialog, 0);
  for (char key : {'E', 'P', 'A'}) press(key, headless::Control);
  EXPECT_EQ(editDialog, 0);
  EXPECT_EQ(programDialog, 0);
  EXPECT_EQ(newDiscDialog, 0);
  // The one popup is the browser itself.
  EXPECT_EQ(popups(), 1);
}

TEST_F(DialogCommandTest, TheBrowserOpensInCompactModeOverAnEditDialog) {
  insertDisc("track 5:00\ntrack 4:00\n");
  setting("winstate", "1");
  ASSERT_TRUE(start());
  tick(3);
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  press('D', headless::Control);
  EXPECT_NE(browserDialog, 0) << "no menu attached, so the shortcut gets through";
  EXPECT_EQ(popups(), 2);
}

TEST_F(DialogCommandTest, OneVolumeDialogAndTheMenuLeftAlone) {
  // No disc is inserted, since the volume dialog doesn't depend on one.
  ASSERT_TRUE(start());
  press('V', headless::Control);
  press('V', headless::Control);
  EXPECT_NE(volumeDialog, 0);
  EXPECT_EQ(popups(), 1);
  EXPECT_FALSE(grayed(IDM_DATABASE));
}

TEST_F(DialogCommandTest, AMissingDialogLeavesItsHandleZeroAndTheMenuAsItWas) {
  // The name still has its template, so the null procedure alone keeps the dialog from opening.
  // SetUp has saved the real one, and TearDown puts it back.
  editDiscDialogProc = nullptr;
  insertDisc("track 5:00\n");
  ASSERT_TRUE(start());
  tick(3);
  press('E', headless::Control);
  EXPECT_EQ(editDialog, 0);
  EXPECT_FALSE(grayed(IDM_EDITDISC));
  EXPECT_FALSE(grayed(IDM_DATABASE));
}

}  // namespace
