// The main window's children in both display modes, the switch between them and the Tab ring.
#include <cstdlib>

#include "app/layout.h"
#include "app/settings.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/program_fixture.h"

namespace {

class LayoutTest : public ProgramTest {
 protected:
  int focusedId() const { return GetDlgCtrlID(GetFocus()); }
  // Outer sizes include the frame, caption and menu, while the rectangles in Placement are in
  // client coordinates, so the two can't be compared directly.
  int outerWidth() const { return windowRect().right - windowRect().left; }
  int outerHeight() const { return windowRect().bottom - windowRect().top; }
};

struct Placement {
  int id;
  RECT rect;  // client coordinates
};

// Compares edge by edge without stopping, so one run reports each edge that is off together with
// the control it belongs to.
void expectRect(const RECT& actual, const RECT& expected, int id) {
  EXPECT_EQ(actual.left, expected.left) << "control " << id;
  EXPECT_EQ(actual.top, expected.top) << "control " << id;
  EXPECT_EQ(actual.right, expected.right) << "control " << id;
  EXPECT_EQ(actual.bottom, expected.bottom) << "control " << id;
}

TEST_F(LayoutTest, ExpandedWindowFollowsTheWorkedExample) {
  setting("xpos", "40");
  setting("ypos", "30");
  ASSERT_TRUE(start());
  EXPECT_EQ(charWidth, 7);
  EXPECT_EQ(lineHeight, 10);
  RECT outer = windowRect();
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  EXPECT_EQ(outerWidth(), 346);
  EXPECT_EQ(outerHeight(), 214);

  // The list is 70 pixels high, the default 7 lines of lineHeight 10, and the position bar starts
  // 7 pixels below it: 112 + 7 = 119. A change to the list height moves everything from the bar
  // down.
  const Placement expected[] = {
      {IDC_INFOFRAME, {8, 0, 338, 36}},       {IDC_ARTIST, {52, 10, 255, 20}},
      {IDC_TITLE, {52, 22, 255, 32}},         {IDC_TRACKS, {301, 10, 332, 20}},
      {IDC_LENGTH, {301, 22, 336, 32}},       {IDC_TRACKLIST, {8, 42, 338, 112}},
      {IDC_POSITIONBAR, {8, 119, 338, 136}},
  };
  for (const Placement& p : expected) expectRect(childRect(p.id), p.rect, p.id);
  // Relies on the eight button ids being consecutive from IDC_PLAY. Each button is 28 pixels wide,
  // so the first covers 8 to 36 and the last 204 to 232.
  for (int i = 0; i < 8; ++i) expectRect(childRect(IDC_PLAY + i), {8 + 28 * i, 142, 36 + 28 * i, 170}, IDC_PLAY + i);
  EXPECT_EQ(ledRight, 338);
  EXPECT_EQ(ledTop, 147);
  EXPECT_EQ(GetMenu(window()), mainMenu);
  EXPECT_NE(mainMenu, 0);
  EXPECT_EQ(controlText(IDC_TRACKS), "0");
  EXPECT_EQ(controlText(IDC_LENGTH), "00:00");
  int low = -1, high = -1;
  GetScrollRange(positionBar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 255);
}

// Six lines fewer than the default 7 take 6 * 10 = 60 pixels off the window, and the bar moves up
// to 59.
TEST_F(LayoutTest, ListHeightOfOneLineShortensTheWindow) {
  setting("listheight", "1");
  ASSERT_TRUE(start());
  RECT list = childRect(IDC_TRACKLIST);
  EXPECT_EQ(list.bottom - list.top, 10);
  EXPECT_EQ(childRect(IDC_POSITIONBAR).top, 42 + 7 + 10);
  EXPECT_EQ(outerHeight(), 214 - 60);
}

TEST_F(LayoutTest, CompactWindowHasOnlyTheButtonsAndThePanel) {
  setting("winstate", "1");
  insertDisc("track 3:00\ntrack 2:00\n");
  ASSERT_TRUE(start());
  tick(2);
  EXPECT_EQ(outerWidth(), 330);
  EXPECT_EQ(outerHeight(), 20 + 29);
  EXPECT_EQ(GetMenu(window()), 0);
  EXPECT_EQ(mainMenu, 0) << "the menu is not loaded before the first expansion";
  // In compact mode these children don't exist at all, as opposed to being hidden, so code that
  // uses trackListBox or positionBar has to cope with zero handles.
  for (int id : {IDC_TRACKLIST, IDC_POSITIONBAR, IDC_ARTIST, IDC_TITLE, IDC_TRACKS, IDC_LENGTH, IDC_INFOFRAME}) {
    EXPECT_EQ(control(id), 0) << id;
  }
  EXPECT_EQ(trackListBox, 0);
  EXPECT_EQ(positionBar, 0);
  // Without the expanded margins the last button covers 196 to 224, which is where the panel's
  // frame begins.
  for (int i = 0; i < 8; ++i) expectRect(childRect(IDC_PLAY + i), {28 * i, 0, 28 * i + 28, 28}, IDC_PLAY + i);
  EXPECT_EQ(ledRight, 327);
  EXPECT_EQ(ledTop, 5);

  // The panel's frame runs from x 224 (grey) to 327 (white); black inside, lights at 229 to 243.
  const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  EXPECT_EQ(pixel(223, 10), black) << "the expand button's right edge";
  EXPECT_EQ(pixel(224, 10), grey);
  EXPECT_EQ(pixel(327, 10), white);
  for (int x : {226, 227, 228, 244}) EXPECT_EQ(pixel(x, 8), black) << x;
  // Counts lit pixels in an area of 15 by 18, 270 in all. The threshold of 40 shows that the
  // lights are drawn without fixing the shape of each letter.
  int lightPixels = 0;
  for (int x = 229; x <= 243; ++x) {
    for (int y = 5; y <= 22; ++y) lightPixels += pixel(x, y) != black ? 1 : 0;
  }
  EXPECT_GT(lightPixels, 40) << "the A, B, P and S lights";
}

TEST_F(LayoutTest, SwitchingKeepsTheTopLeftCornerAndEndsOnTheExpandButton) {
  setting("xpos", "50");
  setting("ypos", "60");
  ASSERT_TRUE(start());
  press(VK_F8, headless::Shift);
  EXPECT_EQ(winstate, 1);
  EXPECT_EQ(outerWidth(), 330);
  EXPECT_EQ(windowRect().left, 50);
  EXPECT_EQ(windowRect().top, 60);
  EXPECT_EQ(focusedId(), IDC_EXPAND);
  EXPECT_EQ(GetMenu(window()), 0);

  // The way back uses the button instead of the shortcut, so both ways of switching are covered.
  clickControl(IDC_EXPAND);
  EXPECT_EQ(winstate, 0);
  EXPECT_EQ(outerWidth(), 346);
  EXPECT_EQ(windowRect().top, 60);
  EXPECT_EQ(focusedId(), IDC_EXPAND);
  EXPECT_EQ(GetMenu(window()), mainMenu);
}

TEST_F(LayoutTest, ExpandingUpwardsKeepsTheBottomEdge) {
  setting("xpos", "50");
  setting("ypos", "200");
  setting("upexpand", "1");
  ASSERT_TRUE(start());
  const int bottom = windowRect().bottom;
  EXPECT_EQ(windowRect().top, 200) << "upexpand does not apply at start-up";

  press(VK_F8, headless::Shift);
  EXPECT_EQ(windowRect().bottom, bottom);
  // The bottom edge is at 200 + 214 = 414, so the compact window, 49 pixels high, has to start at
  // 365.
  EXPECT_EQ(windowRect().top, 200 + 214 - 49);

  press(VK_F8, headless::Shift);
  EXPECT_EQ(windowRect().top, 200) << "back to the same top edge";
  EXPECT_EQ(windowRect().bottom, bottom);
}

TEST_F(LayoutTest, TabGoesRoundTheRingInBothModes) {
  ASSERT_TRUE(start());
  // Starts at the end of the ring, so that the first Tab has to wrap round.
  SetFocus(control(IDC_EXPAND));
  pump();
  press(VK_TAB);
  EXPECT_EQ(focusedId(), IDC_TRACKLIST) << "from the last button to the list";
  press(VK_TAB);
  EXPECT_EQ(focusedId(), IDC_POSITIONBAR);
  press(VK_TAB);
  EXPECT_EQ(focusedId(), IDC_PLAY);
  press(VK_TAB, headless::Shift);
  press(VK_TAB, headless::Shift);
  EXPECT_EQ(focusedId(), IDC_TRACKLIST);
  press(VK_TAB, headless::Shift);
  EXPECT_EQ(focusedId(), IDC_EXPAND) << "from the list back to the last button";
  // The expanded ring counts from the list at 0 and the bar at 1 to the eight buttons at 2 to 9.
  // In compact mode only the buttons are left, and the same button becomes 7.
  EXPECT_EQ(focusIndex, 9);

  // Clicked rather than Shift+F8: the platform drops the Shift key-up sent to the destroyed button
  // and would go on seeing Shift held.
  clickControl(IDC_EXPAND);
  ASSERT_EQ(focusedId(), IDC_EXPAND);
  EXPECT_EQ(focusIndex, 7);
  press(VK_TAB);
  EXPECT_EQ(focusedId(), IDC_PLAY) << "compact: from button 109 to button 102";
  press(VK_TAB, headless::Shift);
  EXPECT_EQ(focusedId(), IDC_EXPAND);
}

TEST_F(LayoutTest, TheMainWindowGivesTheFocusBackToTheLastChild) {
  ASSERT_TRUE(start());
  SetFocus(control(IDC_STOP));
  pump();
  // The main window takes the focus itself here and has to pass it on to the child that had it
  // last, not to the first one in the ring.
  SetFocus(window());
  pump();
  EXPECT_EQ(focusedId(), IDC_STOP);
}

}  // namespace

