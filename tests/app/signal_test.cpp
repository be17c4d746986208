// SIGTERM, SIGINT and SIGHUP end the player from whatever the user is in the middle of, the way
// File > Exit does: every dialog, box and tracking loop ends, the settings are written and the
// loop ends with status 0.
#include <signal.h>
#include <unistd.h>

#include <functional>

#include "app/globals.h"
#include "database/browser.h"
#include "platform/session_end.h"
#include "platform/user.h"
#include "resources/disc_dialog_ids.h"
#include "resources/ids.h"
#include "support/program_fixture.h"

namespace {

struct SignalCase {
  const char* name;
  int signal;
  // Brings the program into the state with real input; the signal comes when that state is idle
  // (inside its nested loop), or at once after it for the modeless browser.
  std::function<void()> enter;
  bool nested;
  std::size_t boxes = 0;  // message boxes up when the signal comes
};

void clickIn(HWND dialog, int id) {
  RECT r{};
  HWND item = GetDlgItem(dialog, id);
  GetClientRect(item, &r);
  headless::click(item, r.right / 2, r.bottom / 2);
}

class SignalTest : public ProgramTest, public ::testing::WithParamInterface<SignalCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    platform::user::endOnSignals();
  }
};

const SignalCase kCases[] = {
    {"ViewDatabaseOpen", SIGTERM, [] { headless::key('D', headless::Control); }, false},
    {"MenuTracking", SIGTERM, [] { headless::key('F', headless::Alt); }, true},
    {"ModalConfiguration", SIGINT,
     [] {
       headless::key('F', headless::Alt);
       headless::whenIdle([] { headless::key('O'); });
     },
     true},
    {"MessageBox", SIGTERM,
     [] {
       headless::key('A', headless::Control);  // New Disc
       headless::pumpUntilIdle();
       clickIn(newDiscDialog, IDC_ASSIGN);  // Assign, with no disc in the drive: a message box
     },
     true, 1},
    {"FileDialog", SIGHUP,
     [] {
       headless::key('D', headless::Control);
       headless::pumpUntilIdle();
       clickIn(browserDialog, IDC_BROWSER_IMPORT);
     },
     true},
    {"ThumbTracking", SIGHUP,
     [] {
       // The thumb of the position bar sits just right of its left arrow; the button stays down.
       HWND bar = GetDlgItem(mainWindow, IDC_POSITIONBAR);
       RECT r{};
       GetClientRect(bar, &r);
       headless::mouseDown(bar, GetSystemMetrics(SM_CXHSCROLL) + 4, r.bottom / 2);
     },
     true},
};

TEST_P(SignalTest, EndsLikeFileExit) {
  const SignalCase& c = GetParam();
  ASSERT_TRUE(start());  // no disc: New Disc's Assign then has a message to show
  const int signal = c.signal;
  c.enter();
  if (c.nested) headless::whenIdle([signal] { kill(getpid(), signal); });
  if (!c.nested) {
    pump();
    ASSERT_NE(browserDialog, 0);
    kill(getpid(), signal);
  }
  pump();
  EXPECT_EQ(headless::quits(), 1);
  EXPECT_EQ(headless::lastQuitCode(), 0);
  EXPECT_EQ(mainWindow, 0);
  EXPECT_FALSE(IsWindow(browserDialog));
  EXPECT_EQ(savedSetting("winstate"), "0") << "settings written as at File > Exit:\n" << settingsText();
  EXPECT_EQ(headless::idleFaults(), 0) << "a nested loop went on waiting";
  EXPECT_EQ(headless::shownMessageBoxes().size(), c.boxes);
  // Only a box's own fallback answer may be left: the signal came while the box was up.
  EXPECT_EQ(headless::pendingIdleActions(), static_cast<int>(c.boxes)) << "the signal never came in the state it was meant for";
  EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
  headless::resetRecords();
}

INSTANTIATE_TEST_SUITE_P(EveryState, SignalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
