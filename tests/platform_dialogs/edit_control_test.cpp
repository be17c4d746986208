// The single-line edit control in a dialog: keys, limits, selection, clipboard, notifications.
#include <cstring>

#include "dialog_fixture.h"
#include "gdi/surface.h"
#include "host/host.h"
#include "platform/kernel.h"

namespace dialogtest {
namespace {

// Each test starts with the gallery open and the focus in the empty kName field. The input helpers
// pump until idle before they return, so an assertion right after them sees the finished result.
class EditTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog_ = openGallery();
    SetFocus(GetDlgItem(dialog_, kName));
    headless::pumpUntilIdle();
  }
  // The modifiers apply to every key in the list, so a plain Home followed by Shift+Right takes
  // two calls.
  void keys(std::initializer_list<UINT> list, int modifiers = headless::None) {
    for (UINT k : list) headless::key(k, modifiers);
    headless::pumpUntilIdle();
  }
  void type(const char* s) {
    headless::type(s);
    headless::pumpUntilIdle();
  }
  // The low word is the start and the high word the end, which is exclusive: 2 and 4 cover the
  // third and fourth characters.
  DWORD selection(int id) { return static_cast<DWORD>(SendDlgItemMessage(dialog_, id, EM_GETSEL, 0, 0)); }
  HWND dialog_ = 0;
};

TEST_F(EditTest, TypingAndEditingKeys) {
  type("hello");
  EXPECT_EQ(text(dialog_, kName), "hello");
  keys({VK_BACK});
  EXPECT_EQ(text(dialog_, kName), "hell");
  keys({VK_HOME, VK_DELETE});
  EXPECT_EQ(text(dialog_, kName), "ell");
  keys({VK_END});
  type("o");
  EXPECT_EQ(text(dialog_, kName), "ello");
  // Two steps left from the end of "ello" put the caret between the two l's.
  keys({VK_LEFT, VK_LEFT});
  type("X");
  EXPECT_EQ(text(dialog_, kName), "elXlo");
  // Shift+arrows select; typing replaces the selection.
  keys({VK_HOME});
  keys({VK_RIGHT, VK_RIGHT}, headless::Shift);
  EXPECT_EQ(selection(kName), static_cast<DWORD>(MAKELONG(0, 2)));
  type("Y");
  EXPECT_EQ(text(dialog_, kName), "YXlo");
  // The caret stands just after the Y, so Shift+End selects "Xlo" and Backspace removes only that.
  keys({VK_END}, headless::Shift);
  keys({VK_BACK});
  EXPECT_EQ(text(dialog_, kName), "Y");
}

TEST_F(EditTest, LimitsAndTheFieldsWidth) {
  SetFocus(GetDlgItem(dialog_, kCode));
  // The field is full after "1234"; the 5 and the 6 are refused with a beep.
  type("123456");
  EXPECT_EQ(text(dialog_, kCode), "1234");  // EM_LIMITTEXT 4
  EXPECT_FALSE(headless::beeps().empty());

  // No horizontal scrolling: typing stops where the text would leave the field.
  SetFocus(GetDlgItem(dialog_, kName));
  type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  std::string typed = text(dialog_, kName);
  // Fewer than the 40 letters sent proves that typing was stopped; more than 3 proves that the
  // field did not refuse nearly everything.
  EXPECT_LT(typed.size(), 40u);
  EXPECT_GT(typed.size(), 3u);
  HWND field = GetDlgItem(dialog_, kName);
  HFONT font = static_cast<HFONT>(SendMessage(field, WM_GETFONT, 0, 0));
  RECT client;
  GetClientRect(field, &client);
  EXPECT_LE(platform::gdi::textWidth(font, typed.c_str(), static_cast<int>(typed.size())), client.right);

  // The program may set longer text than the user could type; WM_GETTEXT honours its buffer.
  SetDlgItemText(dialog_, kCode, "longer text");
  // Room for four characters and the terminator; the returned length leaves the terminator out.
  char small[5];
  EXPECT_EQ(SendDlgItemMessage(dialog_, kCode, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
  EXPECT_STREQ(small, "long");
  EXPECT_EQ(SendDlgItemMessage(dialog_, kCode, WM_GETTEXTLENGTH, 0, 0), 11);
}

TEST_F(EditTest, SetSelAndGetSel) {
  SetDlgItemText(dialog_, kName, "abcdef");
  // Both positions travel in lParam, start in the low word. An end of 0xFFFF reaches past the text
  // and is cut to its length, 6.
  SendDlgItemMessage(dialog_, kName, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  EXPECT_EQ(selection(kName), static_cast<DWORD>(MAKELONG(0, 6)));
  SendDlgItemMessage(dialog_, kName, EM_SETSEL, 0, MAKELPARAM(2, 4));
  EXPECT_EQ(selection(kName), static_cast<DWORD>(MAKELONG(2, 4)));
  // The selected "cd" is replaced, giving "ab" + "Z" + "ef".
  type("Z");
  EXPECT_EQ(text(dialog_, kName), "abZef");
}

TEST_F(EditTest, CutCopyPasteThroughTheClipboard) {
  type("one two");
  SendDlgItemMessage(dialog_, kName, EM_SETSEL, 0, MAKELPARAM(0, 3));
  keys({'C'}, headless::Control);
  std::string desktop;
  ASSERT_TRUE(platform::host::getClipboardText(desktop));
  EXPECT_EQ(desktop, "one");
  // End drops the selection and moves the caret behind the text; otherwise the paste would replace
  // "one" instead of being appended.
  keys({VK_END});
  keys({'V'}, headless::Control);
  EXPECT_EQ(text(dialog_, kName), "one twoone");
  SendDlgItemMessage(dialog_, kName, EM_SETSEL, 0, MAKELPARAM(3, 7));
  keys({'X'}, headless::Control);
  EXPECT_EQ(text(dialog_, kName), "oneone");
  ASSERT_TRUE(OpenClipboard(0));
  // The block stays the clipboard's property: it is unlocked after reading but not freed here.
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, 0);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), " two");
  GlobalUnlock(block);
  // Must come before the WM_PASTE below, because the clipboard allows one opener at a time.
  CloseClipboard();
  // The messages do the same as the keys.
  SendDlgItemMessage(dialog_, kName2, WM_PASTE, 0, 0);
  EXPECT_EQ(text(dialog_, kName2), " two");
}

