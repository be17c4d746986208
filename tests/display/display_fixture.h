/*
 * Gives each display test a fresh headless platform with one plain main window, the fonts, the
 * panel's anchor and a zeroed player and disc, all kept in the globals that the display code
 * reads. SetUp works in order, as the window needs its registered class first. A test then fills
 * the disc, adds the track list if it wants one, calls the display code and reads back rows, title
 * or pixels. TearDown clears the handles and shuts the platform down, so that the next test meets
 * no stale ones.
 */
#pragma once
// A stand-in main window for the display's own tests: a plain top-level window of the test's
// class with (optionally) a track list 100, the lights and the panel at the compact anchor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "database/records.h"
#include "host/headless/headless.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "support/list_rows.h"
#include "transport/player_state.h"

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever an earlier test left in the platform before it is started again.
    platform::user::shutdown();
    headless::start();
    registerResources();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "StandInMain";
    RegisterClass(&wc);
    mainWindow = CreateWindow("StandInMain", "Vorn -", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 346, 214, 0, 0,
                              0, nullptr);
    ASSERT_NE(mainWindow, 0);
    ledFont = CreateFont(22, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "CDFONT");
    labelFont = CreateFont(8, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    ledRight = 327;
    ledTop = 5;
    winstate = 1;
    timeMode = 0;
    title = 0;
    player = PlayerState{};
    std::memset(&currentDisc, 0, sizeof currentDisc);
    // Runs the messages that creating the window caused, so they can't interfere with what a test
    // draws.
    headless::pumpUntilIdle();
  }

  void TearDown() override {
    trackListBox = 0;
    positionBar = 0;
    DeleteObject(ledFont);
    DeleteObject(labelFont);
    ledFont = labelFont = 0;
    mainWindow = 0;
    platform::user::shutdown();
  }

  HWND addTrackList() {
    trackListBox = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_USETABSTOPS, 10, 60, 320, 100,
                                mainWindow, static_cast<HMENU>(IDC_TRACKLIST), 0, nullptr);
    return trackListBox;
  }

  // Needs addTrackList first; until then the list handle is zero.
  std::vector<std::string> rows() const { return listRows(trackListBox); }

  std::string windowTitle() const {
    char text[128] = {};
    GetWindowText(mainWindow, text, sizeof text);
    return text;
  }

  static void setDisc(int tracks, const std::vector<std::int32_t>& lengths = {}) {
    currentDisc.trackCount = currentDisc.orderCount = static_cast<std::int16_t>(tracks);
    for (int i = 0; i < tracks; ++i) {
      currentDisc.playOrder[i] = static_cast<std::uint8_t>(i + 1);
      std::snprintf(currentDisc.tracks[i].name, nameWidth, "Track %d", i + 1);
      // Tracks without a given length get distinct ones: for i = 2 it is 4500 * 3 + 75 * 2 =
      // 13650, or 3:02.
      currentDisc.tracks[i].length = i < static_cast<int>(lengths.size()) ? lengths[i] : 4500 * (i + 1) + 75 * i;
    }
  }

  // Counts client pixels of colour within [x0, x1] x [y0, y1].
  int countColour(COLORREF colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += headless::pixel(mainWindow, x, y) == colour;
    return n;
  }
};
