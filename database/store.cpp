// Paths, opening and closing of the database files.
#include "database/store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/store_files.h"
#include "platform/kernel.h"

char dataPath[130] = "";
std::FILE* indexFile = nullptr;
std::FILE* dataFile = nullptr;
DataHeader recordHeader{};
void (*showStoreFailure)(const char* text) = nullptr;
void (*refreshMenuAvailability)() = nullptr;
void (*refreshDriveDisc)() = nullptr;
void (*refreshDiscList)() = nullptr;

namespace store {

void report(const char* text) {
  if (showStoreFailure) {
    showStoreFailure(text);
  } else {
    std::fprintf(stderr, "%s\n", text);
  }
}

// None of the store's own names ends with "?".
bool usablePath(const char* path) {
  std::size_t n = std::strlen(path);
  return n > 0 && path[n - 1] != '?';
}

std::FILE* openFile(const char* path, const char* mode) {
  if (!usablePath(path)) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  return std::fopen(path, mode);
}

}  // namespace store

namespace {

// The program's directory with its final "/", from the program file's path.
std::string programDirectoryWithSlash() {
  char file[4096];
  GetModuleFileName(0, file, sizeof file);
  const char* slash = std::strrchr(file, '/');
  if (!slash) return "./";
  return std::string(file, static_cast<std::size_t>(slash - file) + 1);
}

void makeDirectories(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
  }
}

// Where the database lives when no directory is configured: the user's data directory, created
// here. The program's directory only when it already holds an index: a portable setup made
// before keeps working, and nothing new is ever written beside an installed program.
std::string defaultDataDirectory() {
  std::string program = programDirectoryWithSlash();
  if (::access((program + "vorn.idx").c_str(), F_OK) == 0) return program;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  std::string directory = base + "/vorn/";
  makeDirectories(directory);
  return directory;
}

void copyPath(char* target, const std::string& text) {
  std::size_t n = std::min<std::size_t>(text.size(), pathBufferSize - 1);
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}

bool fileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

// A data file without its index is not overwritten by the new database: it is kept aside.
void keepOrphanedData(const char* datPath) {
  struct stat st;
  if (::stat(datPath, &st) != 0 || st.st_size == 0) return;
  char backup[pathBufferSize];
  makeDataPath(backup, "vorn.dat.bak", PathBase::DataDirectory);
  if (store::usablePath(backup)) std::rename(datPath, backup);
}

}  // namespace

void makeDataPath(char* target, const char* name, PathBase base) {
  std::string directory;
  std::size_t measured;
  if (base == PathBase::DataDirectory && dataPath[0] != '\0') {
    directory = dataPath;
    measured = directory.size();
  } else {
    directory = base == PathBase::ProgramDirectory ? programDirectoryWithSlash() : defaultDataDirectory();
    measured = directory.size() - 1;
    if (base == PathBase::DataDirectory) copyPath(dataPath, directory);
  }
  // A name of up to 12 characters and its terminator must be sure to fit in 128 bytes.
  if (measured + 13 < 128) {
    copyPath(target, directory + name);
  } else {
    copyPath(target, directory.substr(0, pathBufferSize - 2) + "?");
  }
}

bool openDatabase() {
  char indexPath[pathBufferSize];
  char datPath[pathBufferSize];
  makeDataPath(indexPath, "vorn.idx", PathBase::DataDirectory);
  makeDataPath(datPath, "vorn.dat", PathBase::DataDirectory);
  store::finishInterruptedDeletion();

  indexFile = store::openFile(indexPath, "r+b");
  if (!indexFile) {
    // Only a missing index starts a new database; an existing one that won't open is never
    // truncated.
    if (store::usablePath(indexPath) && fileExists(indexPath)) {
      store::report("Unable to open index file");
      return false;
    }
    std::FILE* newIndex = store::openFile(indexPath, "w+b");
    if (!newIndex) {
      store::report("Unable to create index file");
      return false;
    }
    keepOrphanedData(datPath);
    std::FILE* newData = store::openFile(datPath, "w+b");
    if (!newData) {
      std::fclose(newIndex);
      store::report("Unable to create data file");
      return false;
    }
    std::fclose(newIndex);
    std::fclose(newData);
    indexFile = store::openFile(indexPath, "r+b");
    if (!indexFile) {
      store::report("Unable to open index file");
      return false;
    }
  }
  dataFile = store::openFile(datPath, "r+b");
  if (!dataFile) {
    std::fclose(indexFile);
    indexFile = nullptr;
    store::report("Unable to open data file");
    return false;
  }
  return true;
}

void closeDatabase() {
  if (indexFile) std::fclose(indexFile);
  if (dataFile) std::fclose(dataFile);
  indexFile = nullptr;
  dataFile = nullptr;
}

void readDiscCount() { discCount = indexFile ? store::entryCount() : 0; }
