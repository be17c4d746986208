/*
 * Keeps the player in step with the drive. Each timer tick either prepares a device that isn't
 * ready or, unless polling is suspended, asks for the drive's mode and hands it to a handler for
 * no disc, stopped or playing. The handlers record the mode in the shared player state, and the
 * last two go on to updatePosition, which works out track, order index, time and bar. Plays begin
 * in startTrack and startRange, which leave playerMode alone for a later tick to set. The mode a
 * tick ends with stays in lastPlayerMode, by which a later tick can tell that a disc has been put
 * in.
 */
#include <cstdio>

#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/records.h"
#include "display/button_faces.h"
#include "display/display_paint.h"
#include "display/track_list.h"
#include "platform/gdi.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/cd_device.h"
#include "transport/frames.h"
#include "transport/player_state.h"
#include "transport/recognition.h"
#include "transport/window_title.h"

PlayerState player;

bool orderInForce() { return (currentDisc.flags & (RandomShuffle | Programmed | OrderShuffled)) != 0; }

namespace {

void invalidatePlayButton() {
  HWND button = mainWindow != 0 ? GetDlgItem(mainWindow, IDC_PLAY) : 0;
  if (button != 0) InvalidateRect(button, nullptr, TRUE);
}

// Acts once per change to no disc; while the bit stays set, later ticks return at the top.
void onNoDisc() {
  if ((player.playerMode & ModeNoDisc) != 0) return;
  player.currentTrack = player.shownTrack = 1;
  player.orderIndex = 0;
  player.playerMode = ModeNoDisc;
  player.paused = 0;
  if ((player.lastPlayerMode & ModeNoDisc) == 0) resetToNoDisc(mainWindow);
  cdClose();
  // With no device open, the next tick goes to prepareDevice, which tries to open it again.
  deviceId = 0;
}

// Acts once per change to stopped. A command that sets ModeUndetermined, as stopPlaying does,
// makes the next stopped tick run it in full again.
void onStopped(HWND window) {
  if ((player.playerMode & ModeStopped) != 0) return;
  const bool discPutIn = (player.lastPlayerMode & ModeNoDisc) != 0;
  // Must come before the play below, because it sets currentTrack to the first entry of the new
  // disc's order.
  if (discPutIn) recogniseDisc(window);
  if ((discPutIn && autoplay != 0) || player.playWhenStopped != 0) {
    startTrack(player.currentTrack, player.currentTrack + 1, player.trackPosition);
  }
  player.playWhenStopped = 0;
  // Set before updatePosition, which tests the mode when it places the player in an order. A play
  // started just above is noticed by a later tick, which changes the mode to playing.
  player.playerMode = ModeStopped;
  updatePosition(window);
  // A paused CD can also report itself as stopped, so the title is left alone while paused is set.
  if (player.paused == 0) updateWindowTitle(TitleSource::DiscTitle);
}

// Unlike the other two handlers this does its work on every tick, since the time and the bar move
// on while the disc plays.
void onPlaying(HWND window) {
  if (player.showPlayFace != 0) {
    invalidatePlayButton();
    player.showPlayFace = 0;
  }
  player.paused = 0;
  player.playerMode = ModePlaying;
  // A tick that finds the drive playing counts as sound heard, so mayRestartOrder will allow one
  // more restart.
  player.quietRestarts = 0;
  updatePosition(window);
}

// The first play-order index that holds `track`, or orderCount.
int findOrderIndex(int track) {
  int count = currentDisc.orderCount;
  for (int i = 0; i < count && i < maxTracks; ++i) {
    if (currentDisc.playOrder[i] == track) return i;
  }
  // One past the last entry: onPlayEnded then finds no next entry and treats the order as ended.
  return count;
}

// A play runs from the first audio at or after its start, so one started on a data track sounds
// the track after it; without an order (where plays run on to the disc's end) the player follows
// that track at once. With an order each play is one track: one of data sounds nothing, and the
// end-of-play rules move on to the next entry.
void followStartedTrack() {
  if (orderInForce() || cdQueryMode() != MCI_MODE_PLAY) return;
  const int t = MCI_TMSF_TRACK(cdQueryPosition());
  if (t < 1 || t > maxTracks || t == player.currentTrack) return;
  player.currentTrack = player.shownTrack = static_cast<std::int16_t>(t);
  // Without an order, entry i of playOrder holds track i + 1, so the index follows from the track
  // number.
  player.orderIndex = static_cast<std::int16_t>(t - 1);
  selectTrackRow(player.orderIndex);
}

}  // namespace

void pollDrive(HWND window, UINT, UINT, DWORD) {
  // initWaiting keeps an already open device coming back here until its pause has run out.
  if (player.initWaiting != 0 || deviceId == 0) {
    prepareDevice();
  } else if (player.pollingSuspended == 0) {
    DWORD mode = cdQueryMode();
    // Only a value that fits in the low word is taken as a mode; anything else leaves the state as
    // it was.
    if (HIWORD(mode) == 0) {
      switch (mode) {
        case MCI_MODE_NOT_READY:
        case MCI_MODE_OPEN:
          onNoDisc();
          break;
        case MCI_MODE_STOP:
          onStopped(window);
          break;
        case MCI_MODE_PLAY:
          onPlaying(window);
          break;
        default:  // recording, seeking, paused: nothing to follow
          break;
      }
    }
  }
  player.lastPlayerMode = player.playerMode;
}

