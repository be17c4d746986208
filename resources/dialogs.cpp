// Dialog templates of the program.
#include <iterator>

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "resources/resources.h"

namespace {

const DialogItemTemplate aboutItems[] = {
    {"static", "CDICON", -1, SS_ICON, 6, 9, 18, 20},
    {"static", "Vorn v0.7c", -1, SS_CENTER, 33, 11, 74, 8},
    {"button", "Ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 123, 8, 31, 14},
};

// Popup with a caption and a modal frame, no system menu.
const DialogTemplate aboutTemplate = {
    "About Vorn", "Helv", 8, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
    40, 30, 160, 32, aboutItems, static_cast<int>(std::size(aboutItems)),
};

}  // namespace

void registerDialogs() {
  platform::resources::add(platform::resources::Type::Dialog, "CDABOUT", &aboutTemplate,
                           sizeof aboutTemplate);
}
