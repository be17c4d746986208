#pragma once
// The Volume dialog "CDVOL": one horizontal bar (400) that sets the volume of the auxiliary device
// chosen by the `sound` setting, at once on every step and while the thumb is dragged. The main
// window creates it through the pointer `volumeDialogProc` (app/dialog_procs.h).
//
// Modeless: the main window creates it for command 907 while `volumeDialog` is 0, and the message
// loop feeds it its keyboard. The level travels as level x 256 in both channels (0 to 0xFF00) and
// is read back from bits 8 to 15. Nothing is stored: the volume lives in the device.
#include <cstdint>

#include "platform/types.h"

// The level the bar shows, 0 to 255; read from the device each time the dialog opens (0 when the
// device can't be read).
extern std::uint32_t volumeLevel;

// WM_INITDIALOG grays "&Volume..." (907) in the attached menu and reads the level; WM_HSCROLL
// steps it (line 4, page 16, thumb position; codes above SB_THUMBTRACK ignored), limits it to
// 0..255 and writes it to both channels. Any WM_COMMAND (Ok, Escape) and WM_CLOSE destroy the
// dialog, make 907 available again and set `volumeDialog` back to 0. Returns TRUE only for
// WM_INITDIALOG.
BOOL volumeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
