// Window geometry: frames and client areas, moving, sizing, showing, z-order and hit testing.
#include <algorithm>

#include "gdi/surface.h"
#include "host/host.h"
#include "user/instance_proxy.h"
#include "user/window_system.h"

namespace platform::user {

// Works out where frames and client areas lie, and moves, sizes, shows and hit-tests windows. A
// window's rect is its outer edge, on the screen for a top-level window and in the parent's client
// area for a child; clientInsets gives what the frame takes from it. Position and size changes go
// through placeWindow, which updates the surface and the host and then sends WM_SIZE and WM_MOVE.
// A handler may destroy the window, so placeWindow and ShowWindow look the handle up again after
// sending. Hit tests go from the front top-level window down through its children.
RECT clientPlacement(const Window& w) {
  RECT c = clientRect(w);
  if (!isChild(w)) {
    POINT o = clientOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + (c.right - c.left), o.y + (c.bottom - c.top)};
  }
  return c;
}

namespace {

bool isTopLevelVisible(const Window& w) { return (w.style & WS_VISIBLE) && !w.parent; }

// Does nothing unless the leaving window is active. A visible owner comes first, then the first
// usable top-level window; if there is none, activation is dropped altogether.
void activateAnotherThan(HWND leaving) {
  if (GetActiveWindow() != leaving) return;
  Window* w = find(leaving);
  HWND next = 0;
  if (w && w->owner && IsWindowVisible(w->owner)) next = w->owner;
  for (HWND top : topLevelWindows()) {
    if (next) break;
    Window& t = get(top);
    if (top != leaving && isTopLevelVisible(t) && !t.isPopupMenu && !t.destroying && !t.minimized) next = top;
  }
  SetActiveWindow(next);
}

}  // namespace

// Uses a temporary Window holding just a style and a size, so the result is relative to the outer
// top left corner. That Window has no menu, so the menu's height is added here once.
RECT clientAreaOf(DWORD style, bool hasMenu, int outerWidth, int outerHeight) {
  Window w;
  w.style = style;
  w.rect = RECT{0, 0, outerWidth, outerHeight};
  RECT in = clientInsets(w);
  int menu = hasMenu && !(style & WS_CHILD) ? kMenuHeight : 0;
  return RECT{in.left, in.top + menu, outerWidth - in.right, outerHeight - in.bottom};
}

// The result holds the thickness of each side, not a position. Children get neither caption nor
// menu bar.
RECT clientInsets(const Window& w) {
  RECT in{};
  bool child = (w.style & WS_CHILD) != 0;
  int border = 0;
  if (child) {
    border = (w.style & WS_BORDER) ? kBorder : 0;
  } else if (!w.isPopupMenu && (w.style & (WS_BORDER | WS_DLGFRAME))) {
    border = kBorder;
  }
  in = RECT{border, border, border, border};
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a border alone
  // adds no caption.
  if (!child && (w.style & WS_CAPTION) == WS_CAPTION) in.top += kCaptionHeight;
  if (!child) in.top += menuBarHeight(w);
  // A scroll bar's own frame overlaps the border.
  if ((w.style & WS_VSCROLL) && w.vScroll.shown) in.right = kScrollSize;
  if ((w.style & WS_HSCROLL) && w.hScroll.shown) in.bottom = kScrollSize;
  return in;
}

