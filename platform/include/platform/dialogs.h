#pragma once
// Dialog boxes, the clipboard and help: the part of the window system that builds on windows,
// messages and the standard controls (GetDlgItem and the edit and combo box numbers are in
// user.h).
//
// Dialog templates are data. The resources register a DialogTemplate under its name with
//   platform::resources::add(Type::Dialog, "CDVOL", &templ, sizeof templ);
// and CreateDialog / DialogBox find it there. Positions and sizes are in dialog units: a
// horizontal unit is a quarter of the dialog font's average character width, a vertical unit an
// eighth of its height (see GetDialogBaseUnits for the 8-point "Helv" face).
#include <cstddef>

#include "platform/types.h"
#include "platform/user.h"

// ---------------------------------------------------------------------------------------------
// Templates

struct DialogItemTemplate {
  LPCSTR className;  // "button", "static", "edit", "listbox", "combobox", "scrollbar"
  LPCSTR text;       // window text ("" for none)
  int id;            // control id; -1 for labels nobody addresses
  DWORD style;       // WS_CHILD and WS_VISIBLE are added when the dialog is built
  int x, y, cx, cy;  // dialog units, relative to the client area
};

struct DialogTemplate {
  LPCSTR caption;
  LPCSTR fontName;  // "Helv"; null for the system font
  int pointSize;
  DWORD style;       // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE ...
  int x, y, cx, cy;  // dialog units; x, y relative to the owner's client area (screen if none)
  const DialogItemTemplate* items;
  int itemCount;
};

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;

// ---------------------------------------------------------------------------------------------
// Dialog manager
//
// The dialog procedure returns TRUE for a message it handled and FALSE to let the dialog's
// default handling act. WM_INITDIALOG arrives after every control exists, with wParam the first
// tab-stop control; TRUE gives that control the focus, FALSE means the procedure set the focus.

// Modeless: returns the dialog window (0 when the template is missing). The caller routes its
// messages through IsDialogMessage.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init);
HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc,
                               LPARAM init);
// Modal: disables the owner, runs a nested message loop (timers keep firing) until EndDialog,
// destroys the dialog, enables the owner again and returns EndDialog's value; -1 when the
// template is missing.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init);
int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc,
                           LPARAM init);
// Ends a modal dialog with result (the dialog is destroyed when its loop returns). On a modeless
// dialog it hides the window; the caller still destroys it.
BOOL EndDialog(HWND dialog, int result);

// Handles the dialog keyboard for dialog when msg is meant for it or one of its controls: Tab and
// Shift+Tab over WS_TABSTOP controls, arrows inside a WS_GROUP group, Enter to the default push
// button (else IDOK), Escape as IDCANCEL, Alt+mnemonic. Returns TRUE when the message was
// processed (the caller must not dispatch it again).
BOOL IsDialogMessage(HWND dialog, MSG* msg);

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads a decimal number (leading blanks, optional '-' when isSigned); *translated says whether
// the whole text was a number in range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks every other button with an id from first to last.
void CheckRadioButton(HWND dialog, int first, int last, int check);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
void MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

namespace platform::user {
// Registers "edit", "combobox" and the dialog class, and routes MessageBox through the dialog
// manager. Called once when the window system starts; calling it again does nothing.
void registerDialogClasses();

// MessageBox goes to this handler once the dialog manager is registered; without one it falls
// back to the host's own box (platform::host::showMessageBox).
using MessageBoxHandler = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void setMessageBoxHandler(MessageBoxHandler handler);
}  // namespace platform::user

// ---------------------------------------------------------------------------------------------
// Clipboard. One format matters here: CF_TEXT, a NUL-terminated run of 8-bit characters in a
// global memory block. SetClipboardData takes ownership of the block (the caller must not free
// or use it afterwards); EmptyClipboard and the next SetClipboardData free what was there.
// OpenClipboard fails while another window has it open. The host is told of new text (the SDL
// host hands it to the desktop).
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Requires the clipboard to be open (and emptied by the caller's OpenClipboard); returns the
// block, or 0 (the block is then freed, since ownership passed).
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block for format, owned by the clipboard: read it with GlobalLock, never free it. For
// CF_TEXT with nothing set locally, the host's desktop text is fetched.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// ---------------------------------------------------------------------------------------------
// Help. WinHelp(window, path, HELP_CONTENTS, 0) opens the help viewer on a help file (format in
// platform/user/dialog/help_format.h); HELP_QUIT closes it. A file asked for in the program's
// directory that is not there is looked for in platform::installedDataDirectory() too. A missing
// file gives the message box "Cannot open help file <path>." and FALSE.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

namespace platform::user {
// The help viewer's window, 0 while none is open.
HWND helpViewerWindow();
}  // namespace platform::user
