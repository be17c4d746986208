// The gallery in the headless host: what the controls look like (pixels, and gallery.png in the
// build directory to look at) and what they tell their parent when clicked, typed at and dragged.
#include <gtest/gtest.h>

#include <algorithm>

#include "gallery.h"
#include "host/headless/headless.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::user::shutdown();
    headless::start();
    main_ = gallery::create(1);
    ASSERT_NE(main_, 0);
    headless::pumpUntilIdle();
    gallery::clearEvents();
  }
  void TearDown() override {
    if (IsWindow(main_)) DestroyWindow(main_);
    platform::user::shutdown();
    EXPECT_EQ(headless::idleFaults(), 0);
  }

  HWND item(int id) const { return GetDlgItem(main_, id); }
  int count(const std::string& event) const {
    const auto& e = gallery::events();
    return static_cast<int>(std::count(e.begin(), e.end(), event));
  }
  void click(int id, int x, int y) {
    headless::click(item(id), x, y);
    headless::pumpUntilIdle();
  }
  void key(UINT vk) {
    headless::key(vk);
    headless::pumpUntilIdle();
  }
  int barPos() const { return GetScrollPos(item(gallery::kPositionBar), SB_CTL); }

  HWND main_ = 0;
};

TEST_F(Gallery, LooksLikeTheGreyThreeDimensionalDesktop) {
  ASSERT_TRUE(headless::savePng(main_, "gallery.png"));
  const HWND ok = item(IDOK);        // default push button: thick black frame, cut corners
  const HWND cancel = item(IDCANCEL);
  struct Probe {
    HWND window;
    int x, y;
    COLORREF color;
    const char* what;
  } probes[] = {
      {ok, 0, 0, kFace, "default button corner left out"},
      {ok, 5, 0, kBlack, "default button outer frame"},
      {ok, 5, 1, kBlack, "default button second frame line"},
      {ok, 5, 2, kWhite, "default button highlight"},
      {ok, 5, 21, kShadow, "default button shadow"},
      {cancel, 5, 0, kBlack, "push button frame"},
      {cancel, 5, 1, kWhite, "push button highlight"},
      {cancel, 0, 5, kBlack, "push button left frame"},
      {cancel, 5, 22, kShadow, "push button shadow"},
      {cancel, 5, 23, kBlack, "push button bottom frame"},
      {cancel, 70, 5, kShadow, "push button right shadow"},
      {item(gallery::kPlay + 1), 0, 0, kBlack, "owner-drawn face border"},
      {item(gallery::kPlay + 1), 2, 2, kWhite, "owner-drawn face highlight"},
      {item(gallery::kPlay), 4, 4, kBlack, "focused owner-drawn button's focus dot"},
      {item(gallery::kTrackList), 1, 8, kNavy, "selected row"},
      {item(gallery::kTrackList), 1, 24, kWhite, "unselected row"},
      {item(gallery::kPositionBar), 8, 8, kBlack, "left arrow triangle"},
      {item(gallery::kPositionBar), 321, 8, kBlack, "right arrow triangle"},
      {item(gallery::kPositionBar), 25, 8, kFace, "thumb face at position 0"},
      {item(gallery::kFrame), 0, 10, kBlack, "black frame"},
      {item(gallery::kFrame), 200, 0, kBlack, "black frame top"},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(headless::pixel(p.window, p.x, p.y), p.color) << p.what;
  }
  // The track between the thumb and the right arrow is a white and grey checkerboard.
  const HWND bar = item(gallery::kPositionBar);
  const COLORREF a = headless::pixel(bar, 100, 8);
  const COLORREF b = headless::pixel(bar, 101, 8);
  EXPECT_TRUE((a == kWhite && b == kFace) || (a == kFace && b == kWhite));
  // Disabled text is grey, enabled text black.
  auto hasColorInside = [](HWND w, COLORREF color) {
    RECT r;
    GetClientRect(w, &r);
    for (int y = 4; y < r.bottom - 4; ++y)
      for (int x = 4; x < r.right - 4; ++x)
        if (headless::pixel(w, x, y) == color) return true;
    return false;
  };
  EXPECT_TRUE(hasColorInside(item(gallery::kDisabled), kShadow));
  EXPECT_FALSE(hasColorInside(item(gallery::kDisabled), kBlack));
  EXPECT_TRUE(hasColorInside(cancel, kBlack));
  // Static texts stand where their style puts them in their 100-pixel fields.
  auto inkIn = [](HWND w, int x0, int x1) {
    for (int y = 0; y < 16; ++y)
      for (int x = x0; x < x1; ++x)
        if (headless::pixel(w, x, y) == kBlack) return true;
    return false;
  };
  EXPECT_FALSE(inkIn(item(gallery::kCentred), 0, 20));
  EXPECT_TRUE(inkIn(item(gallery::kCentred), 40, 60));
  EXPECT_FALSE(inkIn(item(gallery::kCentred), 80, 100));
  EXPECT_FALSE(inkIn(item(gallery::kRight), 0, 50));
  EXPECT_TRUE(inkIn(item(gallery::kRight), 90, 100));
  EXPECT_EQ(headless::pixel(item(gallery::kRight), 2, 2), kFace);
  // The icon static took the icon's size and shows it.
  const HWND icon = item(gallery::kIcon);
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, 32);
  EXPECT_EQ(r.bottom, 32);
  EXPECT_EQ(headless::pixel(icon, 16, 16), kWhite);
  EXPECT_EQ(headless::pixel(icon, 16, 6), kNavy);
}

