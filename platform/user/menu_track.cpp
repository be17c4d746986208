// Menu tracking: the nested loop that runs while a menu is open, driven by the mouse and the
// keyboard (Alt or F10, mnemonics, arrows, Enter, Escape). Timers and painting go on meanwhile.
// A choice is posted to the owner as WM_COMMAND (wParam the id, lParam 0) once the menu closes.
// Popups inside popups are not offered: the program's menus are one level deep.
#include <cctype>

#include "platform/gdi.h"
#include "user/menu_internal.h"
#include "user/window_system.h"

namespace platform::user::menus {
namespace {

// A menu session is a Tracker on the stack of trackMenuBar or TrackPopupMenu, which open the first
// state and then hand over to run. Its modal loop passes each message to filter, which sends
// mouse, key and character input to its handler. The handlers move the highlight, open and close
// popups and at the end set done; run then closes the popup and posts the chosen command. While a
// session is active, current points at its Tracker, and the popup's window procedure and the bar
// painting read the highlight from there.
constexpr const char* kPopupClass = "#32768";

// A bar title can be highlighted with no popup open: barSelected is then set while popupWindow is
// 0. Setting done alone cancels; command counts only if chosen is set as well.
struct Tracker {
  HWND owner = 0;   // the top-level window whose bar is tracked, or the popup's owner
  HWND notify = 0;  // where the choice goes
  HMENU bar = 0;  // 0 for TrackPopupMenu
  int barSelected = -1;
  HMENU popup = 0;
  HWND popupWindow = 0;
  int popupSelected = -1;
  bool pressedInMenu = false;  // the left button went down on the menu and is still down
  bool openedByThisPress = false;
  bool done = false;
  bool chosen = false;
  UINT command = 0;
};

// Null while no menu is open, which is how both entry points refuse a second menu. It points into
// a stack frame, so it must be reset before that frame ends.
Tracker* current = nullptr;

LRESULT popupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claims the background as erased, since drawPopup fills the whole popup anyway; this avoids
      // flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      // A paint that arrives before showPopup has stored the window handle draws nothing.
      // BeginPaint and EndPaint still run, or the area would stay invalid and WM_PAINT would keep
      // coming.
      if (current && current->popupWindow == window) drawPopup(dc, current->popup, current->popupSelected);
      EndPaint(window, &ps);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Screen position of the bar's top left corner. The top inset includes the bar, so its height is
// taken off again: a window at y = 50 with an inset of 42 and a bar of 20 gives 72. The owner must
// still exist.
POINT barOrigin(const Tracker& t) {
  Window& w = get(t.owner);
  RECT in = clientInsets(w);
  return POINT{w.rect.left + in.left, w.rect.top + in.top - menuBarHeight(w)};
}

int titleAt(const Tracker& t, POINT screen) {
  if (!t.bar || !IsWindow(t.owner)) return -1;
  POINT o = barOrigin(t);
  return menuBarItemAt(t.owner, POINT{screen.x - o.x, screen.y - o.y});
}

// Gives -1 both outside the popup and on its frame; onMouse tells the two apart with insidePopup.
// Separators and grayed items are returned like others, and choose turns them down later.
int popupItemAt(const Tracker& t, POINT screen) {
  if (!t.popupWindow) return -1;
  RECT r;
  GetWindowRect(t.popupWindow, &r);
  if (!PtInRect(&r, screen)) return -1;
  PopupLayout layout = popupLayout(t.popup);
  POINT p{screen.x - r.left, screen.y - r.top};
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    if (PtInRect(&layout.items[i], p)) return static_cast<int>(i);
  }
  return -1;
}

bool insidePopup(const Tracker& t, POINT screen) {
  if (!t.popupWindow) return false;
  RECT r;
  GetWindowRect(t.popupWindow, &r);
  return PtInRect(&r, screen) != FALSE;
}

void redrawBar(Tracker& t) {
  // The painting asks highlightedBarItem for the title, so the highlight only shows while current
  // points at this tracker.
  if (t.bar && IsWindow(t.owner)) DrawMenuBar(t.owner);
}

void redrawPopup(Tracker& t) {
  if (t.popupWindow) {
    InvalidateRect(t.popupWindow, nullptr, FALSE);
    UpdateWindow(t.popupWindow);
  }
}

void selectItem(Tracker& t, int index) {
  // Mouse moves within one item end here, without a repaint or another WM_MENUSELECT to the owner.
  if (t.popupSelected == index) return;
  t.popupSelected = index;
  redrawPopup(t);
  Menu* m = find(t.popup);
  if (m && index >= 0 && IsWindow(t.owner)) {
    const Item& item = m->items[static_cast<std::size_t>(index)];
    // A popup item is reported by its popup handle, a plain one by its command id.
    WPARAM id = item.popup ? item.popup : static_cast<WPARAM>(item.id);
    SendMessage(t.owner, WM_MENUSELECT, id, MAKELPARAM(static_cast<WORD>(item.flags), t.popup));
  }
}

void closePopup(Tracker& t) {
  if (t.popupWindow) {
    HWND w = t.popupWindow;
    // Cleared before the window is destroyed, so that messages sent during the destruction no
    // longer find an open popup.
    t.popupWindow = 0;
    DestroyWindow(w);
  }
  t.popup = 0;
  t.popupSelected = -1;
}

int firstSelectable(HMENU menu, int from, int step) {
  Menu* m = find(menu);
  if (!m || m->items.empty()) return -1;
  int n = static_cast<int>(m->items.size());
  for (int k = 1; k <= n; ++k) {
    // The double remainder wraps at both ends: with three items, from 0 with step -1 gives 2, and
    // from -1 with step 1 gives 0. Only separators are skipped, so grayed items can be highlighted
    // though not chosen.
    int i = ((from + step * k) % n + n) % n;
    if (!(m->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) return i;
  }
  return -1;
}

void showPopup(Tracker& t, HMENU popup, POINT screen) {
  // Sent before the layout is measured, so that the owner can still change, gray or check items.
  // The position is the bar title's index, or 0 for a popup without a bar.
  if (IsWindow(t.owner)) SendMessage(t.owner, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(std::max(t.barSelected, 0)), 0));
  if (t.done) return;
  PopupLayout layout = popupLayout(popup);
  t.popup = popup;
  t.popupSelected = -1;
  t.popupWindow = CreateWindowEx(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, screen.x, screen.y, layout.width,
                                 layout.height, t.owner, 0, 0, nullptr);
  if (t.popupWindow) {
    // Shown without activation: the owner stays the active window while its menu is open.
    ShowWindow(t.popupWindow, SW_SHOWNA);
    UpdateWindow(t.popupWindow);
  }
}

// Highlights bar title index and opens its popup (selecting its first item when asked).
void openTitle(Tracker& t, int index, bool selectFirst) {
  closePopup(t);
  // Must be set before showPopup, which reports this index to the owner.
  t.barSelected = index;
  redrawBar(t);
  Menu* bar = find(t.bar);
  if (!bar || index < 0) return;
  const Item& title = bar->items[static_cast<std::size_t>(index)];
  // A title without a popup is only highlighted; Enter chooses it.
  if (!title.popup) return;
  std::vector<RECT> rects = barLayout(t.bar);
  POINT o = barOrigin(t);
  showPopup(t, title.popup, POINT{o.x + rects[static_cast<std::size_t>(index)].left, o.y + kMenuHeight});
  if (selectFirst) selectItem(t, firstSelectable(t.popup, -1, 1));
}

void choose(Tracker& t, const Item& item) {
  // A refused item leaves done unset, so the menu stays open.
  if (!selectable(item) || item.popup) return;
  t.chosen = true;
  t.command = item.id;
  t.done = true;
}

// letter must be upper case, as mnemonic returns it. If titles share a letter, the first one wins.
int titleWithMnemonic(const Tracker& t, char letter) {
  Menu* bar = find(t.bar);
  if (!bar) return -1;
  for (std::size_t i = 0; i < bar->items.size(); ++i) {
    if (mnemonic(bar->items[i]) == letter) return static_cast<int>(i);
  }
  return -1;
}

void onMouse(Tracker& t, const MSG& m) {
  UINT kind = m.message;
  // Non-client mouse messages come in the same order as the client ones, so shifting the range is
  // enough: WM_NCLBUTTONDOWN, 0xA1, becomes WM_LBUTTONDOWN, 0x201.
  if (kind >= WM_NCMOUSEMOVE && kind <= WM_NCMOUSEMOVE + 9) kind = kind - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  bool move = kind == WM_MOUSEMOVE;
  bool down = kind == WM_LBUTTONDOWN || kind == WM_LBUTTONDBLCLK;
  bool up = kind == WM_LBUTTONUP;
  bool otherDown = kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN;
  POINT pt = m.pt;
  int title = titleAt(t, pt);
  int item = popupItemAt(t, pt);

  if (title >= 0) {
    if (down) {
      if (title == t.barSelected && t.popupWindow) {
        t.done = true;  // a click on the open title closes the menu
        return;
      }
      openTitle(t, title, false);
      t.pressedInMenu = true;
    } else if (move && title != t.barSelected && (t.popupWindow || t.pressedInMenu)) {
      openTitle(t, title, false);
    } else if (up) {
      // Releasing on a title keeps its popup open, so a menu can be used by clicking as well as by
      // dragging.
      t.pressedInMenu = false;
    }
    return;
  }
  if (item >= 0) {
    if (move || down) selectItem(t, item);
    if (down) t.pressedInMenu = true;
    if (up) {
      t.pressedInMenu = false;
      Menu* menu = find(t.popup);
      if (menu) choose(t, menu->items[static_cast<std::size_t>(item)]);
    }
    return;
  }
  if (insidePopup(t, pt)) return;  // the frame
  if (down || otherDown) {
    t.done = true;
  } else if (move && t.popupWindow) {
    selectItem(t, -1);
  } else if (up && t.pressedInMenu) {
    t.done = true;
  }
}

void onKey(Tracker& t, MSG& m) {
  switch (m.wParam) {
    case VK_ESCAPE:
      // In a bar menu the first Escape closes the popup and leaves the title highlighted, and the
      // second ends tracking. A popup without a bar ends at once.
      if (t.popupWindow && t.bar) {
        closePopup(t);
      } else {
        t.done = true;
      }
      return;
    case VK_MENU:
    case VK_F10:
      t.done = true;
      return;
    case VK_LEFT:
    case VK_RIGHT: {
      if (!t.bar) return;
      bool wasOpen = t.popupWindow != 0;
      int next = firstSelectable(t.bar, t.barSelected, m.wParam == VK_RIGHT ? 1 : -1);
      if (next < 0) return;
      if (wasOpen) {
        openTitle(t, next, true);
      } else {
        t.barSelected = next;
        redrawBar(t);
      }
      return;
    }
    case VK_UP:
    case VK_DOWN:
      if (t.popupWindow) {
        // With nothing selected, Up starts from 0 so that the step back wraps to the last item;
        // from -1 it would land on the one before it.
        selectItem(t, firstSelectable(t.popup, t.popupSelected < 0 && m.wParam == VK_UP ? 0 : t.popupSelected,
                                      m.wParam == VK_DOWN ? 1 : -1));
      } else if (t.bar && t.barSelected >= 0) {
        openTitle(t, t.barSelected, true);
      }
      return;
    case VK_RETURN: {
      if (t.popupWindow) {
        Menu* menu = find(t.popup);
        if (menu && t.popupSelected >= 0) choose(t, menu->items[static_cast<std::size_t>(t.popupSelected)]);
      } else if (Menu* bar = find(t.bar); bar && t.barSelected >= 0) {
        const Item& title = bar->items[static_cast<std::size_t>(t.barSelected)];
        if (title.popup) {
          openTitle(t, t.barSelected, true);
        } else {
          choose(t, title);
        }
      }
      return;
    }
    default:
      // Turns the key into a character message, which comes back through filter and reaches onChar
      // as a mnemonic.
      TranslateMessage(&m);
      return;
  }
}

void onChar(Tracker& t, const MSG& m) {
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(m.wParam)));
  if (t.popupWindow) {
    Menu* menu = find(t.popup);
    if (!menu) return;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
      if (mnemonic(menu->items[i]) != letter) continue;
      selectItem(t, static_cast<int>(i));
      // A grayed or disabled match is highlighted but not chosen, and the search ends at the first
      // match either way.
      choose(t, menu->items[i]);
      return;
    }
    MessageBeep(0);
    return;
  }
  int title = titleWithMnemonic(t, letter);
  if (title >= 0) {
    openTitle(t, title, true);
  } else {
    MessageBeep(0);
  }
}

