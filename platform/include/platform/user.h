#pragma once
// Window-system services (the classic USER API): windows, classes, messages, timers, focus,
// painting, menus, shortcuts, scroll bars, rectangles and message boxes.
//
// Numbers are the classic 16-bit ones. Everything runs on one thread. The window system starts
// itself on first use (RegisterClass, CreateWindow...): it registers the standard control classes
// and installs PostMessage as the platform's message poster.
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/types.h"
#include "platform/user_controls.h"
#include "platform/user_messages.h"

// ---------------------------------------------------------------------------------------------
// Window classes and styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // 0: WM_ERASEBKGND leaves the background alone
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// GetWindowLong / SetWindowLong / GetWindowWord / SetWindowWord. Offsets of 0 and above address
// the window's extra bytes (cbWndExtra); a LONG access reads sizeof(LONG_PTR) bytes there, so a
// pointer fits.
constexpr int GWL_WNDPROC = -4;
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
// GetClassWord / GetClassLong
constexpr int GCW_HBRBACKGROUND = -10;
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCL_WNDPROC = -24;
constexpr int GCW_STYLE = -26;

// ShowWindow
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = 0xFFFF;    // (HWND)-1
constexpr HWND HWND_NOTOPMOST = 0xFFFE;  // (HWND)-2

// GetWindow
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// RedrawWindow-like flags are not offered; InvalidateRect/UpdateWindow cover the program's needs.

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;  // a child's id
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  DWORD style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE when the background still needs erasing (WM_ERASEBKGND returned 0)
  RECT rcPaint;  // client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// ---------------------------------------------------------------------------------------------
// System metrics (VGA) and colours
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
int GetSystemMetrics(int index);

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
// The era's default scheme: grey faces, white window, navy highlight.
COLORREF GetSysColor(int index);

// Cursors: one arrow; LoadCursor(0, IDC_...) gives it, SetCursor is accepted and ignored.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);

// ---------------------------------------------------------------------------------------------
// Keyboard state: the high bit (result < 0) means down; bit 0 the toggle. GetKeyState reflects
// the input messages retrieved so far; GetAsyncKeyState the host's state now.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);

// ---------------------------------------------------------------------------------------------
// Windows
using ATOM = WORD;
ATOM RegisterClass(const WNDCLASS* windowClass);  // 0 when the name is taken
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
int GetClassName(HWND window, LPSTR buffer, int size);
WORD GetClassWord(HWND window, int index);
WORD SetClassWord(HWND window, int index, WORD value);
LONG_PTR GetClassLong(HWND window, int index);

// A top-level window (no WS_CHILD) has, with WS_CAPTION, a 1-pixel border each side and a
// 20-pixel caption, plus an 18-pixel menu bar when it has a menu; x, y, width and height are its
// outer rectangle in screen coordinates. CW_USEDEFAULT places or sizes it as the platform likes.
// A child (WS_CHILD) is placed in its parent's client coordinates and its id is passed as menu;
// WS_BORDER gives it a 1-pixel black frame, WS_VSCROLL / WS_HSCROLL standard scroll bars, all
// outside its client area. Sends WM_NCCREATE, WM_CREATE (lParam: CREATESTRUCT*; -1 fails the
// creation), WM_SIZE and WM_MOVE; WS_VISIBLE shows it. Returns 0 on failure.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Hides it, destroys owned windows and children first, sends WM_DESTROY then WM_NCDESTROY (to the
// window before its children for WM_DESTROY, after them for WM_NCDESTROY); the handle then dies.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);  // a child's parent, else a top-level window's owner
HWND SetParent(HWND window, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
HWND GetDesktopWindow();
// Class name match (case-insensitive); a null title matches any title.
HWND FindWindow(LPCSTR className, LPCSTR windowName);
HWND GetDlgItem(HWND parent, int id);  // a direct child with that id
int GetDlgCtrlID(HWND window);

BOOL ShowWindow(HWND window, int command);  // returns whether it was visible before
BOOL IsWindowVisible(HWND window);          // itself and every ancestor visible
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);  // sends WM_ENABLE; returns whether it was disabled
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND window);
void GetWindowRect(HWND window, RECT* rect);  // outer rectangle, screen coordinates
void GetClientRect(HWND window, RECT* rect);  // (0, 0, width, height) of the client area
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The deepest visible window there; a disabled child gives its parent, and a child whose
// WM_NCHITTEST answers HTTRANSPARENT (a group box) lets the point through to its siblings.
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

