#pragma once
// The whole program with a disc in the virtual drive, and ways to look at the transport: the
// track list, the digits' colours, the lights, the drive's own position.
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "database/records.h"
#include "display/display_paint.h"
#include "platform/gdi.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "support/bitmap_shown.h"
#include "support/list_rows.h"
#include "support/program_fixture.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"

namespace player_test {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// n audio tracks of the same length ("m:ss").
inline std::string discOf(int n, const std::string& length) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "track " + length + "\n";
  return text;
}

struct DrivePlace {
  int track;
  DWORD frames;
};

}  // namespace player_test

class PlayerTest : public ProgramTest {
 protected:
  // Starts the program with the disc in the drive and lets two ticks recognise it and find it
  // stopped.
  void startWith(const std::string& disc) {
    insertDisc(disc);
    ASSERT_TRUE(start());
    tick(2);
    ASSERT_EQ(player.playerMode, ModeStopped);
  }

  std::vector<std::string> rows() const { return listRows(control(IDC_TRACKLIST)); }
  // A left click in the middle of row `row` of the track list, delivered.
  void clickRow(int row) {
    RECT item{};
    HWND list = control(IDC_TRACKLIST);
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    headless::click(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    pump();
  }
  LRESULT selectedRow() const { return SendMessage(control(IDC_TRACKLIST), LB_GETCURSEL, 0, 0); }

  std::vector<int> playOrder() const {
    return std::vector<int>(currentDisc.playOrder, currentDisc.playOrder + currentDisc.orderCount);
  }

  // Pixels of colour among the digits (x R - 78 to R - 2, y B to B + 21).
  int digitPixels(COLORREF colour) const {
    int n = 0;
    for (int y = ledTop; y <= ledTop + 21; ++y)
      for (int x = ledRight - 78; x <= ledRight - 2; ++x) n += pixel(x, y) == colour;
    return n;
  }
  std::vector<COLORREF> digitArea() const {
    std::vector<COLORREF> out;
    for (int y = ledTop; y <= ledTop + 21; ++y)
      for (int x = ledRight - 78; x <= ledRight - 2; ++x) out.push_back(pixel(x, y));
    return out;
  }
  // What the digits look like for this track number and time, drawn in the current colour.
  std::vector<COLORREF> digitsFor(int track, DWORD minutes, DWORD seconds) {
    HDC dc = GetDC(window());
    drawDigits(dc, track, minutes, seconds);
    ReleaseDC(window(), dc);
    return digitArea();
  }

  // The up or focus face of button `id` as the window shows it: 100 Play, 108 Pause, or 0.
  int faceShown(int id) {
    const RECT r = childRect(id);
    return bitmapShown(window(), {r.left, r.top}, 28, {1100, 2100, 1108, 2108}) % 1000;
  }

  // Cyan pixels of a light (A: x R - 98 to R - 89, y B to B + 7; B: x R - 88 to R - 84).
  int litPixels(int light) const {
    int x0 = light == LIGHT_A ? -98 : light == LIGHT_B ? -88 : light == LIGHT_P ? -97 : -90;
    int x1 = light == LIGHT_A ? -89 : light == LIGHT_B ? -84 : light == LIGHT_P ? -92 : -85;
    int y0 = light == LIGHT_A || light == LIGHT_B ? 0 : 9;
    int n = 0;
    for (int y = ledTop + y0; y <= ledTop + y0 + 8; ++y)
      for (int x = ledRight + x0; x <= ledRight + x1; ++x) n += pixel(x, y) == player_test::kCyan;
    return n;
  }

  // Where the drive's head is, asked through the program's own device.
  player_test::DrivePlace drive() const {
    DWORD v = cdQueryPosition();
    return {MCI_TMSF_TRACK(v), msfToFrames(MCI_TMSF_MINUTE(v), MCI_TMSF_SECOND(v), MCI_TMSF_FRAME(v))};
  }
  DWORD driveMode() const { return cdQueryMode(); }

  void scroll(WPARAM code, int thumb = 0) {
    SendMessage(window(), WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(thumb), control(IDC_POSITIONBAR)));
    pump();
  }
};
