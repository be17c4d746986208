// Timers on the virtual clock: order, intervals, no backlog, procedures, and ticks inside nested
// loops.
#include "fixture.h"

#include "platform/kernel.h"

namespace usertest {
namespace {

// Timer procedures are plain functions with no context argument, so tickProc can reach the tests
// only through this file-level list. Each entry pairs the timer's id with the time handed to the
// procedure.
std::vector<std::pair<UINT, DWORD>> ticks;

void tickProc(HWND, UINT, UINT id, DWORD time) { ticks.push_back({id, time}); }

class TimersTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The list outlives a single test, so ticks left by the test before would otherwise be
    // counted.
    ticks.clear();
  }
};

TEST_F(TimersTest, ProceduresFireInOrderAtTheirIntervals) {
  HWND main = mainWindow();
  SetTimer(main, 1, 500, tickProc);
  SetTimer(main, 2, 300, tickProc);
  headless::advance(1000);
  // Timer 2 is due at 300, 600 and 900 and timer 1 at 500 and 1000, merged by due time. The next
  // tick of timer 2 would be at 1200, beyond the 1000 advanced.
  EXPECT_EQ(ticks, (std::vector<std::pair<UINT, DWORD>>{{2, 300}, {1, 500}, {2, 600}, {2, 900}, {1, 1000}}));
}

TEST_F(TimersTest, WithoutProcedureTheWindowGetsWmTimer) {
  HWND main = mainWindow();
  SetTimer(main, 7, 100, nullptr);
  log().clear();
  headless::advance(250);
  std::vector<WPARAM> ids;
  for (const Received& r : log()) {
    if (r.message == WM_TIMER) ids.push_back(r.wParam);
  }
  EXPECT_EQ(ids, (std::vector<WPARAM>{7, 7}));
}

TEST_F(TimersTest, ALateTimerIsDeliveredOnceNotOncePerMissedInterval) {
  HWND main = mainWindow();
  SetTimer(main, 1, 100, tickProc);
  headless::pumpUntilIdle();
  // This moves the clock without delivering anything, whereas headless::advance also lets due
  // timers fire on the way.
  platform::clock::advance(1000);  // ten intervals pass without a look at the queue
  headless::pumpUntilIdle();
  EXPECT_EQ(ticks.size(), 1u);
  // The next interval counts from the late delivery at 1000, so 1099 is still too early and 1100
  // fires.
  headless::advance(99);
  EXPECT_EQ(ticks.size(), 1u);
  headless::advance(1);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(TimersTest, KillTimerAndDestroyWindowStopThem) {
  HWND main = mainWindow();
  SetTimer(main, 1, 100, tickProc);
  SetTimer(main, 2, 100, tickProc);
  EXPECT_TRUE(KillTimer(main, 1));
  EXPECT_FALSE(KillTimer(main, 1));
  headless::advance(100);
  EXPECT_EQ(ticks, (std::vector<std::pair<UINT, DWORD>>{{2, 100}}));
  DestroyWindow(main);
  headless::advance(500);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimersTest, SettingAgainRestartsTheInterval) {
  HWND main = mainWindow();
  SetTimer(main, 1, 100, tickProc);
  headless::advance(80);
  // The same window and id replace the running timer. It was due at 100, and from here it is due
  // at 180, so nothing has fired at 160.
  SetTimer(main, 1, 100, tickProc);
  headless::advance(80);
  EXPECT_TRUE(ticks.empty());
  headless::advance(20);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimersTest, TicksContinueInsideANestedLoop) {
  HWND main = mainWindow();
  SetTimer(main, 1, 500, tickProc);
  bool finished = false;
  // Both actions must be queued before runModalLoop, which returns only when it ends. The first
  // runs inside the loop and passes 500 and 1000, giving two ticks; the second then makes the
  // predicate true.
  headless::whenIdle([] { headless::advance(1200); });
  headless::whenIdle([&finished] { finished = true; });
  EXPECT_EQ(platform::user::runModalLoop([&finished] { return finished; }), platform::user::ModalEnd::Done);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(TimersTest, ANestedLoopWithNothingScriptedEndsAsAFault) {
  mainWindow();
  EXPECT_EQ(platform::user::runModalLoop([] { return false; }), platform::user::ModalEnd::Fault);
  EXPECT_EQ(headless::idleFaults(), 1);
  headless::resetRecords();  // the fault was the point here
}

TEST_F(TimersTest, QuitInsideANestedLoopEndsItAndReachesTheOuterLoop) {
  mainWindow();
  headless::whenIdle([] { PostQuitMessage(4); });
  // The predicate never turns true, so the quit alone ends the nested loop. It must still be there
  // for the outer loop, which counts it once with its code.
  EXPECT_EQ(platform::user::runModalLoop([] { return false; }), platform::user::ModalEnd::Quit);
  headless::pumpUntilIdle();
  EXPECT_EQ(headless::quits(), 1);
  EXPECT_EQ(headless::lastQuitCode(), 4);
}

}  // namespace
}  // namespace usertest
