// Stand-ins for the application shell's globals and menu functions, so that the transport and
// display can be tested on windows of the test's own making.
#include "shell_stand_ins.h"

#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/settings.h"

const char appName[] = "Vorn";
HINSTANCE appInstance = 0;
HWND mainWindow = 0;
HFONT ledFont = 0;
HFONT labelFont = 0;
HACCEL shortcuts = 0;
HWND volumeDialog = 0;
HWND programDialog = 0;
HWND editDialog = 0;
HWND newDiscDialog = 0;

std::int16_t charWidth = 7;
std::int16_t lineHeight = 10;
HMENU mainMenu = 0;
std::int16_t ledRight = 327;
std::int16_t ledTop = 5;
HWND trackListBox = 0;
HWND positionBar = 0;
HWND artistField = 0;
HWND titleField = 0;
HWND lengthField = 0;
HWND tracksField = 0;
HWND infoFrame = 0;
HWND focusRing[10] = {};
std::int16_t focusIndex = 0;

std::int16_t winstate = 1;
std::int16_t timeMode = 0;
std::int16_t title = 0;
std::int16_t autoplay = 0;
std::int16_t initpause = 0;

namespace standIns {
int menuRefreshes = 0;
int noDiscResets = 0;
}  // namespace standIns

void enableMenuItems() { ++standIns::menuRefreshes; }
void resetToNoDisc(HWND) { ++standIns::noDiscResets; }
