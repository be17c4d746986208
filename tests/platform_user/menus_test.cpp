// Menus: loading, item states, the bar and popups drawn, and choosing by mouse and keyboard in the
// nested tracking loop (timers keep running there).
#include "fixture.h"

#include "gdi/surface.h"
#include "platform/kernel.h"

namespace usertest {
namespace {

const MenuResourceItem fileItems[] = {
    {"View &Database...\tCtrl+D", 903, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"E&xit\tAlt+F4", 901, 0, nullptr, 0},
};
const MenuResourceItem editItems[] = {
    {"&Edit Current Disc...\tCtrl+E", 902, MF_GRAYED, nullptr, 0},
    {"&Copy\tCtrl+C", 908, 0, nullptr, 0},
};
const MenuResourceItem optionItems[] = {
    {"A&uto Replay\tCtrl+U", 911, 0, nullptr, 0},
    {"Always On &Top\tCtrl+T", 909, MF_CHECKED, nullptr, 0},
};
const MenuResourceItem bar[] = {
    {"&File", 0, MF_POPUP, fileItems, 3},
    {"&Edit", 0, MF_POPUP, editItems, 2},
    {"&Options", 0, MF_POPUP, optionItems, 2},
};

// Popup rows: 18 pixels from y = 1, separators 8.
constexpr int kRow = 18;

std::vector<WPARAM> commands() {
  std::vector<WPARAM> ids;
  for (const Received& r : log()) {
    if (r.message == WM_COMMAND) ids.push_back(r.wParam);
  }
  return ids;
}

HWND openPopup() {
  for (const auto& w : headless::hostWindows()) {
    if (w.popup && w.visible) return w.window;
  }
  return 0;
}

class MenusTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    platform::resources::add(platform::resources::Type::Menu, "TESTMENU", bar, sizeof bar);
    main = mainWindow(0, 0, 346, 214);
    menu = LoadMenu(0, "TESTMENU");
    SetMenu(main, menu);
    headless::pumpUntilIdle();
    log().clear();
  }
  void TearDown() override {
    platform::resources::clear();
    UserTest::TearDown();
  }
  // Client coordinates of a bar title (the bar lies just above the client area).
  void clickTitle(int x) { headless::click(main, x, -9); }
  HWND main = 0;
  HMENU menu = 0;
};

