// The SDL host's side of message boxes (drawn by the window system, nothing to add) and the
// desktop clipboard.
#include <SDL.h>

#include <string>

#include "host/host.h"

namespace platform::host {

void messageBoxOpened(HWND, HWND, LPCSTR, LPCSTR, UINT) {}

void setClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) SDL_Log("clipboard: %s", SDL_GetError());
}

bool getClipboardText(std::string& text) {
  if (!SDL_HasClipboardText()) return false;
  char* got = SDL_GetClipboardText();
  if (!got) return false;
  text = got;
  SDL_free(got);
  return true;
}

}  // namespace platform::host
