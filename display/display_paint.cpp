/*
 * Paints the panel from the player's state and the current disc. paintDisplay does the whole of it
 * in layers, while showPosition redraws only the digits between paints. Both go through
 * drawDigits, and showPosition leaves the position in player.trackPosition, from which the next
 * full paint takes its time.
 */
#include "display/display_paint.h"

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "database/records.h"
#include "display/button_faces.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/frames.h"
#include "transport/player_state.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF lightGrey = RGB(192, 192, 192);


// LineTo leaves out the end point, so a corner shared by a grey and a white line gets the colour
// of the line that starts there. At least one point is needed.
void polyline(HDC dc, const POINT* points, int count) {
  MoveTo(dc, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
}

void drawFrame(HDC dc, int r, int b) {
  HBRUSH brush = CreateSolidBrush(black);
  RECT panel{r - 101, b - 3, r, b + 22};
  // FillRect leaves out the right and bottom edges. With r 200 and b 50 it blackens columns 99 to
  // 199 and rows 47 to 71; the inner white line then covers column 199 and row 71, so the fill has
  // to come first.
  FillRect(dc, &panel, brush);
  DeleteObject(brush);

  const POINT greyOuter[] = {{r - 103, b + 22}, {r - 103, b - 5}, {r, b - 5}};
  const POINT greyInner[] = {{r - 102, b + 21}, {r - 102, b - 4}, {r - 1, b - 4}};
  const POINT whiteOuter[] = {{r, b - 5}, {r, b + 22}, {r - 103, b + 22}};
  const POINT whiteInner[] = {{r - 1, b - 4}, {r - 1, b + 21}, {r - 102, b + 21}};

  HPEN pen = CreatePen(PS_SOLID, 1, grey);
  HGDIOBJ previous = SelectObject(dc, pen);
  polyline(dc, greyOuter, 3);
  polyline(dc, greyInner, 3);
  // The old pen goes back before the delete, because a pen still selected must not be deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);

  pen = CreatePen(PS_SOLID, 1, white);
  previous = SelectObject(dc, pen);
  polyline(dc, whiteOuter, 3);
  polyline(dc, whiteInner, 3);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void drawLabels(HDC dc) {
  HGDIOBJ previous = SelectObject(dc, labelFont);
  SetBkColor(dc, lightGrey);
  TextOut(dc, scaled(charWidth, 9, 4), lineHeight, "Artist:", 7);
  TextOut(dc, scaled(charWidth, 11, 4), scaled(lineHeight, 18, 8), "Title:", 6);
  TextOut(dc, scaled(charWidth, 146, 4), lineHeight, "Tracks:", 7);
  TextOut(dc, scaled(charWidth, 146, 4), scaled(lineHeight, 18, 8), "Length:", 7);
  SelectObject(dc, previous);

  HWND window = mainWindow;
  SetDlgItemText(window, IDC_TITLE, currentDisc.title);
  SetDlgItemText(window, IDC_ARTIST, currentDisc.artist);
  SetDlgItemText(window, IDC_LENGTH, currentDisc.lengthText);
  SetDlgItemInt(window, IDC_TRACKS, static_cast<UINT>(currentDisc.trackCount), FALSE);
}

}  // namespace

COLORREF digitColour() {
  // Playing is tested first, so it wins over a paused value that is also set.
  if ((player.playerMode & ModePlaying) != 0) return RGB(0, 255, 0);
  if (player.paused != 0) return RGB(255, 255, 0);
  return RGB(255, 0, 0);
}

void drawDigits(HDC dc, int track, DWORD minutes, DWORD seconds) {
  HGDIOBJ previous = SelectObject(dc, ledFont);
  // The opaque black background wipes the previous digits, so an update needs no repaint of the
  // panel.
  SetBkColor(dc, black);
  SetTextColor(dc, digitColour());
  char text[32];
  wsprintf(text, "%02ld", static_cast<LONG>(track));
  TextOut(dc, ledRight - 78, ledTop, text, 2);
  wsprintf(text, "%02ld:%02ld", static_cast<LONG>(minutes), static_cast<LONG>(seconds));
  TextOut(dc, ledRight - 48, ledTop, text, 5);
  SelectObject(dc, previous);
}

void paintDisplay(HDC dc) {
  // The frame comes first because its black fill would cover the digits and lights.
  drawFrame(dc, ledRight, ledTop);
  // The labels set no text colour of their own, so they must precede drawDigits, which leaves the
  // digit colour in dc.
  if (winstate == 0) drawLabels(dc);
  DWORD position = player.trackPosition;
  drawDigits(dc, player.currentTrack, minutesOf(position), secondsOf(position));
  drawLight(LIGHT_P);
  drawLight(LIGHT_S);
  drawLight(LIGHT_A);
  drawLight(LIGHT_B);
}

void showPosition(HWND window, DWORD position, int barValue) {
  HDC dc = GetDC(window);
  if (positionBar != 0) SetScrollPos(positionBar, SB_CTL, barValue, TRUE);
  if (dc != 0) {
    drawDigits(dc, shownOrderEntry(), minutesOf(position), secondsOf(position));
    ReleaseDC(window, dc);
  }
  // Stored even when no context was available, so the next paint still shows the right time.
  player.trackPosition = position;
}
