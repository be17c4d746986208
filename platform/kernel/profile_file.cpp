/*
 * Holds a settings file as a list of lines and edits it by index, so comments, blank lines and
 * order survive a load and save. Lookups take two steps: findSection gives the range of lines
 * under a header, and findKey scans within it. Each operation finds its indexes anew, since an
 * insert or erase shifts them. Edits stay in memory until saveAtomically, which joins the lines
 * with CRLF whatever ending was read.
 */
#include "profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace platform {
namespace {

std::string trim(const std::string& text) {
  auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool sameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "[name]" gives name; any other line gives nothing.
std::optional<std::string> sectionName(const std::string& line) {
  std::string t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  auto close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  // Text after the bracket is ignored: "[ aux ] x" gives "aux".
  return trim(t.substr(1, close - 1));
}

// "key=value" gives key; comments and lines without "=" give nothing.
std::optional<std::string> keyName(const std::string& line) {
  std::string t = trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  auto eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return trim(t.substr(0, eq));
}

void makeDirectories(const std::string& dir) {
  // For "/a/b" this makes "/a", then "/a/b"; starting at 1 skips the empty path before the leading
  // slash. Results are ignored because a folder may exist already, and a real failure shows when
  // the file is opened.
  for (std::size_t i = 1; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0755);
  }
}

}  // namespace

ProfileFile ProfileFile::load(const std::string& path) {
  ProfileFile file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  std::size_t start = 0;
  while (start < text.size()) {
    auto nl = text.find('\n', start);
    // The last line has no line break; the flag keeps it that way on saving.
    if (nl == std::string::npos) {
      file.lines_.push_back(text.substr(start));
      file.endsWithNewline_ = false;
      break;
    }
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    file.lines_.push_back(line);
    start = nl + 1;
  }
  return file;
}

std::optional<ProfileFile::Range> ProfileFile::findSection(const std::string& section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = sectionName(lines_[i]);
    // The first section of that name wins; a later duplicate is not looked at.
    if (!name || !sameText(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !sectionName(lines_[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileFile::findKey(const Range& range, const std::string& key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    auto name = keyName(lines_[i]);
    if (name && sameText(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFile::value(const std::string& section, const std::string& key) const {
  auto range = findSection(section);
  if (!range) return std::nullopt;
  auto line = findKey(*range, key);
  if (!line) return std::nullopt;
  const std::string& text = lines_[*line];
  // Only the first "=" splits, as in keyName, so "path=a=b" gives "a=b".
  return trim(text.substr(text.find('=') + 1));
}

void ProfileFile::set(const std::string& section, const std::string& key, const std::string& value) {
  std::string entry = key + "=" + value;
  auto range = findSection(section);
  if (!range) {
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + section + "]");
    lines_.push_back(entry);
    return;
  }
  if (auto line = findKey(*range, key)) {
    // The whole line is replaced, so the key takes the caller's spelling and old spacing goes.
    lines_[*line] = entry;
    return;
  }
  // New keys go after the section's last non-blank line, so blank separators stay between sections.
  std::size_t at = range->end;
  while (at > range->header + 1 && trim(lines_[at - 1]).empty()) --at;
  // With the header at 0, a key at 1 and blanks at 2 and 3, the end of 4 has moved back to 2,
  // ahead of the blanks.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

void ProfileFile::removeKey(const std::string& section, const std::string& key) {
  auto range = findSection(section);
  if (!range) return;
  if (auto line = findKey(*range, key)) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

void ProfileFile::removeSection(const std::string& section) {
  auto range = findSection(section);
  if (!range) return;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

bool ProfileFile::saveAtomically(const std::string& path) const {
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));

  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || endsWithNewline_) text += "\r\n";
  }

  std::string temporary = path + ".tmp" + std::to_string(getpid());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take only part of the text, so the loop goes on from what was written; an
    // interrupted call is retried.
    ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave an incomplete file
  // under the real name.
  bool ok = written == text.size() && fsync(fd) == 0;
  // close stands first in the test so that the descriptor is released even after a failed write.
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
