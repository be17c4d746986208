// The Configuration dialog driven by input: what it shows, Cancel, the track list height and the
// main window rebuilt for it, the volume device list, the window title applied at once.
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "database/store.h"
#include "media/testing.h"
#include "platform/dialogs.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "settings_dialog_fixture.h"
#include "transport/player_state.h"

namespace {

// The radio buttons map to stored numbers: time=1 is IDC_REMAINING, title=1 is IDC_TITLE_ARTIST
// and title=2 is IDC_TITLE_DISC.
constexpr int IDC_REMAINING = 300, IDC_ELAPSED = 301, IDC_TITLE_TRACK = 302, IDC_TITLE_ARTIST = 303,
              IDC_TITLE_DISC = 304, IDC_SOUNDDEVICE = 305, IDC_BEEP = 306, IDC_DATAPATH = 307,
              IDC_LISTHEIGHT = 308, IDC_UPEXPAND = 310, IDC_AUTOPLAY = 311;

const char threeTracks[] = "track 5:00\ntrack 4:00\ntrack 3:00\n";

class ConfigDialogTest : public SettingsDialogTest {
 protected:
  static bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  // Measured on the live child window, so tests can compare it with a number of rows times
  // lineHeight.
  int listHeightPixels() const {
    RECT r = childRect(IDC_TRACKLIST);
    return r.bottom - r.top;
  }
};

TEST_F(ConfigDialogTest, ShowsTheSettingsAndCancelWritesAndChangesNothing) {
  // Only the first element spells out std::pair; the list's type is deduced from it. The settings
  // are stored before start(), and time, beep and listheight differ from their defaults (0, on and
  // 7), so a dialog that showed defaults would fail.
  for (auto [key, value] : {std::pair{"time", "1"}, {"title", "2"}, {"beep", "0"}, {"upexpand", "1"},
                            {"autoplay", "1"}, {"listheight", "5"}, {"sound", "0"}}) {
    setting(key, value);
  }
  ASSERT_TRUE(start());
  const std::string before = settingsText();
  const RECT windowBefore = windowRect();

  // The checks run inside a callback, which would pass unnoticed if the dialog never opened; this
  // flag proves that it did.
  bool shown = false;
  runConfig(Script()
                .then([&](HWND d) {
        shown = true;
        EXPECT_TRUE(isChecked(d, IDC_REMAINING));
        EXPECT_FALSE(isChecked(d, IDC_ELAPSED));
        EXPECT_TRUE(isChecked(d, IDC_TITLE_DISC));
        EXPECT_FALSE(isChecked(d, IDC_TITLE_TRACK) || isChecked(d, IDC_TITLE_ARTIST));
        EXPECT_FALSE(isChecked(d, IDC_BEEP));
        EXPECT_TRUE(isChecked(d, IDC_UPEXPAND));
        EXPECT_TRUE(isChecked(d, IDC_AUTOPLAY));
        EXPECT_EQ(itemText(d, IDC_LISTHEIGHT), "5");
        EXPECT_EQ(itemText(d, IDC_DATAPATH), dataDirectory() + "/");
        EXPECT_EQ(SendDlgItemMessage(d, IDC_SOUNDDEVICE, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(auxGetNumDevs()));
        // Index 0 is the stored sound=0.
        EXPECT_EQ(SendDlgItemMessage(d, IDC_SOUNDDEVICE, CB_GETCURSEL, 0, 0), 0);
        char name[64] = {};
        SendDlgItemMessage(d, IDC_SOUNDDEVICE, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(name));
        EXPECT_STREQ(name, "CD Audio");
        EXPECT_FALSE(IsWindowEnabled(window())) << "modal over the main window";
      })
                // Change everything, then think better of it.
                .click(IDC_ELAPSED)
                .click(IDC_TITLE_ARTIST)
                .click(IDC_BEEP)
                .click(IDC_AUTOPLAY)
                .type(IDC_LISTHEIGHT, "9")
                .type(IDC_DATAPATH, "/tmp/")
                .then([&](HWND d) {
                  // Makes sure the edits reached the controls; otherwise an unchanged result after
                  // Cancel would prove nothing.
                  EXPECT_TRUE(isChecked(d, IDC_ELAPSED));
                  EXPECT_EQ(itemText(d, IDC_LISTHEIGHT), "9");
                  EXPECT_EQ(itemText(d, IDC_DATAPATH), "/tmp/");
                })
                .click(IDCANCEL));
  EXPECT_TRUE(shown);
  EXPECT_EQ(windowCaptioned("Configuration"), 0);
  // Both the saved text and the live globals are compared, since a dialog could leave the file
  // alone and still alter the running program.
  EXPECT_EQ(settingsText(), before);
  EXPECT_EQ(timeMode, 1);
  EXPECT_EQ(title, 2);
  EXPECT_EQ(beep, 0);
  EXPECT_EQ(autoplay, 1);
  EXPECT_EQ(listheight, 5);
  EXPECT_EQ(std::string(dataPath), dataDirectory() + "/");
  const RECT windowAfter = windowRect();
  EXPECT_EQ(windowAfter.bottom - windowAfter.top, windowBefore.bottom - windowBefore.top);
  EXPECT_TRUE(IsWindowEnabled(window()));
}

TEST_F(ConfigDialogTest, TabVisitsTheControlsInTheirOrder) {
  ASSERT_TRUE(start());
  std::vector<int> visited;
  Script script;
  // Eleven steps for ten stops: the last one has to land on IDC_ELAPSED again, which shows that
  // the order wraps. Focus is recorded before each Tab, so the first entry is where the dialog
  // opens. A radio group is one stop, at its checked button, which is why IDC_REMAINING is not in
  // the list.
  for (int i = 0; i < 11; ++i) {
    script.then([&visited](HWND) { visited.push_back(GetDlgCtrlID(GetFocus())); }).key(VK_TAB);
  }
  runConfig(script.key(VK_ESCAPE));
  const std::vector<int> expected = {IDC_ELAPSED,  IDC_TITLE_TRACK, IDC_LISTHEIGHT, IDC_DATAPATH,
                                     IDC_SOUNDDEVICE, IDC_BEEP,     IDC_UPEXPAND,   IDC_AUTOPLAY,
                                     IDOK,         IDCANCEL,        IDC_ELAPSED};
  EXPECT_EQ(visited, expected);
}

TEST_F(ConfigDialogTest, EscapeAndCloseEndItWithoutWriting) {
  ASSERT_TRUE(start());
  const std::string before = settingsText();
  runConfig(Script().click(IDC_REMAINING).key(VK_ESCAPE));
  // WM_CLOSE is posted rather than sent, so this step returns before the dialog handles the
  // message.
  runConfig(Script().click(IDC_REMAINING).then([](HWND d) { PostMessage(d, WM_CLOSE, 0, 0); }));
  EXPECT_EQ(settingsText(), before);
  EXPECT_EQ(timeMode, 0);
}

TEST_F(ConfigDialogTest, OkWritesEveryChoiceInOrder) {
  ASSERT_TRUE(start());
  runConfig(Script()
                .click(IDC_REMAINING)
                .click(IDC_TITLE_ARTIST)
                .click(IDC_BEEP)  // on by default: now off
                .click(IDC_UPEXPAND)
                .click(IDC_AUTOPLAY)
                .click(IDOK));
  EXPECT_EQ(timeMode, 1);
  EXPECT_EQ(title, 1);
  EXPECT_EQ(beep, 0);
  EXPECT_EQ(upexpand, 1);
  EXPECT_EQ(autoplay, 1);
  EXPECT_EQ(sound, 0);
  const std::string text = settingsText();
  // Each line must be found further on than the one before it. Starting from 0 also means that
  // "sound=0" may not be the very start of the text.
  std::size_t at = 0;
  for (const char* line : {"sound=0", "time=1", "title=1", "beep=0", "upexpand=1", "autoplay=1"}) {
    const std::size_t found = text.find(line);
    ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
    EXPECT_GT(found, at) << line << " comes after the one before it";
    at = found;
  }
  EXPECT_EQ(text.find("listheight"), std::string::npos) << "an unchanged height is not written";
  EXPECT_EQ(text.find("datafile"), std::string::npos) << "an unchanged path is not written";
}

TEST_F(ConfigDialogTest, AHeightOf100ReadsAs10AndRebuildsTheWindow) {
  insertDisc(threeTracks);
  ASSERT_TRUE(start());
  tick(3);
  command(IDC_NEXT);  // the second row selected
  tick(1);
  // Confirms that the player has moved to the second track, so the selection and order checked
  // after the rebuild are not just the starting values.
  ASSERT_EQ(player.orderIndex, 1);
  const RECT before = windowRect();
  ASSERT_EQ(listHeightPixels(), 7 * lineHeight);
  // Kept to tell a rebuilt list from one that was merely resized: the handle has to differ
  // afterwards.
  const HWND oldList = control(IDC_TRACKLIST);

  // 100 is not refused like the heights in IgnoredHeightTest; it is taken as 10.
  runConfig(Script().type(IDC_LISTHEIGHT, "100").click(IDOK));
  EXPECT_EQ(listheight, 10);
  EXPECT_EQ(savedSetting("listheight"), "10");
  EXPECT_EQ(listHeightPixels(), 10 * lineHeight);
  const RECT after = windowRect();
  // Going from 7 rows to 10 adds three line heights, and the whole window grows by exactly that
  // much.
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 3 * lineHeight);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top) << "the top-left corner stays";
  EXPECT_NE(control(IDC_TRACKLIST), oldList) << "the children were built anew";
  // The new list box starts out empty, so its rows and its selection must have been filled in
  // again from the player's state.
  EXPECT_EQ(SendMessage(control(IDC_TRACKLIST), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(trackRow(2), "3\tTrack 3\t03:00");
  EXPECT_EQ(SendMessage(control(IDC_TRACKLIST), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetMenu(window()), mainMenu);
  EXPECT_EQ(menuState(IDM_EDITDISC) & MF_GRAYED, 0u) << "the menu state follows the disc";
  // Polling must not stay suspended once the rebuild is over.
  EXPECT_EQ(player.pollingSuspended, 0);
  tick(2);
  EXPECT_EQ(player.orderIndex, 1) << "the player goes on as before";
}

struct IgnoredHeight {
  const char* name;
  const char* typed;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IgnoredHeightTest : public ConfigDialogTest, public ::testing::WithParamInterface<IgnoredHeight> {};

TEST_P(IgnoredHeightTest, ChangesAndWritesNothingForTheHeight) {
  ASSERT_TRUE(start());
  const RECT before = windowRect();
  const HWND oldList = control(IDC_TRACKLIST);
  const std::string typed = GetParam().typed;
  // IDC_REMAINING is changed along with the height so that OK has something to write. The saved
  // time=1 then shows that OK was carried out and only the height was passed over.
  runConfig(Script().type(IDC_LISTHEIGHT, typed).click(IDC_REMAINING).click(IDOK));
  EXPECT_EQ(listheight, 7);
  // An empty string here means that the key was not written.
  EXPECT_EQ(savedSetting("listheight"), "");
  EXPECT_EQ(control(IDC_TRACKLIST), oldList) << "nothing rebuilt";
  EXPECT_EQ(windowRect().bottom, before.bottom);
  EXPECT_EQ(savedSetting("time"), "1") << "the rest goes on";
}

// The last case is a valid number but equals the default height of 7, so there is nothing to
// change. The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Heights, IgnoredHeightTest,
                         ::testing::Values(IgnoredHeight{"Zero", "0"}, IgnoredHeight{"NoDigits", "ab"},
                                           IgnoredHeight{"Empty", ""}, IgnoredHeight{"Negative", "-5"},
                                           IgnoredHeight{"ThePresentHeight", "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigDialogTest, ANewHeightInCompactModeWaitsForTheNextExpansion) {
  // winstate=1 starts the program in compact mode, where there is no track list to resize.
  setting("winstate", "1");
  insertDisc(threeTracks);
  ASSERT_TRUE(start());
  tick(3);
  const RECT before = windowRect();
  runConfig(Script().type(IDC_LISTHEIGHT, "3").click(IDOK));
  // The height is saved straight away even though the window keeps its size; IDC_EXPAND then
  // builds the list with 3 rows.
  EXPECT_EQ(savedSetting("listheight"), "3");
  const RECT compact = windowRect();
  EXPECT_EQ(compact.bottom - compact.top, before.bottom - before.top);
  EXPECT_EQ(control(IDC_TRACKLIST), 0);

  command(IDC_EXPAND);
  EXPECT_EQ(listHeightPixels(), 3 * lineHeight);
}

TEST_F(ConfigDialogTest, WithNoAuxiliaryDeviceTheListIsEmptyAndSoundIsWrittenAsMinusOne) {
  // Hidden before start(), so the program never sees a device in this test.
  platform::media::testing::hideAuxDevices();
  ASSERT_TRUE(start());
  runConfig(Script()
                .then([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, IDC_SOUNDDEVICE, CB_GETCOUNT, 0, 0), 0); })
                .click(IDOK));
  // -1 is CB_ERR, which a combo box returns for its selection when nothing is selected.
  EXPECT_EQ(savedSetting("sound"), "-1");
  EXPECT_EQ(sound, -1);
  // The volume dialog then has no device to read or set, and shows 0.
  press('V', headless::Control);
  ASSERT_NE(volumeDialog, 0);
  EXPECT_EQ(GetScrollPos(GetDlgItem(volumeDialog, 400), SB_CTL), 0);
  press(VK_RIGHT);
  // The scroll bar still moves by its step of 4 although there is no device to set.
  EXPECT_EQ(GetScrollPos(GetDlgItem(volumeDialog, 400), SB_CTL), 4);
}

TEST_F(ConfigDialogTest, TheTitleSettingShowsAtOnceWhilePlaying) {
  ASSERT_TRUE(start());
  storeDiscInDrive(threeTracks, "Coltrane", "Blue Train");
  press(VK_F1, headless::Shift);
  tick(2);
  ASSERT_EQ(windowTitle(), "Vorn - Track 1");
  runConfig(Script().click(IDC_TITLE_ARTIST).click(IDOK));
  // No tick comes between OK and this check, so the title has to change as part of OK and not at
  // the next timer poll.
  EXPECT_EQ(windowTitle(), "Vorn - Coltrane");
  command(IDC_STOP);
  tick(2);
  // The track title is chosen here, yet the disc's title is expected: the setting decides the
  // caption only while playing.
  runConfig(Script().click(IDC_TITLE_TRACK).click(IDOK));
  EXPECT_EQ(windowTitle(), "Vorn - Blue Train") << "stopped, the title is the disc's";
}

}  // namespace
