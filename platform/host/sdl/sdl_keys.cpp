// Lookup tables from SDL keys to virtual keys, and the few characters a key-down carries itself:
// typed text comes from SDL's text-input events, in whatever layout the desktop uses.
#include <cstring>

#include "platform/user.h"
#include "sdl_host.h"

namespace platform::host::sdl {
namespace {

struct KeyEntry {
  SDL_Keycode key;
  UINT vk;
};

// Several keys may share one virtual key (both Shifts give VK_SHIFT, both Enters VK_RETURN), so
// the table can't be read backwards. Letters and the top-row digits are absent because
// virtualKeyOf computes them. Right Alt has no entry and so gives 0, in step with characterOf,
// which tests only the left Alt.
constexpr KeyEntry kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},    {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},      {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_F1, VK_F1},            {SDLK_F2, VK_F2},            {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},            {SDLK_F5, VK_F5},            {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},            {SDLK_F8, VK_F8},            {SDLK_F9, VK_F9},
    {SDLK_F10, VK_F10},          {SDLK_F11, VK_F11},          {SDLK_F12, VK_F12},
    {SDLK_KP_0, VK_NUMPAD0},     {SDLK_KP_1, VK_NUMPAD0 + 1}, {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4}, {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9}, {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},  {SDLK_EQUALS, VK_OEM_PLUS},  {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},  {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},  {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
    {SDLK_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE}, {SDLK_AUDIOSTOP, VK_MEDIA_STOP},
    {SDLK_AUDIOPREV, VK_MEDIA_PREV_TRACK}, {SDLK_AUDIONEXT, VK_MEDIA_NEXT_TRACK},
};

}  // namespace

UINT virtualKeyOf(SDL_Keycode key) {
  // SDL names letters by their lower-case ASCII code while virtual keys use the upper-case one:
  // SDLK_c is 0x63 and becomes 'A' + 2, 'C' (0x43).
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  for (const KeyEntry& e : kKeys) {
    if (e.key == key) return e.vk;
  }
  return 0;
}

unsigned char characterOf(SDL_Keycode key, Uint16 modifiers) {
  // These keys are settled before the modifiers are looked at, so Ctrl+Return still gives '\r'.
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    default: break;
  }
  // Ctrl+letter makes a control character and Alt+key a mnemonic; neither comes as text.
  if (!(modifiers & (KMOD_CTRL | KMOD_LALT))) return 0;
  // The range keeps out keys without a character: SDLK_F1 is 0x4000003A, and the cast alone would
  // cut it down to ':' (0x3A). Space and Delete fall outside it too. The key's code is returned as
  // it stands, without Shift or Ctrl applied: Ctrl+C gives 'c', not 0x03.
  if (key > 0x20 && key < 0x7F) return static_cast<unsigned char>(key);
  return 0;
}

}  // namespace platform::host::sdl
