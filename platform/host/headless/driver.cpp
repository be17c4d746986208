// The headless test driver: the pump, the virtual clock, input injection and pixels.
#include <cctype>
#include <cstring>

#include "gdi/surface.h"
#include "headless.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "user/input.h"
#include "user/termination.h"
#include "user/window_system.h"

namespace headless {
namespace {

namespace user = platform::user;

int quitCount = 0;
int quitCode = 0;

// Top-level window to address a screen point through, and the point in its surface.
bool toSurface(POINT screen, HWND* top, POINT* surfacePoint) {
  HWND t = user::topLevelAt(screen);
  // A point over no window still goes somewhere: the first top-level window takes it, with
  // coordinates that may lie outside its surface. The call fails only when there are no top-level
  // windows.
  if (!t) {
    std::vector<HWND> all = user::topLevelWindows();
    if (all.empty()) return false;
    t = all.front();
  }
  user::Window& w = user::get(t);
  // The surface starts at the menu bar, not at the client area, so the menu bar's height is taken
  // back off the top inset. With a window top of 100, a top inset of 40 and a menu bar of 20,
  // screen y 125 becomes surface y 5.
  RECT in = user::clientInsets(w);
  *top = t;
  *surfacePoint = POINT{screen.x - (w.rect.left + in.left), screen.y - (w.rect.top + in.top - user::menuBarHeight(w))};
  return true;
}

POINT clientToScreen(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

// US layout: the key and whether Shift is needed for a character.
bool keyFor(char c, UINT* vk, bool* shift) {
  static const char* shiftedDigits = ")!@#$%^&*(";
  static const struct {
    UINT vk;
    char plain;
    char shifted;
  } signs[] = {{VK_OEM_1, ';', ':'},  {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
               {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},  {VK_OEM_4, '[', '{'},
               {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'},  {VK_OEM_7, '\'', '"'}};
  *shift = false;
  if (c >= 'a' && c <= 'z') {
    *vk = static_cast<UINT>(c - 'a' + 'A');
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    *vk = static_cast<UINT>(c);
    *shift = true;
    return true;
  }
  if (c >= '0' && c <= '9') {
    *vk = static_cast<UINT>(c);
    return true;
  }
  // The position in the string is the digit, so '%' at index 5 gives the key '5' with Shift.
  // strchr also matches the terminating null, which the test of c keeps out.
  if (const char* d = std::strchr(shiftedDigits, c); d && c) {
    *vk = static_cast<UINT>('0' + (d - shiftedDigits));
    *shift = true;
    return true;
  }
  switch (c) {
    case ' ': *vk = VK_SPACE; return true;
    case '\r':
    case '\n': *vk = VK_RETURN; return true;
    case '\t': *vk = VK_TAB; return true;
    case '\b': *vk = VK_BACK; return true;
    default: break;
  }
  for (const auto& s : signs) {
    if (c == s.plain || c == s.shifted) {
      *vk = s.vk;
      *shift = c == s.shifted;
      return true;
    }
  }
  return false;
}

// What the key types with the modifiers the host holds now.
unsigned char characterOf(UINT vk) {
  bool shift = GetAsyncKeyState(VK_SHIFT) < 0;
  if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<unsigned char>(shift ? ")!@#$%^&*("[vk - '0'] : vk);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    default: break;
  }
  // Runs keyFor backwards for the sign keys by trying each printable character until key and Shift
  // state both match: VK_OEM_2 gives '/' alone and '?' with Shift. Letters and digits were settled
  // above. A key that types nothing, such as VK_F1, falls through to 0.
  for (int c = 0x21; c < 0x7F; ++c) {
    UINT k = 0;
    bool needsShift = false;
    if (keyFor(static_cast<char>(c), &k, &needsShift) && k == vk && needsShift == shift && !std::isalnum(c)) {
      return static_cast<unsigned char>(c);
    }
  }
  return 0;
}

void button(POINT screen, int which, bool down) {
  HWND top = 0;
  POINT surfacePoint{};
  if (!toSurface(screen, &top, &surfacePoint)) return;
  user::input::mouseButton(top, surfacePoint, static_cast<user::input::Button>(which), down);
}

}  // namespace

void start() {
  platform::clock::useVirtualClock(0);
  resetRecords();
  quitCount = 0;
  quitCode = 0;
}

void pumpUntilIdle() {
  user::start();
  for (;;) {
    // Tested before each message is taken, so whatever is still queued when a nested loop finishes
    // is left for the loop outside it.
    if (user::currentLoopDone()) return;  // let the nested loop return
    if (user::modalDepth() == 0) user::endRequested();
    MSG m{};
    if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) return;
    if (m.message == WM_QUIT) {
      // PeekMessage has already removed the quit message, so a nested level posts it again for the
      // outer loop to find. It must return here, since going round again would meet the same
      // message.
      if (user::modalDepth() > 0) {
        PostQuitMessage(m.wParam);
        return;
      }
      ++quitCount;
      quitCode = m.wParam;
      // At the outermost level a quit is only counted, and pumping goes on until the queue is
      // empty.
      continue;
    }
    user::dispatchAtCurrentLevel(m);
  }
}

void advance(std::uint32_t ms) {
  std::uint64_t target = platform::clock::nowMs() + ms;
  for (;;) {
    pumpUntilIdle();
    // Read again after every pump, because a scripted action run inside it may have moved the
    // clock itself, even past the target. Pumping before this test also means that the target time
    // gets its own pump and that advance(0) pumps once.
    std::uint64_t now = platform::clock::nowMs();
    if (now >= target) break;
    // From 100 with ms 50 and a timer due at 120, the clock stops at 120, pumps, then goes on to
    // 150.
    std::uint64_t next = std::min<std::uint64_t>(user::nextTimerDue(), target);
    // A timer still due after the pump would make the step zero, or wrap the unsigned subtraction
    // below. One millisecond at least keeps the loop moving towards the target.
    if (next <= now) next = now + 1;
    platform::clock::advance(next - now);
  }
}

int quits() { return quitCount; }
int lastQuitCode() { return quitCode; }

void mouseMove(HWND window, int x, int y) { mouseMoveScreen(clientToScreen(window, x, y).x, clientToScreen(window, x, y).y); }

void mouseDown(HWND window, int x, int y, int which) {
  if (!IsWindow(window)) return;
  button(clientToScreen(window, x, y), which, true);
}

void mouseUp(HWND window, int x, int y, int which) {
  if (!IsWindow(window)) return;
  button(clientToScreen(window, x, y), which, false);
}

void click(HWND window, int x, int y) {
  mouseMove(window, x, y);
  mouseDown(window, x, y);
  mouseUp(window, x, y);
}

void doubleClick(HWND window, int x, int y) {
  // Neither click moves the virtual clock, so no time passes between the two.
  click(window, x, y);
  click(window, x, y);
}

void mouseMoveScreen(int x, int y) {
  HWND top = 0;
  POINT surfacePoint{};
  if (toSurface(POINT{x, y}, &top, &surfacePoint)) user::input::mouseMove(top, surfacePoint);
}

void mouseDownScreen(int x, int y, int which) { button(POINT{x, y}, which, true); }
void mouseUpScreen(int x, int y, int which) { button(POINT{x, y}, which, false); }

void wheel(HWND window, int x, int y, int delta) {
  HWND top = 0;
  POINT surfacePoint{};
  if (toSurface(clientToScreen(window, x, y), &top, &surfacePoint)) user::input::mouseWheel(top, surfacePoint, delta);
}

// The key's state is read before this press is injected, so a second keyDown without a keyUp
// between them counts as a repeat.
void keyDown(UINT virtualKey) { user::input::key(virtualKey, true, GetAsyncKeyState(static_cast<int>(virtualKey)) < 0, characterOf(virtualKey)); }

void keyUp(UINT virtualKey) { user::input::key(virtualKey, false, false, 0); }

// The order matters because keyDown works out the character from the modifiers held at that
// moment: key('A', Shift) carries 'A', while key('A') carries 'a'.
void key(UINT virtualKey, int modifiers) {
  if (modifiers & Shift) keyDown(VK_SHIFT);
  if (modifiers & Control) keyDown(VK_CONTROL);
  if (modifiers & Alt) keyDown(VK_MENU);
  keyDown(virtualKey);
  keyUp(virtualKey);
  if (modifiers & Alt) keyUp(VK_MENU);
  if (modifiers & Control) keyUp(VK_CONTROL);
  if (modifiers & Shift) keyUp(VK_SHIFT);
}

void type(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    char c = text[at];
    UINT vk = 0;
    bool shift = false;
    if (static_cast<unsigned char>(c) < 0x80) {
      // An ASCII character with no key in the layout, such as 0x01, is skipped silently.
      if (keyFor(c, &vk, &shift)) key(vk, shift ? Shift : None);
      ++at;
      continue;
    }
    // One character beyond the keys: its lead byte and the continuation bytes after it.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    // The two bytes C3 A9 go over as one string, and the scan resumes after them.
    user::input::text(text.substr(at, end - at));
    at = end;
  }
}

const platform::gdi::Surface* surface(HWND window) {
  user::Window* w = user::find(window);
  return w ? user::surfaceOf(*w) : nullptr;
}

COLORREF pixel(HWND window, int x, int y) {
  user::Window* w = user::find(window);
  const platform::gdi::Surface* s = w ? user::surfaceOf(*w) : nullptr;
  if (!s) return CLR_INVALID;
  POINT o = user::clientOriginInSurface(*w);
  // The limit is the whole surface, not the window's own client area, so a point beyond a child
  // window reads whatever is drawn there.
  if (!s->contains(o.x + x, o.y + y)) return CLR_INVALID;
  return platform::gdi::toColorref(s->pixel(o.x + x, o.y + y));
}

bool savePng(HWND window, const std::string& path) {
  const platform::gdi::Surface* s = surface(window);
  return s && platform::gdi::savePng(*s, path);
}

}  // namespace headless
