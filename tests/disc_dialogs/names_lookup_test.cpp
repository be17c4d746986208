// Names for unknown discs through the whole program: CD-Text from images, the automatic and the
// asked-for look-up against a local stand-in for MusicBrainz and gnudb, the choice among several
// matches, and what happens when no server answers.
#include <chrono>
#include <fstream>
#include <thread>

#include "app/globals.h"
#include "app/names_lookup.h"
#include "database/records.h"
#include "disc_dialog_fixture.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/names_server.h"
#include "transport/player_state.h"

namespace {

// The MusicBrainz documentation's sample disc (one release) and a disc with two releases, as
// virtual discs laid out from frame 150.
const char* kSampleDisc =
    "track 3:22:63\ntrack 3:46:01\ntrack 3:10:28\ntrack 3:44:22\ntrack 3:47:50\ntrack 3:19:48\n";
const char* kTwoReleaseDisc = "track 3:00\ntrack 4:00\ntrack 5:00\n";

std::string testdata(const std::string& name) {
  // The environment variable takes precedence over the directory compiled in, so a built test can
  // run with its data elsewhere.
  const char* root = std::getenv("VORN_TESTDATA");
  return std::string(root != nullptr ? root : VORN_TESTDATA_DIR) + "/libcdio/" + name;
}

// Meant for queued actions like clickInActive: it pumps nothing. It does not scroll either, so the
// row has to be visible already.
void clickRowInActive(int listId, int row) {
  HWND list = GetDlgItem(GetActiveWindow(), listId);
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  headless::click(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class NamesLookUpTest : public DiscDialogTest {
 protected:
  // Dialogs and message boxes are answered by scripts queued in advance, so an unused action or an
  // unanswered box shows that the look-up took another path than the test expected.
  void TearDown() override {
    EXPECT_EQ(headless::pendingIdleActions(), 0);
    EXPECT_EQ(headless::idleFaults(), 0);
    EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
    DiscDialogTest::TearDown();
  }

  // Section [lookup] of system.ini, after the drive's own section.
  void lookup(const std::string& lines) {
    // Appends, and so needs to run after image(), which rewrites the file. The temporary stream
    // closes at the end of the statement, so the settings are on disk before the program starts.
    std::ofstream(platform::settingsDirectory() + "/system.ini", std::ios::app) << "[lookup]\n" << lines;
  }
  // Points both services at the test's own server. It leaves auto unset, so a test that wants the
  // automatic look-up adds that line itself.
  std::string local(const std::string& cddbPath = "/cddb") const {
    return "musicbrainz=" + server.base() + "\ncddb=" + server.base() + cddbPath + "\n";
  }
  void image(const std::string& path) {
    // Opened without append, this replaces the whole settings file, including a [lookup] section
    // written earlier.
    std::ofstream(platform::settingsDirectory() + "/system.ini") << "[mci]\ncdaudio=image:" << path << "\n";
  }

  void expectCdText(const char* file, const char* artist, const char* title, const char* firstTrack);

  // Pumps messages, with real time passing for the worker, until the look-up's result is in.
  void waitForLookUp() {
    // The worker needs real time, which pumping alone does not give it. The limit is 1500 rounds
    // of 10 ms, about 15 seconds plus the pumping; a choice dialog or message box raised by the
    // result is served inside pump().
    for (int i = 0; i < 1500 && lookUpRunning(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      pump();
    }
    ASSERT_FALSE(lookUpRunning());
    // One more round delivers whatever was posted just as the look-up ended.
    pump();
  }

  std::vector<std::string> trackRows() const { return rows(window(), IDC_TRACKLIST); }

  // Declared before the server, because the server's initialiser takes its log path from here.
  // Members are destroyed in reverse order, so the directory also outlives the server.
  TempDir serverDir;
  NamesServer server{VORN_NAMES_DATA, serverDir.file("requests.log")};
};

// An image with CD-Text and no record: its names where stored names would be, in Edit Disc too,
// and nothing stored or sent.
void NamesLookUpTest::expectCdText(const char* file, const char* artist, const char* title, const char* firstTrack) {
  image(testdata(file));
  ASSERT_TRUE(start());
  tick(3);
  EXPECT_EQ(windowTitle(), std::string("Vorn - ") + title);
  EXPECT_EQ(controlText(IDC_ARTIST), artist);
  EXPECT_EQ(controlText(IDC_TITLE), title);
  const auto lines = trackRows();
  ASSERT_FALSE(lines.empty());
  // Cuts the row at its last tab to drop the length column, leaving "1", a tab and the name. The
  // lengths differ between the images and are not the subject here.
  EXPECT_EQ(lines[0].substr(0, lines[0].rfind('\t')), std::string("1\t") + firstTrack);
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  EXPECT_EQ(itemText(editDialog, 601), artist);
  EXPECT_EQ(itemText(editDialog, 602), title);
  EXPECT_EQ(itemText(editDialog, 603), firstTrack);
  // Left by Escape, because Enter would store the disc and spoil the check that CD-Text alone
  // creates no record.
  press(VK_ESCAPE);
  EXPECT_TRUE(storedDiscs().empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(NamesLookUpTest, CdTextOfACdrdaoTocFile) { expectCdText("cdtext.toc", "Performer", "CD Title", "Track Title"); }

TEST_F(NamesLookUpTest, CdTextOfACueSheet) {
  expectCdText("cdda.cue", "Richard Stallman", "Join us now we have the software", "Soft");
}

TEST_F(NamesLookUpTest, WithDefaultSettingsNothingIsAsked) {
  lookup(local());  // servers named, auto not set
  startWith(kSampleDisc);
  // Extra ticks after recognition give an unwanted automatic look-up the chance to show itself.
  tick(4);
  EXPECT_FALSE(lookUpRunning());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(windowTitle(), "Vorn - ");
  // Only the automatic look-up is off; the menu command stays available.
  EXPECT_EQ(menuState(IDM_LOOKUP) & MF_GRAYED, 0u);
}

// With auto=1 and a single exact match there is no key press and no dialog: recognising the disc
// starts the look-up, and its result is stored as a record.
TEST_F(NamesLookUpTest, AutoLookUpStoresTheOneExactMatchAsTheDiscsNames) {
  lookup(local() + "auto=1\n");
  startWith(kSampleDisc);
  waitForLookUp();
  EXPECT_EQ(windowTitle(), "Vorn - Pipes & Rooms");
  EXPECT_EQ(controlText(IDC_ARTIST), "\xD8rjan Nilsen & The Lower Deck");  // Windows-1252
  const auto lines = trackRows();
  ASSERT_EQ(lines.size(), 6u);
  // The reply's dash has become the single Windows-1252 byte 0x97. The sample's 3:46:01 is shown
  // as 03:46, without its frames.
  EXPECT_EQ(lines[1], "2\tPipes \x97 Part One\t03:46");
  // The name was cut to fit its fixed-width field in the record.
  EXPECT_EQ(lines[3], "4\tA Title Far Too Long To Fit In Thirty\t03:44");
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].key, currentDisc.discKey);
  EXPECT_EQ(discs[0].title, "Pipes & Rooms");
  EXPECT_EQ(discs[0].names[4], "Caf\xE9 Nights");
  EXPECT_EQ(currentDisc.inDatabase, 1);
}

TEST_F(NamesLookUpTest, CtrlLWithTwoMatchesOffersTheChoiceAndStoresThePickedOne) {
  lookup(local());
  startWith(kTwoReleaseDisc);
  std::string caption;
  std::vector<std::string> choices;
  // Runs inside the choice dialog, while waitForLookUp is still on the stack, so capturing the
  // locals by reference is valid. It only notes what it sees; the checks follow once the dialog
  // has closed.
  headless::whenIdle([&] {
    HWND dialog = GetActiveWindow();
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    choices = rows(dialog, IDC_NAMESLIST);
    // Row 1 is the second match, so a result that simply took the first one would fail the checks
    // below.
    clickRowInActive(IDC_NAMESLIST, 1);
  });
  headless::whenIdle([] { clickInActive(IDOK); });
  press('L', headless::Control);
  waitForLookUp();
  EXPECT_EQ(caption, "Look Up Names");
  EXPECT_EQ(choices, (std::vector<std::string>{"MusicBrainz\tMarta Vey\tThree Rooms\t2001",
                                               "MusicBrainz\tMarta Vey feat. Ilse\tThree Rooms (Deluxe)\t2011"}));
  EXPECT_EQ(windowTitle(), "Vorn - Three Rooms (Deluxe)");
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].artist, "Marta Vey feat. Ilse");
  // The track names must come from the picked release as well, not just its artist and title.
  EXPECT_EQ(discs[0].names, (std::vector<std::string>{"Hall (Remastered)", "Kitchen (Remastered)", "Attic (Remastered)"}));
}

TEST_F(NamesLookUpTest, CancellingTheChoiceStoresNothing) {
  lookup(local());
  startWith(kTwoReleaseDisc);
  // Escape closes the choice without picking either match.
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  press('L', headless::Control);
  waitForLookUp();
  EXPECT_TRUE(storedDiscs().empty());
  EXPECT_EQ(windowTitle(), "Vorn - ");
}

// Runs the same look-up twice on a disc with a stored record: No must leave the record alone, Yes
// must rewrite it.
TEST_F(NamesLookUpTest, NamesTheUserStoredAreReplacedOnlyWhenTheyAgree) {
  lookup(local());
  startWith(kSampleDisc);
  storeDriveDisc("Typed Artist");
  headless::answerMessageBox(IDNO);
  press('L', headless::Control);
  waitForLookUp();
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(headless::shownMessageBoxes()[0].text, "The current disc is already in the database, replace its names?");
  EXPECT_EQ(storedDiscs()[0].artist, "Typed Artist");

  // Queued only now, so that the first look-up could not use it up.
  headless::answerMessageBox(IDYES);
  press('L', headless::Control);
  waitForLookUp();
  const auto discs = storedDiscs();
  ASSERT_EQ(discs.size(), 1u);  // its own record, rewritten
  EXPECT_EQ(discs[0].title, "Pipes & Rooms");
  EXPECT_EQ(std::string(currentDisc.artist), "\xD8rjan Nilsen & The Lower Deck");
}

TEST_F(NamesLookUpTest, AnUnreachableServerIsReportedAndNothingIsStored) {
  // Nothing is expected to listen at this local port, and with cddb off there is no second source
  // to fall back on.
  lookup("musicbrainz=http://127.0.0.1:9\ncddb=off\n");
  startWith(kSampleDisc);
  headless::answerMessageBox(IDOK);
  press('L', headless::Control);
  waitForLookUp();
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  // Only the beginning is compared, since the reason after it comes from the network error and can
  // vary between systems.
  EXPECT_EQ(headless::shownMessageBoxes()[0].text.rfind("No names were found for this disc.\nMusicBrainz: ", 0), 0u)
      << headless::shownMessageBoxes()[0].text;
  EXPECT_TRUE(storedDiscs().empty());
  EXPECT_EQ(windowTitle(), "Vorn - ");
}

TEST_F(NamesLookUpTest, TheWindowKeepsWorkingWhileASlowServerIsAsked) {
  // The timeout has to end the look-up well before waitForLookUp gives up, or the wait itself
  // would fail the test.
  lookup("musicbrainz=" + server.base() + "/slow\ncddb=off\ntimeout=2\n");
  startWith(kSampleDisc);
  headless::answerMessageBox(IDOK);
  press('L', headless::Control);
  ASSERT_TRUE(lookUpRunning());
  press(VK_F1, headless::Shift);  // Play, while the server keeps silent
  tick(2);
  EXPECT_NE(player.playerMode & ModePlaying, 0u);
  // Checked after playback has begun: if the look-up had already ended, the test would not show
  // that both run side by side.
  EXPECT_TRUE(lookUpRunning());
  waitForLookUp();  // the time limit ends it
  // The silent server leads to a single message, raised when the limit is reached and not during
  // playback.
  EXPECT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_TRUE(storedDiscs().empty());
}

TEST_F(NamesLookUpTest, TheLocalFreedbArchiveNeedsNoNetworkAndNoAsking) {
  // Neither auto=1 nor a key press is involved: naming a local archive is enough to start the
  // look-up. The server is configured as well, so the empty request log at the end shows that the
  // archive's match made it unnecessary.
  lookup(local() + "freedb=" + std::string(VORN_NAMES_DATA) + "/freedb\n");
  startWith(kSampleDisc);
  waitForLookUp();
  EXPECT_EQ(windowTitle(), "Vorn - Byr\xF0i");
  ASSERT_EQ(storedDiscs().size(), 1u);
  EXPECT_EQ(storedDiscs()[0].artist, "Sigur \xD3lafsson");
  EXPECT_TRUE(server.requests().empty());
}

// Stored names would change underneath an open Edit Disc, so the command is blocked until the
// dialog has closed.
TEST_F(NamesLookUpTest, LookUpWaitsWhileADiscDialogIsOpen) {
  lookup(local());
  startWith(kSampleDisc);
  press('E', headless::Control);
  ASSERT_NE(editDialog, 0);
  EXPECT_NE(menuState(IDM_LOOKUP) & MF_GRAYED, 0u);
  // The shortcut is tried in addition to the menu state, as greying the item must also stop the
  // key.
  press('L', headless::Control);
  EXPECT_FALSE(lookUpRunning());
  press(VK_ESCAPE);
  EXPECT_EQ(menuState(IDM_LOOKUP) & MF_GRAYED, 0u);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
