// Keyboard shortcuts: character entries (Ctrl+letter), virtual-key entries with and without
// Shift, translated before the focused control sees the key, and menu states honoured.
#include "fixture.h"

#include "platform/kernel.h"

namespace usertest {
namespace {

// An entry without FVIRTKEY holds a character code, and Ctrl with a letter gives the letter's
// place in the alphabet: C is 3, E is 5, R is 18, T is 20. An entry with FVIRTKEY holds a virtual
// key and matches only with the modifiers it names, so VK_F1 can stand here twice: 102 with Shift,
// 900 without.
const ACCEL table[] = {
    {0, 3, 908},                       // Ctrl+C
    {FVIRTKEY | FSHIFT, VK_F1, 102},   {FVIRTKEY | FSHIFT, VK_F2, 103}, {FVIRTKEY | FSHIFT, VK_F3, 104},
    {FVIRTKEY | FSHIFT, VK_F4, 105},   {FVIRTKEY | FSHIFT, VK_F5, 106}, {FVIRTKEY | FSHIFT, VK_F6, 107},
    {FVIRTKEY | FSHIFT, VK_F7, 108},   {FVIRTKEY | FSHIFT, VK_F8, 109},
    {0, 18, 912},                      // Ctrl+R
    {FVIRTKEY, VK_F1, 900},
    {FNOINVERT, 20, 909},              // Ctrl+T
    {0, 5, 902},                       // Ctrl+E, grayed in the menu below
};

// The id 902 is the one the table gives to Ctrl+E. That shared id is what ties the shortcut to the
// item's grayed state.
const MenuResourceItem editItems[] = {{"&Edit Current Disc...\tCtrl+E", 902, MF_GRAYED, nullptr, 0}};
const MenuResourceItem bar[] = {{"&Edit", 0, MF_POPUP, editItems, 1}};

struct Command {
  WPARAM id;
  LPARAM lParam;
};

class AcceleratorsTest : public UserTest {
 protected:
  void SetUp() override {
    // The base SetUp restarts the window system, so it has to run before windows are made. The
    // resources follow, because LoadAccelerators below looks its table up by name.
    UserTest::SetUp();
    platform::resources::add(platform::resources::Type::Accelerators, "CDACCEL", table, sizeof table);
    platform::resources::add(platform::resources::Type::Menu, "M", bar, sizeof bar);
    main = mainWindow();
    focused = child(main, 100, 8, 42, 100, 70);
    accelerators = LoadAccelerators(0, "CDACCEL");
    // The program's loop: shortcuts first, then translation and dispatch.
    platform::user::setMessageStep([this](MSG& m) {
      // A key the table takes ends here: TranslateMessage makes no WM_CHAR of it and the focused
      // window is not given it. The commands go to main, not to the window the key was meant for,
      // so the focus does not matter.
      if (TranslateAccelerator(main, accelerators, &m)) return;
      TranslateMessage(&m);
      DispatchMessage(&m);
    });
    SetFocus(focused);
    // Drains the messages caused by creating, showing and focusing the windows before the log is
    // emptied, so a test finds only what its own keys produce.
    headless::pumpUntilIdle();
    log().clear();
  }
  void TearDown() override {
    platform::resources::clear();
    UserTest::TearDown();
  }
  // Filters the shared log by main, keeping the order of arrival. Commands from menus, controls
  // and shortcuts all land here alike.
  std::vector<Command> commands() {
    std::vector<Command> out;
    for (const Received& r : log()) {
      if (r.message == WM_COMMAND && r.window == main) out.push_back({r.wParam, r.lParam});
    }
    return out;
  }
  // Looks at the whole log since it was last cleared, and only at key-downs. A key-up that reaches
  // the child does not count.
  bool childSawKey(UINT vk) {
    for (const Received& r : log()) {
      if (r.window == focused && r.message == WM_KEYDOWN && r.wParam == vk) return true;
    }
    return false;
  }
  HWND main = 0;
  HWND focused = 0;
  HACCEL accelerators = 0;
};

TEST_F(AcceleratorsTest, TableLoads) {
  EXPECT_NE(accelerators, 0);
  EXPECT_EQ(LoadAccelerators(0, "NOSUCH"), 0);
}

TEST_F(AcceleratorsTest, ControlLetterIsACharacterShortcutAndTheFocusedChildNeverSeesIt) {
  headless::key('C', headless::Control);
  headless::pumpUntilIdle();
  auto got = commands();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 908);
  // The high word of lParam holds the notification code and the low word the control, which is 0
  // because no control sent this.
  EXPECT_EQ(HIWORD(static_cast<DWORD>(got[0].lParam)), 1);  // from a shortcut
  EXPECT_EQ(LOWORD(static_cast<DWORD>(got[0].lParam)), 0);
  EXPECT_FALSE(childSawKey('C'));
  for (const Received& r : log()) EXPECT_NE(r.message, static_cast<UINT>(WM_CHAR));
}

TEST_F(AcceleratorsTest, ShiftFunctionKeysAndPlainF1) {
  const UINT keys[] = {VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8};
  // The keys are queued together and handled in one pump, so the ids must come out in the order of
  // the presses. The last F1, without Shift, must give 900 and not 102.
  for (UINT k : keys) headless::key(k, headless::Shift);
  headless::key(VK_F1);
  headless::pumpUntilIdle();
  std::vector<WPARAM> ids;
  for (const Command& c : commands()) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<WPARAM>{102, 103, 104, 105, 106, 107, 108, 109, 900}));
}