TEST_F(Gallery, ListRowHeightFollowsTheFont) {
  const HWND list = item(gallery::kTrackList);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 16);  // the system font
  // The player's label font: "Helv" with an 8-pixel cell gives 10-pixel rows.
  HFONT label = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  SendMessage(list, WM_SETFONT, label, TRUE);
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), label);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 10);
  // 98 pixels inside the border now show 9 whole rows: End scrolls to the tenth with top 1.
  SetFocus(list);
  key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
  DestroyWindow(main_);
  DeleteObject(label);
}

TEST_F(Gallery, OwnerDrawnButtonClicksOnlyWhenReleasedOverIt) {
  const HWND play = item(gallery::kPlay);
  headless::mouseDown(play, 10, 10);
  headless::pumpUntilIdle();
  // Pressed: the parent draws the pressed face (shadow line at the top left, no highlight).
  EXPECT_EQ(count("drawitem 102 2 17"), 1) << "ODA_SELECT with ODS_SELECTED | ODS_FOCUS";
  EXPECT_EQ(headless::pixel(play, 1, 1), kShadow);
  EXPECT_EQ(headless::pixel(play, 2, 2), kFace);
  EXPECT_EQ(count("command 102 0"), 0);
  headless::mouseUp(play, 10, 10);
  headless::pumpUntilIdle();
  EXPECT_EQ(count("command 102 0"), 1);
  EXPECT_EQ(headless::pixel(play, 2, 2), kWhite);  // up again, with the focus

  // Pressed, dragged off (the face pops up), released outside: no click.
  gallery::clearEvents();
  headless::mouseDown(play, 10, 10);
  headless::pumpUntilIdle();
  headless::mouseMove(play, 60, 10);
  headless::pumpUntilIdle();
  EXPECT_EQ(count("drawitem 102 2 16"), 1) << "popped up while the mouse is off it";
  headless::mouseUp(play, 60, 10);
  headless::pumpUntilIdle();
  EXPECT_EQ(count("command 102 0"), 0);
  EXPECT_EQ(GetCapture(), 0);

  // A press on another button moves the focus there (ODA_FOCUS both ways).
  gallery::clearEvents();
  click(gallery::kPlay + 1, 5, 5);
  EXPECT_EQ(count("command 103 0"), 1);
  EXPECT_EQ(count("drawitem 102 4 0"), 1);
  EXPECT_EQ(GetFocus(), item(gallery::kPlay + 1));
}

TEST_F(Gallery, SpaceClicksTheFocusedButtonAndDisabledButtonsIgnoreInput) {
  struct Case {
    int id;
    const char* command;
  } cases[] = {{gallery::kPlay + 2, "command 104 0"}, {IDOK, "command 1 0"}, {IDCANCEL, "command 2 0"}};
  for (const auto& c : cases) {
    SetFocus(item(c.id));
    key(VK_SPACE);
    EXPECT_EQ(count(c.command), 1) << c.id;
  }
  gallery::clearEvents();
  click(gallery::kDisabled, 10, 10);
  EXPECT_TRUE(gallery::eventsStartingWith("command").empty());
}

