#include "resources/resources.h"

void registerResources() {
  registerBitmaps();
  registerIcons();
  registerMenus();
  registerShortcuts();
  registerDialogs();
  registerBrowserDialogs();
  registerDiscDialogs();
}
