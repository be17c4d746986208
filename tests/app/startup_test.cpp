// Start-up: defaults without a settings file, the missing digit font, an unusable database, a
// second start, and the commands that reach outside the main window (help, About, Exit).
#include <filesystem>
#include <set>
#include <string>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "app/startup.h"
#include "database/records.h"
#include "database/store.h"
#include "dialogs/about.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/program_fixture.h"
#include "transport/cd_device.h"

namespace {

// Runs whole start-ups against a headless host and checks what they leave behind: the settings
// globals, the windows, the message boxes and the files. Whatever a start depends on, such as a
// disc, a setting, a missing font or an answer to a box, is arranged before start(), because it is
// read or shown inside that call. The later tests then send keys and commands to the running
// program and look at the same globals again. The two helpers answer questions on the
// surroundings: which names a directory holds, and how many host windows belong to the program.
class StartupTest : public ProgramTest {
 protected:
  // Gives bare names in a set, so the order in which the directory is walked doesn't matter. It
  // doesn't descend into subdirectories, and directory_iterator throws if the directory doesn't
  // exist.
  static std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
  }
  int vornWindows() const {
    int count = 0;
    // rfind with position 0 can match only at the start, so this is a prefix test: "Vorn -"
    // counts, "About Vorn" doesn't.
    for (const auto& w : headless::hostWindows()) count += w.title.rfind("Vorn", 0) == 0 ? 1 : 0;
    return count;
  }
};

TEST_F(StartupTest, WithoutSettingsTheDefaultsHold) {
  insertDisc("track 3:00\n");
  ASSERT_TRUE(start());
  EXPECT_EQ(winstate, 0);
  EXPECT_EQ(ontop, 0);
  EXPECT_EQ(listheight, 7);
  EXPECT_EQ(timerval, 500);
  EXPECT_EQ(beep, 1);
  EXPECT_STREQ(deviceName, "cdaudio");
  EXPECT_EQ(windowRect().left, 0);
  EXPECT_EQ(windowRect().top, 0);
  EXPECT_FALSE(headless::hostWindow(window())->topmost);
  EXPECT_TRUE(headless::hostWindow(window())->visible);
  // No tick has run yet, so title and length still show no disc although one was inserted before
  // the start.
  EXPECT_EQ(windowTitle(), "Vorn -");
  EXPECT_STREQ(currentDisc.lengthText, "00:00");
  EXPECT_TRUE(headless::shownMessageBoxes().empty());
  EXPECT_TRUE(std::filesystem::exists(dataDirectory() + "/vorn.idx")) << "the database in the data directory";
  EXPECT_EQ(std::string(dataPath), dataDirectory() + "/");
  EXPECT_EQ(filesIn(programDirectory()), (std::set<std::string>{"cdfont.fon", "vorn.hlp"}))
      << "nothing is created beside the program";
  EXPECT_EQ(discCount, 0u);
  EXPECT_TRUE(settingsText().empty()) << "nothing is written before the close";

  // The timer polls every 500 ms: the disc is recognised within a few ticks.
  tick(3);
  EXPECT_EQ(currentDisc.trackCount, 1);
}

TEST_F(StartupTest, MissingDigitFontWarnsOnceAndCarriesOn) {
  withoutDigitFont();
  // Queued before start(), since the box appears and must be answered inside that call.
  headless::answerMessageBox(IDOK);
  ASSERT_TRUE(start());
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.text, "Unable to load CDFONT.FON");
  EXPECT_EQ(box.caption, "Vorn");
  EXPECT_EQ(box.owner, 0);
  // The mask leaves only the icon bits, so the buttons of the box are not checked here.
  EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_NE(window(), 0);
  EXPECT_NE(ledFont, 0) << "another face stands in";
}

TEST_F(StartupTest, UnusableDatabaseEndsBeforeAnyWindow) {
  setting("datafile", programDirectory() + "/no/such/folder/");
  headless::answerMessageBox(IDOK);
  EXPECT_FALSE(start());
  EXPECT_EQ(window(), 0);
  // Counts the host's windows too, so a window that was created but never stored in the global
  // would still be noticed.
  EXPECT_EQ(vornWindows(), 0);
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].caption, "Vorn");
}

TEST_F(StartupTest, DirectoryTooLongToHoldANameCannotCreateTheIndex) {
  // A data directory of 115 characters leaves no room for "vorn.idx" in the store's paths.
  std::string d = programDirectory() + "/";
  while (d.size() + 1 < 115) d += 'd';
  // The loop stops at 114 characters, so this slash makes exactly 115; with the 8 of "vorn.idx" a
  // full path would need 123.
  d += "/";
  ASSERT_TRUE(std::filesystem::create_directory(d));
  setting("datafile", d);
  headless::answerMessageBox(IDOK);
  EXPECT_FALSE(start());
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  const auto& box = headless::shownMessageBoxes()[0];
  EXPECT_EQ(box.text, "Unable to create index file");
  EXPECT_EQ(box.caption, "Vorn");
  EXPECT_EQ(box.owner, 0);
  EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
  // A failed start must not leave a half-made database behind.
  EXPECT_TRUE(std::filesystem::is_empty(d));
  EXPECT_TRUE(headless::beeps().empty());
}