bool filter(Tracker& t, MSG& m) {
  UINT kind = m.message;
  if ((kind >= WM_MOUSEFIRST && kind <= WM_MOUSELAST) || (kind >= WM_NCMOUSEMOVE && kind <= WM_NCMOUSEMOVE + 9)) {
    onMouse(t, m);
    return true;
  }
  if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN) {
    onKey(t, m);
    return true;
  }
  if (kind == WM_CHAR || kind == WM_SYSCHAR) {
    onChar(t, m);
    return true;
  }
  if (kind == WM_KEYUP || kind == WM_SYSKEYUP) return true;
  if (kind == WM_CANCELMODE) {
    t.done = true;
    return true;
  }
  // Closing the owner or a system command ends tracking, yet false is returned because the message
  // is not the menu's to consume.
  if (m.hwnd == t.owner && (kind == WM_CLOSE || kind == WM_SYSCOMMAND)) t.done = true;
  return false;
}

// Runs the loop and delivers the choice.
void run(Tracker& t) {
  Tracker* outer = current;
  current = &t;
  ReleaseCapture();
  // The owner may be destroyed by a message handled inside the loop, so its existence is checked
  // along with done.
  std::function<bool()> done = [&t] { return t.done || !IsWindow(t.owner); };
  ModalFilter f = [&t](MSG& m) { return filter(t, m); };
  runModalLoop(done, f);
  closePopup(t);
  // Reset while current still points at t, so that this redraw paints the bar without a highlight.
  t.barSelected = -1;
  redrawBar(t);
  current = outer;
  if (IsWindow(t.owner)) {
    // Flags of 0xFFFF with no menu handle tell the owner that the menu has closed.
    SendMessage(t.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    SendMessage(t.owner, WM_EXITMENULOOP, 0, 0);
    // notify is 0 for a bar menu, so the command goes to the owner, as it does when the notified
    // window is gone.
    HWND target = IsWindow(t.notify) ? t.notify : t.owner;
    if (t.chosen) PostMessage(target, WM_COMMAND, static_cast<WPARAM>(t.command), 0);
  }
}

}  // namespace

