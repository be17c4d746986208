// Window classes, the handle table, creation and destruction, and the window tree.
#include <strings.h>

#include <algorithm>
#include <map>

#include "gdi/surface.h"
#include "host/host.h"
#include "kernel/codepage.h"
#include "user/instance_proxy.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// Owns the registered classes and the windows, and keeps the window tree in order. The handle
// table holds each window; topLevels and the children lists hold only handles, front first in
// z-order. CreateWindowEx enters a window in the table, gives a top-level one a surface and a host
// window, then sends the creation messages. DestroyWindow leads to destroyTree, which removes
// owned windows, sends WM_DESTROY from parent to child and then frees from child to parent. A
// message can run program code that destroys windows, so pointers are looked up again by handle
// after sending.
std::vector<std::shared_ptr<WindowClass>> classes;
std::map<HWND, std::unique_ptr<Window>> windows;
std::vector<HWND> topLevels;  // z-order, top first
constexpr HWND kFirstHandle = 0x0100;
constexpr HWND kLastHandle = 0xFF00;  // HWND_TOPMOST and HWND_NOTOPMOST stay out of reach
// Handles are even, as programs for this window API may rely on: WM_COMMAND from a control
// carries its handle in lParam, and bit 0 of lParam is then free to mark a call of the program's
// own.
constexpr int kHandleStep = 2;
// Both ends count: (0xFF00 - 0x0100) / 2 + 1 = 32513 handles.
constexpr std::size_t kHandleCount = (kLastHandle - kFirstHandle) / kHandleStep + 1;
HWND nextHandle = kFirstHandle;

HWND following(HWND handle) {
  // The end is tested before adding, so 0xFF00 is followed by 0x0100 and the sum never leaves the
  // range.
  return handle >= kLastHandle ? kFirstHandle : static_cast<HWND>(handle + kHandleStep);
}

HWND allocateHandle() {
  // The search below would not end with a full table, so that case is turned away first. Callers
  // take 0 as failure.
  if (windows.size() >= kHandleCount) return 0;
  // Handles are not reused soon, so a stale handle rarely names a new window.
  while (windows.count(nextHandle)) nextHandle = following(nextHandle);
  HWND handle = nextHandle;
  nextHandle = following(nextHandle);
  return handle;
}

void defaultPlacement(int& x, int& y, int& width, int& height) {
  static int cascade = 0;
  if (x == CW_USEDEFAULT) {
    // Successive windows step down and right: 40, 60 and so on to 180 for the eighth, then 40
    // again. A default x decides y as well, whatever y was passed; a default width does the same
    // for the height.
    x = 40 + 20 * (cascade % 8);
    y = 40 + 20 * (cascade % 8);
    ++cascade;
  }
  if (width == CW_USEDEFAULT) {
    width = 400;
    height = 300;
  }
}

platform::host::Frame frameOf(const Window& w) {
  if (w.isPopupMenu) return platform::host::Frame::None;
  // WS_CAPTION consists of the WS_BORDER and WS_DLGFRAME bits together, so the whole mask is
  // compared. A border alone would pass a plain non-zero test.
  if ((w.style & WS_CAPTION) == WS_CAPTION) return platform::host::Frame::Caption;
  if (w.style & (WS_BORDER | WS_DLGFRAME)) return platform::host::Frame::Border;
  return platform::host::Frame::None;
}