TEST_F(StartupTest, IndexBesideTheProgramIsAPortableSetup) {
  // Empty files are enough: their presence beside the program selects this directory, and an index
  // of no bytes counts as no discs.
  writeFile(programDirectory() + "/vorn.idx", "");
  writeFile(programDirectory() + "/vorn.dat", "");
  ASSERT_TRUE(start());
  EXPECT_EQ(discCount, 0u);
  EXPECT_NE(window(), 0);
  EXPECT_EQ(std::string(dataPath), programDirectory() + "/");
  EXPECT_FALSE(std::filesystem::exists(dataDirectory())) << "the user's data directory is left alone";
}

TEST_F(StartupTest, SecondStartRestoresTheRunningWindow) {
  ASSERT_TRUE(start());
  HWND first = window();
  // Minimised first, so that a restore by the second start can be seen.
  ShowWindow(first, SW_MINIMIZE);
  pump();
  ASSERT_TRUE(IsIconic(first));

  // A second start in the same session finds the lock taken.
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  // acquire() reports true because the first start still holds the lock; the resulting 1 is handed
  // to startUp() as the previous instance.
  ASSERT_EQ(previous, 1);
  // Starts at -1, so the 0 expected below shows that startUp() really set it.
  int exitCode = -1;
  EXPECT_FALSE(startUp(1, previous, SW_SHOWNORMAL, exitCode));
  pump();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(window(), first);
  EXPECT_FALSE(IsIconic(first));
  EXPECT_FALSE(headless::hostWindow(first)->minimized);
  EXPECT_EQ(vornWindows(), 1);
}

TEST_F(StartupTest, ShortcutsReachTheMainWindowBeforeAModelessDialog) {
  ASSERT_TRUE(start());
  // Any modeless dialog in the edit dialog's place: its keys come after the shortcuts.
  editDialog = CreateDialog(appInstance, "CDABOUT", window(), aboutDialogProc);
  ASSERT_NE(editDialog, 0);
  // With the focus on a button of the dialog, Ctrl+T arrives for that button and not for the main
  // window, which is the case in which the order of handling matters.
  SetFocus(GetDlgItem(editDialog, IDOK));
  pump();
  press('T', headless::Control);
  EXPECT_EQ(ontop, 1);
  DestroyWindow(editDialog);
  // Cleared together with the window, so that nothing later takes the destroyed handle for an open
  // edit dialog.
  editDialog = 0;
}

TEST_F(StartupTest, F1OpensTheHelpBesideTheProgram) {
  // The database lies elsewhere; the help is still looked for beside the program.
  const std::string elsewhere = programDirectory() + "/../elsewhere";
  // The folder has to exist, as a start with an unusable data directory ends before any window.
  std::filesystem::create_directories(elsewhere);
  setting("datafile", elsewhere + "/");
  ASSERT_TRUE(start());
  // Proves that the setting took effect; otherwise help and database could share a directory and
  // the test would show nothing.
  ASSERT_TRUE(std::filesystem::exists(elsewhere + "/vorn.idx"));
  press(VK_F1);
  EXPECT_NE(platform::user::helpViewerWindow(), 0);
  EXPECT_TRUE(headless::shownMessageBoxes().empty()) << "the help file was found";
}

TEST_F(StartupTest, AboutBoxShowsNameAndVersionAndClosesWithEnter) {
  ASSERT_TRUE(start());
  std::string version;
  bool ownerDisabled = false;
  // The About box is modal: command() below returns only after it has closed. The inspection
  // therefore runs as an idle action inside the box's own loop, and may capture the locals by
  // reference because they outlive that call.
  headless::whenIdle([&] {
    HWND box = GetActiveWindow();
    char text[64] = {};
    GetWindowText(box, text, sizeof text);
    version = text;
    // Walks the box's children and appends each text that begins with the name, which gives "About
    // Vorn", then " | ", then "Vorn v0.7c".
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
      GetWindowText(child, text, sizeof text);
      if (std::string(text).rfind("Vorn", 0) == 0) version += std::string(" | ") + text;
    }
    ownerDisabled = !IsWindowEnabled(window());
    headless::key(VK_RETURN);
  });
  command(IDM_ABOUT);
  EXPECT_EQ(version, "About Vorn | Vorn v0.7c");
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(window()));
  EXPECT_EQ(headless::idleFaults(), 0);
}

TEST_F(StartupTest, ExitClosesTheProgram) {
  ASSERT_TRUE(start());
  command(IDM_EXIT);
  EXPECT_EQ(headless::quits(), 1);
  EXPECT_EQ(mainWindow, 0);
  EXPECT_EQ(deviceId, 0) << "the device is closed";
  // The close writes the settings. Nothing in this test changed winstate, so its default of 0 is
  // what gets saved.
  EXPECT_EQ(savedSetting("winstate"), "0");
}

}  // namespace
