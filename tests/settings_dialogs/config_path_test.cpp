// The Configuration dialog's data file path: refused without its final "/", a new directory that
// switches the database and recognises the disc again, a directory where no database can be made.
#include <filesystem>
#include <string>

#include "app/layout.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "settings_dialog_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int IDC_REMAINING = 300, IDC_DATAPATH = 307, IDC_LISTHEIGHT = 308;

const char twoTracks[] = "track 5:00\ntrack 4:00\n";

class ConfigPathTest : public SettingsDialogTest {
 protected:
  // The program keeps its data path with the final "/", while dataDirectory() comes without one,
  // so the separator is added before the two are compared.
  std::string oldPath() const { return dataDirectory() + "/"; }
  // A second directory, made anew for each test. Its path() has no final "/", which the "@" case
  // relies on and the other tests make up for by appending one.
  TempDir elsewhere;
};

struct RefusedPath {
  const char* name;
  const char* path;  // "@" stands for the other directory without its final "/"
  // The "beep" setting for the case: "1" expects one beep with each message box, "0" expects none.
  const char* beep;
};

class RefusedPathTest : public ConfigPathTest, public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(RefusedPathTest, IsRefusedWithItsMessageAndTheDialogStaysOpen) {
  const RefusedPath& p = GetParam();
  setting("beep", p.beep);
  insertDisc(twoTracks);
  ASSERT_TRUE(start());
  tick(3);
  const RECT before = windowRect();
  // The temporary directory's name is known only at run time, so the parameter table can't hold it
  // and "@" is replaced here.
  const std::string typed = std::string(p.path) == "@" ? elsewhere.path() : p.path;

  // The answer has to be waiting before Ok is clicked, because the message box comes up in the
  // middle of that click. It serves the first refusal only; the second gets its own answer inside
  // the script.
  headless::answerMessageBox(IDOK);
  // Set only by the step that follows the first Ok. Were the dialog to close on a refused path,
  // that step would find no dialog and this would stay false.
  bool stillOpen = false;
  HWND list = 0;
  runConfig(Script()
                .type(IDC_LISTHEIGHT, "4")
                .click(IDC_REMAINING)
                .type(IDC_DATAPATH, typed)
                .click(IDOK)
                .then([&](HWND) {
        stillOpen = true;
        // The steps before the path were applied and written all the same.
        EXPECT_EQ(savedSetting("time"), "1");
        EXPECT_EQ(savedSetting("listheight"), "4");
        EXPECT_EQ(listheight, 4);
        // A second Ok applies everything again; the unchanged height rebuilds nothing.
        list = control(IDC_TRACKLIST);
        // This step runs between the two clicks on Ok, so the answer is ready for the second
        // refusal. The list's handle taken just above is compared after it: a rebuild would have
        // made a new window.
        headless::answerMessageBox(IDOK);
                })
                .click(IDOK)
                .then([&](HWND) { EXPECT_EQ(control(IDC_TRACKLIST), list); })
                .click(IDCANCEL));
  ASSERT_TRUE(stillOpen);
  const auto& boxes = headless::shownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "Path must end with '/'");
    EXPECT_EQ(box.caption, "Vorn");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
    EXPECT_NE(box.owner, window()) << "owned by the dialog";
    EXPECT_NE(box.owner, 0);
  }
  const std::vector<UINT> expectedBeeps =
      std::string(p.beep) == "1" ? std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION} : std::vector<UINT>{};
  EXPECT_EQ(headless::beeps(), expectedBeeps);
  EXPECT_EQ(std::string(dataPath), oldPath());
  // An entry that was never written reads back as empty, so the refused path did not reach the
  // saved settings, although the time and height settings did.
  EXPECT_EQ(savedSetting("datafile"), "");
  const RECT after = windowRect();
  // Being three line heights shorter with 4 rows means the list began with 7. The second Ok must
  // not shrink the window further.
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 3 * lineHeight) << "rebuilt once, for 4 rows";
}

