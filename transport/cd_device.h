#pragma once
// The program's thin layer over the "cdaudio" device: the one open device, the time units and
// one routine per command. Only the open's result is examined; the polling tick reads back the
// drive's real mode.
#include <cstdint>

#include "platform/types.h"

// Device type handed to the open: "cdaudio" unless the `device` setting names another
// (at most 9 characters and the terminator).
extern char deviceName[10];
extern WORD deviceId;  // 0 while no device is open

DWORD framesToTmsf(int track, DWORD frames);
DWORD msfToFrames(BYTE minutes, BYTE seconds, BYTE frames);

bool cdOpen();  // true on success; deviceId is 0 after a failure
void cdSetTmsfFormat();
void cdClose();
DWORD cdQueryMode();
DWORD cdQueryPosition();    // TMSF
DWORD cdQueryDiscLength();  // MSF
int cdQueryTrackCount();
DWORD cdQueryTrackLength(int track);  // MSF
void cdPlay(int from, int to, DWORD offset);
void cdPlayRange(int trackA, int trackB, DWORD offsetA, DWORD offsetB);
void cdSeek(int track, DWORD offset);
void cdStop();
void cdPause();
void cdSetDoor(bool open);
