/*
 * Turns a line-based disc description into a table of contents. Each line loses its comment and is
 * split into a keyword and a time, which parseDiscTime converts to a frame count; a running
 * address then lays the tracks end to end. The table is built in a local variable and handed over
 * only after the last line, so a bad line yields an error with its number and an empty table.
 */
#include "media/disc_text.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace platform::media {
namespace {

constexpr std::uint32_t kFirstTrackAddress = 150;
constexpr int kMaxTracks = 99;
// MSF minutes are one byte on the wire and two digits on the display.
constexpr std::uint32_t kMaxMinutes = 99;
constexpr std::uint32_t kDiscLimit = (kMaxMinutes + 1) * 60 * kFramesPerSecond;

// Accepts plain digits only: from_chars takes no sign or leading space for an unsigned type, and
// the end check refuses "12x". Six digits at most keep the value below 1,000,000.
bool parseNumber(const std::string& text, std::uint32_t& value) {
  if (text.empty() || text.size() > 6) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::uint32_t> parseDiscTime(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ':')) parts.push_back(part);
  // getline yields no empty part after a final colon, so without this test "4:12:" would pass as
  // "4:12".
  if (!text.empty() && text.back() == ':') return std::nullopt;
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  std::uint32_t minutes = 0, seconds = 0, frames = 0;
  if (!parseNumber(parts[0], minutes) || !parseNumber(parts[1], seconds)) return std::nullopt;
  if (parts.size() == 3 && !parseNumber(parts[2], frames)) return std::nullopt;
  if (seconds >= 60 || frames >= 75 || minutes > kMaxMinutes) return std::nullopt;
  // With 75 frames to a second, "4:12:40" gives (4 * 60 + 12) * 75 + 40 = 18940.
  return (minutes * 60 + seconds) * kFramesPerSecond + frames;
}

DiscTextResult parseDiscText(const std::string& text) {
  DiscTextResult result;
  Toc toc;
  std::uint32_t next = kFirstTrackAddress;
  std::uint32_t length = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    result.error = "line " + std::to_string(number) + ": " + why;
    return result;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keyword, time, extra;
    if (!(words >> keyword)) continue;
    if (!(words >> time)) return fail("\"" + keyword + "\" needs a time");
    if (words >> extra) return fail("unexpected \"" + extra + "\"");
    std::optional<std::uint32_t> frames = parseDiscTime(time);
    if (!frames) return fail("bad time \"" + time + "\"");
    // Holds for "length" lines too, so a length still 0 after the loop means that none was given.
    if (*frames == 0) return fail("a zero length");
    if (keyword == "track" || keyword == "data") {
      if (toc.trackCount() == kMaxTracks) return fail("more than 99 tracks");
      if (next + *frames > kDiscLimit) return fail("the disc runs past 99 minutes");
      toc.tracks.push_back(Track{next, *frames, keyword == "track", {}});
      next += *frames;
    } else if (keyword == "length") {
      length = *frames;
    } else {
      return fail("unknown keyword \"" + keyword + "\"");
    }
  }
  // A description with no tracks gives an empty table and no error, even if it has a length line.
  if (!toc.tracks.empty()) toc.finish(next, length);
  result.toc = std::move(toc);
  return result;
}

const char* demoDiscText() {
  return "# Built-in demo disc\n"
         "track 4:12:40\n"
         "track 3:48:10\n"
         "track 5:21:62\n"
         "track 4:02:15\n"
         "track 6:33:07\n"
         "track 3:15:51\n"
         "track 4:44:29\n"
         "track 7:08:70\n";
}

}  // namespace platform::media
