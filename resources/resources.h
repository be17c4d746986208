#pragma once
// The program's resources: button and light bitmaps (1100-1108, 2100-2108, 3100-3108, 4101-4104,
// 4201-4204, PNG bytes), the icon "CDICON" (32 x 32 PNG with alpha), the menu "VORNMENU", the
// shortcuts "CDACCEL" and the dialog template "CDABOUT".

// Adds every resource to the platform's table (platform::resources) so that LoadBitmap, LoadIcon
// and the other Load... calls find them. Call once at start-up, before the first window; calling
// again is harmless (entries are replaced by the same data). The data is static and lives for the
// whole run.
void registerResources();

// The parts registerResources() is made of; each registers one kind of resource.
void registerBitmaps();
void registerIcons();
void registerMenus();
void registerShortcuts();
void registerDialogs();
void registerSettingsDialogs();  // "CDCONFIG", "CDVOL"
void registerBrowserDialogs();  // "VORNASE", strings 1 and 2 (export and import filters)
void registerDiscDialogs();      // "CDINPUT", "CDADDNEW", "CDNOTRKS", "CDPROG"
void registerNamesDialog();      // "CDNAMES"
