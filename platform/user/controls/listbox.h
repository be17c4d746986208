#pragma once
// The "listbox" control class: single selection, sorted (case-insensitive) or in insertion order,
// rows with tab stops, its own vertical scroll bar (WS_VSCROLL; with LBS_DISABLENOSCROLL the bar
// stays and is disabled when everything fits, otherwise it is hidden). LBN_SELCHANGE reaches the
// parent (LBS_NOTIFY) only for a selection the user makes with the mouse or the keyboard, never
// for LB_SETCURSEL. LB_SETTABSTOPS takes (count, (LPARAM)const int* stops in dialog units).
#include <functional>

#include "platform/types.h"

namespace platform::user::controls {

void registerListBoxClass();

// Pixels per 4 horizontal dialog units for a list box's tab stops. By default the system font's
// average character width (7); the dialog manager installs a source that answers with its dialog
// base unit for list boxes inside dialogs (return 0 to keep the default).
using TabUnitSource = std::function<int(HWND listBox)>;
void setListBoxTabUnitSource(TabUnitSource source);

}  // namespace platform::user::controls