namespace {

// Values typed into vorn.ini by hand are used as far as the 640 x 480 screen shows them; the
// settings themselves keep what the file says.
TEST_F(LayoutTest, ExtremeStoredPlacesAndHeightsStayOnTheScreen) {
  struct Case {
    const char* listheight;
    const char* xpos;
    const char* ypos;
    int listPixels;  // -1: as many rows as fit
  };
  // A height of 32767 is cut to the rows that fit, while -32768 and 0 both give a single row of 10
  // pixels. The last two cases keep the normal 7 rows and push the position off the screen in each
  // direction.
  for (Case c : {Case{"32767", "0", "0", -1}, Case{"-32768", "0", "0", 10}, Case{"0", "0", "0", 10},
                 Case{"7", "32767", "32767", 70}, Case{"7", "-32768", "-32768", 70}}) {
    SCOPED_TRACE(std::string(c.listheight) + " " + c.xpos + " " + c.ypos);
    // Each case needs a freshly started program. The framework has already run SetUp and will run
    // TearDown after the body, so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    setting("listheight", c.listheight);
    setting("xpos", c.xpos);
    setting("ypos", c.ypos);
    ASSERT_TRUE(start());
    RECT list = childRect(IDC_TRACKLIST);
    if (c.listPixels >= 0) {
      EXPECT_EQ(list.bottom - list.top, c.listPixels);
    }
    EXPECT_GE(list.bottom - list.top, 10);
    EXPECT_LE(outerHeight(), GetSystemMetrics(SM_CYSCREEN));
    // The lower limit is the window with a one-line list, 214 - 60 = 154.
    EXPECT_GE(outerHeight(), 214 - 60);
    RECT outer = windowRect();
    // The caption can be reached: part of its width and all of its height on the screen.
    EXPECT_GE(outer.top, 0);
    EXPECT_LE(outer.top + GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYSCREEN));
    // At least 40 pixels of the width stay on the screen: the right edge is no less than 40 and
    // the left edge no more than 640 - 40 = 600.
    EXPECT_GE(outer.right, 40);
    EXPECT_LE(outer.left, GetSystemMetrics(SM_CXSCREEN) - 40);
    EXPECT_EQ(listheight, std::atoi(c.listheight) < -32768 ? -32768 : std::atoi(c.listheight));
  }
}

}  // namespace
