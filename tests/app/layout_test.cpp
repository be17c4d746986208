// The main window's children in both display modes, the switch between them and the Tab ring.
#include "app/layout.h"
#include "app/settings.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/program_fixture.h"

namespace {

class LayoutTest : public ProgramTest {};

struct Placement {
  int id;
  RECT rect;  // client coordinates
};

TEST_F(LayoutTest, ExpandedWindowFollowsTheWorkedExample) {
  ASSERT_TRUE(start());
  EXPECT_EQ(charWidth, 7);
  EXPECT_EQ(lineHeight, 10);
  RECT outer = windowRect();
  EXPECT_EQ(outer.right - outer.left, 346);
  EXPECT_EQ(outer.bottom - outer.top, 214);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);

  const Placement expected[] = {
      {IDC_INFOFRAME, {8, 0, 338, 36}},    {IDC_ARTIST, {52, 10, 255, 20}},
      {IDC_TITLE, {52, 22, 255, 32}},      {IDC_TRACKS, {301, 10, 332, 20}},
      {IDC_LENGTH, {301, 22, 336, 32}},    {IDC_POSITIONBAR, {8, 119, 338, 136}},
  };
  for (const Placement& p : expected) {
    RECT r = childRect(p.id);
    EXPECT_EQ(r.left, p.rect.left) << p.id;
    EXPECT_EQ(r.top, p.rect.top) << p.id;
    EXPECT_EQ(r.right, p.rect.right) << p.id;
    EXPECT_EQ(r.bottom, p.rect.bottom) << p.id;
  }
  // The list box's frame lies outside its client area; its outer rectangle is the one placed.
  RECT list = childRect(IDC_TRACKLIST);
  EXPECT_EQ(list.left, 8);
  EXPECT_EQ(list.top, 42);
  EXPECT_EQ(list.right - list.left, 330);
  EXPECT_EQ(list.bottom - list.top, 70);
  for (int i = 0; i < 8; ++i) {
    RECT b = childRect(IDC_PLAY + i);
    EXPECT_EQ(b.left, 8 + 28 * i);
    EXPECT_EQ(b.top, 142);
    EXPECT_EQ(b.right - b.left, 28);
  }
  EXPECT_EQ(ledRight, 338);
  EXPECT_EQ(ledTop, 147);
  EXPECT_NE(GetMenu(window()), 0);
  EXPECT_EQ(controlText(IDC_TRACKS), "0");
  EXPECT_EQ(controlText(IDC_LENGTH), "00:00");
}

}  // namespace
