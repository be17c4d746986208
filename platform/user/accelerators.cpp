// Keyboard shortcut tables and their translation into WM_COMMAND before a key is dispatched.
#include <strings.h>

#include <map>
#include <vector>

#include "platform/kernel.h"
#include "user/menu_internal.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

std::map<HACCEL, std::vector<ACCEL>> tables;
HACCEL nextHandle = 0x0100;

HACCEL store(const ACCEL* entries, std::size_t count) {
  if (tables.size() >= 0xF000) return 0;
  while (tables.count(nextHandle)) nextHandle = nextHandle >= 0xFF00 ? 0x0100 : static_cast<HACCEL>(nextHandle + 1);
  HACCEL handle = nextHandle;
  nextHandle = nextHandle >= 0xFF00 ? 0x0100 : static_cast<HACCEL>(nextHandle + 1);
  tables[handle].assign(entries, entries + count);
  return handle;
}

// The character a key-down would make through TranslateMessage (0 for none).
unsigned charOfKeyDown(const MSG& m) {
  unsigned ch = static_cast<unsigned>((m.lParam >> 16) & 0xFF);
  bool control = GetKeyState(VK_CONTROL) < 0;
  if (control) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 1;
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
    return 0;
  }
  return ch;
}

bool matches(const ACCEL& a, const MSG& m) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  bool alt = GetKeyState(VK_MENU) < 0;
  bool keyDown = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
  if (a.fVirt & FVIRTKEY) {
    if (!keyDown || m.wParam != a.key) return false;
    return shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) && alt == ((a.fVirt & FALT) != 0);
  }
  // Character entries: Alt must match; Shift and Ctrl are already in the character.
  if (alt != ((a.fVirt & FALT) != 0)) return false;
  unsigned ch = 0;
  if (keyDown) {
    ch = charOfKeyDown(m);
  } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
    ch = m.wParam;
  }
  return ch != 0 && ch == a.key;
}

// Where the command sits in the window's menu: popup index and item, for WM_INITMENUPOPUP and
// for the item's state.
bool findInMenuBar(HMENU bar, UINT command, int* popupIndex, HMENU* popup) {
  menus::Menu* m = menus::find(bar);
  if (!m) return false;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const menus::Item& item = m->items[i];
    if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == command) {
      *popupIndex = -1;
      *popup = 0;
      return true;
    }
    if (item.popup && GetMenuState(item.popup, command, MF_BYCOMMAND) != 0xFFFFFFFFu) {
      *popupIndex = static_cast<int>(i);
      *popup = item.popup;
      return true;
    }
  }
  return false;
}

constexpr unsigned kSelectAll = 0x01;  // Ctrl+A
constexpr unsigned kCopy = 0x03;       // Ctrl+C
constexpr unsigned kPaste = 0x16;      // Ctrl+V
constexpr unsigned kCut = 0x18;        // Ctrl+X

// A text field's own editing keys: Ctrl+A, C, V and X, and the older Shift+Insert,
// Ctrl+Insert and Shift+Delete.
bool isEditingKey(const MSG& m) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  if (GetKeyState(VK_MENU) < 0) return false;
  if (m.message == WM_KEYDOWN) {
    if (m.wParam == VK_INSERT) return shift != control;
    if (m.wParam == VK_DELETE) return shift && !control;
  }
  unsigned ch = m.message == WM_KEYDOWN ? charOfKeyDown(m) : m.message == WM_CHAR ? static_cast<unsigned>(m.wParam) : 0;
  return ch == kSelectAll || ch == kCopy || ch == kPaste || ch == kCut;
}

bool isTextField(HWND window) {
  char name[16] = {};
  return window && GetClassName(window, name, sizeof name) > 0 && strcasecmp(name, "edit") == 0;
}

}  // namespace

void resetAccelerators() {
  tables.clear();
  nextHandle = 0x0100;
}

}  // namespace platform::user

using namespace platform::user;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  start();
  const platform::resources::Entry* entry = platform::resources::find(platform::resources::Type::Accelerators, name);
  if (!entry || !entry->data) return 0;
  return store(static_cast<const ACCEL*>(entry->data), entry->size / sizeof(ACCEL));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  start();
  if (!entries || count <= 0) return 0;
  return store(entries, static_cast<std::size_t>(count));
}

BOOL DestroyAcceleratorTable(HACCEL table) { return tables.erase(table) ? TRUE : FALSE; }

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (!message || !IsWindow(window)) return 0;
  UINT kind = message->message;
  if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN && kind != WM_CHAR && kind != WM_SYSCHAR) return 0;
  auto it = tables.find(table);
  if (it == tables.end()) return 0;
  if (!IsWindowEnabled(window)) return 0;
  // In a text field its own editing keys come first; the program's shortcuts everywhere else.
  if (isTextField(message->hwnd) && isEditingKey(*message)) return 0;
  for (const ACCEL& a : it->second) {
    if (!matches(a, *message)) continue;
    HMENU bar = GetMenu(window);
    int popupIndex = -1;
    HMENU popup = 0;
    if (bar && findInMenuBar(bar, a.cmd, &popupIndex, &popup)) {
      // As a menu choice would: the menu is brought up to date before its state is read.
      SendMessage(window, WM_INITMENU, bar, 0);
      if (popup && IsWindow(window)) SendMessage(window, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(popupIndex), 0));
      UINT state = GetMenuState(bar, a.cmd, MF_BYCOMMAND);
      if (state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED))) return 1;
    }
    if (IsWindow(window)) SendMessage(window, WM_COMMAND, a.cmd, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}
