// Menus as data: creating, loading from resources, changing items and attaching menu bars.
#include <cctype>
#include <map>

#include "platform/kernel.h"
#include "user/menu_internal.h"
#include "user/window_system.h"

namespace platform::user::menus {
namespace {

// Holds every menu by handle; a popup item stores only the handle of its submenu, so trees are
// links between entries of this table. The API functions look handles up through find, and those
// that address a single item go through locate, which turns a command id or a position into a menu
// and an index. Changes that can alter a bar's look are followed by a redraw of the windows
// showing that menu. Windows hold just the handle, so DestroyMenu detaches a menu before its entry
// is erased.
std::map<HMENU, Menu> table;
HMENU nextHandle = 0x0100;

HMENU allocate(bool isPopup) {
  // Handles run from 0x0100 to 0xFF00, 65025 values, and the limit is 61440 menus, so the search
  // below finds a free one. 0 is never handed out: it means no menu.
  if (table.size() >= 0xF000) return 0;
  while (table.count(nextHandle) || nextHandle == 0) nextHandle = nextHandle >= 0xFF00 ? 0x0100 : static_cast<HMENU>(nextHandle + 1);
  HMENU handle = nextHandle;
  // Moves on after each menu, so a freed handle is not given out again straight away.
  nextHandle = nextHandle >= 0xFF00 ? 0x0100 : static_cast<HMENU>(nextHandle + 1);
  table[handle].isPopup = isPopup;
  return handle;
}

HMENU build(const MenuResourceItem* items, std::size_t count, bool isPopup) {
  HMENU menu = allocate(isPopup);
  if (!menu) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    const MenuResourceItem& r = items[i];
    Item item;
    // MF_END only marks the end of a list in the resource; here count ends the loop.
    item.flags = r.flags & ~MF_END;
    item.id = r.id;
    item.text = r.text ? r.text : "";
    if (r.flags & MF_POPUP) item.popup = build(r.popup, r.popup ? r.popupCount : 0, true);
    // The menu is looked up again by handle, since build may have added submenus to the table in
    // between.
    table[menu].items.push_back(item);
  }
  return menu;
}

// Finds an item by command (searching popups) or by position; returns its menu and index.
bool locate(HMENU menu, UINT item, UINT flags, Menu** owner, std::size_t* index) {
  Menu* m = find(menu);
  if (!m) return false;
  // A position counts within this menu only, while a command id is also searched for in its
  // popups.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    *owner = m;
    *index = item;
    return true;
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    Item& it = m->items[i];
    if (it.popup) {
      // Depth first and in item order, so the first of several equal ids is found. On failure
      // owner and index are left untouched, which InsertMenu relies on.
      if (locate(it.popup, item, flags, owner, index)) return true;
    } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
      *owner = m;
      *index = i;
      return true;
    }
  }
  return false;
}

Item makeItem(UINT flags, UINT id, LPCSTR text) {
  Item item;
  // Keeps only what describes the item; lookup flags such as MF_BYPOSITION, which arrive in the
  // same argument, are dropped.
  item.flags = flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HELP | MF_MENUBARBREAK | MF_MENUBREAK);
  if (flags & MF_POPUP) {
    // With MF_POPUP the id argument carries the submenu's handle.
    item.popup = static_cast<HMENU>(id);
    if (Menu* p = find(item.popup)) p->isPopup = true;
  } else {
    item.id = id;
  }
  // For bitmap and owner-drawn items the text argument need not point to a string, so it is not
  // read.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.text = text;
  return item;
}

// Menus attached to windows are redrawn when their bar items change.
void redrawBarsShowing(HMENU menu) {
  for (HWND top : topLevelWindows()) {
    // Compares with the bar itself only; a change made through a popup's own handle needs no
    // redraw here, as popups are measured and drawn when they open.
    if (GetMenu(top) == menu) DrawMenuBar(top);
  }
}

}  // namespace

// The pointer stays valid while other menus are added, but not once this one is destroyed.
Menu* find(HMENU menu) {
  auto it = table.find(menu);
  return it == table.end() ? nullptr : &it->second;
}

// "&Open\tCtrl+O" has the label "&Open", prefix included, and the shortcut "Ctrl+O".
std::string label(const Item& item) {
  auto tab = item.text.find('\t');
  return tab == std::string::npos ? item.text : item.text.substr(0, tab);
}

std::string shortcut(const Item& item) {
  auto tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

char mnemonic(const Item& item) {
  const std::string& t = item.text;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '\t') break;
    if (t[i] == '&') {
      // A doubled "&" is a literal one and is stepped over: "Save && E&xit" gives 'X'.
      if (t[i + 1] == '&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
    }
  }
  return 0;
}

bool selectable(const Item& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

}  // namespace platform::user::menus

namespace platform::user {

void destroyMenuTree(HMENU menu) {
  menus::Menu* m = menus::find(menu);
  if (!m) return;
  std::vector<HMENU> popups;
  for (auto& item : m->items) {
    if (item.popup) popups.push_back(item.popup);
  }
  // The submenu handles were copied first because erasing frees the item list. Erasing before the
  // recursion also stops it if a submenu links back to this menu.
  menus::table.erase(menu);
  for (HMENU p : popups) destroyMenuTree(p);
}

// Numbering restarts too, so a handle kept from before may later name a different menu.
void resetMenus() {
  menus::table.clear();
  menus::nextHandle = 0x0100;
}

}  // namespace platform::user