void sendSizeAndMove(Window& w) {
  RECT client = clientRect(w);
  send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                             static_cast<WORD>(client.bottom - client.top)));
  if (!find(w.handle)) return;
  // WM_MOVE carries the client origin: within the parent's client area for a child, on the screen
  // for a top-level window.
  POINT origin = isChild(w) ? POINT{client.left, client.top} : clientOriginOnScreen(w);
  send(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

// Destroys w's children and owned windows, then w itself, in the classic message order.
void destroyTree(HWND handle);

void sendDestroy(HWND handle) {
  Window* w = find(handle);
  if (!w) return;
  send(*w, WM_DESTROY, 0, 0);
  // The WM_DESTROY handler may have destroyed this window already, so the old pointer cannot be
  // trusted.
  w = find(handle);
  if (!w) return;
  // A copy, because handlers can change the list during the walk. A child that has gone meanwhile
  // is skipped by the lookup.
  std::vector<HWND> kids = w->children;
  for (HWND child : kids) sendDestroy(child);
}

void finalDestroy(HWND handle) {
  Window* w = find(handle);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  // Children are freed before their parent, so a child's WM_NCDESTROY handler still finds the
  // parent in the table.
  for (HWND child : kids) finalDestroy(child);
  w = find(handle);
  if (!w) return;
  send(*w, WM_NCDESTROY, 0, 0);
  // Cleared after WM_NCDESTROY, so that timers set or messages posted by its handler go too.
  killTimersOf(handle);
  dropMessagesFor(handle);
  windowGoingAway(handle);
  w = find(handle);
  if (!w) return;
  if (w->parent) {
    if (Window* parent = find(w->parent)) {
      auto& siblings = parent->children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
  } else {
    // The host holds a plain pointer to this window's surface, so its window must go before the
    // table entry, which owns the surface, is erased.
    platform::host::destroyWindow(handle);
    topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), handle), topLevels.end());
  }
  windows.erase(handle);
}

void destroyTree(HWND handle) {
  Window* w = find(handle);
  // A DestroyWindow call for the same window from one of its own handlers stops here instead of
  // starting a second teardown.
  if (!w || w->destroying) return;
  w->destroying = true;
  // Owned windows (dialogs, popups) go first.
  if (!w->parent) {
    // The loop walks a copy because each DestroyWindow removes entries from topLevels. An owned
    // window takes the windows it owns along in the same way.
    for (HWND other : std::vector<HWND>(topLevels)) {
      Window* o = find(other);
      if (o && o->owner == handle) DestroyWindow(other);
    }
  }
  w = find(handle);
  if (!w) return;
  if (w->style & WS_VISIBLE) {
    // Uncover what lies beneath without sending messages to a dying window.
    w->style &= ~WS_VISIBLE;
    if (w->parent) {
      if (Window* parent = find(w->parent)) {
        RECT r = w->rect;
        // The child's rectangle is already in the parent's client coordinates, so it can be
        // invalidated as it is.
        invalidateWindow(*parent, &r, true, false);
      }
    } else {
      platform::host::showWindow(handle, platform::host::Show::Hide, false);
    }
  }
  // Focus and capture leave before WM_DESTROY is sent. finalDestroy repeats this, since handlers
  // run in between.
  windowGoingAway(handle);
  sendDestroy(handle);
  finalDestroy(handle);
}

}  // namespace

Window* find(HWND handle) {
  if (!handle) return nullptr;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : it->second.get();
}

// An unknown handle makes at() throw; use find when the window may be gone.
Window& get(HWND handle) { return *windows.at(handle); }

bool isChild(const Window& w) { return (w.style & WS_CHILD) != 0 && w.parent != 0; }

HWND topLevelOf(HWND handle) {
  // Climbs through the parents to the window that has none; a handle that cannot be found gives 0.
  Window* w = find(handle);
  while (w && w->parent) w = find(w->parent);
  return w ? w->handle : 0;
}

// Returned by value, so a caller can close windows while walking the list.
std::vector<HWND> topLevelWindows() { return topLevels; }

void forgetTopLevel(HWND handle) {
  topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), handle), topLevels.end());
}

void raiseTopLevel(HWND handle) {
  auto it = std::find(topLevels.begin(), topLevels.end(), handle);
  if (it == topLevels.end()) return;
  topLevels.erase(it);
  Window* w = find(handle);
  // Topmost windows stay above the others.
  auto pos = topLevels.begin();
  if (w && !w->topmost) {
    while (pos != topLevels.end() && find(*pos) && find(*pos)->topmost) ++pos;
  }
  // With topmost T before A and B, raising B gives T, B, A. A topmost window goes to the very
  // front.
  topLevels.insert(pos, handle);
}

std::shared_ptr<WindowClass> findClass(const char* name) {
  // A small integer can be passed in place of a name; it is not an address and must not be read as
  // a string.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (auto& c : classes) {
    if (strcasecmp(c->name.c_str(), name) == 0) return c;
  }
  return nullptr;
}

