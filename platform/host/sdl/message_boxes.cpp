// SDL's own message box: used only until the dialog manager is registered (it draws its own).
#include <SDL.h>

#include <cstdio>

#include "host/host.h"
#include "kernel/diagnostics.h"
#include "platform/user.h"

namespace platform::host {

int showMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
  SDL_MessageBoxButtonData okButtons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"}};
  SDL_MessageBoxButtonData yesNoButtons[] = {{0, IDYES, "Yes"}, {0, IDNO, "No"}};
  // Return picks No only when the caller asked for the second button, and Yes otherwise. The flag
  // is set even for an OK box, which never uses this array.
  yesNoButtons[(type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  SDL_MessageBoxData box{};
  box.flags = (type & MB_ICONMASK) == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  box.title = caption;
  box.message = text;
  box.numbuttons = yesNo ? 2 : 1;
  box.buttons = yesNo ? yesNoButtons : okButtons;
  // This answer stands if SDL cannot show the box, so a failed question counts as No and its text
  // goes to the report instead.
  int chosen = yesNo ? IDNO : IDOK;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) platform::report("%s: %s", caption, text);
  return chosen;
}


}  // namespace platform::host
