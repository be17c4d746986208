// Dialog templates of the settings: "CDCONFIG" (Configuration) and "CDVOL" (Volume).
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/resources.h"

namespace {

// Single-line, bordered, no horizontal auto-scroll: the text is bounded by the field's width.
constexpr DWORD fieldStyle = WS_BORDER | WS_TABSTOP | ES_LEFT;

const DialogItemTemplate configItems[] = {
    {"button", "Track display", 102, BS_GROUPBOX | WS_GROUP, 4, 8, 80, 45},
    {"button", "Elapsed time", 301, BS_AUTORADIOBUTTON | WS_TABSTOP, 12, 24, 67, 12},
    {"button", "Remaining time", 300, BS_AUTORADIOBUTTON, 12, 36, 67, 11},
    {"button", "Window title", -1, BS_GROUPBOX | WS_GROUP, 4, 60, 80, 56},
    {"button", "Current Track", 302, BS_AUTORADIOBUTTON | WS_TABSTOP, 12, 76, 72, 12},
    {"button", "Artist", 303, BS_AUTORADIOBUTTON, 12, 88, 59, 12},
    {"button", "CD title", 304, BS_AUTORADIOBUTTON, 12, 100, 67, 12},
    {"static", "Track list height:", -1, SS_LEFT | WS_GROUP, 7, 126, 56, 8},
    {"edit", "", 308, fieldStyle, 64, 124, 16, 12},
    {"static", "Data file path:", -1, SS_LEFT, 4, 146, 47, 8},
    {"edit", "", 307, fieldStyle, 52, 144, 135, 12},
    {"static", "Volume control:", -1, SS_LEFT, 100, 52, 52, 8},
    {"combobox", "", 305, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 100, 64, 85, 47},
    {"button", "Use system sounds", 306, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 84, 73, 12},
    {"button", "Expand upwards", 310, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 104, 73, 12},
    {"button", "Autoplay", 311, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 124, 73, 12},
    {"button", "Ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 12, 43, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 28, 43, 14},
};

const DialogTemplate configTemplate = {
    "Configuration", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    20, 20, 191, 162, configItems, static_cast<int>(std::size(configItems)),
};

const DialogItemTemplate volumeItems[] = {
    {"scrollbar", "", 400, SBS_HORZ | WS_TABSTOP, 7, 7, 101, 10},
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
