// The "listbox" window procedure: messages, mouse and keyboard. The rows and their bookkeeping are
// in listbox_model.cpp, the picture in listbox_paint.cpp.
#include "user/controls/listbox.h"

#include <cstring>

#include "gdi/surface.h"
#include "user/controls/control_common.h"
#include "user/controls/listbox_state.h"

namespace platform::user::controls {

namespace {

// One entry per live list box, made at WM_CREATE and erased at WM_DESTROY. A call that can run the
// parent's code may destroy the window and its entry, so a reference taken before such a call must
// not be used after it; look the window up again.
StateMap<ListBoxState> lists;
TabUnitSource tabUnitSource;

// While the button is held with the mouse above or below the rows, the list keeps scrolling.
constexpr UINT kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMs = 100;

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool notifies(HWND hwnd) { return (styleOf(hwnd) & LBS_NOTIFY) != 0; }

// Row height divides the view height and mouse positions in the model, so it must stay above zero;
// a font that reports nothing usable gives 16.
int itemHeightFor(HFONT font) {
  const TEXTMETRIC tm = platform::gdi::fontMetrics(font);
  const int h = tm.tmHeight + tm.tmExternalLeading;
  return h > 0 ? h : 16;
}

// The installed source is asked first; an answer of 0 or less falls through to the average
// character width of font 0.
int tabUnit(HWND hwnd) {
  if (tabUnitSource) {
    if (const int unit = tabUnitSource(hwnd); unit > 0) return unit;
  }
  return platform::gdi::fontMetrics(0).tmAveCharWidth;
}

// Reads the client height anew and pulls the top row back when the view has grown: with 10 rows
// and top row 6, going from 4 full rows to 7 moves the top to 3.
void refreshView(HWND hwnd, ListBoxState& s) {
  const RECT r = clientRect(hwnd);
  s.model.viewHeight = r.bottom - r.top;
  s.model.topIndex = std::min(s.model.topIndex, maxTopIndex(s.model));
}

// Without LBS_NOINTEGRALHEIGHT the window is cut down from the height last asked for (askedHeight)
// so that no partial row shows at the bottom; a list asked to be shorter than one row keeps that
// height. Working from the asked height keeps a font change from eating rows shrink after shrink.
void fitWholeRows(HWND hwnd, ListBoxState& s) {
  if (s.fitting || (styleOf(hwnd) & LBS_NOINTEGRALHEIGHT)) return;
  const RECT client = clientRect(hwnd);
  const int height = client.bottom - client.top;
  const int rowH = s.model.itemHeight;
  // With 16-pixel rows an asked height of 100 gives 100 - 100 % 16 = 96, while 10 stays 10.
  const int target = s.askedHeight > rowH ? s.askedHeight - s.askedHeight % rowH : s.askedHeight;
  if (target == height) return;
  RECT outer;
  GetWindowRect(hwnd, &outer);
  // SetWindowPos sends WM_SIZE back to this procedure before it returns. The flag makes sizeAsked
  // ignore that one, so the cut height does not overwrite askedHeight.
  s.fitting = true;
  // The window rectangle includes borders, so only the difference in client height is applied:
  // going from 100 to 96 takes 4 off the outer height.
  SetWindowPos(hwnd, 0, 0, 0, outer.right - outer.left, outer.bottom - outer.top + target - height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (ListBoxState* still = lists.find(hwnd)) still->fitting = false;
}

// The owner sized the list (at creation, MoveWindow, SetWindowPos): remember that and fit to it.
void sizeAsked(HWND hwnd, ListBoxState& s) {
  if (s.fitting) return;
  const RECT client = clientRect(hwnd);
  s.askedHeight = client.bottom - client.top;
  fitWholeRows(hwnd, s);
}

// Range and position of the vertical bar follow the rows and the top index.
void updateScrollBar(HWND hwnd, ListBoxState& s) {
  const DWORD style = styleOf(hwnd);
  if (!(style & WS_VSCROLL)) return;
  refreshView(hwnd, s);
  const int maxTop = maxTopIndex(s.model);
  if (!(style & LBS_DISABLENOSCROLL)) {
    const bool show = maxTop > 0;
    if (show != s.barShown) {
      // Recorded before ShowScrollBar, because the changed client area can bring a nested WM_SIZE,
      // and updateScrollBar must then find nothing left to switch.
      s.barShown = show;
      ShowScrollBar(hwnd, SB_VERT, show);
      refreshView(hwnd, s);
    }
  }
  // The range is set without drawing and the position with it, so the bar is painted once with
  // both values in place.
  SetScrollRange(hwnd, SB_VERT, 0, maxTop, FALSE);
  SetScrollPos(hwnd, SB_VERT, s.model.topIndex, TRUE);
}

// The bar goes first because updating it may clamp the top row. Painting is only requested here;
// callers that need the picture at once follow with UpdateWindow.
void redrawAll(HWND hwnd, ListBoxState& s) {
  updateScrollBar(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The user chose row: select it, show it, and tell the parent if it changed.
void userSelect(HWND hwnd, ListBoxState& s, int row) {
  if (row < 0) return;
  const int before = s.model.curSel;
  const int topBefore = s.model.topIndex;
  selectRow(s.model, row);
  // Choosing the current row again still redraws if the row had been scrolled out of view and came
  // back, but the parent is not told.
  if (before == s.model.curSel && topBefore == s.model.topIndex) return;
  redrawAll(hwnd, s);
  UpdateWindow(hwnd);
  // Comes last, after the new selection is painted, since the parent's handler may do anything to
  // the list, even destroy it.
  if (before != s.model.curSel && notifies(hwnd)) notifyParent(hwnd, LBN_SELCHANGE);
}

// Selects the row under client height y during a drag, or the next row beyond the edge when y is
// outside the view. The parent is not notified here; onMouseUp does that once, for the net change.
void trackTo(HWND hwnd, ListBoxState& s, int y) {
  const int rows = static_cast<int>(s.model.items.size());
  if (rows == 0) return;
  int row;
  if (y < 0) {
    row = std::max(0, s.model.topIndex - 1);  // above: scroll up a row at a time
  } else if (y >= s.model.viewHeight) {
    // With top row 5 and 6 full rows, rows 5 to 10 are whole, so this picks row 11 and selectRow
    // scrolls the top to 6: one row per call.
    row = std::min(rows - 1, s.model.topIndex + fullRows(s.model));
  } else {
    row = rowAtY(s.model, y);
    if (row < 0) row = rows - 1;  // below the last row
  }
  if (row != s.model.curSel) {
    selectRow(s.model, row);
    redrawAll(hwnd, s);
    UpdateWindow(hwnd);
  }
  s.lastMouseY = y;
  const bool outside = y < 0 || y >= s.model.viewHeight;
  // The timer is touched only when the mouse crosses the edge. Its ticks call back into this
  // function with lastMouseY, so scrolling goes on while the mouse is still.
  if (outside != s.autoScrolling) {
    s.autoScrolling = outside;
    if (outside) {
      SetTimer(hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
    } else {
      KillTimer(hwnd, kAutoScrollTimer);
    }
  }
}

// Ends a drag on release, focus loss, WM_CANCELMODE or destruction. It can be called when no drag
// is on: the timer and the capture are each given up only if this list holds them.
void stopTracking(HWND hwnd, ListBoxState& s) {
  s.tracking = false;
  if (s.autoScrolling) {
    s.autoScrolling = false;
    KillTimer(hwnd, kAutoScrollTimer);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT onMouseDown(HWND hwnd, LPARAM lParam, bool doubleClick) {
  // Taking the focus notifies the parent, which may destroy the list: look the state up after.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ListBoxState* state = lists.find(hwnd);
  if (!state) return 0;
  ListBoxState& s = *state;
  // Must be read before trackTo moves the selection; onMouseUp compares against it to decide on
  // LBN_SELCHANGE.
  s.selAtPress = s.model.curSel;
  s.tracking = true;
  // A double click below the last row does not count, although trackTo still selects the last row.
  s.doubleClicked = doubleClick && rowAtY(s.model, mouseY(lParam)) >= 0;
  SetCapture(hwnd);
  trackTo(hwnd, s, mouseY(lParam));
  return 0;
}

LRESULT onMouseUp(HWND hwnd, ListBoxState& s) {
  if (!s.tracking) return 0;
  stopTracking(hwnd, s);
  const bool changed = s.model.curSel != s.selAtPress;
  // Copied out before the first notification, because s may no longer exist after it.
  const bool doubleClicked = s.doubleClicked;
  s.doubleClicked = false;
  // The parent may act on either notification by destroying the list; look it up again between.
  if (changed && notifies(hwnd)) notifyParent(hwnd, LBN_SELCHANGE);
  if (doubleClicked && lists.find(hwnd) && notifies(hwnd)) notifyParent(hwnd, LBN_DBLCLK);
  return 0;
}

// Left and Right act as Up and Down. On an empty list rowForKey gives -1, which userSelect
// ignores.
LRESULT onKeyDown(HWND hwnd, ListBoxState& s, WPARAM key) {
  ListKey k;
  switch (key) {
    case VK_UP:
    case VK_LEFT: k = ListKey::Up; break;
    case VK_DOWN:
    case VK_RIGHT: k = ListKey::Down; break;
    case VK_PRIOR: k = ListKey::PageUp; break;
    case VK_NEXT: k = ListKey::PageDown; break;
    case VK_HOME: k = ListKey::Home; break;
    case VK_END: k = ListKey::End; break;
    default: return 0;
  }
  userSelect(hwnd, s, rowForKey(s.model, k));
  return 0;
}

LRESULT onChar(HWND hwnd, ListBoxState& s, WPARAM ch) {
  // Control characters such as Tab, Enter and Backspace also arrive as WM_CHAR; they and the space
  // never start a search.
  if (ch <= ' ') return 0;
  userSelect(hwnd, s, rowForLetter(s.model, static_cast<char>(ch)));
  return 0;
}

LRESULT onScroll(HWND hwnd, ListBoxState& s, WPARAM code, LPARAM lParam) {
  // A page is one row less than the view holds, so one row stays visible as a landmark: 6 full
  // rows scroll by 5.
  const int page = std::max(1, fullRows(s.model) - 1);
  int top = s.model.topIndex;
  switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<short>(LOWORD(static_cast<DWORD>(lParam))); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = maxTopIndex(s.model); break;
    default: return 0;
  }
  // The steps above may run past either end; setTopIndex clamps them and reports whether anything
  // moved. Scrolling leaves the selection alone.
  if (setTopIndex(s.model, top)) {
    redrawAll(hwnd, s);
    UpdateWindow(hwnd);
  }
  return 0;
}

LRESULT onFocus(HWND hwnd, ListBoxState& s, bool gained) {
  s.focused = gained;
  if (!gained && s.tracking) stopTracking(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (notifies(hwnd)) notifyParent(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

// The buffer must have room for the text and its terminating zero, LB_GETTEXTLEN plus one; the
// returned length leaves the zero out.
LRESULT copyText(const ListBoxState& s, WPARAM index, LPARAM buffer) {
  const int row = static_cast<short>(index);
  if (row < 0 || row >= static_cast<int>(s.model.items.size()) || !buffer) return LB_ERR;
  const std::string& text = s.model.items[static_cast<std::size_t>(row)].text;
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT onListMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the low 16 bits count, taken as signed, so an index sent as 0xFFFF reads as -1.
  const int index = static_cast<short>(wParam);
  const int count = static_cast<int>(s.model.items.size());
  // Called only by messages whose lParam is a string, since others carry a number or another
  // pointer there. Null reads as an empty string.
  auto text = [&] { return std::string(lParam ? reinterpret_cast<const char*>(lParam) : ""); };
  switch (msg) {
    case LB_ADDSTRING: {
      const int at = addRow(s.model, text());
      redrawAll(hwnd, s);
      return at;
    }
    case LB_INSERTSTRING: {
      const int at = insertRow(s.model, index, text());
      if (at >= 0) redrawAll(hwnd, s);
      return at;
    }
    case LB_DELETESTRING: {
      const int left = deleteRow(s.model, index);
      // Zero is a success here: the last row was removed and none are left.
      if (left >= 0) redrawAll(hwnd, s);
      return left;
    }
    case LB_RESETCONTENT:
      resetRows(s.model);
      redrawAll(hwnd, s);
      return 0;
    case LB_SETCURSEL: {
      const bool ok = selectRow(s.model, index);
      // Redraws even for a bad index, because selectRow has then cleared the selection. Clearing
      // with -1 succeeds, yet the message still answers LB_ERR.
      redrawAll(hwnd, s);
      return ok && index >= 0 ? index : LB_ERR;
    }
    case LB_GETCURSEL: return s.model.curSel;
    case LB_GETSEL: return index >= 0 && index < count ? (index == s.model.curSel ? 1 : 0) : LB_ERR;
    case LB_GETTEXT: return copyText(s, wParam, lParam);
    case LB_GETTEXTLEN:
      return index >= 0 && index < count ? static_cast<LRESULT>(s.model.items[static_cast<std::size_t>(index)].text.size())
                                         : LB_ERR;
    case LB_GETCOUNT: return count;
    case LB_GETTOPINDEX: return s.model.topIndex;
    case LB_SETTOPINDEX:
      // Index 0 is accepted on an empty list. A valid index too near the end is clamped: with 10
      // rows and 6 full rows, asking for 9 sets 4 and still returns LB_OKAY.
      if (index < 0 || index >= std::max(count, 1)) return LB_ERR;
      if (setTopIndex(s.model, index)) redrawAll(hwnd, s);
      return LB_OKAY;
    case LB_FINDSTRING: return count ? findRowPrefix(s.model, index, text()) : LB_ERR;
    case LB_FINDSTRINGEXACT: {
      const std::string wanted = text();
      for (int step = 1; step <= count; ++step) {
        // Starts after index and wraps, trying index itself last: with 5 rows and index 3 the
        // order is 4, 0, 1, 2, 3.
        const int row = ((index < 0 ? -1 : index) + step) % count;
        if (compareRowText(s.model.items[static_cast<std::size_t>(row)].text, wanted) == 0) return row;
      }
      return LB_ERR;
    }
    case LB_SELECTSTRING: {
      const int row = count ? findRowPrefix(s.model, index, text()) : -1;
      // A failed search keeps the current selection, unlike LB_SETCURSEL with a bad index.
      if (row < 0) return LB_ERR;
      selectRow(s.model, row);
      redrawAll(hwnd, s);
      return row;
    }
    case LB_SETTABSTOPS: {
      // The stops are copied in dialog units and turned into pixels at each paint. A null pointer
      // or a zero count leaves the list empty, which means default stops.
      s.tabStops.clear();
      const int* stops = reinterpret_cast<const int*>(lParam);
      for (int i = 0; stops && i < static_cast<int>(wParam); ++i) s.tabStops.push_back(stops[i]);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LB_GETITEMDATA:
      return index >= 0 && index < count ? s.model.items[static_cast<std::size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
      if (index < 0 || index >= count) return LB_ERR;
      s.model.items[static_cast<std::size_t>(index)].data = lParam;
      return LB_OKAY;
    case LB_GETITEMRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (index < 0 || index >= count || !r) return LB_ERR;
      *r = itemRect(hwnd, s, index);
      return LB_OKAY;
    }
    case LB_SETITEMHEIGHT:
      // Zero is refused because the model divides by the row height.
      if (LOWORD(static_cast<DWORD>(lParam)) == 0) return LB_ERR;
      s.model.itemHeight = LOWORD(static_cast<DWORD>(lParam));
      s.fixedItemHeight = true;
      fitWholeRows(hwnd, s);
      redrawAll(hwnd, s);
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return s.model.itemHeight;
    case LB_GETCARETINDEX: return s.model.curSel < 0 ? 0 : s.model.curSel;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    ListBoxState& s = lists.create(hwnd);
    s.model.sorted = (styleOf(hwnd) & LBS_SORT) != 0;
    s.model.itemHeight = itemHeightFor(0);
    s.barShown = (styleOf(hwnd) & WS_VSCROLL) != 0;
    sizeAsked(hwnd, s);
    updateScrollBar(hwnd, s);
    return 0;
  }
  ListBoxState* s = lists.find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  // The list messages form one numeric range; those in it that onListMessage does not handle go on
  // to DefWindowProc.
  if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return onListMessage(hwnd, *s, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      // Must precede the erase, as it works on the state being removed.
      stopTracking(hwnd, *s);
      lists.erase(hwnd);
      return 0;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      refreshView(hwnd, *s);
      s->tabUnit = tabUnit(hwnd);
      paintListBox(hwnd, paint.dc(), *s);
      return 0;
    }
    // Claims the background as erased: paintListBox fills the whole client area itself, so erasing
    // first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      sizeAsked(hwnd, *s);
      // Fitting to whole rows resizes the window and so runs other handlers; the state is fetched
      // again in case the list is gone.
      if (!(s = lists.find(hwnd))) return 0;
      updateScrollBar(hwnd, *s);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN: return onMouseDown(hwnd, lParam, false);
    case WM_LBUTTONDBLCLK: return onMouseDown(hwnd, lParam, true);
    case WM_MOUSEMOVE:
      if (s->tracking) trackTo(hwnd, *s, mouseY(lParam));
      return 0;
    case WM_LBUTTONUP: return onMouseUp(hwnd, *s);
    case WM_CANCELMODE:
      if (s->tracking) stopTracking(hwnd, *s);
      return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer && s->tracking) trackTo(hwnd, *s, s->lastMouseY);
      return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_CHAR: return onChar(hwnd, *s, wParam);
    case WM_VSCROLL: return onScroll(hwnd, *s, wParam, lParam);
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      if (!s->fixedItemHeight) s->model.itemHeight = itemHeightFor(s->font);
      // The height is cut again from askedHeight, so a smaller font can win back space that a
      // larger one gave up.
      fitWholeRows(hwnd, *s);
      updateScrollBar(hwnd, *s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return s->font;
    // Keeps a dialog from taking the arrow keys and characters for its own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void setListBoxTabUnitSource(TabUnitSource source) { tabUnitSource = std::move(source); }

void registerListBoxClass() {
  WNDCLASS wc{};
  // Without CS_DBLCLKS the second press would arrive as a plain WM_LBUTTONDOWN and LBN_DBLCLK
  // would never be sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = listBoxProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "listbox";
  RegisterClass(&wc);
}

}  // namespace platform::user::controls
