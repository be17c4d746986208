// Windows, messages, geometry, painting, subclassing and focus on the headless host.
#include "fixture.h"

#include <thread>
#include <vector>

#include "gdi/surface.h"

namespace usertest {
namespace {

using ::testing::ElementsAre;

// Adds nothing to UserTest; it gives these tests a suite name of their own.
class WindowsTest : public UserTest {};

TEST_F(WindowsTest, CreateShowMoveDestroyArriveInClassicOrder) {
  HWND main = CreateWindow("Recorder", "Main", WS_CAPTION | WS_SYSMENU, 10, 20, 200, 100, 0, 0, 0, nullptr);
  HWND kid = child(main, 7, 5, 5, 50, 20);
  ShowWindow(main, SW_SHOWNORMAL);
  headless::pumpUntilIdle();
  MoveWindow(main, 30, 40, 200, 100, TRUE);
  DestroyWindow(main);
  // Only the listed messages sent to main are compared. The window is created hidden, so showing,
  // activation and focus follow ShowWindow, and the paint is in the log before the move because
  // the queue is pumped first. MoveWindow keeps the size at 200 by 100, hence a second WM_MOVE but
  // no second WM_SIZE.
  EXPECT_THAT(names({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_PAINT,
                     WM_DESTROY, WM_NCDESTROY},
                    main),
              ElementsAre("WM_NCCREATE", "WM_CREATE", "WM_SIZE", "WM_MOVE", "WM_SHOWWINDOW", "WM_ACTIVATE",
                          "WM_SETFOCUS", "WM_PAINT", "WM_MOVE", "WM_DESTROY", "WM_NCDESTROY"));
  // The parent hears WM_DESTROY before its child and WM_NCDESTROY after it.
  std::vector<std::pair<HWND, UINT>> teardown;
  for (const Received& r : log()) {
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) teardown.push_back({r.window, r.message});
  }
  EXPECT_EQ(teardown, (std::vector<std::pair<HWND, UINT>>{
                          {main, WM_DESTROY}, {kid, WM_DESTROY}, {kid, WM_NCDESTROY}, {main, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(kid));
}

TEST_F(WindowsTest, HandlesAreEvenAcrossCreationDestructionAndWrapAround) {
  // A program tells its own WM_COMMAND from a control's by bit 0 of lParam, the handle's place.
  HWND main = CreateWindow("Recorder", "Main", WS_CAPTION, 0, 0, 100, 100, 0, 0, 0, nullptr);
  EXPECT_EQ(main % 2, 0);
  for (int i = 0; i < 40000; ++i) {  // more than the handle space, so allocation wraps
    HWND kid = child(main, 7, 0, 0, 10, 10);
    // Checked apart from the parity, because a failed creation returns 0, which is even and would
    // pass the next line.
    ASSERT_NE(kid, 0);
    ASSERT_EQ(kid % 2, 0) << "handle " << kid;
    DestroyWindow(kid);
  }
}

TEST_F(WindowsTest, AWindowPlacedDuringWmCreateHearsOfItThenAndNotAfter) {
  bool inCreate = false;
  std::vector<bool> movesInCreate;
  // MoveWindow sends WM_MOVE while WM_CREATE is still being handled, so this hook is entered again
  // with inCreate true. Returning false lets each message go on to its usual handling.
  setHook([&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_MOVE) movesInCreate.push_back(inCreate);
    if (m != WM_CREATE) return false;
    inCreate = true;
    MoveWindow(w, 50, 60, 330, 49, TRUE);
    inCreate = false;
    return false;
  });
  HWND main = CreateWindow("Recorder", "Main", WS_CAPTION, 10, 20, 200, 100, 0, 0, 0, nullptr);
  ShowWindow(main, SW_SHOWNORMAL);
  // A single true means that the move made inside WM_CREATE was reported at once, and that neither
  // the rest of the creation nor ShowWindow reported a position again. A later report would add a
  // false.
  EXPECT_EQ(movesInCreate, (std::vector<bool>{true}));
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 49);
}

TEST_F(WindowsTest, CreateFailsWhenWmCreateReturnsMinusOne) {
  // Returning true from the hook marks the message as handled and makes *r its result, so
  // CreateWindow sees the -1.
  setHook([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_CREATE) return false;
    *r = -1;
    return true;
  });
  EXPECT_EQ(CreateWindow("Recorder", "x", WS_CAPTION, 0, 0, 50, 50, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(CreateWindow("NoSuchClass", "x", WS_CAPTION, 0, 0, 50, 50, 0, 0, 0, nullptr), 0);
  // Neither failure, the refused WM_CREATE nor the unknown class, may leave a host window behind.
  EXPECT_TRUE(headless::hostWindows().empty());
}

TEST_F(WindowsTest, ClientAreaIsOuterLessBorderCaptionAndMenu) {
  HWND main = mainWindow(100, 50, 346, 214);
  RECT client;
  GetClientRect(main, &client);
  // The border takes one pixel on each side, 346 - 2 = 344, and the caption 20 more from the
  // height. The client origin is therefore 100 + 1 = 101 across and 50 + 1 + 20 = 71 down.
  EXPECT_EQ(client.right, 344);
  EXPECT_EQ(client.bottom, 214 - 2 - 20);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_EQ(origin.x, 101);
  EXPECT_EQ(origin.y, 71);

  // Attaching a menu keeps the outer rectangle: the client area loses the bar's 18 pixels and
  // moves down, and the window hears of both.
  log().clear();
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_STRING, 1, "&File");
  SetMenu(main, menu);
  GetClientRect(main, &client);
  EXPECT_EQ(client.bottom, 214 - 2 - 20 - 18);
  RECT outer;
  GetWindowRect(main, &outer);
  EXPECT_EQ(outer.bottom - outer.top, 214);
  ASSERT_THAT(names({WM_SIZE, WM_MOVE}, main), ElementsAre("WM_SIZE", "WM_MOVE"));
  // The order asserted above, size before move, is what makes the last entry the WM_MOVE.
  const Received& move = log().back();
  EXPECT_EQ(move.message, static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(move.lParam)), 101);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(move.lParam)), 50 + 1 + 20 + 18);
  // Detached first, so that the window does not keep the handle of a destroyed menu.
  SetMenu(main, 0);
  DestroyMenu(menu);
}

