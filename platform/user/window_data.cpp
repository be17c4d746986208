// A window's data: text, words and longs, extra bytes, class words.
#include <algorithm>
#include <cstring>

#include "host/host.h"
#include "kernel/codepage.h"
#include "user/window_system.h"

using namespace platform::user;

namespace {

// Gives access to the data kept with a window and its class. Text goes through messages, so a
// window procedure can supply its own, and defaultTextMessage works on the stored string when the
// default handling is reached. The word and long functions look the handle up, serve the named
// indexes from fields and treat any other index as a byte offset into the extra bytes. readExtra
// and writeExtra do that last part with one shared bounds rule. Setters return the previous value,
// and a handle that is not found yields 0.
template <typename T>
T readExtra(const std::vector<std::uint8_t>& bytes, int offset) {
  T value{};
  // The whole value must fit. With 4 extra bytes a WORD at offset 2 is read (2 + 2 = 4), while
  // offset 3 would need 5 bytes and gives 0. Negative offsets are refused before the cast turns
  // them into huge ones.
  if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(T) > bytes.size()) return value;
  // Copied bytewise because the offset need not be aligned for T.
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

template <typename T>
T writeExtra(std::vector<std::uint8_t>& bytes, int offset, T value) {
  T old = readExtra<T>(bytes, offset);
  // Out of range nothing is written, and the value returned is the zero from readExtra.
  if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(T) > bytes.size()) return old;
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
  return old;
}

}  // namespace

void SetWindowText(HWND window, LPCSTR text) {
  if (!find(window)) return;
  SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated up front, so the caller has an empty string even when the handle is unknown or the
  // procedure leaves the buffer alone.
  buffer[0] = '\0';
  if (!find(window)) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  if (!find(window)) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

namespace platform::user {

// The default handling of the text messages, shared with DefWindowProc.
LRESULT defaultTextMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w.text = text ? text : "";
      // Only a window without a parent has a title at the host, which takes UTF-8 rather than the
      // program's code page.
      if (!w.parent) platform::host::setTitle(w.handle, platform::codepage::toUtf8(w.text));
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      int size = wParam;
      if (!buffer || size <= 0) return 0;
      // size counts the terminator: for size 5 and the text "Notepad", n is min(4, 7) = 4, so the
      // buffer gets "Note" and a null and 4 is returned.
      int n = std::min<int>(size - 1, static_cast<int>(w.text.size()));
      std::memcpy(buffer, w.text.data(), static_cast<std::size_t>(n));
      buffer[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w.text.size());
    default:
      return 0;
  }
}

}  // namespace platform::user

WORD GetWindowWord(HWND window, int index) {
  Window* w = find(window);
  if (!w) return 0;
  switch (index) {
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return GetParent(window);
    default: return readExtra<WORD>(w->extra, index);
  }
}

WORD SetWindowWord(HWND window, int index, WORD value) {
  Window* w = find(window);
  if (!w) return 0;
  WORD old = 0;
  switch (index) {
    case GWW_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWW_HINSTANCE:
      old = w->instance;
      w->instance = value;
      return old;
    case GWW_HWNDPARENT:
      old = w->owner;
      // A child keeps its parent here. Moving a child is SetParent's work, since the child lists
      // of both parents have to change with it.
      if (!w->parent) w->owner = value;
      return old;
    default:
      return writeExtra<WORD>(w->extra, index, value);
  }
}

LONG_PTR GetWindowLong(HWND window, int index) {
  Window* w = find(window);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    default: return readExtra<LONG_PTR>(w->extra, index);
  }
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
  Window* w = find(window);
  if (!w) return 0;
  // Read before the switch, as the cases overwrite the field.
  LONG_PTR old = GetWindowLong(window, index);
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure is ignored, so messages still have somewhere to go. The old one is
      // returned for a replacement to chain to through CallWindowProc.
      if (value) w->procedure = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWL_ID:
      // Ids are 16 bits wide: 0x12345 is stored as 0x2345.
      w->id = static_cast<WORD>(value);
      return old;
    case GWL_USERDATA:
      w->userData = value;
      return old;
    default:
      return writeExtra<LONG_PTR>(w->extra, index, value);
  }
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!procedure) return 0;
  return procedure(window, message, wParam, lParam);
}

WORD GetClassWord(HWND window, int index) {
  Window* w = find(window);
  if (!w) return 0;
  const WNDCLASS& info = w->windowClass->info;
  switch (index) {
    case GCW_HBRBACKGROUND: return info.hbrBackground;
    case GCW_HCURSOR: return info.hCursor;
    case GCW_HICON: return info.hIcon;
    case GCW_STYLE: return static_cast<WORD>(info.style);
    default: return readExtra<WORD>(w->windowClass->extra, index);
  }
}

WORD SetClassWord(HWND window, int index, WORD value) {
  Window* w = find(window);
  if (!w) return 0;
  // This record is shared by the windows of the class, so a change shows in all of them. It stays
  // valid after UnregisterClass because each window holds a reference.
  WNDCLASS& info = w->windowClass->info;
  WORD old = GetClassWord(window, index);
  switch (index) {
    case GCW_HBRBACKGROUND: info.hbrBackground = value; break;
    case GCW_HCURSOR: info.hCursor = value; break;
    case GCW_HICON: info.hIcon = value; break;
    case GCW_STYLE: info.style = value; break;
    default: writeExtra<WORD>(w->windowClass->extra, index, value); break;
  }
  return old;
}

LONG_PTR GetClassLong(HWND window, int index) {
  Window* w = find(window);
  if (!w) return 0;
  // The procedure the class was registered with; replacing a single window's procedure through
  // SetWindowLong does not alter it.
  if (index == GCL_WNDPROC) return reinterpret_cast<LONG_PTR>(w->windowClass->info.lpfnWndProc);
  return readExtra<LONG_PTR>(w->windowClass->extra, index);
}