TEST_F(AcceleratorsTest, KeysThatMatchNothingReachTheFocusedChild) {
  struct Case {
    UINT vk;
    int modifiers;
  };
  // Plain c (not Ctrl+C), Ctrl+F2 (only Shift+F2 is bound), Shift+F9 (unbound).
  const Case cases[] = {{'C', headless::None}, {VK_F2, headless::Control}, {VK_F9, headless::Shift}};
  for (const Case& c : cases) {
    // Cleared for each case, or a key-down left from an earlier one could satisfy the check.
    log().clear();
    headless::key(c.vk, c.modifiers);
    headless::pumpUntilIdle();
    EXPECT_TRUE(commands().empty()) << c.vk;
    EXPECT_TRUE(childSawKey(c.vk)) << c.vk;
  }
}

TEST_F(AcceleratorsTest, GrayedMenuItemSwallowsTheKeyWithoutCommand) {
  // Only this test gives main a menu. Attaching it causes messages of its own, so the log is
  // cleared again before the key is pressed.
  HMENU menu = LoadMenu(0, "M");
  SetMenu(main, menu);
  headless::pumpUntilIdle();
  log().clear();
  headless::key('E', headless::Control);
  headless::pumpUntilIdle();
  EXPECT_TRUE(commands().empty());
  // The grayed shortcut still consumes the key: it gives no command, but it does not fall through
  // to the child either.
  EXPECT_FALSE(childSawKey('E'));
  bool initMenu = false;
  for (const Received& r : log()) initMenu = initMenu || r.message == WM_INITMENU;
  EXPECT_TRUE(initMenu);

  // The same key again with only the item's state changed, which shows that the graying alone held
  // the command back.
  EnableMenuItem(menu, 902, MF_BYCOMMAND | MF_ENABLED);
  log().clear();
  headless::key('E', headless::Control);
  headless::pumpUntilIdle();
  ASSERT_EQ(commands().size(), 1u);
  EXPECT_EQ(commands()[0].id, 902);
}

TEST_F(AcceleratorsTest, ShortcutsWorkWhateverWindowHasTheFocus) {
  // A second top-level window owned by the main one (a modeless dialog) holding the focus.
  HWND dialog = CreateWindow("Recorder", "Dialog", WS_CAPTION | WS_VISIBLE, 10, 10, 100, 80, main, 0, 0, nullptr);
  HWND field = child(dialog, 5, 5, 5, 50, 15);
  SetFocus(field);
  headless::pumpUntilIdle();
  log().clear();
  headless::key('T', headless::Control);
  headless::pumpUntilIdle();
  ASSERT_EQ(commands().size(), 1u);
  EXPECT_EQ(commands()[0].id, 909);
  for (const Received& r : log()) {
    EXPECT_FALSE(r.window == field && r.message == WM_KEYDOWN && r.wParam == 'T');
  }
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(AcceleratorsTest, AFocusedListBoxControlDoesNotSeeTheShortcutButKeepsItsOtherKeys) {
  HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 8, 120, 200, 60,
                           main, static_cast<HMENU>(100), 0, nullptr);
  ASSERT_NE(list, 0);
  for (const char* row : {"1\tOne", "2\tTwo", "3\tThree"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  // Row 0 is selected first so that the arrow key has a definite result: Down moves the selection
  // to row 1. LBS_NOTIFY makes the list box report such a change to main as a WM_COMMAND, which is
  // why only the first id is compared below.
  SendMessage(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
  headless::pumpUntilIdle();
  log().clear();
  headless::key('C', headless::Control);
  headless::key(VK_DOWN);
  headless::pumpUntilIdle();
  std::vector<WPARAM> ids;
  for (const Command& c : commands()) ids.push_back(c.id);
  // The shortcut, then the list box's own selection change for the arrow key.
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), 908);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

}  // namespace
}  // namespace usertest
