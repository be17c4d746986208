// WinHelp: a top-level viewer window that shows one help file, wrapped to its width, with a
// vertical scroll bar and keyboard scrolling.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "help_format.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"

namespace platform::user::help {

namespace {

namespace controls = platform::user::controls;

// Shows one parsed help file at a time in a single window that is reused while it stays open.
// WinHelp reads the file and passes its blocks to openViewer, which creates the window or refills
// the open one; layOut turns the blocks into positioned lines, and paint draws those lines shifted
// by the scroll offset. The functions share the one viewer object, so layOut has to run again
// after a change of blocks or window size, before the scroll limit or the painted lines match.
constexpr const char* kViewerClass = "HelpViewer";
constexpr int kMargin = 8;
constexpr int kHeadingGap = 6;

struct Line {
  std::string text;
  bool heading;
  int y;  // top of the line in the document
};

// One state for the whole program. WM_DESTROY clears the window, the bar and the fonts, so window
// == 0 means that no viewer is open, while the blocks and lines stay until the next file replaces
// them.
struct Viewer {
  HWND window = 0;
  HWND bar = 0;  // a vertical scroll-bar control along the right edge
  std::string path;
  std::vector<Block> blocks;
  std::vector<Line> lines;
  HFONT body = 0;
  HFONT heading = 0;
  int documentHeight = 0;
  int scroll = 0;  // pixels from the top
};

Viewer viewer;

int lineHeight(HFONT font) {
  TEXTMETRIC metrics = platform::gdi::fontMetrics(font);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

int pageHeight() { return controls::clientRect(viewer.window).bottom; }
// The bar is a child inside the client area, so its width has to be taken off here.
int textWidth() { return controls::clientRect(viewer.window).right - GetSystemMetrics(SM_CXVSCROLL); }

void placeBar() {
  RECT client = controls::clientRect(viewer.window);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  MoveWindow(viewer.bar, client.right - width, 0, width, client.bottom, TRUE);
}
// Gives 0 when the document is shorter than the window, which pins every scroll request to the
// top.
int maxScroll() { return std::max(0, viewer.documentHeight - pageHeight()); }

// Walks the blocks from top to bottom with y as the running position, so each line's y is fixed in
// the document and scrolling needs no new layout. Both fonts and the window must exist.
void layOut() {
  viewer.lines.clear();
  int width = textWidth() - 2 * kMargin;
  int y = kMargin;
  for (const Block& block : viewer.blocks) {
    bool isHeading = block.kind == BlockKind::Heading;
    HFONT font = isHeading ? viewer.heading : viewer.body;
    // The first heading of the document gets no extra gap, because y still equals the margin
    // there.
    if (isHeading && y > kMargin) y += kHeadingGap;
    std::vector<std::string> wrapped;
    // Preformatted text keeps its own line breaks and isn't wrapped; an empty line still becomes a
    // row and takes up height.
    if (block.kind == BlockKind::Preformatted) {
      std::istringstream in(block.text);
      for (std::string line; std::getline(in, line);) wrapped.push_back(line);
    } else {
      // Measures with the same font that paint selects for the line, so the breaks fit the drawn
      // width.
      wrapped = wrapText(block.text, width, [font](std::string_view s) {
        return platform::gdi::textWidth(font, s.data(), static_cast<int>(s.size()));
      });
    }
    for (const std::string& text : wrapped) {
      viewer.lines.push_back({text, isHeading, y});
      y += lineHeight(font);
    }
    y += lineHeight(viewer.body) / 2;  // paragraph gap
  }
  viewer.documentHeight = y + kMargin;
  // A shorter file or a taller window lowers the limit: with a 500-pixel document, growing from
  // 200 to 300 pixels cuts the limit from 300 to 200, and an offset of 280 becomes 200.
  viewer.scroll = std::min(viewer.scroll, maxScroll());
  SetScrollRange(viewer.bar, SB_CTL, 0, maxScroll(), FALSE);
  SetScrollPos(viewer.bar, SB_CTL, viewer.scroll, TRUE);
}

// Keys, wheel and bar all end up here, so this clamp alone keeps their offsets in range. An
// unchanged position returns early and causes no repaint.
void scrollTo(int position) {
  position = std::clamp(position, 0, maxScroll());
  if (position == viewer.scroll) return;
  viewer.scroll = position;
  SetScrollPos(viewer.bar, SB_CTL, position, TRUE);
  RECT text{0, 0, textWidth(), pageHeight()};
  // No erase is asked for, since paint fills the text area white itself.
  InvalidateRect(viewer.window, &text, FALSE);
}

void paint(HDC dc) {
  RECT client = controls::clientRect(viewer.window);
  client.right = textWidth();
  controls::fillSolid(dc, client, controls::kWhite);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, controls::kBlack);
  for (const Line& line : viewer.lines) {
    int top = line.y - viewer.scroll;
    // Skips lines outside the window. The two body lines of slack keep a line that is partly cut
    // off at the top.
    if (top + lineHeight(viewer.body) * 2 < 0 || top > client.bottom) continue;
    HGDIOBJ old = SelectObject(dc, line.heading ? viewer.heading : viewer.body);
    TextOut(dc, kMargin, top, line.text.c_str(), static_cast<int>(line.text.size()));
    SelectObject(dc, old);
  }
}

void onScroll(WPARAM code, LPARAM lParam) {
  int line = lineHeight(viewer.body);
  // A page keeps one line of overlap: 300 pixels with 13-pixel lines move by 287. In a very low
  // window the step is still one line.
  int page = std::max(line, pageHeight() - line);
  switch (code) {
    case SB_LINEUP: scrollTo(viewer.scroll - line); break;
    case SB_LINEDOWN: scrollTo(viewer.scroll + line); break;
    case SB_PAGEUP: scrollTo(viewer.scroll - page); break;
    case SB_PAGEDOWN: scrollTo(viewer.scroll + page); break;
    case SB_THUMBTRACK:
    // The thumb position is read from the low word of lParam and the code from the whole of
    // wParam, unlike Win32, which packs both into wParam.
    case SB_THUMBPOSITION: scrollTo(static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))); break;
    case SB_TOP: scrollTo(0); break;
    case SB_BOTTOM: scrollTo(maxScroll()); break;
    default: break;
  }
}

