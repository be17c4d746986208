#include "user/controls/controls.h"

#include "user/controls/button.h"
#include "user/controls/listbox.h"
#include "user/controls/scrollbar.h"
#include "user/controls/static.h"

namespace platform::user {

void registerControlClasses() {
  // RegisterClass refuses a name already taken, so a second call registers only what is missing
  // (the window system forgets its classes when it shuts down).
  controls::registerButtonClass();
  controls::registerStaticClass();
  controls::registerScrollBarClass();
  controls::registerListBoxClass();
}

}  // namespace platform::user
