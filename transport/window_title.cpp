#include "transport/window_title.h"

// The main window arrives with the application shell; until then there is nothing to title.
void setUnknownDiscTitle() {}