RECT clientRect(const Window& w) {
  RECT in = clientInsets(w);
  RECT c{w.rect.left + in.left, w.rect.top + in.top, w.rect.right - in.right, w.rect.bottom - in.bottom};
  // A window smaller than its frame gets an empty client area instead of a negative one: 10 wide
  // with 20 of insets gives width 0.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

int menuBarHeight(const Window& w) { return (!w.parent && w.menu && !w.isPopupMenu) ? kMenuHeight : 0; }

// A top-level surface holds the menu bar and client area but not the border or caption, so the
// outer corner is at negative coordinates. With a border of 1, a caption of 20 and a menu of 18 it
// is (-1, -21).
POINT windowOriginInSurface(const Window& w) {
  if (!w.parent) {
    RECT in = clientInsets(w);
    return POINT{-in.left, -(in.top - menuBarHeight(w))};
  }
  const Window& parent = get(w.parent);
  POINT p = clientOriginInSurface(parent);
  return POINT{p.x + w.rect.left, p.y + w.rect.top};
}

// Calls windowOriginInSurface, which calls back here for the parent, until the top-level window is
// reached. There the result is (0, menu height).
POINT clientOriginInSurface(const Window& w) {
  POINT o = windowOriginInSurface(w);
  RECT in = clientInsets(w);
  return POINT{o.x + in.left, o.y + in.top};
}

// Adds up client offsets along the parent chain: a child at left 10 with a border of 1, in a
// parent whose client area starts at 100, begins at 111.
POINT clientOriginOnScreen(const Window& w) {
  if (!w.parent) {
    RECT in = clientInsets(w);
    return POINT{w.rect.left + in.left, w.rect.top + in.top};
  }
  POINT p = clientOriginOnScreen(get(w.parent));
  RECT c = clientRect(w);
  return POINT{p.x + c.left, p.y + c.top};
}

// Children have no surface of their own to look up here; they draw into that of their top-level
// window. Null when that window can't be found or has none.
gdi::Surface* surfaceOf(const Window& w) {
  Window* top = find(topLevelOf(w.handle));
  return top ? top->surface.get() : nullptr;
}

void resizeSurface(Window& w) {
  if (!w.surface) return;
  RECT in = clientInsets(w);
  int width = std::max(0, (w.rect.right - w.rect.left) - in.left - in.right);
  // The insets include the menu bar, but the surface has to hold it, so its height is added back.
  int height = std::max(0, (w.rect.bottom - w.rect.top) - in.top - in.bottom + menuBarHeight(w));
  // An unchanged size keeps the pixels and spares the host a resize.
  if (width == w.surface->width && height == w.surface->height) return;
  w.surface->resize(width, height, 0xC0C0C0);
  platform::host::resizeWindow(w.handle);
  w.ncPaintNeeded = true;
  invalidateWindow(w, nullptr, true, true);
}

// Applies a new outer rectangle and tells everyone who needs to know.
void placeWindow(Window& w, RECT rect, bool repaint, const RECT* previousClient) {
  // Copied now because w may be gone once WM_SIZE has been handled.
  HWND handle = w.handle;
  // frameChanged passes the old client area in, since by then the frame has changed and it can't
  // be worked out from w any more.
  RECT oldClient = previousClient ? *previousClient : clientPlacement(w);
  RECT oldRect = w.rect;
  if (w.parent && (w.style & WS_VISIBLE) && repaint) {
    // The parent has to repaint the area that the child leaves behind.
    if (Window* parent = find(w.parent)) invalidateWindow(*parent, &oldRect, true, false);
  }
  w.rect = rect;
  if (!w.parent) {
    resizeSurface(w);
    // The host is given the surface's corner, not the frame's: a top of 100, with insets of 39
    // that include a menu of 18, gives 121.
    platform::host::moveWindow(handle, POINT{rect.left + clientInsets(w).left, rect.top + clientInsets(w).top - menuBarHeight(w)});
  }
  RECT newClient = clientPlacement(w);
  // Compares client sizes, so a frame change alone can cause WM_SIZE, while a plain move doesn't.
  bool sized = (newClient.right - newClient.left) != (oldClient.right - oldClient.left) ||
               (newClient.bottom - newClient.top) != (oldClient.bottom - oldClient.top);
  bool moved = newClient.left != oldClient.left || newClient.top != oldClient.top;
  if (repaint || sized) invalidateWindow(w, nullptr, true, true);
  // A window placed while it is being created hears of it then, and not again afterwards.
  w.needSize = false;
  if (sized) {
    send(w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(newClient.right - newClient.left), static_cast<WORD>(newClient.bottom - newClient.top)));
  }
  Window* again = find(handle);
  if (moved && again) {
    send(*again, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(newClient.left), static_cast<WORD>(newClient.top)));
  }
}

// The outer rectangle stays; callers must take the client area before they change the style, menu
// or scroll bars.
void frameChanged(Window& w, RECT previousClient) { placeWindow(w, w.rect, true, &previousClient); }

}  // namespace platform::user

using namespace platform::user;

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* w = find(window);
  if (!w) return FALSE;
  placeWindow(*w, RECT{x, y, x + std::max(0, width), y + std::max(0, height)}, repaint != FALSE);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = find(window);
  if (!w) return FALSE;
  // The order is changed for top-level windows only. HWND_NOTOPMOST clears the flag without moving
  // the window, and other handles leave the order as it is.
  if (!(flags & SWP_NOZORDER) && !w->parent) {
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      bool topmost = insertAfter == HWND_TOPMOST;
      if (w->topmost != topmost) {
        w->topmost = topmost;
        platform::host::setTopmost(window, topmost);
      }
      if (topmost) raiseTopLevel(window);
    } else if (insertAfter == HWND_TOP) {
      raiseTopLevel(window);
    }
  }
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    // Right and bottom are shifted before left and top are overwritten: with edges 10 and 110, x =
    // 30 adds 20 and gives 30 and 130.
    r.right += x - r.left;
    r.bottom += y - r.top;
    r.left = x;
    r.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, width);
    r.bottom = r.top + std::max(0, height);
  }
  // When both position and size are given, the window is placed even if nothing differs. Otherwise
  // it takes SWP_FRAMECHANGED or a changed edge.
  if (!(flags & (SWP_NOMOVE | SWP_NOSIZE)) || (flags & SWP_FRAMECHANGED) || r.left != w->rect.left ||
      r.top != w->rect.top || r.right != w->rect.right || r.bottom != w->rect.bottom) {
    placeWindow(*w, r, !(flags & SWP_NOREDRAW));
  }
  // The messages sent by placeWindow may have destroyed the window.
  if (!find(window)) return FALSE;
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (!(flags & SWP_NOACTIVATE) && !get(window).parent && (get(window).style & WS_VISIBLE)) SetActiveWindow(window);
  return TRUE;
}

