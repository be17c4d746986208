// Dialog template "CDNAMES": the choice among several sets of names found for the disc in the
// drive.
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD popupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
// There is no LBS_SORT, so the matches stay in the order in which they are added.
constexpr DWORD listStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_DISABLENOSCROLL | LBS_USETABSTOPS | LBS_NOTIFY;

// The headings stand over the list's columns: each is a stop of namesListTabStops plus 9, the
// list's left edge of 6 and 3 more. Stop 50 gives Artist at 59, 130 gives Title at 139 and 230
// gives Year at 239. Change the stops and these positions together.
const DialogItemTemplate namesItems[] = {
    {"static", "Several discs match this one. Choose the names to use:", -1, SS_LEFT, 6, 6, 220, 8},
    {"static", "Source", -1, SS_LEFT, 9, 18, 40, 8},
    {"static", "Artist", -1, SS_LEFT, 59, 18, 40, 8},
    {"static", "Title", -1, SS_LEFT, 139, 18, 40, 8},
    {"static", "Year", -1, SS_LEFT, 239, 18, 20, 8},
    {"listbox", "", IDC_NAMESLIST, listStyle, 6, 28, 262, 62},
    {"button", "Use", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 172, 96, 46, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 222, 96, 46, 14},
};

const DialogTemplate namesTemplate = {
    "Look Up Names", "Helv", 8, popupStyle, 30, 30, 274, 116, namesItems, static_cast<int>(std::size(namesItems)),
};

}  // namespace

void registerNamesDialog() {
  // The dialog is found by this name, so whoever opens it must use the same text.
  platform::resources::add(platform::resources::Type::Dialog, "CDNAMES", &namesTemplate, sizeof namesTemplate);
}