TEST_F(Gallery, CheckBoxTogglesAndRadioButtonsShareTheirGroup) {
  const HWND check = item(gallery::kAutoReplay);
  click(gallery::kAutoReplay, 5, 8);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  click(gallery::kAutoReplay, 5, 8);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(count("command 201 0"), 2);

  click(gallery::kNatural, 5, 8);
  EXPECT_EQ(SendMessage(item(gallery::kNatural), BM_GETCHECK, 0, 0), 1);
  click(gallery::kRandom, 5, 8);
  EXPECT_EQ(SendMessage(item(gallery::kRandom), BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(item(gallery::kNatural), BM_GETCHECK, 0, 0), 0);
  // The check box before the group is not touched by the radio buttons.
  click(gallery::kAutoReplay, 5, 8);
  click(gallery::kNatural, 5, 8);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
}

TEST_F(Gallery, ListSelectionNotifiesOnlyForTheUsersOwnChoice) {
  const HWND list = item(gallery::kTrackList);
  const std::string selChange = "command 100 1";
  click(gallery::kTrackList, 50, 3 * 16 + 5);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(count(selChange), 1);
  EXPECT_EQ(GetFocus(), list);
  // The same row again changes nothing.
  click(gallery::kTrackList, 50, 3 * 16 + 5);
  EXPECT_EQ(count(selChange), 1);
  // The program's own selection is silent.
  SendMessage(list, LB_SETCURSEL, 5, 0);
  headless::pumpUntilIdle();
  EXPECT_EQ(count(selChange), 1);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);

  struct Step {
    UINT key;
    int selection;
    int notifications;
  } steps[] = {
      {VK_DOWN, 6, 2}, {VK_END, 9, 3}, {VK_DOWN, 9, 3}, {VK_HOME, 0, 4}, {VK_UP, 0, 4}, {VK_NEXT, 5, 5},
      {'5', 4, 6},     {'1', 9, 7},    {'1', 0, 8},
  };
  for (const auto& s : steps) {
    if (s.key >= '0' && s.key <= '9') {
      headless::type(std::string(1, static_cast<char>(s.key)));
      headless::pumpUntilIdle();
    } else {
      key(s.key);
    }
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), s.selection) << "key " << s.key;
    EXPECT_EQ(count(selChange), s.notifications) << "key " << s.key;
  }
  // End scrolled the last row into view; Home brought the top back.
  key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 10 - 100 / 16);
  // A double click reports LBN_DBLCLK after the selection.
  gallery::clearEvents();
  headless::doubleClick(list, 50, 5);
  headless::pumpUntilIdle();
  EXPECT_EQ(count("command 100 2"), 1);
}

TEST_F(Gallery, DraggingBelowTheListScrollsOnUntilReleasedAndNotifiesOnce) {
  const HWND list = item(gallery::kTrackList);
  headless::mouseDown(list, 50, 2 * 16 + 5);
  headless::pumpUntilIdle();
  headless::mouseMove(list, 50, 130);  // below the six whole rows
  headless::pumpUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 6);
  headless::advance(250);  // two steps of the scroll timer
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 8);
  headless::advance(1000);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 9);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
  EXPECT_EQ(count("command 100 1"), 0) << "nothing until the button is released";
  headless::mouseUp(list, 50, 130);
  headless::pumpUntilIdle();
  EXPECT_EQ(count("command 100 1"), 1);
  EXPECT_EQ(GetCapture(), 0);
  // Back inside, a press and a drag upwards past the top scrolls the other way.
  headless::mouseDown(list, 50, 5);
  headless::pumpUntilIdle();
  headless::mouseMove(list, 50, -20);
  headless::pumpUntilIdle();
  headless::advance(1000);
  headless::mouseUp(list, 50, -20);
  headless::pumpUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(count("command 100 1"), 2);
}

TEST_F(Gallery, ListWithoutDisableNoScrollShowsItsBarOnlyWhenNeeded) {
  const HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                                 346, 200, 80, 50, main_, static_cast<HMENU>(130), 1, nullptr);
  ASSERT_NE(list, 0);
  RECT r;
  GetClientRect(list, &r);
  EXPECT_EQ(r.right, 78) << "no bar while everything fits";
  for (const char* row : {"one", "two", "three", "four"}) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  GetClientRect(list, &r);
  // The bar appears with the fourth row, in place of the right border.
  EXPECT_EQ(r.right, 80 - 1 - GetSystemMetrics(SM_CXVSCROLL));
  SendMessage(list, LB_DELETESTRING, 0, 0);
  SendMessage(list, LB_DELETESTRING, 0, 0);
  GetClientRect(list, &r);
  EXPECT_EQ(r.right, 78);
}

