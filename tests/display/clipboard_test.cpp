// A disc as clipboard text, read back through the platform clipboard.
#include "display/clipboard_copy.h"
#include "display_fixture.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"

namespace {

// Returns the clipboard's text, or an empty string when it holds none. The text is copied while
// the block is locked and the clipboard open, because the block belongs to the clipboard and the
// pointer isn't ours to keep.
std::string clipboardText(HWND owner) {
  EXPECT_TRUE(OpenClipboard(owner));
  HANDLE block = GetClipboardData(CF_TEXT);
  std::string text;
  if (block != 0) {
    const char* data = static_cast<const char*>(GlobalLock(block));
    if (data != nullptr) text = data;
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

DiscRecord disc(const char* artist, const char* discTitle, const char* lengthText) {
  DiscRecord d{};
  std::strcpy(d.artist, artist);
  std::strcpy(d.title, discTitle);
  std::strcpy(d.lengthText, lengthText);
  return d;
}

TEST_F(DisplayTest, ClipboardTextOfTwoTracks) {
  DiscRecord d = disc("A", "T", "04:04");
  d.trackCount = 2;
  std::strcpy(d.tracks[0].name, "x");
  // This makes 13887 units: 3 minutes, 5 seconds and 12 units over, which are dropped, so the line
  // reads 03:05.
  d.tracks[0].length = 3 * 4500 + 5 * 75 + 12;
  std::strcpy(d.tracks[1].name, "yy");
  d.tracks[1].length = 59 * 75;
  copyDiscToClipboard(mainWindow, d);
  // Names are padded to 38 columns, hence 1 + 37 and 2 + 36, so that the times line up.
  EXPECT_EQ(clipboardText(mainWindow), "A\r\nT\r\n2\r\n04:04\r\n"
                                       "x" + std::string(37, ' ') + "03:05\r\n"
                                       "yy" + std::string(36, ' ') + "00:59\r\n");
}

TEST_F(DisplayTest, ClipboardTextOfEmptyNamesLongNamesAndNoTracks) {
  DiscRecord d = disc("", "", "00:00");
  copyDiscToClipboard(mainWindow, d);
  EXPECT_EQ(clipboardText(mainWindow), "\r\n\r\n0\r\n00:00\r\n");

  d.trackCount = 2;
  std::memset(d.tracks[1].name, 'n', nameWidth - 1);
  // A hundred minutes need three digits: the time grows to "100:00" behind the 37 letters and the
  // space, while the first, unnamed track is 38 spaces and 00:00.
  d.tracks[1].length = 4500 * 100;
  copyDiscToClipboard(mainWindow, d);
  EXPECT_EQ(clipboardText(mainWindow), "\r\n\r\n2\r\n00:00\r\n" + std::string(38, ' ') + "00:00\r\n" +
                                           std::string(37, 'n') + " 100:00\r\n");
}

TEST_F(DisplayTest, ClipboardBusyCopiesNothingAndLeaksNothing) {
  int before = platform::global::liveBlockCount();
  HWND other = CreateWindow("StandInMain", "other", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
  // Another window holds the clipboard open, so the copy can't open it and must leave no memory
  // block behind.
  ASSERT_TRUE(OpenClipboard(other));
  DiscRecord d = disc("A", "T", "01:00");
  copyDiscToClipboard(mainWindow, d);
  CloseClipboard();
  EXPECT_EQ(platform::global::liveBlockCount(), before);
}

}  // namespace
