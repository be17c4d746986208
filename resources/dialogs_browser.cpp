// The database browser "VORNASE", and the file filters of its export (string 1) and import
// (string 2).
#include <cstring>
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/browser_ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD pushButton = BS_PUSHBUTTON | WS_TABSTOP;

// In tab order: the list first, so it has the focus when the browser opens.
const DialogItemTemplate browserItems[] = {
    {"listbox", "", IDC_BROWSER_LIST,
     LBS_SORT | LBS_NOTIFY | LBS_USETABSTOPS | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 18,
     259, 120},
    {"button", "Edit", IDC_BROWSER_EDIT, BS_DEFPUSHBUTTON | WS_TABSTOP, 271, 7, 36, 14},
    {"button", "&Program", IDC_BROWSER_PROGRAM, pushButton, 271, 24, 36, 14},
    {"button", "&Import", IDC_BROWSER_IMPORT, pushButton, 271, 41, 36, 14},
    {"button", "E&xport", IDC_BROWSER_EXPORT, pushButton, 271, 58, 36, 14},
    {"button", "&Delete", IDC_BROWSER_DELETE, pushButton, 271, 75, 36, 14},
    {"button", "Cancel", IDCANCEL, pushButton, 271, 117, 36, 14},
    {"static", "Artist", -1, SS_LEFT, 8, 7, 20, 8},
    {"static", "Title", -1, SS_LEFT, 129, 7, 16, 8},
    {"static", "Total CD's:", -1, SS_LEFT, 7, 135, 38, 8},
    {"static", "0", IDC_BROWSER_COUNT, SS_LEFT, 46, 135, 30, 8},
};

const DialogTemplate browserTemplate = {
    "View Database", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
    24, 32, 310, 148, browserItems, static_cast<int>(std::size(browserItems)),
};

// "|" ends every description and pattern; the loader turns the last character into the separator.
const char exportFilters[] = "CSV Files(*.csv)|*.csv|Text Files(*.txt)|*.txt|Vorn Files(*.vrn)|*.vrn|";
const char importFilters[] = "Vorn Files(*.vrn)|*.vrn|All Files(*.*)|*.*|";

}  // namespace

void registerBrowserDialogs() {
  using platform::resources::Type;
  platform::resources::add(Type::Dialog, "VORNASE", &browserTemplate, sizeof browserTemplate);
  platform::resources::add(Type::String, MAKEINTRESOURCE(1), exportFilters, std::strlen(exportFilters));
  platform::resources::add(Type::String, MAKEINTRESOURCE(2), importFilters, std::strlen(importFilters));
}
