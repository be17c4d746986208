// Starting and stopping the window system, the message-processing step, the nested-loop helper,
// system metrics, colours and cursors.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdi/font_files.h"
#include "host/host.h"
#include "kernel/diagnostics.h"
#include "platform/kernel.h"
#include "user/controls/controls.h"
#include "user/termination.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// Holds the running flag, the program's message step and a stack of nested loops, and ties them
// into one flow of messages. runMessageLoop takes messages at the outermost level and gives them
// to the step. runModalLoop pushes an entry on the stack, and dispatchAtCurrentLevel then lets the
// filter of the top entry see each message first. When the queue is empty, a nested loop calls
// runIdleCheck, which presents, runs services and sleeps until the next deadline. start must
// precede window work and may be repeated; shutdown undoes it. The metrics and colours at the end
// are fixed tables.
bool running = false;
MessageStep step;

// Both pointers borrow the arguments of a runModalLoop call, so an entry must leave the stack
// before that call returns.
struct Loop {
  const std::function<bool()>* done;
  const ModalFilter* filter;
};
std::vector<Loop> loops;

void defaultStep(MSG& message) {
  TranslateMessage(&message);
  DispatchMessage(&message);
}

// Where D-Bus looks for the session bus before it would launch one.
bool sessionBusAtHand() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  // With XDG_RUNTIME_DIR set to /run/user/1000 this tests /run/user/1000/bus. The file must be a
  // socket; a plain file of that name does not count.
  return runtime != nullptr && *runtime != '\0' && ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
         S_ISSOCK(bus.st_mode);
}

}  // namespace

void registerMenuClass();
void resetPainting();

void start() {
  if (running) return;
  // Set before the classes are registered: RegisterClass itself calls start(), and that inner call
  // has to return at once.
  running = true;
  platform::setMessagePoster(
      [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) { return PostMessage(window, message, wParam, lParam); });
  platform::service::setWaker([] { platform::host::wakeFromOtherThread(); });
  registerMenuClass();
  registerControlClasses();
}

void shutdown() {
  if (!running) return;
  // Windows go first, because destroying them sends messages and still touches timers, the queue
  // and focus, which are cleared afterwards.
  resetWindows();
  resetMenus();
  resetAccelerators();
  resetTimers();
  resetQueue();
  resetFocus();
  resetPainting();
  loops.clear();
  resetEnding();
  step = nullptr;
  platform::service::setWaker(nullptr);
  platform::setMessagePoster(nullptr);
  // Cleared last, so a window procedure that calls start() during the teardown does not set things
  // up again.
  running = false;
}

bool openDisplay() {
  // The fonts are read while the display connects, unless SDL may fork meanwhile: it does to
  // launch a session bus when it finds none, and a child forked while another thread is inside
  // the allocator can hang before it reaches exec.
  const bool mayFork = !sessionBusAtHand();
  if (!mayFork) platform::gdi::prepareFontFiles();
  if (!platform::host::openDisplay()) return false;
  if (mayFork) platform::gdi::prepareFontFiles();
  return true;
}

// An empty function brings back the default of translating and dispatching.
void setMessageStep(MessageStep newStep) { step = std::move(newStep); }

void processMessage(MSG& message) {
  if (step) {
    step(message);
  } else {
    defaultStep(message);
  }
}

int runMessageLoop() {
  MSG message{};
  while (GetMessage(&message, 0, 0, 0)) processMessage(message);
  // GetMessage returns zero on WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
  return message.wParam;
}

void dispatchAtCurrentLevel(MSG& message) {
  if (loops.empty()) {
    processMessage(message);
    return;
  }
  const ModalFilter* filter = loops.back().filter;
  // A filter that returns true has consumed the message. Inside a nested loop the program's own
  // step is passed over, and what the filter leaves gets the default handling.
  if (filter && *filter && (*filter)(message)) return;
  defaultStep(message);
}

bool currentLoopDone() { return !loops.empty() && (ending() || (*loops.back().done)()); }

bool runIdleCheck() {
  presentAll();
  std::uint32_t serviceDelay = platform::service::runDue();
  // Returning true without waiting sends the caller back to fetch the message or paint that is
  // already there.
  if (!queueEmpty() || nextWindowToPaint()) return true;
  std::uint64_t now = platform::clock::nowMs();
  std::uint64_t deadline = nextTimerDue();
  // UINT32_MAX means that no service wants a turn. Otherwise the earlier deadline wins: at 1000
  // ms, with a timer due at 1500 and a service delay of 200, the wait ends at 1200.
  if (serviceDelay != UINT32_MAX) deadline = std::min<std::uint64_t>(deadline, now + serviceDelay);
  if (deadline <= now) return true;
  return platform::host::waitForEvents(deadline);
}

ModalEnd runModalLoop(const std::function<bool()>& done, const ModalFilter& filter) {
  start();
  // Only addresses are stored; both objects belong to the caller and outlive the loop.
  loops.push_back(Loop{&done, &filter});
  ModalEnd end = ModalEnd::Done;
  while (!done()) {
    if (endRequested()) {  // the program is closing: every nested loop ends as if cancelled
      end = ModalEnd::Quit;
      break;
    }
    MSG message{};
    if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The quit message is posted again because this loop has just removed it. The enclosing
        // loop then finds it too, with the same exit code, and the levels unwind one after
        // another.
        PostQuitMessage(message.wParam);
        end = ModalEnd::Quit;
        break;
      }
      dispatchAtCurrentLevel(message);
      // The queue is drained before idling, and done() is asked again after each message.
      continue;
    }
    if (!runIdleCheck()) {
      platform::report("window system: a nested loop waited for input that nothing will give");
      end = ModalEnd::Fault;
      break;
    }
  }
  loops.pop_back();
  return end;
}

int modalDepth() { return static_cast<int>(loops.size()); }

}  // namespace platform::user

int GetSystemMetrics(int index) {
  using namespace platform::user;
  switch (index) {
    case SM_CXSCREEN: return 640;
    case SM_CYSCREEN: return 480;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollSize;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return kMenuHeight;
    case SM_CXFULLSCREEN: return 640;
    // The screen height less a caption: 480 - 20 = 460.
    case SM_CYFULLSCREEN: return 480 - kCaptionHeight;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 28;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(192, 192, 192);
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION: return RGB(255, 255, 255);
    case COLOR_MENU: return RGB(192, 192, 192);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE: return RGB(255, 255, 232);
    case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    // An unknown index gives black, which a caller cannot tell from a colour that is defined as
    // black.
    default: return RGB(0, 0, 0);
  }
}

namespace {
constexpr HCURSOR kArrowCursor = 0x7F00;
HCURSOR currentCursor = kArrowCursor;
}  // namespace

// Both arguments are ignored, so each request yields the same arrow handle.
HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return kArrowCursor; }

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = currentCursor;
  // Only the stored handle changes here; the previous one is returned so that the caller can
  // restore it.
  currentCursor = cursor;
  return old;
}