int highlightedBarItem(HWND window) {
  return current && current->owner == window && current->bar ? current->barSelected : -1;
}

}  // namespace platform::user::menus

namespace platform::user {

// Has to run before the first popup is opened, since showPopup creates its window from this class.
void registerMenuClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = menus::popupProc;
  wc.lpszClassName = menus::kPopupClass;
  wc.style = CS_SAVEBITS;
  RegisterClass(&wc);
}

// Starts in one of three ways: a mouse press opens title index, a mnemonic opens the matching
// title with its first item selected, and neither just highlights the first title. Returns only
// after the menu has closed.
void trackMenuBar(HWND window, int index, bool byMouse, char mnemonic) {
  using namespace menus;
  if (current) return;  // one menu at a time
  HMENU bar = GetMenu(window);
  Menu* m = menus::find(bar);
  if (!m || m->items.empty()) return;
  Tracker t;
  t.owner = window;
  t.bar = bar;
  SendMessage(window, WM_ENTERMENULOOP, 0, 0);
  SendMessage(window, WM_INITMENU, bar, 0);
  // The two messages above run the window's own code, which may have destroyed the window or
  // replaced its menu.
  if (!IsWindow(window) || GetMenu(window) != bar) return;
  current = &t;
  if (byMouse) {
    openTitle(t, index, false);
    t.pressedInMenu = true;
  } else if (mnemonic) {
    int title = titleWithMnemonic(t, static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic))));
    if (title < 0) {
      current = nullptr;
      MessageBeep(0);
      SendMessage(window, WM_EXITMENULOOP, 0, 0);
      return;
    }
    openTitle(t, title, true);
  } else {
    t.barSelected = firstSelectable(bar, -1, 1);
    redrawBar(t);
  }
  // run saves current and restores it at the end; left set, it would go on pointing at t after
  // this function returns.
  current = nullptr;
  run(t);
}

}  // namespace platform::user

// Blocks until the popup closes and returns TRUE even when nothing was chosen; the choice reaches
// owner as a posted WM_COMMAND. owner may be a child window: its top-level window then owns the
// popup. x and y are the popup's top left corner on the screen.
BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  using namespace platform::user;
  using namespace platform::user::menus;
  if (current || !menus::find(menu) || !IsWindow(owner)) return FALSE;
  Tracker t;
  t.owner = topLevelOf(owner);
  t.notify = owner;
  current = &t;
  SendMessage(owner, WM_ENTERMENULOOP, 0, 0);
  showPopup(t, menu, POINT{x, y});
  current = nullptr;
  run(t);
  return TRUE;
}
