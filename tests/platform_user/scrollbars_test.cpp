// A window's standard scroll bar: state, its place outside the client area, and tracking a press
// in a nested loop where timers keep ticking.
#include "fixture.h"

#include <algorithm>

#include "user/input.h"

namespace usertest {
namespace {

struct Scroll {
  WPARAM code;
  int pos;
};

class ScrollBarsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    main = mainWindow(0, 0, 300, 200);
    list = child(main, 100, 10, 10, 100, 100, WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    SetScrollRange(list, SB_VERT, 0, 255, FALSE);
    SetScrollPos(list, SB_VERT, 0, TRUE);
    headless::pumpUntilIdle();
    log().clear();
  }
  std::vector<Scroll> scrolls() {
    std::vector<Scroll> out;
    for (const Received& r : log()) {
      if (r.window == list && r.message == WM_VSCROLL) out.push_back({r.wParam, LOWORD(static_cast<DWORD>(r.lParam))});
    }
    return out;
  }
  int timerTicks() {
    int n = 0;
    for (const Received& r : log()) n += r.window == main && r.message == WM_TIMER;
    return n;
  }
  HWND main = 0;
  HWND list = 0;
};

TEST_F(ScrollBarsTest, StateClampsAndTheBarLiesOutsideTheClientArea) {
  EXPECT_EQ(SetScrollPos(list, SB_VERT, 300, FALSE), 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 255);
  int lo = -1;
  int hi = -1;
  GetScrollRange(list, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 255);
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 100 - 1 - 17);  // left border, then the bar over the right border
  EXPECT_EQ(client.bottom, 98);
  // The bar is drawn: its arrow buttons carry black outlines.
  EXPECT_EQ(headless::pixel(list, client.right + 16, 0), RGB(0, 0, 0));
}

TEST_F(ScrollBarsTest, DraggingTheThumbTracksThenPositionsWhileTimersTick) {
  SetTimer(main, 1, 500, nullptr);
  RECT client;
  GetClientRect(list, &client);
  int barX = client.right + 8;  // client coordinates reach into the bar
  headless::whenIdle([&] {
    headless::mouseMove(list, barX, 50);
    headless::advance(1000);
    headless::mouseMove(list, barX, 70);
    headless::mouseUp(list, barX, 70);
  });
  headless::mouseDown(list, barX, 24);  // on the thumb, just below the top arrow
  headless::pumpUntilIdle();
  std::vector<Scroll> got = scrolls();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0].code, SB_THUMBTRACK);
  EXPECT_GT(got[0].pos, 0);
  EXPECT_EQ(got[got.size() - 3].code, SB_THUMBTRACK);
  EXPECT_EQ(got[got.size() - 2].code, SB_THUMBPOSITION);
  EXPECT_EQ(got[got.size() - 2].pos, got[got.size() - 3].pos);
  EXPECT_GT(got[got.size() - 2].pos, got[0].pos);
  EXPECT_EQ(got.back().code, SB_ENDSCROLL);
  EXPECT_EQ(timerTicks(), 2);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarsTest, HoldingAnArrowRepeatsUntilReleased) {
  RECT client;
  GetClientRect(list, &client);
  int barX = client.right + 8;
  headless::whenIdle([&] {
    headless::advance(600);  // first repeat after 400 ms, then every 100 ms
    headless::mouseUp(list, barX, 96);
  });
  headless::mouseDown(list, barX, 96);  // the bottom arrow
  headless::pumpUntilIdle();
  std::vector<Scroll> got = scrolls();
  ASSERT_EQ(got.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)].code, SB_LINEDOWN);
  EXPECT_EQ(got[4].code, SB_ENDSCROLL);
}

