// Dialog templates of the settings: "CDCONFIG" (Configuration) and "CDVOL" (Volume).
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/config_ids.h"
#include "resources/volume_ids.h"
#include "resources/resources.h"

namespace {

// Single-line, bordered, no horizontal auto-scroll: the text is bounded by the field's width.
constexpr DWORD fieldStyle = WS_BORDER | WS_TABSTOP | ES_LEFT;

// The order matters for the radio buttons. A group runs from one WS_GROUP control to the next, and
// an automatic radio button clears the others in its group only. The two group boxes start the two
// sets, and WS_GROUP on "Track list height:" ends the second; without it the set would run on into
// the controls below. Only the first button of each set is a tab stop, since the arrow keys move
// within it. The combo box's height of 47 includes its dropped-down list.
const DialogItemTemplate configItems[] = {
    {"button", "Track display", IDC_TIMEGROUP, BS_GROUPBOX | WS_GROUP, 4, 8, 80, 45},
    {"button", "Elapsed time", IDC_ELAPSED, BS_AUTORADIOBUTTON | WS_TABSTOP, 12, 24, 67, 12},
    {"button", "Remaining time", IDC_REMAINING, BS_AUTORADIOBUTTON, 12, 36, 67, 11},
    {"button", "Window title", -1, BS_GROUPBOX | WS_GROUP, 4, 60, 80, 56},
    {"button", "Current Track", IDC_TITLE_TRACK, BS_AUTORADIOBUTTON | WS_TABSTOP, 12, 76, 72, 12},
    {"button", "Artist", IDC_TITLE_ARTIST, BS_AUTORADIOBUTTON, 12, 88, 59, 12},
    {"button", "CD title", IDC_TITLE_DISC, BS_AUTORADIOBUTTON, 12, 100, 67, 12},
    {"static", "Track list height:", -1, SS_LEFT | WS_GROUP, 7, 126, 56, 8},
    {"edit", "", IDC_LISTHEIGHT, fieldStyle, 64, 124, 16, 12},
    {"static", "Data file path:", -1, SS_LEFT, 4, 146, 47, 8},
    {"edit", "", IDC_DATAPATH, fieldStyle, 52, 144, 135, 12},
    {"static", "Volume control:", -1, SS_LEFT, 100, 52, 52, 8},
    {"combobox", "", IDC_SOUNDDEVICE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 100, 64, 85, 47},
    {"button", "Use system sounds", IDC_BEEP, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 84, 73, 12},
    {"button", "Expand upwards", IDC_UPEXPAND, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 104, 73, 12},
    {"button", "Autoplay", IDC_AUTOPLAY, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 124, 73, 12},
    {"button", "Ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 12, 43, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 28, 43, 14},
};

// Unlike "CDVOL", this has no WS_VISIBLE: creating the dialog leaves it hidden until DialogBox or
// ShowWindow shows it.
const DialogTemplate configTemplate = {
    "Configuration", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    20, 20, 191, 162, configItems, static_cast<int>(std::size(configItems)),
};

// The bar comes first, so it has the focus and the arrow keys work at once. It reports through
// WM_HSCROLL rather than WM_COMMAND, and a template can't hold its range, so the procedure has to
// set that.
const DialogItemTemplate volumeItems[] = {
    {"scrollbar", "", IDC_VOLUMEBAR, SBS_HORZ | WS_TABSTOP, 7, 7, 101, 10},
    {"button", "Ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 122, 5, 31, 14},
};

const DialogTemplate volumeTemplate = {
    "Volume", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
    13, 34, 161, 23, volumeItems, static_cast<int>(std::size(volumeItems)),
};

}  // namespace

void registerSettingsDialogs() {
  using platform::resources::Type;
  platform::resources::add(Type::Dialog, "CDCONFIG", &configTemplate, sizeof configTemplate);
  platform::resources::add(Type::Dialog, "CDVOL", &volumeTemplate, sizeof volumeTemplate);
}
