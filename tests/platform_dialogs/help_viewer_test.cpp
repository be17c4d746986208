// WinHelp: the viewer window on a help file, its scrolling, and a missing file.
#include <fstream>

#include "dialog_fixture.h"
#include "support/temp_dir.h"

namespace dialogtest {
namespace {

TEST_F(DialogTest, MissingHelpFileSaysSo) {
  // Queued first, because WinHelp shows its message box and waits for the answer before it
  // returns.
  headless::answerMessageBox(IDOK);
  EXPECT_FALSE(WinHelp(0, "/nonexistent/vorn.hlp", HELP_CONTENTS, 0));
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "Cannot open help file /nonexistent/vorn.hlp.");
  // The failed call leaves no viewer window behind.
  EXPECT_EQ(platform::user::helpViewerWindow(), 0);
}

TEST_F(DialogTest, ViewerShowsTheFileAndScrollsWithTheKeyboard) {
  TempDir dir;
  {
    // The inner scope closes the stream, so the text is on disk before WinHelp reads it.
    std::ofstream out(dir.file("vorn.hlp"));
    out << "# Vorn Help\n\nVorn plays audio CDs and remembers every disc it has been told about.\n";
    // Forty topics make the text far taller than the window; without that the scrolling checks
    // below would have no range to move in.
    for (int i = 1; i <= 40; ++i) out << "\n# Topic " << i << "\nParagraph number " << i << " of the help text.\n";
  }
  ASSERT_TRUE(WinHelp(0, dir.file("vorn.hlp").c_str(), HELP_CONTENTS, 0));
  // Lets the pending messages, painting among them, be handled before pixels are read.
  headless::pumpUntilIdle();
  HWND viewer = platform::user::helpViewerWindow();
  ASSERT_NE(viewer, 0);
  char title[64];
  GetWindowText(viewer, title, sizeof title);
  EXPECT_STREQ(title, "Vorn Help");
  EXPECT_TRUE(IsWindowVisible(viewer));
  // Black text on white near the top-left: the heading.
  bool sawText = false;
  // Looks for one exactly black pixel in x 8 to 59, y 8 to 23, so the check does not depend on the
  // shapes of the letters.
  for (int y = 8; y < 24 && !sawText; ++y) {
    for (int x = 8; x < 60; ++x) sawText |= headless::pixel(viewer, x, y) == RGB(0, 0, 0);
  }
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(headless::savePng(viewer, artifact("help_viewer.png")));

  SetFocus(viewer);
  // GW_CHILD gives the first child window, so this relies on the scroll bar being first among the
  // viewer's children.
  HWND bar = GetWindow(viewer, GW_CHILD);  // the vertical scroll bar
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  headless::key(VK_DOWN);
  headless::pumpUntilIdle();
  int line = GetScrollPos(bar, SB_CTL);
  EXPECT_GT(line, 0);
  headless::key(VK_NEXT);
  headless::pumpUntilIdle();
  // The position was line before the key, so passing line * 3 means that a page moves by more than
  // two line steps.
  EXPECT_GT(GetScrollPos(bar, SB_CTL), line * 3);
  headless::key(VK_END);
  headless::pumpUntilIdle();
  int bottom = GetScrollPos(bar, SB_CTL);
  int minimum = 0, maximum = 0;
  GetScrollRange(bar, SB_CTL, &minimum, &maximum);
  // End has to reach the top of the scroll range exactly, neither short of it nor past it.
  EXPECT_EQ(bottom, maximum);
  headless::key(VK_HOME);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);

  // Asking again reuses the window; HELP_QUIT closes it.
  ASSERT_TRUE(WinHelp(0, dir.file("vorn.hlp").c_str(), HELP_CONTENTS, 0));
  EXPECT_EQ(platform::user::helpViewerWindow(), viewer);
  // Quitting needs no file name. The window is destroyed, not just hidden, so its old handle is no
  // longer valid.
  WinHelp(0, nullptr, HELP_QUIT, 0);
  EXPECT_EQ(platform::user::helpViewerWindow(), 0);
  EXPECT_FALSE(IsWindow(viewer));
}

}  // namespace
}  // namespace dialogtest