TEST_F(Gallery, ListHeightIsCutToWholeRowsUnlessNoIntegralHeight) {
  // Outer heights; the border takes 2 pixels, system font rows are 16, "Helv" 8 rows are 10.
  struct Case {
    DWORD style;
    int created, moved, positioned, refonted, tiny;
  };
  const Case cases[] = {
      {0, 2 + 3 * 16, 2 + 5 * 16, 2 + 2 * 16, 2 + 4 * 10, 10},  // 60 -> 50, 90 -> 82, 49 -> 34
      {LBS_NOINTEGRALHEIGHT, 60, 90, 49, 49, 10},
  };
  HFONT label = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  for (const Case& c : cases) {
    const HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | c.style,
                                   346, 200, 80, 60, main_, static_cast<HMENU>(131), 1, nullptr);
    ASSERT_NE(list, 0);
    auto height = [list] {
      RECT r;
      GetWindowRect(list, &r);
      return r.bottom - r.top;
    };
    EXPECT_EQ(height(), c.created) << "style " << c.style;
    MoveWindow(list, 346, 200, 80, 90, TRUE);
    EXPECT_EQ(height(), c.moved) << "style " << c.style;
    SetWindowPos(list, 0, 0, 0, 80, 49, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(height(), c.positioned) << "style " << c.style;
    // Smaller rows fit more of the 47 pixels asked for, not of the 32 that were left.
    SendMessage(list, WM_SETFONT, label, FALSE);
    EXPECT_EQ(height(), c.refonted) << "style " << c.style;
    MoveWindow(list, 346, 200, 80, 10, TRUE);  // less than a row: kept, never cut to nothing
    EXPECT_EQ(height(), c.tiny) << "style " << c.style;
    DestroyWindow(list);
  }
  DeleteObject(label);
}

TEST_F(Gallery, ListRowsKeepTheirTextsTabStopsAndSortOrder) {
  const HWND sorted = item(gallery::kSortedList);
  const char* expected[] = {"Alpha", "Beta", "mango", "zebra"};
  ASSERT_EQ(SendMessage(sorted, LB_GETCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    char text[64] = {};
    EXPECT_EQ(SendMessage(sorted, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text)),
              static_cast<LRESULT>(std::string(expected[i]).size()));
    EXPECT_STREQ(text, expected[i]);
  }
  EXPECT_EQ(SendMessage(sorted, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(sorted, LB_GETTEXT, 9, 0), LB_ERR);

  // The track rows' names start at the first tab stop (20 dialog units = 35 pixels + margin):
  // nothing is drawn left of it on the second row except the number.
  const HWND list = item(gallery::kTrackList);
  bool inkBeforeStop = false, inkAfterStop = false;
  for (int y = 16; y < 32; ++y) {
    for (int x = 14; x < 36; ++x) inkBeforeStop |= headless::pixel(list, x, y) == kBlack;
    for (int x = 37; x < 50; ++x) inkAfterStop |= headless::pixel(list, x, y) == kBlack;
  }
  EXPECT_FALSE(inkBeforeStop);
  EXPECT_TRUE(inkAfterStop);

  // Deleting rows moves the selection with its row; resetting clears it.
  SendMessage(list, LB_SETCURSEL, 4, 0);
  SendMessage(list, LB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  headless::pumpUntilIdle();
  EXPECT_TRUE(gallery::eventsStartingWith("command 100 1").empty());
}

TEST_F(Gallery, ScrollBarSendsItsCodesAndStaysInItsRange) {
  const HWND bar = item(gallery::kPositionBar);
  int min = -1, max = -1;
  GetScrollRange(bar, SB_CTL, &min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 255);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 999, TRUE), 0);
  EXPECT_EQ(barPos(), 255);  // clamped to the range
  SetScrollPos(bar, SB_CTL, 0, TRUE);

  click(gallery::kPositionBar, 8, 8);  // left arrow at 0
  EXPECT_EQ(gallery::eventsStartingWith("hscroll"), (std::vector<std::string>{"hscroll 0 0", "hscroll 8 0"}));
  EXPECT_EQ(barPos(), 0);
  click(gallery::kPositionBar, 321, 8);  // right arrow
  EXPECT_EQ(barPos(), 5);
  click(gallery::kPositionBar, 200, 8);  // page area right of the thumb
  EXPECT_EQ(barPos(), 37);
  click(gallery::kPositionBar, 20, 8);  // page area left of it
  EXPECT_EQ(barPos(), 5);
  EXPECT_EQ(GetFocus(), bar);  // a tab-stop bar takes the focus when clicked

  gallery::clearEvents();
  struct Step {
    UINT key;
    const char* code;
    int pos;
  } steps[] = {{VK_RIGHT, "hscroll 1", 10}, {VK_LEFT, "hscroll 0", 5}, {VK_NEXT, "hscroll 3", 37},
               {VK_PRIOR, "hscroll 2", 5},  {VK_END, "hscroll 7", 255}, {VK_RIGHT, "hscroll 1", 255},
               {VK_HOME, "hscroll 6", 0}};
  for (const auto& s : steps) {
    gallery::clearEvents();
    key(s.key);
    const auto codes = gallery::eventsStartingWith("hscroll");
    ASSERT_EQ(codes.size(), 2u) << s.code;
    EXPECT_EQ(codes[0].rfind(s.code, 0), 0u) << codes[0];
    EXPECT_EQ(codes[1].rfind("hscroll 8", 0), 0u) << "SB_ENDSCROLL on key release";
    EXPECT_EQ(barPos(), s.pos) << s.code;
  }
}