BOOL BringWindowToTop(HWND window) {
  Window* w = find(window);
  if (!w) return FALSE;
  if (!w->parent) {
    raiseTopLevel(window);
    platform::host::raiseWindow(window);
  } else {
    // The first child is the front one, as childAt relies on, so moving to the front means going
    // to the start of the list.
    auto& siblings = get(w->parent).children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.insert(siblings.begin(), window);
    invalidateWindow(*w, nullptr, true, true);
  }
  return TRUE;
}

// Returns whether the window was visible before the call, not whether the call worked.
BOOL ShowWindow(HWND window, int command) {
  if (isInstanceProxy(window)) return showInstanceProxy(window, command);
  Window* w = find(window);
  if (!w || w->destroying) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;

  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    // Sent while the window still counts as visible; the handler may destroy it, hence the lookup
    // that follows.
    send(*w, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = find(window))) return TRUE;
    w->style &= ~WS_VISIBLE;
    if (w->parent) {
      RECT r = w->rect;
      if (Window* parent = find(w->parent)) invalidateWindow(*parent, &r, true, false);
      // Otherwise the keys would still go to a window that can't be seen.
      if (IsChild(window, GetFocus()) || GetFocus() == window) SetFocus(w->parent);
    } else {
      platform::host::showWindow(window, platform::host::Show::Hide, false);
      activateAnotherThan(window);
    }
    return TRUE;
  }

  bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
  // There is no maximized state, so SW_SHOWMAXIMIZED acts as a restore.
  bool restore = command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWMAXIMIZED;
  bool activate = !(command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE ||
                    command == SW_MINIMIZE);
  if (!wasVisible) {
    send(*w, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = find(window))) return FALSE;
    w->style |= WS_VISIBLE;
    invalidateWindow(*w, nullptr, true, true);
  }
  // Minimizing, activation and the host's window concern top-level windows only.
  if (w->parent) return wasVisible;

  if (minimize && !w->minimized) {
    w->minimized = true;
    w->style |= WS_MINIMIZE;
    platform::host::showWindow(window, platform::host::Show::Minimized, false);
    send(*w, WM_SIZE, SIZE_MINIMIZED, 0);
    if (!(w = find(window))) return wasVisible;
    if (GetFocus() && topLevelOf(GetFocus()) == window) SetFocus(0);
  } else if (restore && w->minimized) {
    w->minimized = false;
    w->style &= ~WS_MINIMIZE;
    platform::host::showWindow(window, platform::host::Show::Normal, activate);
    RECT c = clientRect(*w);
    // Minimizing reported a size of zero, so the handler needs the real client size again.
    send(*w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    if (!(w = find(window))) return wasVisible;
    invalidateWindow(*w, nullptr, true, true);
  } else {
    // A command that neither minimizes nor restores, such as SW_SHOW, leaves a minimized window
    // minimized.
    platform::host::showWindow(window, w->minimized ? platform::host::Show::Minimized : platform::host::Show::Normal, activate);
  }
  if (activate && !w->isPopupMenu) {
    raiseTopLevel(window);
    if (restore) platform::host::raiseWindow(window);
    if (GetActiveWindow() != window) {
      SetActiveWindow(window);
    } else if (restore && !GetFocus()) {
      // SetActiveWindow returns early for a window that is already active, so the focus dropped on
      // minimizing is given back here.
      SetFocus(window);
    }
  }
  return wasVisible;
}

// A window counts as visible only if each of its parents is visible too.
BOOL IsWindowVisible(HWND window) {
  Window* w = find(window);
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent) return TRUE;
    w = find(w->parent);
  }
  return FALSE;
}