void SetWindowText(HWND window, LPCSTR text);  // through WM_SETTEXT
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetWindowTextLength(HWND window);

WORD GetWindowWord(HWND window, int index);
WORD SetWindowWord(HWND window, int index, WORD value);
LONG_PTR GetWindowLong(HWND window, int index);
// GWL_WNDPROC subclasses: returns the previous procedure, which the new one passes messages on to
// with CallWindowProc. GWL_STYLE changes the style bits (no repaint).
LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window; WM_ERASEBKGND fills with the class brush (returns 1 if it has
// one); WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH keep the window's text; WM_SYSKEYDOWN of Alt/F10
// and Alt+letter open a top-level window's menu; Alt+F4 closes it (WM_SYSCOMMAND SC_CLOSE);
// WM_NCPAINT draws the border and scroll bars; WM_SETFONT/WM_GETFONT are left to each control
// (0 here); WM_CTLCOLOR gives the grey face brush with black text.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------
// Messages and the queue
// Calls the window procedure at once; 0 for a dead window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; window 0 is a message for the task (GetMessage returns it with hwnd 0).
// The one call that any thread may make: from another thread the message joins the queue the
// next time the queue's thread looks, and is dropped then if the window has gone (the result is
// TRUE at once). Everything else here belongs to the thread that runs the message loop.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message: posted and input messages in order, then WM_PAINT for a window with
// an update region, then WM_TIMER for a due timer (one per due timer, however late). Returns
// FALSE for WM_QUIT. window and the range filter (0, 0 = all) restrict what is taken.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// WM_KEYDOWN / WM_SYSKEYDOWN of a key that types a character posts WM_CHAR / WM_SYSCHAR
// (Ctrl+letter gives the control character, Ctrl+A = 1).
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure; a WM_TIMER whose lParam is a TIMERPROC calls that instead.
LRESULT DispatchMessage(const MSG* message);
DWORD GetMessageTime();
DWORD GetMessagePos();  // MAKELONG(x, y), screen coordinates
BOOL InSendMessage();

// ---------------------------------------------------------------------------------------------
// Timers on the platform clock (virtual in the headless host). A timer is due interval ms after
// it was set or last delivered; a late timer is delivered once, not once per missed interval.
// Intervals below 10 ms count as 10 ms, so that a loop can still go idle. With a procedure, the
// WM_TIMER carries it in lParam and DispatchMessage calls it with (window, WM_TIMER, id,
// GetTickCount()). Setting an existing (window, id) again replaces it. Returns the id (a fresh one for window 0), 0 on failure.
UINT SetTimer(HWND window, UINT id, UINT interval, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);

// ---------------------------------------------------------------------------------------------
// Focus, activation, capture
HWND SetFocus(HWND window);  // sends WM_KILLFOCUS to the old and WM_SETFOCUS to the new
HWND GetFocus();
HWND SetActiveWindow(HWND window);  // WM_ACTIVATE (WA_INACTIVE to the old), WM_NCACTIVATE
HWND GetActiveWindow();
HWND SetCapture(HWND window);  // mouse messages go to it until ReleaseCapture
void ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);  // screen coordinates

// ---------------------------------------------------------------------------------------------
// Painting. Each top-level window draws into one surface (its menu bar and client area); a child
// draws into its top-level window's surface at its offset, clipped to itself.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // null rect: the client area
void ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT now if the window (and then each child) has an update region.
void UpdateWindow(HWND window);
// DC clipped to the update region's box; sends WM_ERASEBKGND first when erasing was asked for.
// The update region is validated. EndPaint releases the DC.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
// DC of the client area, clipped to it (child windows are drawn over, as WS_CLIPCHILDREN is not
// honoured). Window 0 is refused. The DC must be released with ReleaseDC.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);  // whole window, non-client area included
int ReleaseDC(HWND window, HDC dc);

