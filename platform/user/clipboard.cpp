// The clipboard: one owner at a time, blocks per format, text mirrored to the host's desktop.
#include <cstring>
#include <map>
#include <string>

#include "host/host.h"
#include "kernel/codepage.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"

namespace {

struct Clipboard {
  bool open = false;
  HWND opener = 0;
  std::map<UINT, HANDLE> blocks;
};

Clipboard& board() {
  static Clipboard c;
  return c;
}

void freeAll() {
  for (auto& [format, block] : board().blocks) GlobalFree(block);
  board().blocks.clear();
}

// The text of a CF_TEXT block, bounded by the block's size even without a terminator.
std::string textOf(HANDLE block) {
  auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return {};
  std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return text;
}

// A text block as the desktop gets it: UTF-8 with its own line ends.
std::string desktopFormOf(HANDLE block) { return platform::codepage::toUtf8(platform::codepage::toLf(textOf(block))); }

}  // namespace

BOOL OpenClipboard(HWND owner) {
  if (board().open) return FALSE;
  board().open = true;
  board().opener = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!board().open) return FALSE;
  board().open = false;
  board().opener = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!board().open) return FALSE;
  freeAll();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!board().open || !data || GlobalSize(data) == 0) {
    // Ownership passed with the call: a refused block must not leak.
    if (data) GlobalFree(data);
    return 0;
  }
  auto it = board().blocks.find(format);
  if (it != board().blocks.end() && it->second != data) GlobalFree(it->second);
  board().blocks[format] = data;
  if (format == CF_TEXT) platform::host::setClipboardText(desktopFormOf(data));
  return data;
}

HANDLE GetClipboardData(UINT format) {
  auto it = board().blocks.find(format);
  if (format != CF_TEXT) return it != board().blocks.end() ? it->second : 0;
  // The desktop's clipboard wins once another program has put other text on it.
  std::string desktopText;
  bool desktopHas = platform::host::getClipboardText(desktopText) && !desktopText.empty();
  if (it != board().blocks.end() && (!desktopHas || desktopText == desktopFormOf(it->second))) return it->second;
  if (!desktopHas) return 0;
  std::string text = platform::codepage::toCrLf(platform::codepage::fromUtf8(desktopText));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  if (!block) return 0;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (it != board().blocks.end()) GlobalFree(it->second);
  board().blocks[CF_TEXT] = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (board().blocks.count(format)) return TRUE;
  std::string text;
  return format == CF_TEXT && platform::host::getClipboardText(text) && !text.empty();
}
