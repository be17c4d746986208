/*
 * Defines the shared names and handles; a handle of 0 means not there.
 */
#include "app/globals.h"

const char appName[] = "Vorn";
const char appShortName[] = "vorn";
HINSTANCE appInstance = 0;
HWND mainWindow = 0;
HFONT ledFont = 0;
HFONT labelFont = 0;
HACCEL shortcuts = 0;

HWND volumeDialog = 0;
HWND programDialog = 0;
HWND editDialog = 0;
HWND newDiscDialog = 0;