// ---------------------------------------------------------------------------------------------
// Scroll bars: a window's standard bars (SB_HORZ, SB_VERT; WS_HSCROLL/WS_VSCROLL) or a
// "scrollbar" control (SB_CTL, through the SBM_ messages). A standard bar whose range is empty
// (min == max) is drawn disabled; it is never hidden. Clicking and dragging it sends
// WM_HSCROLL/WM_VSCROLL (SB_... code in wParam, thumb position in the low word of lParam).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOX = 0x0008;
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;
// Messages the SB_CTL functions send to a "scrollbar" control (the later era's numbers):
// SBM_SETPOS(pos, redraw) returns the old position; SBM_GETPOS; SBM_SETRANGE(redraw,
// MAKELONG(min, max)); SBM_GETRANGE(0, (LPARAM)int[2] {min, max}); SBM_ENABLE_ARROWS(ESB_...).
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);  // returns the old position
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* min, int* max);
BOOL EnableScrollBar(HWND window, int bar, UINT arrows);
void ShowScrollBar(HWND window, int bar, BOOL show);

// ---------------------------------------------------------------------------------------------
// Menus. A menu resource (platform::resources Type::Menu) is a static table: the data points at
// the first MenuResourceItem of the bar and size is the byte size of that array; an item with
// MF_POPUP lists its own items in popup/popupCount. Example:
//   const MenuResourceItem fileItems[] = {{"E&xit\tAlt+F4", 901, 0, nullptr, 0}};
//   const MenuResourceItem bar[] = {{"&File", 0, MF_POPUP, fileItems, 1}};
//   platform::resources::add(Type::Menu, "MAINMENU", bar, sizeof bar);
// A separator is {nullptr, 0, MF_SEPARATOR, nullptr, 0}.
struct MenuResourceItem {
  LPCSTR text;  // "&" marks the mnemonic; "\t" starts the right-aligned shortcut text
  UINT id;
  UINT flags;   // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HELP...
  const MenuResourceItem* popup;
  std::size_t popupCount;
};

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MF_END = 0x0080;
// TrackPopupMenu
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);  // 0 when there is no such resource
HMENU CreateMenu();
HMENU CreatePopupMenu();
// text is copied. With MF_POPUP, id is the HMENU of the popup, which the menu then owns.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a popup it removes
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a popup it removes
// Destroys the menu and its popups; a window that still shows it as its bar loses the bar first.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// Attaches (0 detaches) a top-level window's menu bar; the client area shrinks or grows by the
// menu bar's height while the outer rectangle stays. The old menu is not destroyed.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a popup or a bad position
// MF_BYCOMMAND searches popups too. Returns the previous MF_ENABLED/MF_GRAYED/MF_DISABLED state
// (previous MF_CHECKED/MF_UNCHECKED), or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // flags of the item, 0xFFFFFFFF if none
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
void DrawMenuBar(HWND window);
// Tracks the popup at (x, y) screen coordinates in a nested loop; the choice arrives as
// WM_COMMAND at owner.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// ---------------------------------------------------------------------------------------------
// Keyboard shortcuts. An accelerator resource (Type::Accelerators) is an array of ACCEL, size in
// bytes. Entries without FVIRTKEY are characters: they match the WM_CHAR the key-down would make
// (Ctrl+C is character 3); entries with FVIRTKEY match the virtual key and exactly the FSHIFT,
// FCONTROL and FALT modifiers given.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// For a WM_KEYDOWN/WM_SYSKEYDOWN matching an entry: sends WM_COMMAND (wParam cmd, lParam
// MAKELONG(0, 1)) to window, after WM_INITMENU/WM_INITMENUPOPUP as a menu choice would, and
// returns TRUE (the key is then not dispatched). A command whose menu item is disabled or grayed
// is not sent, but the key is still swallowed. Does nothing while window is disabled.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);

