/*
 * Writes artist, title, track count and total length on a line each, then one line per track, into
 * a global memory block that is passed to the clipboard. The block belongs to this code until
 * SetClipboardData, so the earlier exits free it.
 */
#include "display/clipboard_copy.h"

#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "transport/frames.h"

namespace {
constexpr int nameColumn = 38;
// A padded name (38), "mm:ss" (5) and the line end (2) take 45 bytes; the rest is room for longer
// times.
constexpr DWORD bytesPerTrack = 51;
}  // namespace

void copyDiscToClipboard(HWND owner, const DiscRecord& disc) {
  int count = disc.trackCount < 0 ? 0 : disc.trackCount > maxTracks ? maxTracks : disc.trackCount;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(count) * bytesPerTrack + 1024);
  if (block == 0) return;
  char* text = static_cast<char*>(GlobalLock(block));
  if (text == nullptr) {
    GlobalFree(block);
    return;
  }
  char* at = text;
  at += wsprintf(at, "%s\r\n", disc.artist);
  at += wsprintf(at, "%s\r\n", disc.title);
  at += wsprintf(at, "%d\r\n", static_cast<int>(disc.trackCount));
  at += wsprintf(at, "%s\r\n", disc.lengthText);
  for (int i = 0; i < count; ++i) {
    const TrackEntry& track = disc.tracks[i];
    int n = wsprintf(at, "%s", track.name);
    at += n;
    // The first space overwrites wsprintf's terminator; the time written next ends the text again.
    for (int spaces = 0; spaces < nameColumn - n; ++spaces) *at++ = ' ';
    DWORD length = static_cast<DWORD>(track.length);
    at += wsprintf(at, "%02ld:%02ld\r\n", static_cast<LONG>(minutesOf(length)), static_cast<LONG>(secondsOf(length)));
  }
  GlobalUnlock(block);

  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}
