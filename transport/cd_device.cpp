#include "transport/cd_device.h"

#include "app/globals.h"
#include "database/records.h"
#include "platform/mmsystem.h"
#include "transport/frames.h"

char deviceName[10] = "cdaudio";
WORD deviceId = 0;

namespace {

// The open block lives as long as the program: a successful open leaves the device's id in it.
MCI_OPEN_PARMS openParams{};
MCI_SET_PARMS setParams{0, MCI_FORMAT_TMSF, 0};
MCI_GENERIC_PARMS genericParams{0};

// A status item, or `failed` when the device doesn't answer.
DWORD queryStatus(DWORD item, DWORD track, DWORD failed) {
  MCI_STATUS_PARMS params{};
  params.dwItem = item;
  params.dwTrack = track;
  DWORD flags = MCI_STATUS_ITEM | (track != 0 ? MCI_TRACK : 0);
  if (mciSendCommand(deviceId, MCI_STATUS, flags, &params) != 0) return failed;
  return params.dwReturn;
}

bool orderBoundsPlays() { return (currentDisc.flags & (RandomShuffle | Programmed | OrderShuffled)) != 0; }

}  // namespace

DWORD framesToTmsf(int track, DWORD frames) {
  DWORD minutes = minutesOf(frames);
  DWORD seconds = secondsOf(frames);
  DWORD rest = frames % framesPerSecond;
  return (static_cast<DWORD>(track) & 0xFF) | (minutes & 0xFF) << 8 | seconds << 16 | rest << 24;
}

DWORD msfToFrames(BYTE minutes, BYTE seconds, BYTE frames) {
  return static_cast<DWORD>(minutes) * framesPerMinute + static_cast<DWORD>(seconds) * framesPerSecond + frames;
}

bool cdOpen() {
  openParams.dwCallback = 0;
  openParams.wDeviceID = 0;
  openParams.lpstrDeviceType = deviceName;
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &openParams) != 0) {
    deviceId = 0;
    return false;
  }
  deviceId = static_cast<WORD>(openParams.wDeviceID);
  return deviceId != 0;
}

void cdSetTmsfFormat() {
  setParams.dwTimeFormat = MCI_FORMAT_TMSF;
  mciSendCommand(deviceId, MCI_SET, MCI_SET_TIME_FORMAT, &setParams);
}

void cdClose() { mciSendCommand(deviceId, MCI_CLOSE, 0, &genericParams); }

// A mode that can't be read comes back with its upper half set, which the tick reads as "no
// information" and leaves the player state alone.
DWORD cdQueryMode() { return queryStatus(MCI_STATUS_MODE, 0, 0xFFFF0000u); }

// 0 (track 0) when the drive doesn't answer; the position update ignores such a value.
DWORD cdQueryPosition() { return queryStatus(MCI_STATUS_POSITION, 0, 0); }

DWORD cdQueryDiscLength() { return queryStatus(MCI_STATUS_LENGTH, 0, 0); }

int cdQueryTrackCount() { return LOWORD(queryStatus(MCI_STATUS_NUMBER_OF_TRACKS, 0, 0)); }

DWORD cdQueryTrackLength(int track) {
  if (track <= 0) return 0;
  return queryStatus(MCI_STATUS_LENGTH, static_cast<DWORD>(track), 0);
}

void cdPlay(int from, int to, DWORD offset) {
  MCI_PLAY_PARMS params{};
  params.dwCallback = mainWindow;
  params.dwFrom = framesToTmsf(from, offset);
  DWORD flags = MCI_NOTIFY | MCI_FROM;
  // With an order in force each play covers one track; the last track runs to the disc's end.
  if (orderBoundsPlays() && to <= currentDisc.trackCount) {
    flags |= MCI_TO;
    params.dwTo = framesToTmsf(to, 0);
  }
  mciSendCommand(deviceId, MCI_PLAY, flags, &params);
}

void cdPlayRange(int trackA, int trackB, DWORD offsetA, DWORD offsetB) {
  MCI_PLAY_PARMS params{};
  params.dwCallback = mainWindow;
  params.dwFrom = framesToTmsf(trackA, offsetA);
  params.dwTo = framesToTmsf(trackB, offsetB);
  DWORD flags = MCI_NOTIFY | MCI_FROM;
  if (trackB <= currentDisc.trackCount) flags |= MCI_TO;
  mciSendCommand(deviceId, MCI_PLAY, flags, &params);
}

void cdSeek(int track, DWORD offset) {
  MCI_SEEK_PARMS params{};
  params.dwTo = framesToTmsf(track, offset);
  mciSendCommand(deviceId, MCI_SEEK, MCI_TO, &params);
}

void cdStop() { mciSendCommand(deviceId, MCI_STOP, 0, &genericParams); }

void cdPause() { mciSendCommand(deviceId, MCI_PAUSE, 0, &genericParams); }

void cdSetDoor(bool open) {
  mciSendCommand(deviceId, MCI_SET, (open ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED) | MCI_WAIT, &setParams);
}