// ---------------------------------------------------------------------------------------------
// Rectangles (right and bottom edges excluded) and strings
void SetRect(RECT* rect, int left, int top, int right, int bottom);
void SetRectEmpty(RECT* rect);
void CopyRect(RECT* destination, const RECT* source);
void InflateRect(RECT* rect, int dx, int dy);
void OffsetRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);  // FALSE when empty
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* destination, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);

// The classic formatter: %[-][0][width][.precision][l](d|i|u|x|X|c|s|%). "l" marks a 32-bit
// argument (LONG, DWORD), as it did; without "l" an int. Writes at most 1024 characters and a
// terminator into buffer; returns the number of characters written.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrlen(LPCSTR text);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// ---------------------------------------------------------------------------------------------
// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal message box and returns the button chosen (IDOK, IDYES, IDNO, ...).
// An owner of 0 means no owner window.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Sounds the system sound for MB_ICONEXCLAMATION, MB_ICONQUESTION, or the default (0 or -1).
BOOL MessageBeep(UINT type);

// ---------------------------------------------------------------------------------------------
// The window system's own services for the rest of the platform and for start-up code.
namespace platform::user {

// Starts the window system if it isn't running (registers the control classes, installs
// PostMessage as the platform's message poster). Every entry point calls it; calling it again is
// harmless.
void start();
// Destroys every window, menu, timer and accelerator table, empties the queue and forgets every
// class, so that the next start() begins afresh (tests call it between cases).
void shutdown();

// Connects to the desktop's display. Start-up calls it before it takes anything shared (the
// single-instance lock): false when there is none, with "cannot open display" and the reason
// on standard error.
bool openDisplay();

// The program's message-processing step: what its loop does with one message fetched by
// GetMessage (shortcuts, modeless dialogs, TranslateMessage, DispatchMessage). The real loop
// (runMessageLoop) and the headless pump both call it for messages at the outermost level. The
// default translates and dispatches.
using MessageStep = std::function<void(MSG&)>;
void setMessageStep(MessageStep step);
void processMessage(MSG& message);  // runs the current step
// GetMessage + processMessage until WM_QUIT; returns its wParam.
int runMessageLoop();

// The one nested-loop helper of menus, scroll-bar tracking, dialogs and message boxes. Runs until
// done() is true or WM_QUIT arrives (which is posted again for the outer loop). Each message is
// offered to filter first (return true when it took the message; a dialog passes IsDialogMessage
// here); the rest are translated and dispatched. Timers and painting go on inside.
// When nothing is left to do the loop waits for input through the host; in the headless host
// that runs the next headless::whenIdle action, and with none scripted the loop ends with
// ModalEnd::Fault (reported on standard error and counted) instead of hanging.
enum class ModalEnd { Done, Quit, Fault };
using ModalFilter = std::function<bool(MSG&)>;
ModalEnd runModalLoop(const std::function<bool()>& done, const ModalFilter& filter = {});
// How many nested loops are running now (0 at the outermost level).
int modalDepth();

// The non-client frame of a window in its own outer coordinates: where the client area starts
// and its size, for a given style and whether a menu bar is attached (top-level windows only).
RECT clientAreaOf(DWORD style, bool hasMenu, int outerWidth, int outerHeight);

}  // namespace platform::user

namespace platform::instance {
// Single instance. acquire(name) takes a lock file "<name>.lock" in $XDG_RUNTIME_DIR (else /tmp)
// and returns true when another running process already holds it (a previous instance). The first
// instance then listens on a local socket beside the lock file, so that a later instance's
// FindWindow(className, NULL) finds a proxy handle for the running main window and
// ShowWindow(proxy, SW_SHOWNORMAL) restores and raises it there. The first instance must call
// setMainWindow once its main window exists; requests are served by the message loop.
bool acquire(const std::string& name);
void setMainWindow(HWND window);
// PostMessage(proxy, message, wParam, 0) from a later instance reaches the running main window
// only for a message and wParam range the program allowed here; anything else is dropped.
void allowRemoteMessage(UINT message, WPARAM first, WPARAM last);
// Gives up the lock and the socket (also done at exit). Tests use it to simulate a restart.
void release();
}  // namespace platform::instance
