#pragma once
// What every control window procedure shares: its per-window state, talking to the parent,
// colours from WM_CTLCOLOR, drawing contexts held for a scope, and the press tracking of a
// captured mouse button.
#include <memory>
#include <unordered_map>

#include "platform/gdi.h"
#include "platform/user.h"

namespace platform::user::controls {

// A private extended style: the edit control draws its own sunken 3-D border in place of the
// 1-pixel frame of WS_BORDER (the dialog builder swaps them).
constexpr DWORD kExSunkenEdge = 0x00000200;

// Per-window state of one control class, created on WM_CREATE and erased on WM_DESTROY. A message
// that arrives without state (before creation, after destruction) finds nullptr.
template <class State>
class StateMap {
 public:
  State& create(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  State* find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void erase(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// The control's identifier and WM_COMMAND to its parent with MAKELONG(hwnd, code).
int controlId(HWND hwnd);
void notifyParent(HWND hwnd, WORD code);

// Asks the parent for the colours of a control of kind `type` (CTLCOLOR_...) on dc; when the
// parent gives no brush, sets the grey style's text and background colours on dc and returns
// a stock-like brush of `fallback` that the caller must not delete (kept for the whole run).
HBRUSH controlColors(HWND hwnd, HDC dc, UINT type, COLORREF fallback);
// A solid brush of a colour, created once and kept (for the few colours the controls use).
HBRUSH cachedBrush(COLORREF color);

// BeginPaint / EndPaint for the scope.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_ = 0;
};

// GetDC / ReleaseDC for the scope (drawing outside WM_PAINT, e.g. a pressed look at once).
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects the control's font (0: the system font) for the scope.
class FontScope {
 public:
  FontScope(HDC dc, HFONT font);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Client rectangle as a value.
RECT clientRect(HWND hwnd);
// A rectangle in hwnd's client coordinates moved to the screen's.
RECT toScreen(HWND hwnd, RECT r);
bool pointIn(const RECT& r, int x, int y);
// Signed client coordinates from a mouse message's lParam.
inline int mouseX(LPARAM lParam) { return static_cast<short>(LOWORD(static_cast<DWORD>(lParam))); }
inline int mouseY(LPARAM lParam) { return static_cast<short>(HIWORD(static_cast<DWORD>(lParam))); }

// The mouse-button press of a control that captures the mouse: pressed while the button is held
// over the control, released with a click only when let go over it.
struct PressTracker {
  bool tracking = false;
  bool pressed = false;

  // Button down over the control: captures the mouse.
  void begin(HWND hwnd);
  // Mouse moved while tracking; returns true when the pressed look changes.
  bool move(bool inside);
  // Button released; returns true for a click (released over the control). Releases the capture.
  bool end(bool inside);
  // Lost the capture or the focus: stop without a click.
  void cancel();
};

}  // namespace platform::user::controls
