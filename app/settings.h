#pragma once
// The settings file "vorn.ini", section "config": one global per key, read once at start-up and
// written back only at the main window's destruction and at the configuration dialog's OK.
// `datafile` lives in `dataPath` (database/store.h) and `device` in `deviceName`
// (transport/cd_device.h).
#include <cstdint>

extern const char settingsFile[];     // "vorn.ini"
extern const char settingsSection[];  // "config"

extern std::int16_t xpos;
extern std::int16_t ypos;
extern std::int16_t winstate;  // 0 expanded, non-zero compact
extern std::int16_t ontop;
// The `time` key: 0 elapsed, 1 remaining. Named apart from the key because a global called
// `time` would collide with the C library's time().
extern std::int16_t timeMode;
extern std::int16_t title;  // 0 track name, 1 artist, 2 disc title
extern std::int16_t sound;  // auxiliary device of the volume dialog
extern std::int16_t beep;
extern std::int16_t listheight;
extern std::uint16_t timerval;  // polling interval in milliseconds
extern std::int16_t initpause;
extern std::int16_t upexpand;
extern std::int16_t autoplay;

// Start-up, before the database is opened: fills `dataPath` from `datafile` (at most 128
// characters, no check for the final separator).
void readDataFileSetting();

// Start-up, after the record count: every other key in the file's documented order, over the
// built-in defaults. A numeric key that is absent, empty or not a number keeps its default;
// "12px" reads as 12; values beyond 16 bits are clamped. A non-empty `device` is copied into
// `deviceName`, cut to its 9 characters.
void readSettings();

// Restores every global of this module (and `deviceName`) to its built-in default.
void resetSettingsToDefaults();

enum class WindowShown { Normal, Minimized };

// Main window destruction: `winstate` and `ontop`, then, unless the window is minimized, `xpos`
// and `ypos`. In expanded mode `ypos` is written as ypos + captionHeight - 1, which is where the
// window's top edge really is once the menu has been detached. When the settings file can't be
// written, one message box (no owner) names it.
void writeSettingsOnClose(WindowShown shown, int captionHeight);

// What the configuration dialog's OK writes, in this order. Pointers left null are not written:
// `listHeightText` unless it is a changed value from 1 to 99 (written as typed), `dataFile` unless
// it was changed and the database opened there.
struct ConfigChoice {
  const char* listHeightText = nullptr;
  int sound = 0;  // -1 when no device is selected
  int time = 0;
  int title = 0;
  int beep = 0;
  int upexpand = 0;
  int autoplay = 0;
  const char* dataFile = nullptr;
};
void writeConfigSettings(const ConfigChoice& choice);
