/*
 * Reads the lookup section of the settings file into a LookupSettings, putting a built-in default
 * in place of what is absent. Nothing is kept between calls.
 */
#include "app/lookup_settings.h"

#include "platform/kernel.h"

namespace {

constexpr const char* kSection = "lookup";
constexpr const char* kFile = "system.ini";
constexpr const char* kMusicBrainz = "https://musicbrainz.org";
constexpr const char* kCddb = "https://gnudb.gnudb.org/~cddb/cddb.cgi";
constexpr int kTimeoutSeconds = 10;
constexpr int kLongestTimeoutSeconds = 120;

// Absent or empty: the standard server; "off": the source is not asked.
std::string server(const char* key, const char* standard) {
  char value[512];
  GetPrivateProfileString(kSection, key, standard, value, sizeof value, kFile);
  // The comparison is exact, so "Off" would be taken as a server address.
  return std::string(value) == "off" ? std::string() : std::string(value);
}

}  // namespace

LookupSettings readLookupSettings() {
  LookupSettings settings;
  // Only the value 1 turns this on; 2 leaves it off.
  settings.automatic = GetPrivateProfileInt(kSection, "auto", 0, kFile) == 1;
  settings.sources.musicBrainz = server("musicbrainz", kMusicBrainz);
  settings.sources.cddb = server("cddb", kCddb);
  char folder[512];
  GetPrivateProfileString(kSection, "freedb", "", folder, sizeof folder, kFile);
  settings.sources.freedbFolder = folder;
  int seconds = static_cast<int>(GetPrivateProfileInt(kSection, "timeout", kTimeoutSeconds, kFile));
  // A value out of range falls back to the default, not to the nearest limit: 300 gives 10
  // seconds, not 120.
  if (seconds < 1 || seconds > kLongestTimeoutSeconds) seconds = kTimeoutSeconds;
  settings.sources.timeoutMs = seconds * 1000L;
  return settings;
}
