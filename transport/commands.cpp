#include "transport/commands.h"

#include "app/globals.h"
#include "database/records.h"
#include "display/button_faces.h"
#include "display/display_paint.h"
#include "display/track_list.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"

namespace {

constexpr DWORD lineStep = 375;   // 5 seconds
constexpr DWORD pageStep = 2250;  // 30 seconds

bool hasDisc() { return (player.playerMode & ModeNoDisc) == 0; }

// The user has acted: the order may come round again by itself.
void userActed() { player.quietRestarts = 0; }

// Whether the order may start again by itself: once at most until a sound is heard or the user
// acts, since a play without audio ends at once and would otherwise go round for ever.
bool mayRestartOrder() {
  if (player.quietRestarts != 0) return false;
  player.quietRestarts = 1;
  return true;
}

// Nothing has sounded since the order last came round by itself.
bool soundlessSinceReshuffle() { return player.quietRestarts != 0; }

void showPlayFaceAgain() {
  if (player.showPlayFace != 0) return;
  player.showPlayFace = 1;
  HWND button = mainWindow != 0 ? GetDlgItem(mainWindow, IDC_PLAY) : 0;
  if (button != 0) InvalidateRect(button, nullptr, TRUE);
}

void playCurrentFrom(DWORD offset) { startTrack(player.currentTrack, player.currentTrack + 1, offset); }

void sendCommand(int command, LPARAM lParam) {
  if (mainWindow != 0) SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(command), lParam);
}

// The step tail of the line and page codes.
void finishStep(DWORD length) {
  if (player.trackPosition > length) player.trackPosition = length;
  if ((player.playerMode & ModePlaying) != 0) {
    playCurrentFrom(player.trackPosition);
  } else if ((player.playerMode & ModeStopped) != 0) {
    cdSeek(player.currentTrack, player.trackPosition);
  }
  int bar = length != 0 ? static_cast<int>(player.trackPosition * 255 / length) : 0;
  showPosition(mainWindow, player.trackPosition, bar);
  player.pollingSuspended = 0;
}

}  // namespace

void playOrderEntry() {
  player.currentTrack = player.shownTrack = static_cast<std::int16_t>(shownOrderEntry());
  selectTrackRow(player.orderIndex);
  playCurrentFrom(0);
  player.barValue = 0;
  player.trackPosition = 0;
}

void onTrackListSelection(HWND window) {
  HWND list = GetDlgItem(window, IDC_TRACKLIST);
  if (list == 0) return;
  LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (row < 0 || row >= currentDisc.orderCount) return;
  userActed();
  player.orderIndex = static_cast<std::int16_t>(row);
  player.currentTrack = player.shownTrack = static_cast<std::int16_t>(shownOrderEntry());
  playCurrentFrom(0);
}

void playPause(HWND window) {
  if (!hasDisc()) return;
  userActed();
  if (player.paused != 0) {
    playCurrentFrom(player.trackPosition);
    player.paused = 0;
  } else if ((player.playerMode & ModePlaying) != 0) {
    updatePosition(window);
    cdPause();
    player.paused = 1;
    showPlayFaceAgain();
  } else {
    playCurrentFrom(player.trackPosition);
  }
}

void stopPlaying(HWND) {
  if (!hasDisc()) return;
  player.paused = 0;
  playCurrentFrom(0);
  cdStop();
  player.playerMode = ModeUndetermined;
  player.showPlayFace = 1;
  HWND button = mainWindow != 0 ? GetDlgItem(mainWindow, IDC_PLAY) : 0;
  if (button != 0) InvalidateRect(button, nullptr, TRUE);
}

void previousEntry(HWND) {
  if (!hasDisc() || player.orderIndex <= 0) return;
  userActed();
  --player.orderIndex;
  playOrderEntry();
}

void nextEntry(HWND) {
  // An index already at or past the last entry has nowhere to go.
  if (!hasDisc() || player.orderIndex >= currentDisc.orderCount - 1) return;
  userActed();
  ++player.orderIndex;
  playOrderEntry();
}

void abRepeat(HWND window) {
  if ((player.playerMode & ModePlaying) == 0) return;
  if (player.pointAPosition == 0) {
    updatePosition(window);
    player.pointAPosition = player.trackPosition;
    player.pointATrack = player.currentTrack;
    drawLight(LIGHT_A);
  } else if (player.pointBPosition == 0) {
    updatePosition(window);
    player.pointBPosition = player.trackPosition;
    player.pointBTrack = player.currentTrack;
    startRange(player.pointATrack, player.pointBTrack, player.pointAPosition, player.pointBPosition);
    drawLight(LIGHT_B);
  } else {
    startTrack(player.pointBTrack, player.pointBTrack + 1, player.pointBPosition);
    player.pointBPosition = 0;
    player.pointAPosition = 0;
    drawLight(LIGHT_A);
    drawLight(LIGHT_B);
  }
}