void resetWindows() {
  // Destroyed one by one so that the procedures get their closing messages. A window that went
  // with its owner is no longer found, and its turn does nothing.
  for (HWND top : std::vector<HWND>(topLevels)) DestroyWindow(top);
  windows.clear();
  topLevels.clear();
  classes.clear();
  nextHandle = kFirstHandle;
}

}  // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* info) {
  start();
  if (!info || !info->lpszClassName || !info->lpfnWndProc || IS_INTRESOURCE(info->lpszClassName)) return 0;
  if (findClass(info->lpszClassName)) return 0;
  auto c = std::make_shared<WindowClass>();
  c->name = info->lpszClassName;
  c->info = *info;
  c->info.lpszClassName = nullptr;  // the caller's string need not outlive the call
  c->info.lpszMenuName = nullptr;
  c->extra.assign(static_cast<std::size_t>(std::max(0, info->cbClsExtra)), 0);
  classes.push_back(c);
  // The first class gets 0xC001, so a success is never mistaken for the 0 of a failure.
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto c = findClass(className);
  if (!c) return FALSE;
  classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
  return TRUE;  // windows of the class keep their shared copy
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* info) {
  start();
  auto c = findClass(className);
  if (!c || !info) return FALSE;
  *info = c->info;
  // The stored copy has no name pointer, so the caller's own string is handed back.
  info->lpszClassName = className;
  return TRUE;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  start();
  auto windowClass = findClass(className);
  if (!windowClass) return 0;
  bool child = (style & WS_CHILD) != 0;
  Window* parentWindow = find(parent);
  if (child && !parentWindow) return 0;
  HWND handle = allocateHandle();
  if (!handle) return 0;

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.handle = handle;
  w.windowClass = windowClass;
  w.procedure = windowClass->info.lpfnWndProc;
  // Visibility is held back until creation has succeeded; ShowWindow at the end acts on the flag
  // in the caller's style.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  w.text = windowName ? windowName : "";
  w.instance = instance;
  w.extra.assign(static_cast<std::size_t>(std::max(0, windowClass->info.cbWndExtra)), 0);
  w.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  w.isPopupMenu = windowClass->name == "#32768";
  if (child) {
    w.parent = parent;
    // A child has no menu bar, and this argument carries its control id instead.
    w.id = menu;
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    // An owner is a top-level window: naming a child as the parent makes the window that contains
    // it the owner.
    w.owner = parent ? topLevelOf(parent) : 0;
    w.menu = IsMenu(menu) ? menu : 0;
    defaultPlacement(x, y, width, height);
  }
  // A negative size collapses to nothing: x 10 with width -5 gives left and right both 10.
  w.rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  // In the table before the first message, so that handlers can use the handle. Moving the pointer
  // leaves the window where it is, and w stays valid.
  windows.emplace(handle, std::move(owned));

  if (child) {
    parentWindow->children.push_back(handle);
  } else {
    topLevels.push_back(handle);
    // raiseTopLevel only moves handles that are listed, hence the push first; it then puts a
    // normal window below the topmost ones.
    raiseTopLevel(handle);
    w.surface = std::make_unique<platform::gdi::Surface>();
    resizeSurface(w);
    platform::host::WindowSpec spec;
    spec.window = handle;
    spec.title = platform::codepage::toUtf8(w.text);
    spec.frame = frameOf(w);
    spec.topmost = w.topmost;
    spec.owner = w.owner;
    // The surface begins at the menu bar, above the client area. An outer top of 40, a top inset
    // of 39 and a menu bar of 18 give 40 + 39 - 18 = 61.
    spec.surfaceOrigin = POINT{w.rect.left + clientInsets(w).left, w.rect.top + clientInsets(w).top - menuBarHeight(w)};
    spec.surface = w.surface.get();
    platform::host::createWindow(spec);
  }

  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  // Position and size are the resolved ones, with CW_USEDEFAULT already replaced, while style
  // below is still the caller's, WS_VISIBLE included.
  cs.x = x;
  cs.y = y;
  cs.style = style;
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A zero result refuses the window. The handler may also have destroyed it, in which case the
  // DestroyWindow call finds nothing to do.
  if (!send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !find(handle)) {
    DestroyWindow(handle);
    return 0;
  }
  if (send(get(handle), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !find(handle)) {
    DestroyWindow(handle);
    return 0;
  }
  Window& created = get(handle);
  created.created = true;
  if (created.needSize) {
    created.needSize = false;
    sendSizeAndMove(created);
  }
  if (!find(handle)) return 0;
  invalidateWindow(get(handle), nullptr, true, true);
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // Showing sends messages too, so the window may have gone by now; the caller must not receive a
  // dead handle.
  return find(handle) ? handle : 0;
}

BOOL DestroyWindow(HWND window) {
  if (!find(window)) return FALSE;
  destroyTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  Window* w = find(window);
  // False from the moment destroyTree marks the window, although find still returns it until it is
  // erased.
  return w && !w->destroying ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND window) {
  Window* w = find(window);
  // Follows parents to any depth but not owners, so a dialog is no child of its owner, nor a
  // window of itself.
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = find(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND window) {
  Window* w = find(window);
  if (!w) return 0;
  return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND window, HWND newParent) {
  Window* w = find(window);
  Window* p = find(newParent);
  if (!w || !p || !w->parent) return 0;
  HWND old = w->parent;
  if (Window* op = find(old)) {
    op->children.erase(std::remove(op->children.begin(), op->children.end(), window), op->children.end());
  }
  // Added at the back, below the new siblings. Its rectangle is kept and now counts from the new
  // parent's client area.
  p->children.push_back(window);
  w->parent = newParent;
  invalidateWindow(*w, nullptr, true, true);
  return old;
}

HWND GetWindow(HWND window, UINT relation) {
  Window* w = find(window);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const std::vector<HWND>* siblings = &topLevels;
  if (w->parent) siblings = &get(w->parent).children;
  auto it = std::find(siblings->begin(), siblings->end(), window);
  if (it == siblings->end()) return 0;
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // Next means lower in z-order and previous means higher; past either end the answer is 0.
    case GW_HWNDNEXT: return it + 1 == siblings->end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == siblings->begin() ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) return topLevels.empty() ? 0 : topLevels.front();
  return GetWindow(window, GW_CHILD);
}

// There is no desktop window in the table. GetTopWindow takes the same 0 to mean the top-level
// windows.
HWND GetDesktopWindow() { return 0; }

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  start();
  // A second instance finds the first one's window through its socket.
  if (HWND proxy = findInstanceProxy(className)) return proxy;
  return findLocalWindow(className, windowName);
}

