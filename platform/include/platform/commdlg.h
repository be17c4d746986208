#pragma once
// The Open and Save As dialogs: a classic modal dialog with a "File Name:" field, the files of
// the current directory that match the chosen filter, a directory list ("[..]" for the parent,
// "[name]" for each subdirectory; double-click to enter), the current directory, and a
// "List Files of Type:" drop-down list.
//
// lpstrFilter holds pairs of NUL-terminated strings (description, pattern; several patterns are
// separated by ';'), ended by an empty string. nFilterIndex is 1-based: the filter shown first
// (0 or out of range: the first) and, on return, the one in force. lpstrFile (nMaxFile bytes)
// holds the initial name (may be empty) and receives the full path. Patterns match file names
// without regard to case.
//
// Returns TRUE with the path, FALSE on Cancel or when the path does not fit nMaxFile
// (CommDlgExtendedError then tells FNERR_BUFFERTOOSMALL; 0 after a plain Cancel).
// Not supported: hooks, custom templates, multiple selection, custom filters (ignored).
#include "platform/types.h"

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // receives the file name without its directory (may be null)
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;  // null: the current directory (or the directory of lpstrFile)
  LPCSTR lpstrTitle;       // null: "Open" or "Save As"
  DWORD Flags;
  WORD nFileOffset;     // where the file name starts in lpstrFile
  WORD nFileExtension;  // where its extension starts (after the '.'); at the end when none
  LPCSTR lpstrDefExt;   // appended (with a '.') to a name typed without an extension
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // Save As asks before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;     // no "Read Only" check box
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;  // the directory must exist (always so for Save As)
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;  // Open refuses a name that is not a file
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Control ids of the dialog (the classic ones), for tests that drive it.
constexpr int chx1 = 0x410;  // "Read Only" check box
constexpr int stc1 = 0x440;  // the current directory
constexpr int lst1 = 0x460;  // files
constexpr int lst2 = 0x461;  // directories
constexpr int cmb1 = 0x470;  // "List Files of Type:"
constexpr int edt1 = 0x480;  // "File Name:"

BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();
