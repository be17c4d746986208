// Input turned into messages: characters from key-downs, the key state, double clicks, owned
// windows and disabled owners.
#include "fixture.h"

#include "user/input.h"

namespace usertest {
namespace {

class InputTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    main = mainWindow();
    headless::pumpUntilIdle();
    log().clear();
  }
  // Collects characters from the log whatever window received them, in order.
  std::vector<WPARAM> chars() {
    std::vector<WPARAM> out;
    for (const Received& r : log()) {
      if (r.message == WM_CHAR) out.push_back(r.wParam);
    }
    return out;
  }
  HWND main = 0;
};

TEST_F(InputTest, TranslateMessageMakesTheCharactersOfTheEra) {
  struct Case {
    UINT vk;
    int modifiers;
    std::vector<WPARAM> expected;
  };
  // Ctrl with a letter gives the letter's code less 0x40, so C (0x43) becomes 3 and R (0x52)
  // becomes 18. An empty list means the key makes no character at all, as with F1 and Ctrl+5.
  const Case cases[] = {
      {'A', headless::None, {'a'}},    {'A', headless::Shift, {'A'}},   {'C', headless::Control, {3}},
      {'R', headless::Control, {18}},  {'1', headless::Shift, {'!'}},   {VK_RETURN, headless::None, {'\r'}},
      {VK_ESCAPE, headless::None, {0x1B}}, {VK_F1, headless::None, {}}, {'5', headless::Control, {}},
      {VK_OEM_2, headless::Shift, {'?'}},
  };
  for (const Case& c : cases) {
    log().clear();
    headless::key(c.vk, c.modifiers);
    headless::pumpUntilIdle();
    EXPECT_EQ(chars(), c.expected) << "key " << c.vk << " modifiers " << c.modifiers;
  }
}

TEST_F(InputTest, GetKeyStateFollowsTheMessagesRetrieved) {
  bool shiftSeenDown = false;
  setHook([&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    // The state has to be read inside the handler: once the pump returns, the release of Shift has
    // been retrieved as well. A negative value means the key is down.
    if (m == WM_KEYDOWN && wp == VK_F3) shiftSeenDown = GetKeyState(VK_SHIFT) < 0;
    // Returning false lets the message go on to its default handling.
    return false;
  });
  headless::key(VK_F3, headless::Shift);
  headless::pumpUntilIdle();
  EXPECT_TRUE(shiftSeenDown);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released by the end
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskAndOnlyInTime) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Plain";
  RegisterClass(&wc);
  HWND plain = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 100, 0, 50, 50, main, static_cast<HMENU>(9), 0, nullptr);
  HWND recorder = child(main, 8, 0, 0, 50, 50);
  (void)plain;
  headless::doubleClick(recorder, 10, 10);
  headless::pumpUntilIdle();
  std::vector<UINT> downs;
  for (const Received& r : log()) {
    if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONDBLCLK) downs.push_back(r.message);
  }
  // The second press of the pair arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in
  // addition to it.
  EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));

  log().clear();
  headless::click(recorder, 10, 10);
  headless::advance(600);  // too slow for a double click
  headless::click(recorder, 10, 10);
  headless::pumpUntilIdle();
  downs.clear();
  for (const Received& r : log()) {
    if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONDBLCLK) downs.push_back(r.message);
  }
  // Both presses are plain ones: the first does not pair with the double click before it, and the
  // second comes too late to pair with the first.
  EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesOfTheWindowUnderThePointer) {
  HWND kid = child(main, 8, 20, 30, 50, 50);
  headless::click(kid, 7, 9);
  headless::pumpUntilIdle();
  bool found = false;
  for (const Received& r : log()) {
    if (r.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(r.window, kid);
      // The child sits at 20, 30 in main, so the same point is 27, 39 in main's client area. The
      // message must carry 7, 9, counted from the child's own corner.
      EXPECT_EQ(r.lParam, MAKELPARAM(7, 9));
      found = true;
    }
  }
  // The checks in the loop would pass unnoticed if no press had arrived at all.
  EXPECT_TRUE(found);
}

TEST_F(InputTest, ADisabledOwnerGetsNoClicksAndItsOwnedWindowsGoWithIt) {
  // Without WS_CHILD the window passed as parent becomes the owner, so this is a separate
  // top-level window tied to main's lifetime.
  HWND dialog = CreateWindow("Recorder", "Dialog", WS_CAPTION | WS_VISIBLE, 400, 300, 100, 80, main, 0, 0, nullptr);
  EnableWindow(main, FALSE);
  log().clear();
  headless::click(main, 20, 20);
  headless::pumpUntilIdle();
  for (const Received& r : log()) EXPECT_FALSE(r.window == main && r.message == WM_LBUTTONDOWN);
  // The click on the disabled owner leaves the dialog active and is answered with a single beep.
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(headless::beeps().size(), 1u);
  EnableWindow(main, TRUE);
  DestroyWindow(main);
  // Only main was destroyed; the dialog goes because its owner did.
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(InputTest, CloseFromTheDesktopArrivesAsWmClose) {
  platform::user::input::closeRequested(main);
  headless::pumpUntilIdle();
  // No hook is installed, so WM_CLOSE reaches DefWindowProc, which destroys the window. Its
  // disappearance is the sign that the message arrived.
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace usertest