HWND platform::user::findLocalWindow(LPCSTR className, LPCSTR windowName) {
  if (className && IS_INTRESOURCE(className)) return 0;
  // Searched from the front, so the highest match wins. A null argument matches anything; the
  // class is compared without regard to case, the title exactly.
  for (HWND top : topLevels) {
    Window& w = get(top);
    if (w.destroying || w.isPopupMenu) continue;
    if (className && strcasecmp(w.windowClass->name.c_str(), className) != 0) continue;
    if (windowName && w.text != windowName) continue;
    return top;
  }
  return 0;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* p = find(parent);
  if (!p) return 0;
  for (HWND child : p->children) {
    // Only direct children are looked at, and the id is cut to the 16 bits that are stored: -1
    // finds a child whose id is 0xFFFF.
    if (get(child).id == static_cast<WORD>(id)) return child;
  }
  return 0;
}

int GetDlgCtrlID(HWND window) {
  Window* w = find(window);
  return w ? w->id : 0;
}

int GetClassName(HWND window, LPSTR buffer, int size) {
  Window* w = find(window);
  if (!w || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: "Edit" with size 4 yields "Edi" and returns 3.
  int n = std::min<int>(size - 1, static_cast<int>(w->windowClass->name.size()));
  std::copy_n(w->windowClass->name.data(), n, buffer);
  buffer[n] = '\0';
  return n;
}
