/*
 * Does the dialogs' work on filters, wildcards, listings and paths, and keeps no state between
 * calls. A filter's patterns string goes unsplit to listDirectory, which tries it on regular files
 * through matchesAny. The path functions work on text alone, so they also accept names that don't
 * exist yet. listDirectory, isDirectory and isFile ask the disk, and file system errors come back
 * in their results.
 */
#include "file_list.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform::commdlg {

namespace fs = std::filesystem;

std::vector<Filter> parseFilters(const char* block) {
  std::vector<Filter> filters;
  if (!block) return filters;
  const char* p = block;
  while (*p) {
    Filter filter;
    filter.description = p;
    // The extra 1 steps over the NUL. In "Text\0*.txt\0\0" p moves 5 to the pattern, then 6 to the
    // empty string that ends the loop.
    p += filter.description.size() + 1;
    if (!*p) break;
    filter.patterns = p;
    p += filter.patterns.size() + 1;
    filters.push_back(std::move(filter));
  }
  return filters;
}

namespace {

// When a match fails, the last '*' takes one more character and matching resumes behind it. For
// "a*b" on "aXbYb" the star first takes "X", but the name goes on after that 'b', so it grows to
// "XbY" and the final 'b' matches.
bool matchFrom(const char* name, const char* pattern) {
  // Iterative glob with one backtrack point: linear enough for file names.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = pattern++;
      starName = name;
    } else if (*pattern == '?' ||
               std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern + 1;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // Pattern left over after the name has ended must be stars alone: "a*" matches "a", "a?"
  // doesn't.
  return *pattern == '\0';
}

std::string trim(const std::string& s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool lessNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*") return true;
  return matchFrom(name.c_str(), pattern.c_str());
}

bool matchesAny(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  // For "*.txt; *.csv" (12 characters) the pieces start at 0 and 6, and the space is trimmed off
  // the second. start then becomes 13 and ends the loop. Empty pieces are skipped, so an empty
  // list matches nothing.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = trim(patterns.substr(start, end - start));
    if (!one.empty() && matchesPattern(name, one)) return true;
    start = end + 1;
  }
  return false;
}

bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

Listing listDirectory(const std::string& directory, const std::string& patterns) {
  Listing listing;
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) return listing;
  listing.readable = true;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    // Links are followed, so a link to a directory is listed as one. Directories are listed
    // whatever the patterns say; a dangling link goes into neither list.
    if (it->is_directory(typeError)) {
      listing.directories.push_back("[" + name + "]");
    } else if (it->is_regular_file(typeError) && matchesAny(name, patterns)) {
      listing.files.push_back(name);
    }
  }
  std::sort(listing.files.begin(), listing.files.end(), lessNoCase);
  std::sort(listing.directories.begin(), listing.directories.end(), lessNoCase);
  // Inserted after sorting so that it stays first. Normalizing lets other spellings of the root,
  // such as "/..", count as the root.
  if (normalizePath(directory) != "/") listing.directories.insert(listing.directories.begin(), "[..]");
  return listing;
}

std::string normalizePath(const std::string& path) {
  bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      // ".." removes the part before it: "/a/b/../c" gives "/a/c". At the root it is dropped,
      // while a relative path keeps it, so "../x" stays as it is.
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) result += '/';
    result += parts[i];
  }
  return result.empty() ? "." : result;
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (!name.empty() && name[0] == '/') return normalizePath(name);
  return normalizePath(directory + "/" + name);
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the text before the slash is empty, so the root is named outright.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withDefaultExtension(const std::string& fileName, const char* extension) {
  if (!extension || !*extension) return fileName;
  std::string base = fileNameOf(fileName);
  // Looks at the file part alone, so the dot in "/v1.2/notes" doesn't count and "txt" is still
  // added. A name ending in a dot is left as it is.
  if (base.find('.') != std::string::npos) return fileName;
  return fileName + "." + extension;
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool isFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace platform::commdlg
