// Paths, opening and closing of the database files.
#include "database/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/file_rollback.h"
#include "database/record_journal.h"
#include "database/store_files.h"
#include "platform/kernel.h"
#include "platform/unique_fd.h"

char dataPath[130] = "";
std::FILE* indexFile = nullptr;
std::FILE* dataFile = nullptr;
DataHeader recordHeader{};
void (*showStoreFailure)(const char* text) = nullptr;
void (*refreshMenuAvailability)() = nullptr;
void (*refreshDriveDisc)() = nullptr;
void (*refreshDiscList)() = nullptr;

namespace {

bool messagesHeld = false;
std::string heldMessage;

// The lock on "vorn.lck" that keeps other processes out while one operation runs.
platform::UniqueFd databaseLock;

}  // namespace

namespace store {

bool readOnly = false;

void report(const char* text) {
  if (messagesHeld) {
    if (heldMessage.empty()) heldMessage = text;
  } else if (showStoreFailure) {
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
  std::string m = mode;
  int flags = m[0] == 'w' ? O_CREAT | O_TRUNC : 0;
  flags |= m.find('+') != std::string::npos ? O_RDWR : (m[0] == 'w' ? O_WRONLY : O_RDONLY);
  platform::UniqueFd fd(::open(path, flags | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) return nullptr;
  std::FILE* file = ::fdopen(fd.get(), mode);
  if (file) fd.release();
  return file;
}

void closeFiles() {
  if (indexFile) std::fclose(indexFile);
  if (dataFile) std::fclose(dataFile);
  indexFile = nullptr;
  dataFile = nullptr;
}

}  // namespace store

void holdStoreMessages() {
  messagesHeld = true;
  heldMessage.clear();
}

std::string releaseStoreMessages() {
  messagesHeld = false;
  return std::exchange(heldMessage, std::string());
}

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

// Also true for a symbolic link, which is never followed nor replaced.
bool fileExists(const char* path) {
  struct stat st;
  return ::lstat(path, &st) == 0;
}

// Waits for any other process's operation on the database to end, then keeps the others out
// until closeDatabase. Without a lock file (a folder no one may write) there is nothing to
// guard against.
void lockDatabase() {
  if (databaseLock.valid()) return;
  char lockPath[pathBufferSize];
  makeDataPath(lockPath, "vorn.lck", PathBase::DataDirectory);
  if (!store::usablePath(lockPath)) return;
  platform::UniqueFd fd(::open(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) fd.reset(::open(lockPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return;
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return;
  }
  databaseLock = std::move(fd);
}

// Opens a database file for reading and writing, or for reading alone when that is all the file
// or its file system allows.
std::FILE* openForUpdate(const char* path) {
  std::FILE* file = store::openFile(path, "r+b");
  if (file || (errno != EACCES && errno != EROFS && errno != EPERM)) return file;
  file = store::openFile(path, "rb");
  if (file) store::readOnly = true;
  return file;
}

// A data file without its index is not overwritten by the new database: it is kept aside.
void keepOrphanedData(const char* datPath) {
  struct stat st;
  if (::stat(datPath, &st) != 0 || st.st_size == 0) return;
  char backup[pathBufferSize];
  makeDataPath(backup, "vorn.dat.bak", PathBase::DataDirectory);
  if (store::usablePath(backup)) std::rename(datPath, backup);
}

// A save cut short between its index entry and the count word leaves the word behind. The whole
// entries are what count, so the word is brought in line with them.
void alignCountWord() {
  std::uint32_t word = 0;
  if (std::fseek(indexFile, 0, SEEK_SET) != 0 || std::fread(&word, sizeof word, 1, indexFile) != 1) return;
  std::uint32_t entries = store::entryCount();
  if (word == entries) return;
  std::fflush(indexFile);
  if (store::writeFully(fileno(indexFile), 0, &entries, sizeof entries)) ::fdatasync(fileno(indexFile));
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
  lockDatabase();
  store::readOnly = false;
  store::finishInterruptedDeletion();
  store::replayJournal();

  indexFile = openForUpdate(indexPath);
  if (!indexFile) {
    // Only a missing index starts a new database; an existing one that won't open is never
    // truncated.
    if (store::usablePath(indexPath) && fileExists(indexPath)) {
      closeDatabase();
      store::report("Unable to open index file");
      return false;
    }
    std::FILE* newIndex = store::openFile(indexPath, "w+b");
    if (!newIndex) {
      closeDatabase();
      store::report("Unable to create index file");
      return false;
    }
    keepOrphanedData(datPath);
    std::FILE* newData = store::openFile(datPath, "w+b");
    if (!newData) {
      std::fclose(newIndex);
      closeDatabase();
      store::report("Unable to create data file");
      return false;
    }
    std::fclose(newIndex);
    std::fclose(newData);
    indexFile = openForUpdate(indexPath);
    if (!indexFile) {
      closeDatabase();
      store::report("Unable to open index file");
      return false;
    }
  }
  dataFile = openForUpdate(datPath);
  if (!dataFile) {
    closeDatabase();
    store::report("Unable to open data file");
    return false;
  }
  if (!store::readOnly) alignCountWord();
  return true;
}

void closeDatabase() {
  store::closeFiles();
  store::readOnly = false;
  databaseLock.reset();
}

bool checkDatabaseWritable() {
  if (!openDatabase()) return false;
  bool writable = !store::readOnly;
  closeDatabase();
  if (!writable) store::report(readOnlyMessage);
  return writable;
}

void readDiscCount() { discCount = indexFile ? store::entryCount() : 0; }