TEST_F(EditTest, NotifiesChangeAndFocus) {
  // Opening the gallery and focusing kName may already have recorded commands; the exact lists
  // below must hold only what follows.
  commands().clear();
  type("a");
  SetFocus(GetDlgItem(dialog_, kCode));
  headless::pumpUntilIdle();
  EXPECT_EQ(idsWithCode(EN_CHANGE), std::vector<int>{kName});
  EXPECT_EQ(idsWithCode(EN_KILLFOCUS), std::vector<int>{kName});
  EXPECT_EQ(idsWithCode(EN_SETFOCUS), std::vector<int>{kCode});
}

TEST_F(EditTest, MouseSelectsText) {
  SetDlgItemText(dialog_, kName2, "mouse text");
  HWND field = GetDlgItem(dialog_, kName2);
  RECT client;
  GetClientRect(field, &client);
  int y = client.bottom / 2;
  // The press lands at the left edge, before the first character, and the release far to the right
  // of the text, so all 10 characters are selected.
  headless::mouseDown(field, 4, y);
  headless::mouseMove(field, client.right - 2, y);
  headless::mouseUp(field, client.right - 2, y);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(selection(kName2), static_cast<DWORD>(MAKELONG(0, 10)));
  EXPECT_TRUE(headless::savePng(dialog_, artifact("edit_selection.png")));
}

TEST(Clipboard, OwnershipAndOpenRules) {
  ASSERT_TRUE(OpenClipboard(0));  // start from an empty clipboard
  EmptyClipboard();
  CloseClipboard();
  // Counted after the emptying, so that a block left by an earlier test does not distort the later
  // comparisons.
  int before = platform::global::liveBlockCount();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::strcpy(static_cast<char*>(GlobalLock(block)), "hello");
  GlobalUnlock(block);
  // Ownership passes even on refusal, so the caller must neither use nor free the block
  // afterwards.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);  // not open: refused, and the block freed
  EXPECT_EQ(platform::global::liveBlockCount(), before);

  ASSERT_TRUE(OpenClipboard(0));
  // The refused second call leaves the first opening in force, as the EmptyClipboard that follows
  // shows.
  EXPECT_FALSE(OpenClipboard(0));  // one opener at a time
  EXPECT_TRUE(EmptyClipboard());
  block = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::strcpy(static_cast<char*>(GlobalLock(block)), "hello");
  GlobalUnlock(block);
  // On success the same handle comes back and now belongs to the clipboard, so the test does not
  // free it.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), block);
  EXPECT_TRUE(CloseClipboard());
  std::string desktop;
  EXPECT_TRUE(platform::host::getClipboardText(desktop));
  EXPECT_EQ(desktop, "hello");

  // Emptying frees what the clipboard owned.
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(platform::global::liveBlockCount(), before);
  EXPECT_FALSE(EmptyClipboard());  // closed
}

}  // namespace
}  // namespace dialogtest
