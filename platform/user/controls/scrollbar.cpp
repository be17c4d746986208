// The "scrollbar" control: a horizontal (SBS_HORZ) or vertical (SBS_VERT) bar whose range and
// position its owner sets (SBM_ messages, SetScrollRange / SetScrollPos with SB_CTL). The bar
// never moves itself: it reports what the user does to its parent as WM_HSCROLL / WM_VSCROLL
// (wParam the SB_ code, lParam MAKELONG(position, bar)) and the parent sets the new position.
// A press on it is tracked by the shared scroll tracker, with the control's quicker repeat.
#include "user/controls/scrollbar.h"

#include "user/controls/control_common.h"
#include "user/controls/scroll_tracker.h"

namespace platform::user::controls {

namespace {

// One per control, from WM_CREATE to WM_DESTROY. onSetRange and onSetPos keep min <= max and pos
// within them. While the range is empty the bar has no thumb.
struct ScrollState {
  int min = 0;  // a control's range starts empty
  int max = 0;
  int pos = 0;
  bool backArrowEnabled = true;
  bool forwardArrowEnabled = true;
  bool focused = false;
  ScrollPress press;  // while tracked
};

StateMap<ScrollState> bars;

bool isVertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// Leaves the press out, because the tracker needs the position the owner set; WM_PAINT adds the
// press with withPress.
ScrollBarLook plainLookOf(HWND hwnd, const ScrollState& s) {
  ScrollBarLook look;
  look.vertical = isVertical(hwnd);
  look.min = s.min;
  look.max = s.max;
  look.pos = s.pos;
  look.enabled = IsWindowEnabled(hwnd) != 0;
  look.backArrowEnabled = s.backArrowEnabled;
  look.forwardArrowEnabled = s.forwardArrowEnabled;
  look.focused = s.focused;
  return look;
}

// UpdateWindow paints at once instead of waiting for the queue, so a drag or a pressed arrow shows
// without delay.
void repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

// Only the low 16 bits of the position travel: -1 arrives as 0xFFFF, and the parent has to read it
// as a signed short.
void send(HWND hwnd, WPARAM code, int pos) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, isVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELPARAM(static_cast<WORD>(pos), hwnd));
}

// Holds just the handle and looks the state up on each call. The parent may destroy the control
// while answering a code, which erases the state in the middle of tracking; look then gives an
// empty bar and show does nothing.
class ControlBar final : public TrackedScrollBar {
 public:
  explicit ControlBar(HWND hwnd) : hwnd_(hwnd) {}

  HWND window() const override { return hwnd_; }

  RECT screenRect() const override { return toScreen(hwnd_, clientRect(hwnd_)); }

  ScrollBarLook look() const override {
    const ScrollState* s = bars.find(hwnd_);
    return s ? plainLookOf(hwnd_, *s) : ScrollBarLook{};
  }

  void show(const ScrollPress& press) override {
    ScrollState* s = bars.find(hwnd_);
    if (!s) return;
    s->press = press;
    repaint(hwnd_);
  }

  void notify(WPARAM code, int pos) override { send(hwnd_, code, pos); }

 private:
  HWND hwnd_;
};

// Returns only when tracking is over. It takes no ScrollState, since the nested loop may outlive
// the state.
LRESULT onMouseDown(HWND hwnd, LPARAM lParam) {
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
  POINT p{mouseX(lParam), mouseY(lParam)};
  ClientToScreen(hwnd, &p);
  ControlBar bar(hwnd);
  trackScrollPress(bar, p, kControlRepeat);
  return 0;
}

// Ends a tracking press, as cancelled.
void dropCapture(HWND hwnd) {
  // The tracker's done sees the lost capture and stops; as no release was recorded, a thumb drag
  // ends without SB_THUMBPOSITION.
  if (GetCapture() == hwnd) ReleaseCapture();
}

// Arrow keys of both axes work whatever the orientation. The position sent is the present one, as
// the parent does the moving. The state is not touched after send, because the parent may have
// destroyed the control.
LRESULT onKeyDown(HWND hwnd, ScrollState& s, WPARAM key) {
  WPARAM code;
  switch (key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return 0;
  }
  if (!IsWindowEnabled(hwnd)) return 0;
  send(hwnd, code, s.pos);
  return 0;
}

// Closes the run of codes that a held key produced through auto-repeat, using the same set of keys
// as onKeyDown.
LRESULT onKeyUp(HWND hwnd, ScrollState& s, WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      if (IsWindowEnabled(hwnd)) send(hwnd, SB_ENDSCROLL, s.pos);
      return 0;
    default: return 0;
  }
}

// Returns the previous position, as SBM_SETPOS promises. With range 0..10 and position 10, setting
// 15 clamps to 10 and repaints nothing.
LRESULT onSetPos(HWND hwnd, ScrollState& s, int pos, bool redraw) {
  const int old = s.pos;
  s.pos = clampScrollPos(s.min, s.max, pos);
  if (redraw && s.pos != old) repaint(hwnd);
  return old;
}

LRESULT onSetRange(HWND hwnd, ScrollState& s, int min, int max, bool redraw) {
  s.min = min;
  // An inverted range collapses onto its minimum: 10..3 is stored as 10..10, and the position then
  // becomes 10.
  s.max = max < min ? min : max;
  s.pos = clampScrollPos(s.min, s.max, s.pos);
  if (redraw) repaint(hwnd);
  return 0;
}

LRESULT scrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    bars.create(hwnd);
    return 0;
  }
  ScrollState* s = bars.find(hwnd);
  // Messages before WM_CREATE and after WM_DESTROY find no state and get the default treatment.
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      // Comes before the erase so that a press still being tracked ends with the window.
      dropCapture(hwnd);
      bars.erase(hwnd);
      return 0;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      paintScrollBar(paint.dc(), clientRect(hwnd), withPress(plainLookOf(hwnd, *s), s->press));
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; handling it as a
    // press keeps fast clicking on an arrow from losing every other click.
    case WM_LBUTTONDBLCLK: return onMouseDown(hwnd, lParam);
    case WM_CANCELMODE: dropCapture(hwnd); return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_KEYUP: return onKeyUp(hwnd, *s, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      repaint(hwnd);
      return 0;
    case WM_ENABLE:
      if (!wParam) dropCapture(hwnd);
      repaint(hwnd);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // The cast restores the sign of a 16-bit position, so 0xFFFF is -1. The redraw flag is in
    // lParam here but in wParam for SBM_SETRANGE.
    case SBM_SETPOS: return onSetPos(hwnd, *s, static_cast<short>(wParam), lParam != 0);
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE:
      return onSetRange(hwnd, *s, static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                        static_cast<short>(HIWORD(static_cast<DWORD>(lParam))), wParam != 0);
    case SBM_GETRANGE:
      // The caller supplies room for two ints; a null pointer is skipped.
      if (int* range = reinterpret_cast<int*>(lParam)) {
        range[0] = s->min;
        range[1] = s->max;
      }
      return 0;
    case SBM_ENABLE_ARROWS:
      // The bits disable, so a wParam of 0 enables both arrows.
      s->backArrowEnabled = (wParam & ESB_DISABLE_LTUP) == 0;
      s->forwardArrowEnabled = (wParam & ESB_DISABLE_RTDN) == 0;
      repaint(hwnd);
      return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void registerScrollBarClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = scrollBarProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "scrollbar";
  RegisterClass(&wc);
}

}  // namespace platform::user::controls