BOOL IsIconic(HWND window) {
  Window* w = find(window);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND) { return FALSE; }

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = find(window);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // No change means no WM_ENABLE. The result is the earlier disabled state, not success.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    HWND focus = GetFocus();
    // SetFocus refuses a disabled window but doesn't take the focus from one that already has it,
    // so that is done here.
    if (focus == window || IsChild(window, focus)) SetFocus(0);
    if (GetCapture() == window) ReleaseCapture();
  }
  send(*w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  Window* w = find(window);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

void GetWindowRect(HWND window, RECT* rect) {
  Window* w = find(window);
  if (!rect) return;
  if (!w) {
    *rect = RECT{};
    return;
  }
  if (!w->parent) {
    *rect = w->rect;
    return;
  }
  // A child's rect is relative to the parent's client area and has to be shifted to the screen.
  POINT p = clientOriginOnScreen(get(w->parent));
  *rect = w->rect;
  OffsetRect(rect, p.x, p.y);
}

void GetClientRect(HWND window, RECT* rect) {
  Window* w = find(window);
  if (!rect) return;
  if (!w) {
    *rect = RECT{};
    return;
  }
  RECT c = clientRect(*w);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

void ClientToScreen(HWND window, POINT* point) {
  Window* w = find(window);
  if (!w || !point) return;
  POINT o = clientOriginOnScreen(*w);
  point->x += o.x;
  point->y += o.y;
}

void ScreenToClient(HWND window, POINT* point) {
  Window* w = find(window);
  if (!w || !point) return;
  POINT o = clientOriginOnScreen(*w);
  point->x -= o.x;
  point->y -= o.y;
}

// Converts by way of the screen; a from or to of 0 stands for the screen itself and skips that
// step.
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  for (UINT i = 0; i < count; ++i) {
    if (from) ClientToScreen(from, &points[i]);
    if (to) ScreenToClient(to, &points[i]);
  }
}

namespace platform::user {

// The deepest visible child of w under clientPoint whose hit test isn't transparent.
HWND childAt(HWND window, POINT clientPoint, bool skipDisabled, bool skipTransparent) {
  Window* w = find(window);
  if (!w) return 0;
  for (HWND child : w->children) {
    Window& c = get(child);
    if (!(c.style & WS_VISIBLE) || c.destroying) continue;
    if (clientPoint.x < c.rect.left || clientPoint.x >= c.rect.right || clientPoint.y < c.rect.top ||
        clientPoint.y >= c.rect.bottom)
      continue;
    // A disabled child gives the point to its parent, not to a sibling lying beneath it.
    if (skipDisabled && (c.style & WS_DISABLED)) return window;
    if (skipTransparent) {
      POINT screen = clientPoint;
      ClientToScreen(window, &screen);
      // WM_NCHITTEST takes screen coordinates. A child that answers HTTRANSPARENT lets the search
      // go on to the next sibling.
      LRESULT hit = send(c, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
      if (hit == HTTRANSPARENT) continue;
    }
    RECT cc = clientRect(c);
    // Child rectangles are relative to their parent's client area, so the point is converted
    // before going one level deeper.
    POINT inner{clientPoint.x - cc.left, clientPoint.y - cc.top};
    HWND deeper = childAt(child, inner, skipDisabled, skipTransparent);
    return deeper ? deeper : child;
  }
  return 0;
}

HWND topLevelAt(POINT screenPoint) {
  for (HWND top : topLevelWindows()) {
    Window& t = get(top);
    if (!(t.style & WS_VISIBLE) || t.minimized || t.destroying) continue;
    // The right and bottom edges are excluded, so of two windows that touch, only one contains a
    // point on the shared edge.
    if (screenPoint.x >= t.rect.left && screenPoint.x < t.rect.right && screenPoint.y >= t.rect.top &&
        screenPoint.y < t.rect.bottom)
      return top;
  }
  return 0;
}

HWND hitWindow(POINT screenPoint) {
  HWND top = topLevelAt(screenPoint);
  if (!top) return 0;
  POINT client = screenPoint;
  ScreenToClient(top, &client);
  HWND child = childAt(top, client, true, true);
  return child ? child : top;
}

}  // namespace platform::user

HWND WindowFromPoint(POINT screenPoint) { return hitWindow(screenPoint); }

// Looks one level deep and also finds hidden and disabled children, unlike childAt. Gives 0
// outside the client area and the parent itself where no child lies.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  Window* w = find(parent);
  if (!w) return 0;
  RECT c;
  GetClientRect(parent, &c);
  if (!PtInRect(&c, clientPoint)) return 0;
  for (HWND child : w->children) {
    const RECT& r = get(child).rect;
    if (PtInRect(&r, clientPoint)) return child;
  }
  return parent;
}
