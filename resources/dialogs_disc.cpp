// Dialog templates of the disc dialogs: "CDINPUT" (Edit Disc), "CDADDNEW" (New Disc), "CDNOTRKS"
// (Number of Tracks) and "CDPROG" (Program Disc).
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/disc_dialog_ids.h"
#include "resources/resources.h"

namespace {

// Single-line, bordered, no horizontal auto-scroll: the text is bounded by the field's width.
constexpr DWORD fieldStyle = WS_BORDER | WS_TABSTOP | ES_LEFT;
// Track lists: the scroll bar always shown, tab-separated columns, notifications to the dialog.
constexpr DWORD trackListStyle = WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_USETABSTOPS | LBS_NOTIFY;
// WS_VISIBLE makes the dialog manager show the window itself, and WS_SYSMENU adds the close box,
// which arrives as IDCANCEL just like the Cancel button.
constexpr DWORD popupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

// Tab follows the array order, so the artist field has the first focus and moving a row changes
// the keyboard path. The list takes trackListStyle without WS_TABSTOP, so Tab goes from Cancel
// back to the artist field. The track count and length are statics with numbers of their own so
// that their placeholder texts can be replaced; the labels and group boxes share -1 because
// nothing looks them up.
const DialogItemTemplate editItems[] = {
    {"edit", "", IDC_EDITARTIST, fieldStyle, 11, 15, 121, 12},
    {"edit", "", IDC_EDITTITLE, fieldStyle, 11, 48, 121, 12},
    {"edit", "", IDC_EDITTRACK, fieldStyle, 30, 82, 139, 12},
    {"button", "Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 209, 7, 38, 14},
    {"button", "&Copy", IDC_EDITCOPY, BS_PUSHBUTTON | WS_TABSTOP, 209, 26, 38, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 209, 53, 38, 14},
    {"listbox", "", IDC_EDITLIST, trackListStyle, 12, 97, 188, 52},
    {"static", "0", IDC_EDITTRACKS, SS_LEFT, 176, 10, 11, 7},
    {"static", "00:00", IDC_EDITLENGTH, SS_LEFT, 176, 22, 21, 8},
    {"button", "Artist", -1, BS_GROUPBOX, 5, 4, 133, 29},
    {"button", "Title", -1, BS_GROUPBOX, 5, 37, 133, 29},
    {"button", "Track", -1, BS_GROUPBOX, 5, 71, 201, 81},
    {"static", "Tracks:", -1, SS_LEFT, 149, 10, 26, 8},
    {"static", "Length:", -1, SS_LEFT, 149, 22, 25, 8},
};

// The four numbers are x, y, width and height in dialog units, which scale with the font.
// std::size supplies the item count, so a row can be added without touching it, but the height
// must still hold the lowest control: the Track box ends at 71 + 81 = 152 of 157.
const DialogTemplate editTemplate = {
    "Edit Disc", "Helv", 8, popupStyle, 20, 20, 250, 157, editItems, static_cast<int>(std::size(editItems)),
};

// The Number of Tracks button comes first and so takes the initial focus. Save is the default
// button, so Enter in a field means IDOK, not Assign. The list is again no tab stop.
const DialogItemTemplate newDiscItems[] = {
    {"button", "&Number of Tracks...", IDC_NUMBEROFTRACKS, BS_PUSHBUTTON | WS_TABSTOP, 9, 9, 89, 14},
    {"edit", "", IDC_NEWARTIST, fieldStyle, 11, 42, 121, 12},
    {"edit", "", IDC_NEWTITLE, fieldStyle, 11, 75, 121, 12},
    {"edit", "", IDC_NEWTRACK, fieldStyle, 30, 109, 139, 12},
    {"button", "Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 168, 10, 38, 14},
    {"button", "&Assign", IDC_ASSIGN, BS_PUSHBUTTON | WS_TABSTOP, 168, 28, 38, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 168, 75, 38, 14},
    {"listbox", "", IDC_NEWLIST, trackListStyle, 12, 124, 158, 52},
    {"button", "Artist", -1, BS_GROUPBOX, 5, 31, 133, 29},
    {"button", "Title", -1, BS_GROUPBOX, 5, 64, 133, 29},
    {"button", "Track", -1, BS_GROUPBOX, 5, 98, 172, 81},
};

// The Track box ends at 98 + 81 = 179, which leaves 4 of the 183 units below it.
const DialogTemplate newDiscTemplate = {
    "New Disc", "Helv", 8, popupStyle, 20, 20, 211, 183, newDiscItems, static_cast<int>(std::size(newDiscItems)),
};

// With no auto-scroll, the 14-unit width of the field is what limits how many digits fit.
const DialogItemTemplate trackCountItems[] = {
    {"edit", "", IDC_TRACKCOUNT, fieldStyle, 73, 16, 14, 12},
    {"button", "Ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 102, 7, 41, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 102, 26, 41, 14},
    {"static", "Number of tracks:", -1, SS_LEFT, 8, 19, 61, 8},
};

const DialogTemplate trackCountTemplate = {
    "Number of Tracks", "Helv", 8, popupStyle, 30, 30, 149, 48, trackCountItems,
    static_cast<int>(std::size(trackCountItems)),
};

// Both lists add WS_TABSTOP here, so the keyboard can reach either one, the available tracks
// first. Their numbers 501 and 502 also occur in "CDADDNEW"; that works because a control number
// is looked up within one dialog. Select All and Clear All use 3 and 4, the values of IDABORT and
// IDRETRY, so those standard buttons can't be added here.
const DialogItemTemplate programmeItems[] = {
    {"listbox", "", IDC_AVAILABLE, trackListStyle | WS_TABSTOP, 8, 19, 188, 59},
    {"listbox", "", IDC_PROGRAMME, trackListStyle | WS_TABSTOP, 8, 99, 188, 59},
    {"button", "Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 202, 6, 48, 14},
    {"button", "Se&lect All >>", IDC_SELECTALL, BS_PUSHBUTTON | WS_TABSTOP, 202, 63, 48, 14},
    {"button", "<< Cl&ear All", IDC_CLEARALL, BS_PUSHBUTTON | WS_TABSTOP, 202, 98, 48, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 202, 142, 48, 14},
    {"static", "Program List", -1, SS_LEFT, 9, 89, 44, 8},
    {"static", "Available List", -1, SS_LEFT, 9, 8, 47, 8},
};

const DialogTemplate programmeTemplate = {
    "Program Disc", "Helv", 8, popupStyle, 20, 20, 255, 163, programmeItems,
    static_cast<int>(std::size(programmeItems)),
};

}  // namespace

void registerDiscDialogs() {
  using platform::resources::Type;
  // The size covers the template structure only, not the item array it refers to, so both have to
  // stay static for as long as dialogs can be opened.
  platform::resources::add(Type::Dialog, "CDINPUT", &editTemplate, sizeof editTemplate);
  platform::resources::add(Type::Dialog, "CDADDNEW", &newDiscTemplate, sizeof newDiscTemplate);
  platform::resources::add(Type::Dialog, "CDNOTRKS", &trackCountTemplate, sizeof trackCountTemplate);
  platform::resources::add(Type::Dialog, "CDPROG", &programmeTemplate, sizeof programmeTemplate);
}
