#pragma once
// The control gallery: one window with a menu and every control the program uses (owner-drawn
// buttons with bitmap faces, push buttons, check and radio buttons, statics and frames, list boxes
// with tab stops, a position bar) and a one-second timer. It records what reaches its window
// procedure so that tests (headless and under Xvfb) can see the controls' effect.
#include <string>
#include <vector>

#include "platform/types.h"

namespace gallery {

// Control numbers, as the main window numbers its children.
constexpr int kTrackList = 100;
constexpr int kPositionBar = 101;
constexpr int kPlay = 102;  // 102..105 owner-drawn: Play, Stop, Previous, Next
constexpr int kNext = 105;
constexpr int kSortedList = 110;
constexpr int kArtist = 111;
constexpr int kTicks = 120;
constexpr int kFrame = 121;
constexpr int kIcon = 122;
constexpr int kCentred = 123;
constexpr int kRight = 124;
constexpr int kAutoReplay = 201;
constexpr int kNatural = 202;
constexpr int kRandom = 203;
constexpr int kDisabled = 204;
constexpr int kMenuExit = 901;
constexpr int kMenuAbout = 902;
constexpr int kTimer = 1;
constexpr UINT kTimerMs = 1000;

// Registers the resources and the window class, creates and shows the gallery. Every event is
// appended to events() and, when logPath is not empty, to that file as a line (flushed at once).
HWND create(HINSTANCE instance, const std::string& logPath = "");

// What the window procedure received, oldest first:
//   "command <id> <code>", "hscroll <code> <pos>", "drawitem <id> <action> <state>",
//   "timer <count>", "destroy".
const std::vector<std::string>& events();
void clearEvents();
// Events that start with prefix.
std::vector<std::string> eventsStartingWith(const std::string& prefix);

}  // namespace gallery
