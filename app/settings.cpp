/*
 * Holds the settings as globals and moves them between memory and the settings file. Start-up
 * reads the data file path first and the other keys later, each over the default already in its
 * global, so a missing or unreadable number changes nothing. Numbers are parsed leniently and
 * clamped before they are narrowed to 16 bits. Writing happens in two separate groups: position
 * and window state on close, the remaining choices from the configuration dialog.
 */
#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/store.h"
#include "app/globals.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "transport/cd_device.h"

const char settingsFile[] = "vorn.ini";
const char settingsSection[] = "config";

std::int16_t xpos;
std::int16_t ypos;
std::int16_t winstate;
std::int16_t ontop;
std::int16_t timeMode;
std::int16_t title;
std::int16_t sound;
// The initial values here are repeated in resetSettingsToDefaults, and the two must agree.
std::int16_t beep = 1;
std::int16_t listheight = 7;
std::uint16_t timerval = 500;
std::int16_t initpause;
std::int16_t upexpand;
std::int16_t autoplay;

namespace {

constexpr int valueBufferSize = 128;

// The key's text, or an empty string when the key is absent or empty.
int fetch(const char* key, char (&buffer)[valueBufferSize]) {
  return GetPrivateProfileString(settingsSection, key, "", buffer, valueBufferSize, settingsFile);
}

// Reads a leading signed decimal number the way "%d" does (blanks, sign, digits up to the first
// other character). False when the text does not start with a number.
bool leadingNumber(const char* text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  if (end == text) return false;
  // A number too large for long becomes 65535, which readNumber then lowers to 32767 and
  // readInterval keeps.
  if (errno == ERANGE) value = value < 0 ? -32768 : 65535;
  return true;
}

// "40000" is stored as 32767, while "abc" leaves the global as it was.
void readNumber(const char* key, std::int16_t& global) {
  char text[valueBufferSize];
  long value;
  if (fetch(key, text) == 0 || !leadingNumber(text, value)) return;
  if (value < -32768) value = -32768;
  if (value > 32767) value = 32767;
  global = static_cast<std::int16_t>(value);
}

// `timerval` is used as an unsigned interval, so 16-bit values up to 65535 stay what they say.
void readInterval(const char* key, std::uint16_t& global) {
  char text[valueBufferSize];
  long value;
  if (fetch(key, text) == 0 || !leadingNumber(text, value)) return;
  if (value < -32768) value = -32768;
  if (value > 65535) value = 65535;
  // Negative values wrap around: "-1" becomes 65535.
  global = static_cast<std::uint16_t>(value);
}

bool writeNumber(const char* key, long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  return WritePrivateProfileString(settingsSection, key, text, settingsFile) != FALSE;
}

// Any non-zero state is stored as 1.
bool writeFlag(const char* key, bool on) {
  return WritePrivateProfileString(settingsSection, key, on ? "1" : "0", settingsFile) != FALSE;
}

}  // namespace

void readDataFileSetting() {
  // Reads straight into dataPath, so an absent key empties it; 129 is 128 characters and the
  // terminator.
  GetPrivateProfileString(settingsSection, "datafile", "", dataPath, 129, settingsFile);
}

void readSettings() {
  readNumber("xpos", xpos);
  readNumber("ypos", ypos);
  readNumber("winstate", winstate);
  readNumber("ontop", ontop);
  readNumber("time", timeMode);
  readNumber("title", title);
  readNumber("sound", sound);
  readNumber("beep", beep);
  readNumber("listheight", listheight);
  readInterval("timerval", timerval);

  char device[valueBufferSize];
  if (fetch("device", device) != 0) {
    std::strncpy(deviceName, device, sizeof deviceName - 1);
    // strncpy writes no terminator when the name fills the space it is given.
    deviceName[sizeof deviceName - 1] = '\0';
  }

  readNumber("initpause", initpause);
  readNumber("upexpand", upexpand);
  readNumber("autoplay", autoplay);
}

void resetSettingsToDefaults() {
  xpos = ypos = winstate = ontop = timeMode = title = sound = 0;
  beep = 1;
  listheight = 7;
  timerval = 500;
  initpause = upexpand = autoplay = 0;
  std::strcpy(deviceName, "cdaudio");
}

void writeSettingsOnClose(WindowShown shown, int captionHeight) {
  bool written = writeFlag("winstate", winstate != 0);
  // The write stands before "&& written" so that it is still tried after an earlier one has
  // failed.
  written = writeFlag("ontop", ontop != 0) && written;
  if (shown != WindowShown::Minimized) {
    written = writeNumber("xpos", xpos) && written;
    // With a caption of 20, a ypos of 60 is written as 79 in expanded mode and as 60 in compact
    // mode.
    written = writeNumber("ypos", winstate != 0 ? ypos : ypos + captionHeight - 1) && written;
  }
  // Said once, so that the user knows why the window comes back elsewhere next time.
  if (!written) {
    std::string text = "Unable to save the settings in " + platform::profilePath(settingsFile);
    MessageBox(0, text.c_str(), appName, MB_OK | MB_ICONEXCLAMATION);
  }
}

void writeConfigSettings(const ConfigChoice& choice) {
  if (choice.listHeightText) WritePrivateProfileString(settingsSection, "listheight", choice.listHeightText, settingsFile);
  writeNumber("sound", choice.sound);
  writeNumber("time", choice.time);
  writeNumber("title", choice.title);
  writeNumber("beep", choice.beep);
  writeNumber("upexpand", choice.upexpand);
  writeNumber("autoplay", choice.autoplay);
  if (choice.dataFile) WritePrivateProfileString(settingsSection, "datafile", choice.dataFile, settingsFile);
}