// Called once per tick while the device isn't ready. With initpause 3, the tick that opens the
// device sets the countdown to 3, the next two bring it to 1 and return, and the third reaches 0,
// clears initWaiting and goes on to the time format.
void prepareDevice() {
  if (player.initCountdown != 0) --player.initCountdown;
  // The open is tried on every call while deviceId is 0, but the title and mode change only on a
  // failure in the undetermined state, so repeated failures don't redraw the window.
  if (deviceId == 0 && !cdOpen() && player.playerMode == ModeUndetermined) {
    if (mainWindow != 0) {
      setNoDiscTitle(mainWindow);
      InvalidateRect(mainWindow, nullptr, FALSE);
    }
    player.playerMode = ModeNoDisc;
  }
  if (player.initCountdown != 0 || deviceId == 0) return;
  if (initpause != 0) {
    if (player.initWaiting == 0) {
      player.initWaiting = 1;
      player.initCountdown = static_cast<std::uint16_t>(initpause);
    } else {
      player.initWaiting = 0;
    }
  }
  if (player.initWaiting != 0) return;
  cdSetTmsfFormat();
  if (positionBar != 0) {
    SetScrollRange(positionBar, SB_CTL, 0, 255, FALSE);
    SetScrollPos(positionBar, SB_CTL, 0, TRUE);
  }
  // True at start-up, before any mode has been recorded. If the first open failed, the last mode
  // is ModeNoDisc instead, and onStopped recognises the disc.
  if (player.lastPlayerMode == ModeUndetermined) recogniseDisc(mainWindow);
}

void updatePosition(HWND window) {
  DWORD position = cdQueryPosition();
  int t = MCI_TMSF_TRACK(position);
  // A position that can't be read, or lies past the tracks a record holds, moves nothing.
  if (t < 1 || t > maxTracks) return;
  player.currentTrack = static_cast<std::int16_t>(t);

  if (!orderInForce()) {
    player.orderIndex = static_cast<std::int16_t>(t - 1);
    if (player.currentTrack != player.shownTrack) {
      selectTrackRow(player.orderIndex);
      player.shownTrack = player.currentTrack;
      updateWindowTitle(TitleSource::BySetting);
    }
  } else if (player.orderPositionPending != 0) {
    // The first reading after recogniseDisc has to find a place in the order. A disc already
    // playing keeps its track and the index is looked up; otherwise the player stands at the first
    // entry, whatever track the drive reports.
    if ((player.playerMode & ModePlaying) != 0) {
      player.orderIndex = static_cast<std::int16_t>(findOrderIndex(t));
      selectTrackRow(player.orderIndex);
      player.shownTrack = player.currentTrack;
      updateWindowTitle(TitleSource::BySetting);
    } else {
      player.orderIndex = 0;
      player.currentTrack = player.shownTrack = currentDisc.playOrder[0];
    }
    player.orderPositionPending = 0;
  } else if (t != player.shownTrack) {
    // The drive has run into the next track of a bounded play; the end-of-play handling moves on.
    return;
  }

  BYTE minutes = MCI_TMSF_MINUTE(position);
  BYTE seconds = MCI_TMSF_SECOND(position);
  // TMSF time counts from the start of the track, so it can be compared directly with the track's
  // length.
  player.trackPosition = msfToFrames(minutes, seconds, MCI_TMSF_FRAME(position));
  DWORD length = currentTrackLength();
  // Scales the position to the bar's 0 to 255: 1:00 into a 4:00 track is 4500 * 255 / 18000, which
  // gives 63. An unknown length gives 0 and avoids a division by zero.
  player.barValue = static_cast<std::uint8_t>(length != 0 ? player.trackPosition * 255 / length : 0);

  DWORD shownMinutes = minutes;
  DWORD shownSeconds = seconds;
  if (timeMode == 1) {
    // The values are unsigned, so a position past the length must give 0 here rather than wrap
    // round to a huge time. At 4500 of 18000 frames the rest is 13500, shown as 03:00.
    DWORD rest = length > player.trackPosition ? length - player.trackPosition : 0;
    shownMinutes = minutesOf(rest);
    shownSeconds = secondsOf(rest);
  }
  HDC dc = GetDC(window);
  if (dc != 0) {
    drawDigits(dc, shownOrderEntry(), shownMinutes, shownSeconds);
    ReleaseDC(window, dc);
  }
  if (positionBar != 0) SetScrollPos(positionBar, SB_CTL, player.barValue, TRUE);
}

// The play comes first because followStartedTrack asks the drive where it went, and the title is
// set after that so that it goes by the track really sounding.
void startTrack(int from, int to, DWORD offset) {
  cdPlay(from, to, offset);
  followStartedTrack();
  updateWindowTitle(TitleSource::BySetting);
  // Zero means that a point isn't set; with B cleared, onPlayEnded moves on through the order
  // instead of starting the range again.
  player.pointBPosition = 0;
  player.pointAPosition = 0;
  drawLight(LIGHT_A);
  drawLight(LIGHT_B);
  if (player.showPlayFace != 0) {
    invalidatePlayButton();
    player.showPlayFace = 0;
  }
}

// onPlayEnded calls this for each new round of the loop. startTrack would not do there, as it
// clears both points and the loop would end.
void startRange(int trackA, int trackB, DWORD offsetA, DWORD offsetB) {
  cdPlayRange(trackA, trackB, offsetA, offsetB);
  player.showPlayFace = 0;
}

DWORD currentTrackLength() {
  int track = player.currentTrack;
  if (track < 1 || track > maxTracks) return 0;
  return static_cast<DWORD>(currentDisc.tracks[track - 1].length);
}

int shownOrderEntry() {
  int index = player.orderIndex;
  // Keeps the read inside the array: for a full order of 99 entries findOrderIndex returns 99 when
  // the track isn't in it.
  if (index < 0 || index >= maxTracks) return player.currentTrack;
  return currentDisc.playOrder[index];
}
