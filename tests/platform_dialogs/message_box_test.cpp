// MessageBox as a dialog: scripted answers, the keyboard, timers during the box, its picture.
#include "dialog_fixture.h"

namespace dialogtest {
namespace {

// The box now shown (the active window while its loop runs).
HWND currentBox() { return GetActiveWindow(); }

TEST_F(DialogTest, ScriptedAnswersAreRecordedAndReturned) {
  headless::answerMessageBox(IDNO);
  EXPECT_EQ(MessageBox(0, "Delete A - B?", "Vorn", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "Delete A - B?");
  EXPECT_EQ(headless::shownMessageBoxes()[0].caption, "Vorn");
  // The type is recorded with all its flags, so tests can check the icon and the default button as
  // well as the button set.
  EXPECT_EQ(headless::shownMessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

TEST_F(DialogTest, AnUnscriptedBoxIsAFaultAndEndsWithItsDefaultButton) {
  // With no answer queued, the box ends with its default: MB_DEFBUTTON2 makes that the second
  // button, No, and without the flag it is the first, Yes.
  EXPECT_EQ(MessageBox(0, "?", "Vorn", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBox(0, "?", "Vorn", MB_YESNO), IDYES);
  EXPECT_EQ(headless::unansweredMessageBoxes(), 2);
  headless::resetRecords();  // the faults were the point of this test
}

TEST_F(DialogTest, KeysAnswerTheBox) {
  struct Case {
    const char* what;
    UINT type;
    UINT key;
    int modifiers;
    int expected;
  };
  // In the last case Tab moves the focus from Yes to No, and the Enter queued in the loop then
  // presses the focused button, not the original default.
  const Case cases[] = {
      {"Enter takes the default No", MB_YESNO | MB_DEFBUTTON2, VK_RETURN, headless::None, IDNO},
      {"Enter takes the default Yes", MB_YESNO, VK_RETURN, headless::None, IDYES},
      {"Escape is OK in an OK box", MB_OK, VK_ESCAPE, headless::None, IDOK},
      {"Alt+N answers No", MB_YESNO, 'N', headless::Alt, IDNO},
      {"Tab then Enter", MB_YESNO, VK_TAB, headless::None, IDNO},
  };
  for (const Case& c : cases) {
    // Keys reach the window that has the focus when they are injected: one action each.
    headless::whenIdle([&c] { headless::key(c.key, c.modifiers); });
    // A separate action, so that Enter arrives after Tab has moved the focus.
    if (c.key == VK_TAB) headless::whenIdle([] { headless::key(VK_RETURN); });
    EXPECT_EQ(MessageBox(0, "text", "Vorn", c.type), c.expected) << c.what;
  }
  // Escape does nothing in a box without Cancel.
  bool stillUp = false;
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  headless::whenIdle([&stillUp] {
    // Checked one action after Escape, when the key has had its chance to close the box. The Enter
    // below then ends it with its default, No.
    stillUp = IsWindow(currentBox()) && IsWindowVisible(currentBox());
    headless::key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(0, "text", "Vorn", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_TRUE(stillUp);
}

// A timer callback is a plain function and cannot capture, so the count lives outside the test,
// which sets it to 0 before the timer starts.
int ticks = 0;
void tick(HWND, UINT, UINT, DWORD) { ++ticks; }

TEST_F(DialogTest, TimersKeepRunningWhileABoxWaits) {
  HWND owner = CreateWindow("static", "Owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
  ticks = 0;
  SetTimer(owner, 1, 500, tick);
  bool ownerDisabled = false;
  headless::whenIdle([&] {
    // Read while the box is up, because the owner is disabled only for that time; the check after
    // the call confirms it is enabled again.
    ownerDisabled = !IsWindowEnabled(owner);
    // 3000 ms at one tick every 500 ms makes 6 calls. They arrive only if the box's own message
    // loop serves other windows' timers.
    headless::advance(3000);
  });
  headless::whenIdle([] { headless::key(VK_RETURN); });
  EXPECT_EQ(MessageBox(owner, "Unable to create export file", "Vorn", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_GE(ticks, 6);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(headless::shownMessageBoxes().at(0).owner, owner);
  // The timer belongs to the window, so it is stopped while the window still exists.
  KillTimer(owner, 1);
  DestroyWindow(owner);
}

TEST_F(DialogTest, BoxesDrawTheirIconTextAndButtons) {
  struct Case {
    const char* file;
    UINT type;
    COLORREF iconColour;  // a colour only the icon has
  };
  const Case cases[] = {
      {"message_box_exclamation.png", MB_OK | MB_ICONEXCLAMATION, RGB(255, 255, 0)},
      {"message_box_question.png", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    bool sawIcon = false;
    int width = 0;
    headless::whenIdle([&] {
      HWND box = currentBox();
      RECT client;
      GetClientRect(box, &client);
      width = client.right;
      // Searches the 32 x 32 square at (16, 16), where the icon is expected, and stops after the
      // first row that contains its colour.
      for (int y = 16; y < 48 && !sawIcon; ++y) {
        for (int x = 16; x < 48; ++x) sawIcon |= headless::pixel(box, x, y) == c.iconColour;
      }
      EXPECT_TRUE(headless::savePng(box, artifact(c.file)));
      headless::key(VK_RETURN);
    });
    // The result is not needed: the queued action measures and saves the box, then ends it with
    // Enter.
    MessageBox(0, "A long message that the box wraps onto more than one line, because it is wider than "
                  "the widest text a box shows on a single line.",
               "Vorn", c.type);
    EXPECT_TRUE(sawIcon) << c.file;
    // The text is longer than one line may be, so a box that did not wrap it would exceed this
    // width.
    EXPECT_LE(width, 480) << c.file;
  }
}

}  // namespace
}  // namespace dialogtest