TEST_F(Gallery, HeldArrowRepeatsAndHeldPageStopsAtTheThumb) {
  const HWND bar = item(gallery::kPositionBar);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  // The press is tracked in a nested loop: the clock moves and the button is let go from there.
  headless::whenIdle([this, bar] {
    EXPECT_EQ(count("hscroll 1 0"), 1);
    headless::advance(349);
    EXPECT_EQ(gallery::eventsStartingWith("hscroll 1").size(), 1u) << "no repeat before the delay";
    headless::advance(1);
    EXPECT_EQ(gallery::eventsStartingWith("hscroll 1").size(), 2u);
    headless::advance(500);
    EXPECT_EQ(gallery::eventsStartingWith("hscroll 1").size(), 12u) << "then every 50 ms";
    headless::mouseUp(bar, 321, 8);
  });
  headless::mouseDown(bar, 321, 8);
  headless::pumpUntilIdle();
  EXPECT_EQ(gallery::events().back(), "hscroll 8 " + std::to_string(barPos()));
  headless::advance(1000);
  EXPECT_EQ(gallery::eventsStartingWith("hscroll 1").size(), 12u) << "released: no more";
  EXPECT_EQ(barPos(), 60);

  // Holding the page area just right of the thumb pages until the thumb reaches the mouse.
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  gallery::clearEvents();
  headless::whenIdle([bar] {
    headless::advance(2000);
    headless::mouseUp(bar, 60, 8);
  });
  headless::mouseDown(bar, 60, 8);
  headless::pumpUntilIdle();
  EXPECT_EQ(gallery::eventsStartingWith("hscroll 3").size(), 1u);
  EXPECT_EQ(barPos(), 32);
  EXPECT_EQ(headless::pendingIdleActions(), 0);
}

TEST_F(Gallery, DraggingTheThumbTracksWhileTimersKeepFiring) {
  const HWND bar = item(gallery::kPositionBar);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  bool thumbFollowed = false;
  headless::whenIdle([bar] { headless::mouseMove(bar, 125, 8); });
  headless::whenIdle([bar, &thumbFollowed] {
    // The thumb is drawn where it is dragged (117..133), the track shows where it was.
    thumbFollowed = headless::pixel(bar, 124, 8) == kFace && headless::pixel(bar, 125, 8) == kFace &&
                    headless::pixel(bar, 25, 8) != headless::pixel(bar, 26, 8);
    headless::advance(2500);
  });
  headless::whenIdle([bar] { headless::mouseMove(bar, 500, 3); });
  headless::whenIdle([bar] { headless::mouseUp(bar, 500, 3); });
  headless::mouseDown(bar, 25, 8);  // grabs the thumb 8 pixels into it
  headless::pumpUntilIdle();
  EXPECT_EQ(headless::pendingIdleActions(), 0);
  EXPECT_TRUE(thumbFollowed);

  const auto& e = gallery::events();
  // Thumb start 117 is 100 of the 279 pixels of travel: position 91 of 255.
  const auto firstTrack = std::find(e.begin(), e.end(), "hscroll 5 91");
  const auto tick = std::find(e.begin(), e.end(), "timer 2");
  const auto lastTrack = std::find(e.begin(), e.end(), "hscroll 5 255");
  const auto position = std::find(e.begin(), e.end(), "hscroll 4 255");
  ASSERT_NE(firstTrack, e.end()) << ::testing::PrintToString(e);
  ASSERT_NE(tick, e.end());
  ASSERT_NE(lastTrack, e.end());
  ASSERT_NE(position, e.end());
  EXPECT_LT(firstTrack, tick);
  EXPECT_LT(tick, lastTrack);
  EXPECT_LT(lastTrack, position);
  EXPECT_EQ(e.back(), "hscroll 8 255");
  EXPECT_EQ(barPos(), 255);
  EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
