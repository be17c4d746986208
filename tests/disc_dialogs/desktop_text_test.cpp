// Text across the desktop boundary in Edit Disc, driven by keys: typed text of any language stored
// in the program's 8-bit set, the clipboard both ways in UTF-8, and a field's own clipboard keys
// taking precedence over the main window's shortcuts only inside the field.
#include <string>

#include "app/globals.h"
#include "disc_dialogs/disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

constexpr int Artist = 601;
constexpr int Title = 602;
constexpr int TrackName = 603;

const char twoTracks[] = "track 4:00\ntrack 3:30\n";

class DesktopTextTest : public DiscDialogTest {};

TEST_F(DesktopTextTest, TypedTextOfAnyLanguageIsStoredInTheProgramsCharacterSet) {
  startWith(twoTracks);
  press('E', headless::Control);
  const HWND d = editDialog;
  ASSERT_NE(d, 0);
  type("Bj\xC3\xB6rk");  // Björk
  clickItem(d, Title);
  type("Sigur R\xC3\xB3s \xE2\x82\xAC");  // Sigur Rós €
  clickItem(d, TrackName);
  press(VK_END);
  press(VK_HOME, headless::Shift);
  type("Mot\xC3\xB6rhead \xCE\xA9");  // Motörhead Ω: the Greek letter is not in the set
  EXPECT_EQ(itemText(d, Artist), "Bj\xF6rk");
  EXPECT_EQ(itemText(d, Title), "Sigur R\xF3s \x80");
  EXPECT_EQ(itemText(d, TrackName), "Mot\xF6rhead ?");
  press(VK_RETURN);
  ASSERT_EQ(editDialog, 0);
  ASSERT_EQ(storedDiscs().size(), 1u);
  const StoredDisc stored = storedDiscs()[0];
  EXPECT_EQ(stored.artist, "Bj\xF6rk");
  EXPECT_EQ(stored.title, "Sigur R\xF3s \x80");
  EXPECT_EQ(stored.names.at(0), "Mot\xF6rhead ?");
  // The title bar hears of the disc in UTF-8.
  EXPECT_EQ(headless::hostWindow(mainWindow)->title.find("Sigur R\xC3\xB3s \xE2\x82\xAC") != std::string::npos, true)
      << headless::hostWindow(mainWindow)->title;
}

TEST_F(DesktopTextTest, FieldClipboardKeysWorkInTheModelessDialogAndShortcutsStayOnTheMainWindow) {
  startWith(twoTracks);
  press('E', headless::Control);
  const HWND d = editDialog;
  ASSERT_NE(d, 0);
  type("Sigur R\xC3\xB3s");
  press('A', headless::Control);  // not New Disc: selects the field
  EXPECT_EQ(selection(d, Artist), std::make_pair(0, 9));
  EXPECT_EQ(newDiscDialog, 0);
  press('C', headless::Control);  // not the disc: the field's selection
  EXPECT_EQ(headless::desktopClipboardText(), "Sigur R\xC3\xB3s");

  // Another program copies a name; Ctrl+V pastes them into the field, not the Volume dialog.
  clickItem(d, Title);
  headless::copyOnDesktop("Mot\xC3\xB6rhead");
  press('V', headless::Control);
  EXPECT_EQ(volumeDialog, 0);
  EXPECT_EQ(itemText(d, Title), "Mot\xF6rhead");
  // The older keys: Shift+Delete cuts, Shift+Insert pastes, Ctrl+Insert copies.
  press(VK_HOME, headless::Shift);
  press(VK_DELETE, headless::Shift);
  EXPECT_EQ(itemText(d, Title), "");
  EXPECT_EQ(headless::desktopClipboardText(), "Mot\xC3\xB6rhead");
  headless::copyOnDesktop("R\xC3\xB3s");
  press(VK_INSERT, headless::Shift);
  EXPECT_EQ(itemText(d, Title), "R\xF3s");
  press(VK_HOME, headless::Shift);
  press(VK_INSERT, headless::Control);
  EXPECT_EQ(headless::desktopClipboardText(), "R\xC3\xB3s");
  press('X', headless::Control);
  EXPECT_EQ(itemText(d, Title), "");
  EXPECT_EQ(editDialog, d);

  // On the main window the same keys are the program's shortcuts again.
  clickControl(111);  // the artist line, above the dialog
  press('C', headless::Control);
  const std::string copied = headless::desktopClipboardText();
  EXPECT_NE(copied.find("Track 1"), std::string::npos) << copied;
  EXPECT_EQ(copied.find('\r'), std::string::npos) << "the desktop gets LF line ends";
  press('V', headless::Control);
  EXPECT_NE(volumeDialog, 0);
}

TEST_F(DesktopTextTest, PastedLinesArriveWithTheProgramsLineEnds) {
  startWith(twoTracks);
  for (const char* desktop : {"one\ntwo\n", "one\r\ntwo\r\n"}) {
    headless::copyOnDesktop(desktop);
    ASSERT_TRUE(OpenClipboard(mainWindow));
    HANDLE block = GetClipboardData(CF_TEXT);
    ASSERT_NE(block, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "one\r\ntwo\r\n") << desktop;
    GlobalUnlock(block);
    CloseClipboard();
  }
}

}  // namespace