void freeFonts() {
  if (viewer.body) DeleteObject(viewer.body);
  if (viewer.heading) DeleteObject(viewer.heading);
  // The zeros make openViewer create new fonts for the next window.
  viewer.body = viewer.heading = 0;
}

LRESULT viewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE must pass although viewer.window isn't set yet, because that message is what sets
  // it.
  if (hwnd != viewer.window && message != WM_CREATE && message != WM_NCCREATE) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      viewer.window = hwnd;
      viewer.bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 1, 1, hwnd, 0, 0, nullptr);
      return 0;
    case WM_SIZE:
      placeBar();
      layOut();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS: return 0;  // the keys are the viewer's, not the bar's
    // Reports the background as erased, which avoids flicker before paint fills it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      controls::PaintScope scope(hwnd);
      paint(scope.dc());
      return 0;
    }
    case WM_VSCROLL: onScroll(wParam, lParam); return 0;
    // A notch of 120 moves three lines, 39 pixels with 13-pixel lines. Multiplying before dividing
    // keeps partial notches: a delta of 40 still moves 13.
    case WM_MOUSEWHEEL: scrollTo(viewer.scroll - static_cast<short>(wParam) * 3 * lineHeight(viewer.body) / 120); return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP: onScroll(SB_LINEUP, 0); break;
        case VK_DOWN: onScroll(SB_LINEDOWN, 0); break;
        case VK_PRIOR: onScroll(SB_PAGEUP, 0); break;
        case VK_NEXT: onScroll(SB_PAGEDOWN, 0); break;
        case VK_HOME: onScroll(SB_TOP, 0); break;
        case VK_END: onScroll(SB_BOTTOM, 0); break;
        default: break;
      }
      return 0;
    case WM_DESTROY:
      viewer.window = 0;
      viewer.bar = 0;
      freeFonts();
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// As help files were always searched for: one the program asks for beside itself may lie in the
// installed data folder instead. Any other path stays as it is.
std::string shippedFilePath(const std::string& path) {
  // The closing slash keeps a folder that merely begins with the same name, such as /app2 beside
  // /app, from matching.
  const std::string programDirectory = platform::programDirectory() + "/";
  if (path.rfind(programDirectory, 0) != 0 || path.find('/', programDirectory.size()) != std::string::npos) return path;
  return platform::programFilePath(path.substr(programDirectory.size()));
}

HWND openViewer(const std::string& path, std::vector<Block> blocks) {
  WNDCLASS info{};
  info.lpfnWndProc = viewerProc;
  info.hCursor = LoadCursor(0, IDC_ARROW);
  info.lpszClassName = kViewerClass;
  RegisterClass(&info);  // refused, harmlessly, when already there

  viewer.path = path;
  viewer.blocks = std::move(blocks);
  viewer.scroll = 0;
  // Both fonts are made and freed together, so testing one is enough.
  if (!viewer.body) {
    viewer.body = CreateFont(platform::gdi::pointsToHeight(8), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    viewer.heading = CreateFont(platform::gdi::pointsToHeight(8), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  }
  std::string title = "Help";
  for (const Block& b : viewer.blocks) {
    if (b.kind == BlockKind::Heading) {
      title = b.text;
      break;
    }
  }
  // Refilling the open window causes no WM_SIZE, so the new blocks must be laid out here.
  if (viewer.window) {
    SetWindowText(viewer.window, title.c_str());
    layOut();
    InvalidateRect(viewer.window, nullptr, TRUE);
    ShowWindow(viewer.window, SW_SHOWNORMAL);
    BringWindowToTop(viewer.window);
    return viewer.window;
  }
  // WM_CREATE runs inside this call, so viewer.window and viewer.bar are set by the time placeBar
  // uses them.
  HWND window = CreateWindow(kViewerClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             420, 320, 0, 0, 0, nullptr);
  if (!window) return 0;
  placeBar();
  layOut();
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

}  // namespace

}  // namespace platform::user::help

HWND platform::user::helpViewerWindow() { return platform::user::help::viewer.window; }

// Every command except HELP_QUIT opens the file from its top. A null or empty name skips the
// reading and ends in the error box.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD) {
  namespace help = platform::user::help;
  if (command == HELP_QUIT) {
    if (HWND open = platform::user::helpViewerWindow()) DestroyWindow(open);
    return TRUE;
  }
  std::string path = helpFile ? helpFile : "";
  std::string text;
  bool read = !path.empty() && help::readFile(path, text);
  if (!read && !path.empty()) {
    path = help::shippedFilePath(path);
    read = help::readFile(path, text);
  }
  if (!read) {
    std::string message = "Cannot open help file " + path + ".";
    MessageBox(window, message.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return help::openViewer(path, help::parseHelp(text)) ? TRUE : FALSE;
}