// The window's own bar and the scroll-bar control end a thumb drag alike: letting go positions
// the thumb where it was last tracked, a cancelled drag only ends the scroll.
TEST_F(ScrollBarsTest, ThumbDragsEndAlikeOnBothKindsOfBar) {
  HWND control = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 150, 10, 17, 100, main,
                              static_cast<HMENU>(101), 0, nullptr);
  ASSERT_NE(control, 0);
  SetScrollRange(control, SB_CTL, 0, 255, TRUE);
  RECT client;
  GetClientRect(list, &client);
  struct Bar {
    const char* name;
    HWND window;  // the mouse goes to its client coordinates
    int x;
    HWND notified;
    WORD from;  // the HIWORD of lParam: the control's handle, 0 for a window's own bar
  } bars[] = {{"window's bar", list, client.right + 8, list, 0},
              {"control", control, 8, main, static_cast<WORD>(control)}};
  const std::vector<WPARAM> positioned{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL};
  const std::vector<WPARAM> cancelled{SB_THUMBTRACK, SB_THUMBTRACK, SB_ENDSCROLL};
  const HWND top = main;
  struct Ending {
    const char* name;
    std::function<void(const Bar&)> end;
    std::vector<WPARAM> codes;
  } endings[] = {
      {"let go", [](const Bar& b) { headless::mouseUp(b.window, b.x, 70); }, positioned},
      {"Escape", [](const Bar&) { headless::key(VK_ESCAPE); }, cancelled},
      {"another program takes over", [top](const Bar&) { platform::user::input::activated(top, false); }, cancelled},
  };
  for (const Bar& bar : bars) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(bar.name) + ", " + ending.name);
      headless::advance(1000);  // no double click with the case before
      log().clear();
      headless::whenIdle([&bar] { headless::mouseMove(bar.window, bar.x, 50); });
      headless::whenIdle([&bar] { headless::mouseMove(bar.window, bar.x, 70); });
      headless::whenIdle([&bar, &ending] { ending.end(bar); });
      headless::mouseDown(bar.window, bar.x, 24);  // on the thumb, just below the top arrow
      headless::pumpUntilIdle();
      headless::mouseUp(bar.window, bar.x, 70);  // a cancelled drag leaves the button down
      headless::pumpUntilIdle();

      std::vector<WPARAM> codes;
      std::vector<int> positions;
      for (const Received& r : log()) {
        if (r.window != bar.notified || r.message != WM_VSCROLL || HIWORD(static_cast<DWORD>(r.lParam)) != bar.from) continue;
        codes.push_back(r.wParam);
        positions.push_back(LOWORD(static_cast<DWORD>(r.lParam)));
      }
      ASSERT_EQ(codes, ending.codes);
      EXPECT_LT(0, positions[0]);
      EXPECT_LT(positions[0], positions[1]);
      if (codes[2] == SB_THUMBPOSITION) {
        EXPECT_EQ(positions[2], positions[1]);
      }
      EXPECT_EQ(GetCapture(), 0);
      EXPECT_EQ(headless::pendingIdleActions(), 0);
    }
  }
}

TEST_F(ScrollBarsTest, AnEmptyRangeDisablesTheBar) {
  SetScrollRange(list, SB_VERT, 0, 0, TRUE);
  RECT client;
  GetClientRect(list, &client);
  headless::click(list, client.right + 8, 96);
  headless::pumpUntilIdle();
  EXPECT_TRUE(scrolls().empty());
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(UserTest, TimersTickWhileTheScrollBarControlsThumbIsDragged) {
  HWND main = mainWindow(0, 0, 346, 214);
  HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 8, 119, 330, 17, main,
                          static_cast<HMENU>(101), 0, nullptr);
  ASSERT_NE(bar, 0);
  SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  SetTimer(main, 1, 500, nullptr);
  headless::pumpUntilIdle();
  log().clear();
  headless::whenIdle([bar] {
    headless::mouseMove(bar, 100, 8);
    headless::advance(1000);
    headless::mouseMove(bar, 160, 8);
    headless::mouseUp(bar, 160, 8);
  });
  headless::mouseDown(bar, 25, 8);  // the thumb, just right of the left arrow
  headless::pumpUntilIdle();
  int ticks = 0;
  std::vector<WPARAM> codes;
  for (const Received& r : log()) {
    if (r.message == WM_TIMER) ++ticks;
    if (r.message == WM_HSCROLL && static_cast<HWND>(HIWORD(static_cast<DWORD>(r.lParam))) == bar) codes.push_back(r.wParam);
  }
  EXPECT_EQ(ticks, 2);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), SB_THUMBTRACK);
  EXPECT_NE(std::find(codes.begin(), codes.end(), SB_THUMBPOSITION), codes.end());
}

}  // namespace
}  // namespace usertest
