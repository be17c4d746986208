// The "static" control: text (left, centred, right, simple, without word wrap), an icon, and the
// black, grey and white rectangles and frames. It takes no input.
#include "user/controls/static.h"

#include <string>

#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"

namespace platform::user::controls {

namespace {

// Plain handles: erasing the state frees neither the font nor the icon.
struct StaticState {
  HFONT font = 0;
  HICON icon = 0;
  // Kept from creation, because a later WM_SETTEXT loads an icon from the same module.
  HINSTANCE instance = 0;
};

StateMap<StaticState> statics;

// The types are numbers within the mask, not separate flags, so they are compared with == and not
// tested bit by bit.
DWORD staticType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

// GetWindowText writes a terminating zero, so the buffer is one longer than the text and is cut
// back afterwards: "OK" needs 3 characters and ends as 2.
std::string windowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// An icon static shows the icon resource its text names and takes the icon's size.
void loadIcon(HWND hwnd, StaticState& s) {
  const std::string name = windowText(hwnd);
  // With an empty name or a failed load the icon is 0; the window then keeps its size and paints
  // only its background.
  s.icon = name.empty() ? 0 : LoadIcon(s.instance, name.c_str());
  if (s.icon) {
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

UINT textFormat(HWND hwnd, DWORD type) {
  UINT format = DT_EXPANDTABS;
  switch (type) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigns instead of adding, so a simple static does not expand tabs either.
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    // Long lines are not wrapped, but line breaks in the text still start a new line.
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  // Without this flag an ampersand is not shown but underlines the character after it.
  if (GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

void paintText(HWND hwnd, HDC dc, const StaticState& s, DWORD type) {
  RECT r = clientRect(hwnd);
  const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_STATIC, kFace);
  FillRect(dc, &r, back);
  FontScope font(dc, s.font);
  // Set after controlColors, so that grey replaces any text colour chosen there.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, kGrayText);
  const std::string text = windowText(hwnd);
  DrawText(dc, text.c_str(), -1, &r, textFormat(hwnd, type));
}

void paintStatic(HWND hwnd, HDC dc, const StaticState& s) {
  const RECT r = clientRect(hwnd);
  // Text and background colours set while painting are undone by RestoreDC at the end.
  const int saved = SaveDC(dc);
  switch (const DWORD type = staticType(hwnd)) {
    case SS_ICON: {
      const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_STATIC, kFace);
      FillRect(dc, &r, back);
      if (s.icon) DrawIcon(dc, 0, 0, s.icon);
      break;
    }
    case SS_BLACKRECT: fillSolid(dc, r, kBlack); break;
    case SS_GRAYRECT: fillSolid(dc, r, kShadow); break;
    case SS_WHITERECT: fillSolid(dc, r, kWhite); break;
    // FrameRect draws only a thin border and leaves the inside alone, which is why WM_ERASEBKGND
    // treats frames differently.
    case SS_BLACKFRAME: FrameRect(dc, &r, cachedBrush(kBlack)); break;
    case SS_GRAYFRAME: FrameRect(dc, &r, cachedBrush(kShadow)); break;
    case SS_WHITEFRAME: FrameRect(dc, &r, cachedBrush(kWhite)); break;
    default: paintText(hwnd, dc, s, type); break;
  }
  RestoreDC(dc, saved);
}

bool isFrame(DWORD type) { return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME; }

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    StaticState& s = statics.create(hwnd);
    // The instance has to be stored before loadIcon, which passes it to LoadIcon.
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam)) s.instance = cs->hInstance;
    if (staticType(hwnd) == SS_ICON) loadIcon(hwnd, s);
    return 0;
  }
  StaticState* s = statics.find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY: statics.erase(hwnd); return 0;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      paintStatic(hwnd, paint.dc(), *s);
      return 0;
    }
    case WM_ERASEBKGND:
      // A frame shows what lies behind it; everything else paints every pixel itself.
      return isFrame(staticType(hwnd)) ? DefWindowProc(hwnd, msg, wParam, lParam) : 1;
    case WM_SETTEXT: {
      // The default handling must store the new text first, because loadIcon reads the name back
      // from the window.
      const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      if (staticType(hwnd) == SS_ICON) loadIcon(hwnd, *s);
      // Erasing is requested because a frame does not paint over what was inside it.
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      // lParam is the sender's redraw flag; without it the new font shows at the next paint.
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return s->font;
    // Hands the previous icon back to the sender. Unlike loadIcon, it leaves the window's size as
    // it is.
    case STM_SETICON: {
      const HICON old = s->icon;
      s->icon = static_cast<HICON>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case STM_GETICON: return s->icon;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Lets mouse input pass to the window of the same thread underneath, usually the parent.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void registerStaticClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = staticProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "static";
  RegisterClass(&wc);
}

}  // namespace platform::user::controls
