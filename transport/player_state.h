#pragma once
// The transport's global record and the operations that move it along with the drive.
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
};

extern PlayerState player;

// The timer procedure of timer 1.
void pollDrive(HWND window, UINT message, UINT id, DWORD time);
void prepareDevice();
void updatePosition(HWND window);
void startTrack(int from, int to, DWORD offset);
void startRange(int trackA, int trackB, DWORD offsetA, DWORD offsetB);
// True when the current disc's flags put an order in force (shuffle, programme, shuffled order).
bool orderInForce();
