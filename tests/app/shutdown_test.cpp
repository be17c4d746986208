// Window position recording and what the destruction of the main window leaves behind: the
// settings file and the quit message.
#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "platform/kernel.h"
#include "support/private_mounts.h"
#include "support/program_fixture.h"

namespace {

class ShutdownTest : public ProgramTest {
 protected:
  void moveTo(int x, int y) {
    RECT r = windowRect();
    // MoveWindow takes a size as well, so the current one is passed to change the position alone.
    // The pump lets the program handle the move before the globals are checked.
    MoveWindow(window(), x, y, r.right - r.left, r.bottom - r.top, TRUE);
    pump();
  }
};

TEST_F(ShutdownTest, MovingTheWindowRecordsItsTopLeftCornerInBothModes) {
  ASSERT_TRUE(start());
  for (int compact : {0, 1}) {
    SCOPED_TRACE(compact ? "compact" : "expanded");
    // The program keeps running between the rounds, so this command switches it from expanded to
    // compact. The second target, 101 and 81, differs from the first, so a position that wasn't
    // recorded again would be noticed.
    if (compact) command(IDC_EXPAND);
    moveTo(100 + compact, 80 + compact);
    EXPECT_EQ(xpos, 100 + compact);
    EXPECT_EQ(ypos, 80 + compact);
  }
}

struct CloseCase {
  const char* name;
  const char* winstate;
  bool minimise;
  const char* xpos;  // expected in the file
  const char* ypos;
};

class CloseTest : public ShutdownTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, WritesModeTopmostAndPosition) {
  const CloseCase& c = GetParam();
  setting("xpos", "40");
  setting("ypos", "30");
  setting("winstate", c.winstate);
  ASSERT_TRUE(start());
  // Moves away from the stored 40 and 30, so the file shows whether the new position was saved
  // (120 and 90) or the old one kept, as when minimised.
  moveTo(120, 90);
  if (c.minimise) {
    ShowWindow(window(), SW_MINIMIZE);
    pump();
    ASSERT_TRUE(IsIconic(window()));
  }
  EXPECT_TRUE(closeProgram());
  EXPECT_EQ(headless::lastQuitCode(), 0);
  EXPECT_EQ(mainWindow, 0);
  EXPECT_EQ(savedSetting("winstate"), c.winstate);
  EXPECT_EQ(savedSetting("ontop"), "0");
  EXPECT_EQ(savedSetting("xpos"), c.xpos);
  EXPECT_EQ(savedSetting("ypos"), c.ypos);
  // With 90 in the file, ypos itself must be 71 after the menu is gone: 71 + 20 - 1 = 90.
  if (!c.minimise && c.winstate[0] == '0') {
    // The expanded rule: the menu is detached first, then ypos + caption - 1 is written.
    EXPECT_EQ(savedSetting("ypos"), std::to_string(ypos + 20 - 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CloseTest,
                         ::testing::Values(CloseCase{"Expanded", "0", false, "120", "90"},
                                           CloseCase{"Compact", "1", false, "120", "90"},
                                           CloseCase{"MinimisedKeepsThePosition", "0", true, "40", "30"},
                                           CloseCase{"MinimisedCompact", "1", true, "40", "30"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShutdownTest, ReopeningPutsTheWindowWhereItWas) {
  setting("xpos", "40");
  setting("ypos", "30");
  // The first run starts expanded and saves compact mode; the second starts compact and saves
  // expanded mode. Both must open at 40 and 30, so closing in either mode must not shift the
  // stored position.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(start());
    EXPECT_EQ(windowRect().left, 40);
    EXPECT_EQ(windowRect().top, 30);
    command(IDC_EXPAND);  // the second run starts compact
    ASSERT_TRUE(closeProgram());
    // Imitates a new process: the platform layer is taken down before it is started again, and the
    // globals are reset. The settings file stays, as it is what the next run reads.
    platform::user::shutdown();
    platform::instance::release();
    headless::start();
    resetShellGlobals();
  }
  EXPECT_EQ(savedSetting("winstate"), "0");
}

TEST_F(ShutdownTest, AlwaysOnTopIsSwitchedCheckedAndSaved) {
  ASSERT_TRUE(start());
  press('T', headless::Control);
  EXPECT_EQ(ontop, 1);
  EXPECT_TRUE(headless::hostWindow(window())->topmost);
  EXPECT_EQ(menuState(IDM_ONTOP) & MF_CHECKED, MF_CHECKED);
  EXPECT_TRUE(closeProgram());
  EXPECT_EQ(savedSetting("ontop"), "1");
}

}  // namespace

namespace {

TEST_F(ShutdownTest, ASettingsFolderThatCantBeWrittenIsNamedOnceAtClose) {
  // Tests that can't get a private mount are skipped, because the folder can't be made read-only
  // for them.
  PrivateMounts mounts;
  if (!mounts.ready()) GTEST_SKIP() << mounts.reason();
  setting("xpos", "40");
  ASSERT_TRUE(start());
  moveTo(120, 90);
  // The folder becomes read-only only now, as setting() has to write to it first.
  ASSERT_TRUE(mounts.readOnly(platform::settingsDirectory()));
  // The answer is queued before closing, because the message box waits for one while
  // closeProgram() runs.
  headless::answerMessageBox(IDOK);
  EXPECT_TRUE(closeProgram());
  const auto& boxes = headless::shownMessageBoxes();
  // Closing writes several keys, yet the failure is reported in a single box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to save the settings in " + platform::settingsDirectory() + "/vorn.ini");
  EXPECT_EQ(boxes[0].caption, "Vorn");
  // The file still holds 40 rather than 120, so the failed save has left the old contents in
  // place.
  mounts.unmount(platform::settingsDirectory());
  EXPECT_EQ(savedSetting("xpos"), "40");
}

}  // namespace
