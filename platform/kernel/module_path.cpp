/*
 * Derives the program's name and folder from the path of the running executable, or from an
 * override, and builds the settings, cache and data paths on them. The override is looked up at
 * each use, but the program name is worked out once and kept, so an override must be set before
 * the first call that needs the name.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/kernel.h"

namespace platform {
namespace {

std::string moduleFileOverride;
std::string nameOfProgram;

std::string realModuleFile() {
  char buffer[4096];
  // readlink writes no terminator, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string homeRelative(const char* xdgVariable, const char* fallback) {
  const char* xdg = std::getenv(xdgVariable);
  // A variable set to nothing counts as unset. Without HOME as well, the path becomes relative, as
  // in "./.config".
  if (xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/" + fallback;
}

std::string moduleFile() { return moduleFileOverride.empty() ? realModuleFile() : moduleFileOverride; }

}  // namespace

void setModuleFileName(const std::string& path) { moduleFileOverride = path; }

void setProgramName(const std::string& name) { nameOfProgram = name; }

const std::string& programName() {
  if (nameOfProgram.empty()) {
    std::string file = moduleFile();
    // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole text is the
    // name.
    nameOfProgram = file.substr(file.find_last_of('/') + 1);
    if (nameOfProgram.empty()) nameOfProgram = "program";
  }
  return nameOfProgram;
}

std::string programDirectory() {
  std::string file = moduleFile();
  auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string settingsDirectory() { return homeRelative("XDG_CONFIG_HOME", ".config") + "/" + programName(); }

std::string cacheDirectory() { return homeRelative("XDG_CACHE_HOME", ".cache") + "/" + programName(); }

std::string installedDataDirectory() {
  // The build tells how the data folder lies from the program's folder (../share by default), so
  // a relocated install finds its files as well as one in its configured prefix.
  return programDirectory() + "/" PLATFORM_DATA_FROM_BINDIR "/" + programName();
}

std::string programFilePath(const std::string& name) {
  std::string beside = programDirectory() + "/" + name;
  if (::access(beside.c_str(), F_OK) == 0) return beside;
  std::string installed = installedDataDirectory() + "/" + name;
  // With neither file present the result is the path beside the program, so a returned path is no
  // proof that the file exists.
  return ::access(installed.c_str(), F_OK) == 0 ? installed : beside;
}

std::string profilePath(const char* fileName) {
  std::string name = fileName ? fileName : "";
  if (name.find('/') != std::string::npos) return name;
  return settingsDirectory() + "/" + name;
}

}  // namespace platform

int GetModuleFileName(HINSTANCE, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string path = platform::moduleFile();
  // Size 5 holds "/opt" of "/opt/app" plus the terminator, and 4 is returned.
  std::size_t n = std::min(path.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