TEST_F(MenusTest, LoadedMenuHasTheResourceStructureAndStates) {
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  HMENU file = GetSubMenu(menu, 0);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 2), 901u);
  char text[64];
  GetMenuString(menu, 909, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Always On &Top\tCtrl+T");
  EXPECT_EQ(GetMenuState(menu, 902, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 909, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(LoadMenu(0, "NOSUCHMENU"), 0);
}

TEST_F(MenusTest, EnableAndCheckReturnThePreviousState) {
  EXPECT_EQ(EnableMenuItem(menu, 902, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 902, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 4242, MF_BYCOMMAND | MF_ENABLED), -1);
  EXPECT_EQ(CheckMenuItem(menu, 909, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 909, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 4242, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
  // A detached menu keeps its states and can still be changed.
  SetMenu(main, 0);
  CheckMenuItem(menu, 911, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 911, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(MenusTest, BarIsDrawnAboveTheClientArea) {
  const platform::gdi::Surface* s = headless::surface(main);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->height, 214 - 2 - 20);
  // Grey bar, a black line under it, then the client area's grey.
  EXPECT_EQ(s->pixel(300, 2), 0xC0C0C0u);
  EXPECT_EQ(s->pixel(300, 17), 0x000000u);
  // Some black text pixels in the first title.
  int dark = 0;
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 40; ++x) dark += s->pixel(x, y) == 0;
  }
  EXPECT_GT(dark, 10);
}

TEST_F(MenusTest, MouseChoiceSendsInitMenuPopupThenPostsTheCommand) {
  HMENU options = GetSubMenu(menu, 2);
  bool sawPopup = false;
  headless::whenIdle([&] {
    HWND popup = openPopup();
    ASSERT_NE(popup, 0);
    sawPopup = true;
    headless::click(popup, 20, 1 + kRow / 2);  // "A&uto Replay"
  });
  // "&Options" is the third title: past "File" and "Edit".
  int x = 0;
  for (const char* t : {"File", "Edit"}) x += platform::gdi::textWidth(0, t, 4) + 16;
  clickTitle(x + 10);
  headless::pumpUntilIdle();
  EXPECT_TRUE(sawPopup);
  EXPECT_EQ(commands(), (std::vector<WPARAM>{911}));
  bool initPopup = false;
  for (const Received& r : log()) {
    if (r.message == WM_INITMENUPOPUP && r.wParam == options) initPopup = true;
  }
  EXPECT_TRUE(initPopup);
  EXPECT_EQ(openPopup(), 0);  // closed again
  const Received* command = nullptr;
  for (const Received& r : log()) {
    if (r.message == WM_COMMAND) command = &r;
  }
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->lParam, 0);
}

TEST_F(MenusTest, GrayedItemsCannotBeChosenAndClickingOutsideCloses) {
  headless::whenIdle([&] { headless::click(openPopup(), 20, 1 + kRow / 2); });  // grayed "&Edit Current Disc..."
  headless::whenIdle([&] {
    EXPECT_NE(openPopup(), 0);  // still open
    headless::click(main, 200, 150);  // the client area, outside the menu
  });
  int x = platform::gdi::textWidth(0, "File", 4) + 16;
  clickTitle(x + 10);
  headless::pumpUntilIdle();
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(openPopup(), 0);
}

TEST_F(MenusTest, PopupShowsChecksGrayedTextAndShortcuts) {
  const platform::gdi::Surface* popupSurface = nullptr;
  int blackInCheckColumn = 0;
  int greyText = 0;
  int shortcutPixels = 0;
  headless::whenIdle([&] {
    HWND popup = openPopup();
    popupSurface = headless::surface(popup);
    ASSERT_NE(popupSurface, nullptr);
    // Row 2 is "Always On &Top" (checked): a tick in the first 16 pixels.
    for (int y = 1 + kRow; y < 1 + 2 * kRow; ++y) {
      for (int x = 1; x < 16; ++x) blackInCheckColumn += popupSurface->pixel(x, y) == 0;
      // The shortcut text lies at the right end.
      for (int x = popupSurface->width - 60; x < popupSurface->width - 2; ++x) shortcutPixels += popupSurface->pixel(x, y) == 0;
    }
    headless::key(VK_ESCAPE);
    headless::key(VK_ESCAPE);
  });
  int x = platform::gdi::textWidth(0, "File", 4) + 16 + platform::gdi::textWidth(0, "Edit", 4) + 16;
  clickTitle(x + 10);
  headless::pumpUntilIdle();
  EXPECT_GT(blackInCheckColumn, 6);
  EXPECT_GT(shortcutPixels, 10);

  // In the Edit popup the grayed first row is drawn in grey, the second in black.
  headless::whenIdle([&] {
    const platform::gdi::Surface* s = headless::surface(openPopup());
    for (int y = 1; y < 1 + kRow; ++y) {
      for (int x2 = 16; x2 < 60; ++x2) greyText += s->pixel(x2, y) == 0x808080u;
    }
    headless::key(VK_ESCAPE);
    headless::key(VK_ESCAPE);
  });
  clickTitle(platform::gdi::textWidth(0, "File", 4) + 16 + 10);
  headless::pumpUntilIdle();
  EXPECT_GT(greyText, 10);
  EXPECT_TRUE(commands().empty());
}

TEST_F(MenusTest, KeyboardAltMnemonicArrowsAndEnter) {
  // Alt+F opens File with its first item selected; Down passes over the separator to "E&xit";
  // Enter chooses it.
  headless::whenIdle([] {
    headless::key(VK_DOWN);
    headless::key(VK_RETURN);
  });
  headless::key('F', headless::Alt);
  headless::pumpUntilIdle();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{901}));
}

TEST_F(MenusTest, KeyboardF10RightArrowAndMnemonicInsidePopup) {
  headless::whenIdle([] {
    headless::key(VK_RIGHT);  // Edit
    headless::key(VK_DOWN);   // opens it
    headless::key('C');       // "&Copy"
  });
  headless::key(VK_F10);
  headless::pumpUntilIdle();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{908}));
}

TEST_F(MenusTest, AltAloneHighlightsAndEscapeLeaves) {
  headless::whenIdle([] {
    headless::key(VK_ESCAPE);
  });
  headless::key(VK_MENU);
  headless::pumpUntilIdle();
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(headless::pendingIdleActions(), 0);
}

TEST_F(MenusTest, TimersTickWhileAMenuIsOpen) {
  int ticks = 0;
  setHook([&ticks](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_TIMER) ++ticks;
    return false;
  });
  SetTimer(main, 1, 500, nullptr);
  headless::whenIdle([] { headless::advance(1600); });
  headless::whenIdle([] { headless::key(VK_ESCAPE); headless::key(VK_ESCAPE); });
  headless::key('O', headless::Alt);
  headless::pumpUntilIdle();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace usertest