void randomOrder(HWND window, LPARAM lParam) {
  if (currentDisc.trackCount == 0) return;
  if ((currentDisc.flags & OrderShuffled) != 0) {
    restoreOrder();
    currentDisc.flags &= ~OrderShuffled;
  } else {
    shuffleOrder();
    currentDisc.flags |= OrderShuffled;
  }
  drawLight(LIGHT_S);
  clearTrackList();
  player.orderIndex = 0;
  player.currentTrack = player.shownTrack = currentDisc.playOrder[0];
  fillTrackList(window);
  selectTrackRow(0);
  if ((player.playerMode & ModePlaying) != 0 || (lParam & 1) != 0) {
    playCurrentFrom(0);
  } else {
    sendCommand(IDC_STOP, 0);
  }
}

void eject(HWND) {
  userActed();
  // An empty drive's device is closed between ticks; closing its door needs it open.
  if (deviceId == 0) prepareDevice();
  cdSetDoor((player.playerMode & ModeNoDisc) == 0);
  player.paused = 0;
  showPlayFaceAgain();
}

void onPositionBar(HWND, WPARAM code, int thumb) {
  if ((player.playerMode & (ModePlaying | ModeStopped)) == 0) return;
  if (code > SB_THUMBTRACK) return;
  DWORD length = currentTrackLength();
  DWORD thumbValue = static_cast<DWORD>(thumb < 0 ? 0 : thumb > 255 ? 255 : thumb);
  switch (code) {
    case SB_LINELEFT:
      player.pollingSuspended = 1;
      player.trackPosition = player.trackPosition > lineStep ? player.trackPosition - lineStep : 0;
      finishStep(length);
      break;
    case SB_LINERIGHT:
      player.pollingSuspended = 1;
      player.trackPosition += lineStep;
      finishStep(length);
      break;
    case SB_PAGELEFT:
      player.pollingSuspended = 1;
      player.trackPosition = player.trackPosition > pageStep ? player.trackPosition - pageStep : 0;
      finishStep(length);
      break;
    case SB_PAGERIGHT:
      player.pollingSuspended = 1;
      player.trackPosition += pageStep;
      finishStep(length);
      break;
    case SB_THUMBPOSITION: {
      DWORD p = length * thumbValue / 255;
      if ((player.playerMode & ModeStopped) != 0) {
        cdSeek(player.currentTrack, p);
      } else {
        playCurrentFrom(p);
      }
      player.pollingSuspended = 0;
      break;
    }
    case SB_THUMBTRACK:
      player.pollingSuspended = 1;
      showPosition(mainWindow, length * thumbValue / 255, static_cast<int>(thumbValue));
      break;
    default:
      break;
  }
}

void onPlayEnded(HWND, WPARAM notifyCode) {
  if (notifyCode == MCI_NOTIFY_FAILURE) {
    // The audio could not be read and the drive has stopped. Show it stopped as Stop does: the
    // next tick runs the stopped branch again (the disc's title, red digits), and Play shows.
    player.paused = 0;
    player.playerMode = ModeUndetermined;
    showPlayFaceAgain();
    return;
  }
  if (notifyCode != MCI_NOTIFY_SUCCESSFUL) return;
  if (player.pointBPosition != 0) {
    startRange(player.pointATrack, player.pointBTrack, player.pointAPosition, player.pointBPosition);
  } else if ((currentDisc.flags & RandomShuffle) != 0 && !soundlessSinceReshuffle()) {
    if (!mayRestartOrder()) {
      cdStop();
      return;
    }
    currentDisc.flags &= ~OrderShuffled;
    sendCommand(IDC_RANDOM, 1);
  } else if (player.orderIndex + 1 < currentDisc.orderCount) {
    // Also Random Shuffle when the entry a reshuffle put first held no sound (a data track): its
    // order is walked on to audio, and ends below when it has none, rather than shuffled again.
    player.pollingSuspended = 1;
    ++player.orderIndex;
    playOrderEntry();
    player.pollingSuspended = 0;
  } else {
    // The order has ended (also when the drive's track was found nowhere in it).
    player.pollingSuspended = 1;
    player.orderIndex = 0;
    player.currentTrack = player.shownTrack = currentDisc.playOrder[0];
    // Stop plays the first entry before it stops; without audio that play, too, ends at once.
    const bool restart = mayRestartOrder();
    if (restart) {
      sendCommand(IDC_STOP, 0);
    } else {
      cdStop();
    }
    player.pollingSuspended = 0;
    selectTrackRow(0);
    if (restart && (currentDisc.flags & AutoReplay) != 0) playCurrentFrom(0);
  }
}
