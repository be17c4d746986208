// The main window's menu "VORNMENU". The disc commands start grayed; the menu state enables them
// once a disc with tracks is in the drive.
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

// Has neither text nor command number, so it can never be chosen.
constexpr MenuResourceItem separator{nullptr, 0, MF_SEPARATOR, nullptr, 0};

// The text after the tab is only displayed. The keys themselves work through "CDACCEL", so a
// changed shortcut needs both places; Alt+F4 is handled by the system instead.
const MenuResourceItem fileItems[] = {
    {"View &Database...\tCtrl+D", IDM_DATABASE, 0, nullptr, 0},
    separator,
    {"C&onfiguration...", IDM_CONFIG, 0, nullptr, 0},
    {"&Volume...\tCtrl+V", IDM_VOLUME, 0, nullptr, 0},
    separator,
    {"E&xit\tAlt+F4", IDM_EXIT, 0, nullptr, 0},
};

// Graying an entry also stops its shortcut, because an accelerator for a disabled menu item sends
// no command. Add New Disc stays enabled, as it needs no disc in the drive.
const MenuResourceItem editItems[] = {
    {"&Edit Current Disc...\tCtrl+E", IDM_EDITDISC, MF_GRAYED, nullptr, 0},
    {"&Program Current Disc...\tCtrl+P", IDM_PROGRAM, MF_GRAYED, nullptr, 0},
    {"&Look Up Names...\tCtrl+L", IDM_LOOKUP, MF_GRAYED, nullptr, 0},
    separator,
    {"&Add New Disc...\tCtrl+A", IDM_ADDDISC, 0, nullptr, 0},
    separator,
    {"&Copy\tCtrl+C", IDM_COPY, MF_GRAYED, nullptr, 0},
};

const MenuResourceItem optionItems[] = {
    {"A&uto Replay\tCtrl+U", IDM_AUTOREPLAY, 0, nullptr, 0},
    {"&Random Shuffle\tCtrl+R", IDM_SHUFFLE, 0, nullptr, 0},
    {"Always On &Top\tCtrl+T", IDM_ONTOP, 0, nullptr, 0},
};

const MenuResourceItem helpItems[] = {
    {"&Contents\tF1", IDM_CONTENTS, 0, nullptr, 0},
    separator,
    {"&About Vorn...", IDM_ABOUT, 0, nullptr, 0},
};

// Taking the array by reference lets the compiler deduce its length, so the count always matches
// the items.
template <std::size_t n>
constexpr MenuResourceItem popup(LPCSTR text, const MenuResourceItem (&items)[n]) {
  // The command number is 0 because a popup opens its items and sends no command itself.
  return {text, 0, MF_POPUP, items, n};
}

const MenuResourceItem menuBar[] = {
    popup("&File", fileItems),
    popup("&Edit", editItems),
    popup("&Options", optionItems),
    popup("&Help", helpItems),
};

}  // namespace

void registerMenus() {
  platform::resources::add(platform::resources::Type::Menu, "VORNMENU", menuBar, sizeof menuBar);
}