// Each row fails the same check on the last character: a plain directory name, nothing at all, and
// a backslash, which does not count as "/". The names become part of the test names, so they keep
// to letters and digits.
INSTANTIATE_TEST_SUITE_P(Paths, RefusedPathTest,
                         ::testing::Values(RefusedPath{"NoFinalSeparator", "@", "1"},
                                           RefusedPath{"NoFinalSeparatorQuietly", "@", "0"},
                                           RefusedPath{"Empty", "", "1"},
                                           RefusedPath{"Backslash", "data\\", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigPathTest, ANewEmptyDirectorySwitchesTheDatabaseAndTheDiscIsRecognisedAgain) {
  ASSERT_TRUE(start());
  // The disc stays in the drive afterwards, so the change of path happens with a disc that the old
  // database knows and the new one doesn't.
  storeDiscInDrive(twoTracks, "Coltrane", "Blue Train");
  ASSERT_EQ(discCount, 1u);
  const std::string newPath = elsewhere.path() + "/";

  runConfig(Script().type(IDC_DATAPATH, newPath).click(IDOK));
  EXPECT_EQ(std::string(dataPath), newPath);
  EXPECT_EQ(savedSetting("datafile"), newPath);
  EXPECT_TRUE(fs::exists(elsewhere.file("vorn.idx")));
  EXPECT_TRUE(fs::exists(elsewhere.file("vorn.dat")));
  EXPECT_EQ(discCount, 0u);
  // The disc itself is still there with its two tracks; only what the database supplied is gone,
  // hence the empty title and artist and the "Track 1" placeholder.
  EXPECT_EQ(currentDisc.inDatabase, 0);
  EXPECT_EQ(currentDisc.trackCount, 2);
  EXPECT_EQ(windowTitle(), "Vorn - ");
  EXPECT_EQ(trackRow(0), "1\tTrack 1\t05:00");
  EXPECT_EQ(controlText(IDC_ARTIST), "");
  EXPECT_EQ(headless::shownMessageBoxes().size(), 0u);
  EXPECT_EQ(fs::file_size(dataDirectory() + "/vorn.idx"), 12u) << "the old database is left as it was";

  // And back: the old database knows the disc.
  const std::string back = oldPath();
  runConfig(Script().type(IDC_DATAPATH, back).click(IDOK));
  EXPECT_EQ(discCount, 1u);
  EXPECT_EQ(currentDisc.inDatabase, 1);
  EXPECT_EQ(windowTitle(), "Vorn - Blue Train");
  EXPECT_EQ(controlText(IDC_ARTIST), "Coltrane");
  EXPECT_EQ(savedSetting("datafile"), back);
}

// View Database open while the data directory changes: it lists the database now in use, so that
// its commands, which act by position, never reach another database's discs.
TEST_F(ConfigPathTest, AnOpenBrowserListsTheNewDatabase) {
  ASSERT_TRUE(start());
  storeDiscInDrive(twoTracks, "Coltrane", "Blue Train");
  press('D', headless::Control);
  ASSERT_NE(browserDialog, 0);
  // Reads the rows afresh through browserDialog at every call, so the same lambda serves before
  // and after each switch.
  const auto lines = [] {
    std::vector<std::string> out;
    HWND list = GetDlgItem(browserDialog, IDC_BROWSER_LIST);
    for (LRESULT i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[128] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.emplace_back(text);
    }
    return out;
  };
  ASSERT_EQ(lines().size(), 1u);

  runConfig(Script().type(IDC_DATAPATH, elsewhere.path() + "/").click(IDOK));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(itemText(browserDialog, IDC_BROWSER_COUNT), "0");

  runConfig(Script().type(IDC_DATAPATH, oldPath()).click(IDOK));
  ASSERT_EQ(lines().size(), 1u);
  // rfind with position 0 matches at the very start only, so this checks that the row begins with
  // the artist and a tab.
  EXPECT_EQ(lines()[0].rfind("Coltrane\t", 0), 0u) << lines()[0];
  EXPECT_EQ(itemText(browserDialog, IDC_BROWSER_COUNT), "1");
  EXPECT_EQ(SendDlgItemMessage(browserDialog, IDC_BROWSER_LIST, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ConfigPathTest, AnEmptyDriveStaysWithoutADiscAfterTheSwitch) {
  ASSERT_TRUE(start());
  tick(2);
  ASSERT_EQ(windowTitle(), "Vorn - no disc");
  const std::string newPath = elsewhere.path() + "/";
  runConfig(Script().type(IDC_DATAPATH, newPath).click(IDOK));
  EXPECT_EQ(std::string(dataPath), newPath);
  EXPECT_EQ(windowTitle(), "Vorn - no disc");
  EXPECT_EQ(currentDisc.trackCount, 0);

  // The drive was empty during the switch, so this shows that disc detection still works with the
  // new database: two tracks are found, and the title is empty because nothing is stored there.
  insertDisc(twoTracks);
  tick(3);
  EXPECT_EQ(currentDisc.trackCount, 2) << "a disc put in later is recognised as ever";
  EXPECT_EQ(windowTitle(), "Vorn - ");
}

TEST_F(ConfigPathTest, ADirectoryWhereNoDatabaseCanBeMadeKeepsTheOldOneAndTheDialogOpen) {
  insertDisc(twoTracks);
  ASSERT_TRUE(start());
  tick(3);
  // It ends with "/" and so passes the separator check; the failure comes later, when the index
  // file can't be created in a directory that doesn't exist.
  const std::string missing = elsewhere.path() + "/no/such/dir/";

  headless::answerMessageBox(IDOK);
  bool stillOpen = false;
  runConfig(Script()
                .type(IDC_DATAPATH, missing)
                .click(IDC_REMAINING)
                .click(IDOK)
                .then([&](HWND d) {
                  stillOpen = true;
                  EXPECT_EQ(itemText(d, IDC_DATAPATH), missing);
                })
                .click(IDCANCEL));
  EXPECT_TRUE(stillOpen);
  const auto& boxes = headless::shownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to create index file");
  EXPECT_EQ(std::string(dataPath), oldPath());
  EXPECT_EQ(savedSetting("datafile"), "");
  // The option ticked in the same dialog is saved even though the path failed, so a failed switch
  // does not undo the other settings.
  EXPECT_EQ(savedSetting("time"), "1");
  EXPECT_EQ(currentDisc.trackCount, 2) << "the disc in the drive is left alone";
  // The missing directories are not created along the way.
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
