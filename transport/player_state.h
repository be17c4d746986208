#pragma once
// The transport's global record and the operations that move it along with the drive.
//
// Everything here runs on the message loop's thread: pollDrive from timer 1 of the main window
// (also inside nested loops), the rest from the main window's commands. The drive's mode is read
// only by pollDrive; commands start plays and leave the resulting mode to the next tick.
#include <cstdint>

#include "platform/types.h"

// playerMode values; every test of the mode is a bit test.
constexpr std::uint8_t ModeUndetermined = 0;
constexpr std::uint8_t ModePlaying = 1;
constexpr std::uint8_t ModeStopped = 2;
constexpr std::uint8_t ModeNoDisc = 8;

struct PlayerState {
  std::uint8_t playerMode = 0;
  std::uint8_t lastPlayerMode = 0;
  std::uint8_t paused = 0;
  std::uint8_t showPlayFace = 1;
  std::uint8_t pollingSuspended = 0;
  std::uint8_t orderPositionPending = 1;
  std::int16_t currentTrack = 1;
  std::int16_t shownTrack = 1;
  std::int16_t orderIndex = 0;
  std::uint32_t trackPosition = 0;
  std::uint8_t barValue = 0;
  std::uint16_t initWaiting = 0;
  std::uint16_t initCountdown = 0;
  std::int16_t pointATrack = 0;
  std::uint32_t pointAPosition = 0;
  std::int16_t pointBTrack = 0;
  std::uint32_t pointBPosition = 0;
  // Times the order came round again by itself since a sound was last heard or the user last
  // acted: an order without audio (data tracks only) must not restart for ever.
  std::uint8_t quietRestarts = 0;
  // Set by a start asked to play (vorn --play): the first time the drive is found stopped with
  // a disc, play starts as Auto Play would start it.
  std::uint8_t playWhenStopped = 0;
};

extern PlayerState player;

// The timer procedure of timer 1: opens and prepares the device while none is open, otherwise
// follows the drive's mode (no disc, stopped, playing) unless pollingSuspended is set.
void pollDrive(HWND window, UINT message, UINT id, DWORD time);
// Opens the device (retried every tick), waits out "initpause" ticks, sets TMSF and, at
// start-up, recognises the disc.
void prepareDevice();
// Reads the drive's position, follows the track into orderIndex, the list and the title, and
// draws the track number and time straight into the display of `window`. A position whose track
// lies outside 1..99 (or a failed query) changes nothing.
void updatePosition(HWND window);
// The one way to start a play: every caller passes to = from + 1. Ends any A-B loop (lights
// redrawn), titles the window by setting and shows the Pause face. Without an order, a play from a
// data track that sounds the track after it moves currentTrack, orderIndex and the list there first.
void startTrack(int from, int to, DWORD offset);
// Plays the A-B range; points, lights and title stay as they are.
void startRange(int trackA, int trackB, DWORD offsetA, DWORD offsetB);
// True when the current disc's flags put an order in force (shuffle, programme, shuffled order).
bool orderInForce();
// Length in frames of currentTrack from the disc record; 0 when unknown.
DWORD currentTrackLength();
// The track number the display shows: the playOrder entry at orderIndex (currentTrack when the
// index lies outside the record).
int shownOrderEntry();
