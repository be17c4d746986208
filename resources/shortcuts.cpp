// The keyboard shortcuts "CDACCEL". Ctrl+letters are character entries (the control character
// the key makes); the function keys are virtual-key entries, the transport ones with Shift.
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

constexpr WORD ctrl(char letter) { return static_cast<WORD>(letter - 'A' + 1); }

const ACCEL shortcutTable[] = {
    {0, ctrl('C'), IDM_COPY},
    {FVIRTKEY | FSHIFT, VK_F1, IDC_PLAY},
    {FVIRTKEY | FSHIFT, VK_F2, IDC_STOP},
    {FVIRTKEY | FSHIFT, VK_F3, IDC_PREVIOUS},
    {FVIRTKEY | FSHIFT, VK_F4, IDC_NEXT},
    {FVIRTKEY | FSHIFT, VK_F5, IDC_ABREPEAT},
    {FVIRTKEY | FSHIFT, VK_F6, IDC_RANDOM},
    {FVIRTKEY | FSHIFT, VK_F7, IDC_EJECT},
    {FVIRTKEY | FSHIFT, VK_F8, IDC_EXPAND},
    {0, ctrl('R'), IDM_SHUFFLE},
    {0, ctrl('U'), IDM_AUTOREPLAY},
    {0, ctrl('A'), IDM_ADDDISC},
    {0, ctrl('V'), IDM_VOLUME},
    {FVIRTKEY, VK_F1, IDM_CONTENTS},
    {0, ctrl('D'), IDM_DATABASE},
    {0, ctrl('P'), IDM_PROGRAM},
    {0, ctrl('E'), IDM_EDITDISC},
    {0, ctrl('L'), IDM_LOOKUP},
    // Always On Top does not flash its menu title when used.
    {FNOINVERT, ctrl('T'), IDM_ONTOP},
    // The keyboard's media keys, while the player has the focus.
    {FVIRTKEY, VK_MEDIA_PLAY_PAUSE, IDC_PLAY},
    {FVIRTKEY, VK_MEDIA_STOP, IDC_STOP},
    {FVIRTKEY, VK_MEDIA_PREV_TRACK, IDC_PREVIOUS},
    {FVIRTKEY, VK_MEDIA_NEXT_TRACK, IDC_NEXT},
};

}  // namespace

void registerShortcuts() {
  platform::resources::add(platform::resources::Type::Accelerators, "CDACCEL", shortcutTable,
                           sizeof shortcutTable);
}
