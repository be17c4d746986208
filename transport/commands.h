#pragma once
// The player's controls: buttons, track list, position bar and the end of each play.
#include "platform/types.h"

void onTrackListSelection(HWND window);
void playPause(HWND window);
void stopPlaying(HWND window);
void previousEntry(HWND window);
void nextEntry(HWND window);
void abRepeat(HWND window);
void randomOrder(HWND window, LPARAM lParam);
void eject(HWND window);
void onPositionBar(HWND window, WPARAM code, int thumb);
// MM_MCINOTIFY: a successful end carries playback on through the play order; a failed one (audio
// that can't be read) leaves the player stopped, with the Play face.
void onPlayEnded(HWND window, WPARAM notifyCode);

void shuffleOrder();
void restoreOrder();
void playOrderEntry();
