/*
 * Builds the request URLs for a CDDB server and parses its replies; the requests themselves are
 * sent elsewhere. A query reply becomes a status code and a list of entries, an entry goes into
 * cddbReadUrl, and parseCddbRead cuts the read reply down to its xmcd text for parseXmcd, which
 * yields the names. The functions share no state, so each can be called on its own.
 */
#include "names/cddb.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "names/charset.h"
#include "names/http_get.h"

namespace names {
namespace {

// getline has already taken the LF, so this mostly removes the CR of a CR LF pair.
std::string stripLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

bool isWord(const std::string& text) {
  if (text.empty() || text.size() > 32) return false;
  for (char c : text) {
    // Plain ASCII ranges, so the locale can't let other letters through.
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return false;
  }
  return true;
}

bool isDiscId(const std::string& text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    // The cast matters: isxdigit is undefined for a negative char.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// "category discid title" as a query lists them; the category and the ID go into a later
// request and a path, so only a plain word and eight hex digits are taken.
bool parseEntry(const std::string& line, CddbEntry& entry) {
  std::istringstream words(line);
  if (!(words >> entry.category >> entry.discId)) return false;
  std::getline(words >> std::ws, entry.title);
  return isWord(entry.category) && isDiscId(entry.discId);
}

// Gives 0 when the line is too short or doesn't start with a digit, which matches none of the
// codes tested below.
int statusOf(const std::string& line) {
  if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0]))) return 0;
  return std::atoi(line.substr(0, 3).c_str());
}

// Strips spaces only, not tabs; text made up of spaces gives an empty string.
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

std::string cddbHello() { return "hello=vorn+localhost+Vorn+1.0&proto=6"; }

// For disc ID 0a0b0c0d, offsets 150 and 20000 and 400 seconds, the command is
// cddb+query+0a0b0c0d+2+150+20000+400. Each + stands for a space in the URL, so only the ID is
// escaped, not the joined command.
std::string cddbQueryUrl(const std::string& base, const CddbDisc& disc) {
  std::string command = "cddb+query+" + urlEscape(disc.freedbId) + "+" + std::to_string(disc.offsets.size());
  for (std::uint32_t offset : disc.offsets) command += "+" + std::to_string(offset);
  command += "+" + std::to_string(disc.seconds);
  return base + "?cmd=" + command + "&" + cddbHello();
}

std::string cddbReadUrl(const std::string& base, const CddbEntry& entry) {
  return base + "?cmd=cddb+read+" + urlEscape(entry.category) + "+" + urlEscape(entry.discId) + "&" + cddbHello();
}

CddbQueryResult parseCddbQuery(const std::string& text) {
  CddbQueryResult result;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return result;
  line = stripLineEnd(line);
  result.code = statusOf(line);
  CddbEntry entry;
  if (result.code == 200) {
    // Code 200 carries its single entry on the status line itself, behind the three digits; 210
    // and 211 list theirs on the lines below, up to a lone ".".
    if (parseEntry(line.substr(3), entry)) result.entries.push_back(entry);
  } else if (result.code == 210 || result.code == 211) {
    while (std::getline(lines, line)) {
      line = stripLineEnd(line);
      if (line == ".") break;
      if (parseEntry(line, entry)) result.entries.push_back(entry);
    }
  }
  return result;
}

bool parseCddbRead(const std::string& text, NameMatch& match) {
  std::size_t end = text.find('\n');
  if (statusOf(text) != 210 || end == std::string::npos) return false;
  std::string body = text.substr(end + 1);
  // The entry ends at a line holding only ".".
  std::size_t dot = body.find("\n.\r\n");
  if (dot == std::string::npos) dot = body.find("\n.\n");
  // Keeps the line break before the dot, so the last line stays complete. A reply without the
  // closing dot is parsed as far as it goes.
  if (dot != std::string::npos) body.erase(dot + 1);
  match = parseXmcd(body);
  return true;
}

NameMatch parseXmcd(const std::string& raw) {
  NameMatch match;
  std::string discTitle;
  std::istringstream lines(asUtf8(raw));
  std::string line;
  while (std::getline(lines, line)) {
    line = stripLineEnd(line);
    if (line.empty() || line[0] == '#') continue;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    if (key == "DTITLE") {
      // A long value is spread over several lines with the same key, so the parts are joined
      // untrimmed: a space at the break belongs to the name.
      discTitle += value;
    } else if (key == "DYEAR") {
      match.year = trimmed(value);
    } else if (key.rfind("TTITLE", 0) == 0 && key.size() > 6) {
      int number = std::atoi(key.c_str() + 6);
      // Numbers start at 0 for the first track. The limit also keeps a wild number from growing
      // the vector: 98 is the highest taken, giving 99 tracks.
      if (number < 0 || number >= 99) continue;
      // Grows to reach this number; tracks skipped on the way get empty names.
      if (match.tracks.size() <= static_cast<std::size_t>(number)) match.tracks.resize(static_cast<std::size_t>(number) + 1);
      match.tracks[static_cast<std::size_t>(number)] += value;
    }
  }
  // The first separator decides: "A / B / C" gives artist "A" and title "B / C".
  std::size_t slash = discTitle.find(" / ");
  if (slash == std::string::npos) {
    // One name for both, as freedb's format says.
    match.artist = match.title = trimmed(discTitle);
  } else {
    match.artist = trimmed(discTitle.substr(0, slash));
    match.title = trimmed(discTitle.substr(slash + 3));
  }
  return match;
}

}  // namespace names