using namespace platform::user;
using platform::user::menus::Item;
using platform::user::menus::Menu;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  start();
  const platform::resources::Entry* entry = platform::resources::find(platform::resources::Type::Menu, name);
  if (!entry || !entry->data) return 0;
  // The item count comes from the size of the resource; submenus carry their own counts.
  return menus::build(static_cast<const MenuResourceItem*>(entry->data), entry->size / sizeof(MenuResourceItem), false);
}

HMENU CreateMenu() {
  start();
  return menus::allocate(false);
}

HMENU CreatePopupMenu() {
  start();
  return menus::allocate(true);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
  Menu* m = menus::find(menu);
  if (!m) return FALSE;
  m->items.push_back(menus::makeItem(flags, id, text));
  menus::redrawBarsShowing(menu);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  Menu* m = menus::find(menu);
  if (!m) return FALSE;
  Menu* owner = m;
  std::size_t index = m->items.size();
  // Position 0xFFFFFFFF appends, and so does a position past the end: 7 in a menu of three items
  // inserts at 3. An unknown command id is refused. A known one may lie in a popup, and the new
  // item then goes in there, before it.
  if (position != 0xFFFFFFFFu && !menus::locate(menu, position, flags, &owner, &index)) {
    if (!(flags & MF_BYPOSITION)) return FALSE;
    index = m->items.size();
  }
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), menus::makeItem(flags, id, text));
  menus::redrawBarsShowing(menu);
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, position, flags, &owner, &index)) return FALSE;
  // The whole item is replaced, so a check mark or grayed state is lost unless flags sets it
  // again.
  owner->items[index] = menus::makeItem(flags, id, text);
  menus::redrawBarsShowing(menu);
  return TRUE;
}

// Takes the item out but leaves its popup in the table, so the popup can be attached again;
// DeleteMenu destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, position, flags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  menus::redrawBarsShowing(menu);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, position, flags, &owner, &index)) return FALSE;
  // Read before the erase, which invalidates the item.
  HMENU popup = owner->items[index].popup;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (popup) destroyMenuTree(popup);
  menus::redrawBarsShowing(menu);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  if (!menus::find(menu)) return FALSE;
  // A menu still attached would leave the window with a dead bar: detach it first.
  for (HWND top : topLevelWindows()) {
    if (GetMenu(top) == menu) SetMenu(top, 0);
  }
  destroyMenuTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return menus::find(menu) ? TRUE : FALSE; }

BOOL SetMenu(HWND window, HMENU menu) {
  Window* w = find(window);
  // Only top-level windows can have a menu bar; GetMenu likewise gives 0 for a child.
  if (!w || w->parent) return FALSE;
  if (menu && !menus::find(menu)) return FALSE;
  if (w->menu == menu) return TRUE;
  // Taken before the menu changes, because adding or removing the bar moves the client area and
  // frameChanged needs the old placement.
  RECT previous = clientPlacement(*w);
  w->menu = menu;
  frameChanged(*w, previous);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  Window* w = find(window);
  return w && !w->parent ? w->menu : 0;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menus::find(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0;
  return m->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menus::find(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menus::find(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0xFFFFFFFFu;
  const Item& item = m->items[static_cast<std::size_t>(position)];
  // A popup item has no command id and gives the same value as a position out of range.
  return item.popup ? 0xFFFFFFFFu : item.id;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, item, flags, &owner, &index)) return -1;
  Item& it = owner->items[index];
  UINT previous = it.flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so flags with neither of them enables the item. The return
  // value is the old pair of bits, or -1 if the item was not found.
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  if (owner == menus::find(menu)) menus::redrawBarsShowing(menu);
  return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, item, flags, &owner, &index)) return 0xFFFFFFFFu;
  Item& it = owner->items[index];
  DWORD previous = it.flags & MF_CHECKED;
  // No redraw follows, since the bar shows no check marks.
  it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, item, flags, &owner, &index)) return 0xFFFFFFFFu;
  const Item& it = owner->items[index];
  if (it.popup) {
    Menu* p = menus::find(it.popup);
    UINT count = p ? static_cast<UINT>(p->items.size()) : 0;
    // The item count goes in the high byte: a plain popup with five items gives 0x510, where 0x10
    // is MF_POPUP.
    return (count << 8) | (it.flags & 0xFF) | MF_POPUP;
  }
  return it.flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  Menu* owner = nullptr;
  std::size_t index = 0;
  if (!menus::locate(menu, item, flags, &owner, &index)) return 0;
  const std::string& text = owner->items[index].text;
  // Without a buffer the full length is returned, so a caller can ask for the size first.
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  // One place is kept for the terminator: "Edit" with size 4 is stored as "Edi" and gives 3.
  int n = std::min<int>(size - 1, static_cast<int>(text.size()));
  text.copy(buffer, static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

void DrawMenuBar(HWND window) {
  Window* w = find(window);
  if (!w || w->parent || !w->menu) return;
  // Marks the frame as needing paint and then paints at once, so the bar is up to date on return.
  w->ncPaintNeeded = true;
  paintNonClient(*w);
}