TEST_F(WindowsTest, MoveWindowTakesOuterScreenRectangleAndReportsClientPosition) {
  HWND main = mainWindow(0, 0, 330, 49);
  log().clear();
  MoveWindow(main, 200, 300, 330, 49, TRUE);
  ASSERT_THAT(names({WM_MOVE, WM_SIZE}, main), ElementsAre("WM_MOVE"));
  // lParam carries the client origin and not the outer corner passed in: 200 + 1 = 201 and 300 + 1
  // + 20 = 321. The size stays the same, so no WM_SIZE comes with it.
  EXPECT_EQ(log().back().lParam, MAKELPARAM(201, 321));
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(headless::hostWindow(main)->surfaceOrigin.x, 201);
  EXPECT_EQ(headless::hostWindow(main)->surfaceOrigin.y, 321);
}

TEST_F(WindowsTest, ChildGeometryAndHierarchy) {
  HWND main = mainWindow();
  HWND a = child(main, 101, 8, 42, 330, 70, WS_VISIBLE | WS_BORDER);
  HWND b = child(main, 102, 8, 142, 28, 28);
  EXPECT_EQ(GetDlgItem(main, 102), b);
  EXPECT_EQ(GetWindowWord(a, GWW_ID), 101);
  EXPECT_EQ(GetParent(a), main);
  // Siblings are linked in the order of their creation: a is the first child and b follows it.
  EXPECT_EQ(GetWindow(main, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  RECT client;
  GetClientRect(a, &client);
  EXPECT_EQ(client.right, 328);  // the border takes a pixel each side
  RECT outer;
  GetWindowRect(b, &outer);
  // A child's position is relative to its parent's client area, whose origin is at (101, 71) on
  // the screen, so b starts at (109, 213).
  EXPECT_EQ(outer.left, 101 + 8);
  EXPECT_EQ(outer.top, 71 + 142);
  EXPECT_EQ(WindowFromPoint(POINT{outer.left + 3, outer.top + 3}), b);
}

TEST_F(WindowsTest, TextThroughDefWindowProc) {
  HWND main = mainWindow();
  SetWindowText(main, "Vorn - no disc");
  char buffer[8];
  // Eight bytes hold seven characters and the terminator. The return value counts the characters
  // copied, while GetWindowTextLength below reports the full 14.
  EXPECT_EQ(GetWindowText(main, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Vorn - ");
  EXPECT_EQ(GetWindowTextLength(main), 14);
  EXPECT_EQ(headless::hostWindow(main)->title, "Vorn - no disc");
}

TEST_F(WindowsTest, ShowWindowMinimisesAndRestores) {
  HWND main = mainWindow();
  ShowWindow(main, SW_SHOWMINIMIZED);
  EXPECT_TRUE(IsIconic(main));
  EXPECT_TRUE(headless::hostWindow(main)->minimized);
  // Emptied here so that the WM_SIZE from minimising is not taken for the one from restoring.
  log().clear();
  ShowWindow(main, SW_SHOWNORMAL);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_FALSE(headless::hostWindow(main)->minimized);
  EXPECT_THAT(names({WM_SIZE}, main), ElementsAre("WM_SIZE"));
  EXPECT_EQ(log().front().wParam, SIZE_RESTORED);
}

TEST_F(WindowsTest, TopmostFollowsSetWindowPos) {
  HWND main = mainWindow();
  RECT before;
  GetWindowRect(main, &before);
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored. Without those flags the window
  // would move to the corner and shrink, and the rectangle comparison at the end would fail.
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(headless::hostWindow(main)->topmost);
  SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(headless::hostWindow(main)->topmost);
  RECT after;
  GetWindowRect(main, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(WindowsTest, InvalidateErasesWithClassBrushThenPaintsParentBeforeChildren) {
  HWND main = mainWindow(0, 0, 120, 80);
  HWND kid = child(main, 5, 10, 10, 20, 20);
  headless::pumpUntilIdle();
  // Paint the child black so that the parent's erase shows.
  setHook([kid](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    // Only the child's paint is replaced; returning false leaves the parent to its usual painting,
    // which erases with the class brush.
    if (w != kid || m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r{0, 0, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(w, &ps);
    return true;
  });
  log().clear();
  InvalidateRect(main, nullptr, TRUE);
  headless::pumpUntilIdle();
  std::vector<std::pair<HWND, std::string>> order;
  for (const Received& r : log()) {
    if (r.message == WM_PAINT || r.message == WM_ERASEBKGND)
      order.push_back({r.window, r.message == WM_PAINT ? "paint" : "erase"});
  }
  // The erase is sent from within BeginPaint, so each window logs its paint before its erase. The
  // child is painted too, although only the parent was invalidated.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, std::string>>{
                       {main, "paint"}, {main, "erase"}, {kid, "paint"}, {kid, "erase"}}));
  EXPECT_EQ(headless::pixel(main, 2, 2), RGB(192, 192, 192));
  // The point (15, 15) lies inside the child, which covers 10 to 29 both ways, so black here shows
  // that the child was painted after the parent's erase.
  EXPECT_EQ(headless::pixel(main, 15, 15), RGB(0, 0, 0));
  EXPECT_EQ(headless::pixel(kid, 0, 0), RGB(0, 0, 0));
}

TEST_F(WindowsTest, UpdateRegionIsUnionAndBeginPaintClipsToIt) {
  HWND main = mainWindow(0, 0, 120, 80);
  headless::pumpUntilIdle();
  RECT a{5, 5, 10, 10};
  RECT b{20, 8, 30, 12};
  InvalidateRect(main, &a, FALSE);
  InvalidateRect(main, &b, FALSE);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(main, &update, FALSE));
  // The update region is kept as one bounding rectangle: the smaller left and top, 5 and 5, with
  // the larger right and bottom, 30 and 12.
  EXPECT_TRUE(EqualRect(&update, std::make_unique<RECT>(RECT{5, 5, 30, 12}).get()));
  setHook([](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    // Larger than the window on purpose, so that the clipping of BeginPaint alone limits what
    // turns white.
    RECT all{0, 0, 200, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(w, &ps);
    return true;
  });
  log().clear();
  headless::pumpUntilIdle();
  // Both invalidations passed FALSE for erasing, so BeginPaint sends no WM_ERASEBKGND.
  EXPECT_THAT(names({WM_PAINT, WM_ERASEBKGND}), ElementsAre("WM_PAINT"));
  EXPECT_EQ(headless::pixel(main, 5, 5), RGB(255, 255, 255));
  // Right and bottom are exclusive: (29, 11) is the last pixel inside the rectangle, and x = 30 is
  // already outside.
  EXPECT_EQ(headless::pixel(main, 29, 11), RGB(255, 255, 255));
  EXPECT_EQ(headless::pixel(main, 4, 5), RGB(192, 192, 192));
  EXPECT_EQ(headless::pixel(main, 30, 11), RGB(192, 192, 192));
  EXPECT_FALSE(GetUpdateRect(main, &update, FALSE));

  // Validated regions are not painted.
  log().clear();
  InvalidateRect(main, &a, FALSE);
  ValidateRect(main, nullptr);
  headless::pumpUntilIdle();
  EXPECT_TRUE(names({WM_PAINT}).empty());
}

TEST_F(WindowsTest, GetDcDrawsClippedToTheChild) {
  HWND main = mainWindow(0, 0, 120, 80);
  HWND kid = child(main, 5, 10, 10, 20, 20);
  headless::pumpUntilIdle();
  HDC dc = GetDC(kid);
  // Reaches past the child on every side. The child covers 10 to 29 in the parent's coordinates,
  // so the pixels checked at 9 and 30 must keep the parent's grey.
  RECT big{-50, -50, 100, 100};
  FillRect(dc, &big, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(kid, dc);
  EXPECT_EQ(headless::pixel(main, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(headless::pixel(main, 29, 29), RGB(0, 0, 0));
  EXPECT_EQ(headless::pixel(main, 9, 10), RGB(192, 192, 192));
  EXPECT_EQ(headless::pixel(main, 30, 29), RGB(192, 192, 192));
}

TEST_F(WindowsTest, IgnoredPaintIsNotAskedForAgain) {
  HWND main = mainWindow(0, 0, 120, 80);
  // The hook swallows WM_PAINT without calling BeginPaint, so nothing validates the region. The
  // host must still ask just once, or the queue would not run empty.
  setHook([](HWND, UINT m, WPARAM, LPARAM, LRESULT*) { return m == WM_PAINT; });
  headless::pumpUntilIdle();
  EXPECT_EQ(names({WM_PAINT}, main).size(), 1u);
}

// A window procedure has no context argument, so the procedure to chain to and the record of
// messages live at file level.
WNDPROC savedProc = nullptr;
std::vector<UINT> seenBySubclass;

LRESULT subclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  seenBySubclass.push_back(m);
  if (m == WM_USER + 1) return 42;  // handled here, never reaches the class procedure
  return CallWindowProc(savedProc, w, m, wp, lp);
}

TEST_F(WindowsTest, SubclassingThroughSetWindowLong) {
  HWND main = mainWindow();
  HWND kid = child(main, 5, 0, 0, 10, 10);
  seenBySubclass.clear();
  // SetWindowLong returns the procedure it replaces. subclassProc forwards through savedProc, so
  // the assignment has to be complete before the next message reaches the child.
  savedProc = reinterpret_cast<WNDPROC>(SetWindowLong(kid, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
  ASSERT_NE(savedProc, nullptr);
  EXPECT_EQ(GetWindowLong(kid, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
  log().clear();
  EXPECT_EQ(SendMessage(kid, WM_USER + 1, 0, 0), 42);
  SendMessage(kid, WM_USER + 2, 0, 0);
  EXPECT_EQ(seenBySubclass, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // The log is filled behind the class procedure, so WM_USER + 1, answered by the subclass, is
  // missing and only WM_USER + 2 is found.
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0].message, WM_USER + 2);
}

TEST_F(WindowsTest, FocusMessagesNameTheOtherWindow) {
  HWND main = mainWindow();
  HWND a = child(main, 1, 0, 0, 10, 10);
  HWND b = child(main, 2, 20, 0, 10, 10);
  SetFocus(a);
  log().clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(log().size(), 2u);
  EXPECT_EQ(log()[0].window, a);
  EXPECT_EQ(log()[0].message, static_cast<UINT>(WM_KILLFOCUS));
  // The losing window is told first and gets the handle of the window gaining the focus; the
  // gaining window then gets the handle of the one that lost it.
  EXPECT_EQ(log()[0].wParam, b);
  EXPECT_EQ(log()[1].window, b);
  EXPECT_EQ(log()[1].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(log()[1].wParam, a);
  EXPECT_EQ(GetFocus(), b);
  // A disabled window refuses the focus; destroying the focused one leaves none.
  EnableWindow(a, FALSE);
  EXPECT_EQ(SetFocus(a), 0);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), 0);
}

TEST_F(WindowsTest, ActivationGivesTheMainWindowTheFocusWhichItPassesOn) {
  HWND kidHolder = 0;
  // Captured by reference because the child is created after the hook is set; until then the
  // handle is 0 and the focus is not passed on. The parent check also stops recursion: the
  // WM_SETFOCUS that SetFocus sends to the child does not match its parent.
  setHook([&kidHolder](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_SETFOCUS && kidHolder && GetParent(kidHolder) == w) {
      SetFocus(kidHolder);
      return true;
    }
    return false;
  });
  HWND main = mainWindow();
  kidHolder = child(main, 1, 0, 0, 10, 10);
  // The second window takes the activation away, so that activating main afterwards is a real
  // change and sends it WM_SETFOCUS.
  HWND other = mainWindow(300, 300, 100, 100);
  EXPECT_EQ(GetActiveWindow(), other);
  SetActiveWindow(main);
  EXPECT_EQ(GetFocus(), kidHolder);
}

TEST_F(WindowsTest, QuitComesAfterPostedMessagesAndEndsTheLoop) {
  HWND main = mainWindow();
  PostMessage(main, WM_USER + 5, 1, 2);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 5);
  // The quit waits for posted messages only, not for painting.
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 3);
}

// A worker's result reaches the window through the queue, in the order posted; a message for a
// window that has gone meanwhile is dropped.
TEST_F(WindowsTest, MessagesPostedFromAnotherThreadArriveInOrder) {
  HWND main = mainWindow();
  HWND gone = mainWindow(300, 300, 100, 100);
  std::thread worker([main, gone] {
    for (WPARAM i = 0; i < 50; ++i) EXPECT_TRUE(PostMessage(main, WM_USER + 7, i, 0));
    PostMessage(gone, WM_USER + 7, 99, 0);
  });
  // Joined before the window is destroyed, so message 99 is already queued when its window goes.
  // The test is then about dropping a queued message, not about a post to a dead handle.
  worker.join();
  DestroyWindow(gone);
  std::vector<WPARAM> seen;
  MSG m;
  // The filter lets through this one message number, so pending paints and the like do not end up
  // in the count.
  while (PeekMessage(&m, 0, WM_USER + 7, WM_USER + 7, PM_REMOVE)) {
    EXPECT_EQ(m.hwnd, main);
    seen.push_back(m.wParam);
  }
  ASSERT_EQ(seen.size(), 50u);
  for (WPARAM i = 0; i < 50; ++i) EXPECT_EQ(seen[i], i);
}

}  // namespace
}  // namespace usertest
