#include "resources/resources.h"

void registerResources() {
  registerBitmaps();
  registerIcons();
}
