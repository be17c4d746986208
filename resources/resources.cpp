/*
 * Fills the platform's resource table by running each kind's registration in turn.
 */
#include "resources/resources.h"

void registerResources() {
  registerBitmaps();
  registerIcons();
  registerMenus();
  registerShortcuts();
  registerDialogs();
  registerSettingsDialogs();
  registerBrowserDialogs();
  registerDiscDialogs();
  registerNamesDialog();
}
