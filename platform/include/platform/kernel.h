#pragma once
// Kernel services: private profile files, the program file's path, the clock and resources.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

// Private profile files. A bare file name ("settings.ini") lives in the settings directory;
// a name with a "/" is used as it stands. Sections and keys match without regard to case.
// GetPrivateProfileString copies at most size - 1 characters and a terminator into buffer and
// returns the number of characters copied; an absent or empty key yields the default.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Sets key=value in section, creating the file and the section on first use and keeping every
// other line. A null value removes the key; a null key removes the whole section. The file is
// replaced atomically (temporary file, flush, rename). Returns FALSE, writing nothing, when the
// section, key or value holds a line break, and FALSE when the file can't be written.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// Full path of the running program file; returns the number of characters copied.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);

// Milliseconds on the platform clock (real or virtual, see platform::clock).
DWORD GetTickCount();

namespace platform {

// The program's short name: its folder under the settings and data roots, the first word of the
// platform's lines on standard error, its temporary files. The program names itself first thing
// at start-up; until then it is the program file's name.
void setProgramName(const std::string& name);
const std::string& programName();
// $XDG_CONFIG_HOME/<program name>, else ~/.config/<program name>, without a final "/". Not created here.
std::string settingsDirectory();
// $XDG_CACHE_HOME/<program name>, else ~/.cache/<program name>, without a final "/". Not created here.
std::string cacheDirectory();
// The path a profile file name resolves to (see above).
std::string profilePath(const char* fileName);
// Directory of the running program, without a final "/".
std::string programDirectory();
// Where an installed program keeps the files it ships: <prefix>/share/<program name>, found from the
// program's directory (<prefix>/bin), without a final "/".
std::string installedDataDirectory();
// A file the program ships (its font, its help): beside the program when it lies there (a build
// tree, a portable folder), else in installedDataDirectory(). When it is in neither, the path
// beside the program, so that the caller's error names the usual place.
std::string programFilePath(const std::string& name);
// Tests point the program file elsewhere (empty restores the real one).
void setModuleFileName(const std::string& path);

namespace clock {
// One clock serves timers, GetTickCount and the virtual drive. The real clock is monotonic;
// the virtual clock stands still until advance() moves it, so tests decide when time passes.
void useRealClock();
void useVirtualClock(std::uint64_t startMs = 0);
bool isVirtual();
std::uint64_t nowMs();
std::uint64_t nowMicros();
// Moves the virtual clock forward; ignored on the real clock.
void advance(std::uint64_t ms);
}  // namespace clock

namespace resources {
// The program's resources (bitmaps, icons, menus, dialogs, shortcuts, strings) are data that the
// resources/ folder registers at start-up; the platform's Load... functions look them up here.
enum class Type { Bitmap, Icon, Menu, Dialog, Accelerators, String, Cursor };

struct Entry {
  const void* data = nullptr;  // layout agreed between the registering code and the loader
  std::size_t size = 0;
};

// name is a string or an integer id made with MAKEINTRESOURCE; string names match without case.
void add(Type type, LPCSTR name, const void* data, std::size_t size);
const Entry* find(Type type, LPCSTR name);
void clear();
}  // namespace resources

// Posting a message from a platform service that sits below the window system (the media
// driver's MM_MCINOTIFY). The window system installs PostMessage here when it starts; tests of a
// lower service may install their own recorder. Without a poster the message is dropped.
using MessagePoster = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
void setMessagePoster(MessagePoster poster);
BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A problem a platform service meets that the user should see (a disc source named in the
// settings that can't be used), as one line. The program installs the handler that shows it;
// without one the service's line on standard error is all there is.
using ProblemHandler = std::function<void(const std::string& text)>;
void setProblemHandler(ProblemHandler handler);
void reportProblem(const std::string& text);

namespace service {
// Work a platform service does between messages (a drive's end-of-play check, feeding audio).
// Every message loop calls runDue() whenever it looks for work and sleeps no longer than the
// delay it returns. A task returns how many milliseconds may pass before it must run again; one
// added with add() runs at every pass all the same, so it can act on what a message changed.
using Task = std::function<std::uint32_t()>;
int add(Task task);
// A task that waits on a descriptor: it runs when fd has something to read (or hangs up) and
// when the delay it last returned has passed, not at every pass; UINT32_MAX waits for input only.
int addWatching(int fd, Task task);
void remove(int id);
// How a thread that sees a watched descriptor ready wakes the message loop.
void setWaker(std::function<void()> waker);
// Runs every task that is due; returns the smallest delay asked for (UINT32_MAX when none).
std::uint32_t runDue();
}  // namespace service

}  // namespace platform

// ---------------------------------------------------------------------------------------------
// Global memory (the clipboard's currency). A block is known by a handle; GlobalLock gives its
// address (stable for the block's life here, though callers must not rely on that) and counts
// locks, GlobalUnlock releases one. GlobalFree frees a block whatever its lock count and returns
// 0 on success, the handle itself when it is not a live block. GlobalSize is 0 for a bad handle.
// GlobalAlloc returns 0 when the size is 0 or the handle table is full.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

namespace platform::global {
// Live blocks: for leak tests.
int liveBlockCount();
}  // namespace platform::global

// ---------------------------------------------------------------------------------------------
// String resources: registered as Type::String under MAKEINTRESOURCE(id), the data being the
// characters and the size their count (no terminator needed). LoadString copies at most size - 1
// characters and a terminator into buffer and returns the number copied; a missing string (or a
// size below 1) copies nothing and returns 0, leaving buffer empty when size allows.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
