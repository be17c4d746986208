/*
 * Gives each test a freshly started headless window system and records what reaches the windows of
 * the "Recorder" class. SetUp registers that class, so mainWindow and child can be used only after
 * it has run. The window procedure, the hook and the functions that read the log share one
 * file-level log and one hook, which SetUp resets.
 */
#include "fixture.h"

#include <map>

namespace usertest {
namespace {

std::vector<Received> received;
Hook hook;

LRESULT recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the hook runs, so a message the hook handles is recorded too, and messages sent
  // while handling it come after it.
  received.push_back({window, message, wParam, lParam});
  LRESULT result = 0;
  if (hook && hook(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

const std::map<UINT, std::string>& messageNames() {
  static const std::map<UINT, std::string> names = {
      {WM_CREATE, "WM_CREATE"},       {WM_DESTROY, "WM_DESTROY"},   {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},           {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_PAINT, "WM_PAINT"},       {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_TIMER, "WM_TIMER"},         {WM_COMMAND, "WM_COMMAND"},   {WM_CHAR, "WM_CHAR"},
      {WM_KEYDOWN, "WM_KEYDOWN"},     {WM_KEYUP, "WM_KEYUP"},       {WM_NCPAINT, "WM_NCPAINT"},
      {WM_INITMENU, "WM_INITMENU"},   {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"}, {WM_CLOSE, "WM_CLOSE"},
  };
  return names;
}

}  // namespace

std::vector<Received>& log() { return received; }

std::vector<std::string> names(const std::vector<UINT>& which, HWND window) {
  std::vector<std::string> out;
  for (const Received& r : received) {
    if (window && r.window != window) continue;
    for (UINT m : which) {
      // A message missing from the table appears as its decimal number: WM_USER + 7 becomes
      // "1031".
      if (m == r.message) out.push_back(messageNames().count(m) ? messageNames().at(m) : std::to_string(m));
    }
  }
  return out;
}

void setHook(Hook h) { hook = std::move(h); }

void UserTest::SetUp() {
  platform::user::shutdown();
  headless::start();
  received.clear();
  hook = nullptr;
  WNDCLASS wc{};
  wc.lpfnWndProc = recorderProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "Recorder";
  // Without this style a double click would arrive as two plain WM_LBUTTONDOWN messages.
  wc.style = CS_DBLCLKS;
  RegisterClass(&wc);
}

void UserTest::TearDown() {
  // Dropped before shutdown: a hook may refer to locals of the test body, which are gone by now,
  // and closing windows can still send messages.
  hook = nullptr;
  platform::user::shutdown();
  EXPECT_EQ(headless::idleFaults(), 0);
}

HWND UserTest::mainWindow(int x, int y, int w, int h, DWORD extraStyle) {
  HWND hwnd = CreateWindow("Recorder", "Main", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | extraStyle, x, y, w, h, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

HWND UserTest::child(HWND parent, int id, int x, int y, int w, int h, DWORD style) {
  return CreateWindow("Recorder", "", WS_CHILD | style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
}

}  // namespace usertest
