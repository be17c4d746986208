/*
 * Finds the data files a sheet names and writes a copy of the sheet that names them by absolute
 * path. prepare() reads the sheet into lines, notes where each file name sits, looks every name up
 * with findSheetFile() and puts the result in its place. Only when all names are found does it
 * make the temporary directory, which the destructor removes.
 */
#include "media/sheet_files.h"

#include "media/regular_file.h"
#include "platform/kernel.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace platform::media {
namespace {

namespace fs = std::filesystem;

struct FileRef {
  std::size_t line = 0;
  std::size_t begin = 0;  // the name's place in the line (without quotes)
  std::size_t length = 0;
  bool quoted = false;
};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// The FILE or DATAFILE name of a line, if it has one.
bool findFileName(const std::string& line, FileRef& ref) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  std::size_t end = line.find_first_of(" \t", at);
  // A keyword with nothing after it names no file.
  if (end == std::string::npos) return false;
  std::string keyword = line.substr(at, end - at);
  if (!sameIgnoringCase(keyword, "FILE") && !sameIgnoringCase(keyword, "DATAFILE") &&
      !sameIgnoringCase(keyword, "AUDIOFILE")) {
    return false;
  }
  at = line.find_first_not_of(" \t", end);
  if (at == std::string::npos) return false;
  // Quoted names may hold spaces. In FILE "a b.bin" BINARY the quotes are at 5 and 13, so begin is
  // 6 and length 7.
  if (line[at] == '"') {
    std::size_t close = line.find('"', at + 1);
    if (close == std::string::npos) return false;
    ref.begin = at + 1;
    ref.length = close - at - 1;
    ref.quoted = true;
  } else {
    // Lines split at \n keep the \r of a CRLF ending, which must not become part of the name.
    std::size_t stop = line.find_first_of(" \t\r", at);
    ref.begin = at;
    ref.length = (stop == std::string::npos ? line.size() : stop) - at;
  }
  return ref.length > 0;
}

std::string findIgnoringCase(const fs::path& dir, const std::string& name) {
  std::error_code error;
  // With the error code, a directory that can't be opened gives an empty loop and so an empty
  // result, not an exception.
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (sameIgnoringCase(entry.path().filename().string(), name) && entry.is_regular_file(error)) {
      return entry.path().string();
    }
  }
  return {};
}

}  // namespace

std::string findSheetFile(const std::string& sheet, const std::string& name, bool onlyFile) {
  const fs::path sheetPath(sheet);
  const fs::path dir = sheetPath.has_parent_path() ? sheetPath.parent_path() : fs::path(".");
  const fs::path named = fs::path(name).is_absolute() ? fs::path(name) : dir / name;
  std::error_code error;
  std::string found = fs::is_regular_file(named, error) ? named.string() : std::string();
  // Only the last part of the path is matched in any letter case; directories in the name must
  // exist as written.
  if (found.empty()) found = findIgnoringCase(named.parent_path(), named.filename().string());
  // With several data files of the same extension, this rule would give them all the same file,
  // hence onlyFile.
  if (found.empty() && onlyFile) {
    found = findIgnoringCase(dir, sheetPath.stem().string() + fs::path(name).extension().string());
  }
  return found.empty() ? found : fs::absolute(found, error).string();
}

SheetCopy::~SheetCopy() {
  if (directory_.empty()) return;
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

bool SheetCopy::prepare(const std::string& sheet, std::string& reason) {
  // Set before anything can fail, so path() names the original until the copy is complete.
  path_ = sheet;
  std::string text;
  if (!readTextFile(sheet, text, reason)) return false;
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);

  std::vector<FileRef> refs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FileRef ref;
    ref.line = i;
    if (findFileName(lines[i], ref)) refs.push_back(ref);
  }
  // Fixed from the back, so the places of earlier names on a line stay where they were.
  for (auto ref = refs.rbegin(); ref != refs.rend(); ++ref) {
    std::string name = lines[ref->line].substr(ref->begin, ref->length);
    std::string found = findSheetFile(sheet, name, refs.size() == 1);
    if (found.empty()) {
      reason = "cannot find its data file \"" + name + "\"";
      return false;
    }
    // A quoted name is replaced between its quotes; a bare one gains quotes, since the path found
    // may contain spaces.
    lines[ref->line].replace(ref->begin, ref->length, ref->quoted ? found : "\"" + found + "\"");
  }

  std::string pattern = (fs::temp_directory_path() / (programName() + "-sheet-XXXXXX")).string();
  // mkdtemp writes the unique name over the X's in pattern itself, so pattern is the real
  // directory afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    reason = "cannot make a temporary directory";
    return false;
  }
  // Recorded at once, so the destructor also cleans up when writing the copy fails below.
  directory_ = pattern;
  const std::string copy = directory_ + "/disc" + fs::path(sheet).extension().string();
  std::ofstream out(copy, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
  out.close();
  // Checked after close(), because buffered data may only fail to reach the disk when it is
  // flushed.
  if (!out) {
    reason = "cannot write a copy of the sheet";
    return false;
  }
  path_ = copy;
  return true;
}

}  // namespace platform::media
