/*
 * Reads a cue sheet in two passes. The first checks each line, collects files, modes and names
 * itself, and writes a copy of the sheet in which file names are replaced by their index. The
 * second gives that copy to libcue and combines its track positions with the collected data. The
 * passes meet by position: track i of libcue uses entry i - 1 of the mode and text lists, so both
 * must see the same tracks.
 */
#include "media/cue_sheet.h"

#include <libcue.h>
#include <strings.h>

#include <memory>
#include <sstream>

#include "media/sheet_files.h"

namespace platform::media {
namespace {

struct CdDeleter {
  void operator()(Cd* cd) const { cd_delete(cd); }
};
using CdHandle = std::unique_ptr<Cd, CdDeleter>;

constexpr std::uint32_t kMaxMinutes = 99;

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Words of a line; a quoted word keeps its spaces. false when a quote isn't closed.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) break;
    if (line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      if (close == std::string::npos) return false;
      // An empty pair of quotes still gives a word, an empty one, so the argument counts in
      // checkLine hold.
      words.push_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      // A quote inside an unquoted word is an ordinary character; only one at the start of a word
      // opens a quoted word.
      std::size_t end = line.find_first_of(" \t\r", at);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return true;
}

bool validTime(const std::string& text) {
  unsigned minutes = 0, seconds = 0, frames = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "04:10:30" converts 3 fields and passes, "04:10:30x"
  // converts 4 and "04:10" only 2, so both are refused.
  if (std::sscanf(text.c_str(), "%u:%u:%u%c", &minutes, &seconds, &frames, &extra) != 3) return false;
  return minutes <= kMaxMinutes && seconds < 60 && frames < kFramesPerSecond;
}

struct Mode {
  const char* name;
  bool audio;
  std::uint32_t sectorBytes;
};
// Sector sizes matter for raw files, where they turn frame counts into byte offsets.
constexpr Mode kModes[] = {{"AUDIO", true, 2352},       {"MODE1/2048", false, 2048}, {"MODE1/2352", false, 2352},
                           {"MODE2/2336", false, 2336}, {"MODE2/2048", false, 2048}, {"MODE2/2324", false, 2324},
                           {"MODE2/2332", false, 2332}, {"MODE2/2352", false, 2352}};

// The result points into the constant table, so it stays valid and can be kept in a list; null
// means an unknown mode. Case is ignored.
const Mode* findMode(const std::string& name) {
  for (const Mode& mode : kModes) {
    if (same(name, mode.name)) return &mode;
  }
  return nullptr;
}

// Commands accepted by name alone, with no check of their arguments, except CATALOG, which
// checkLine has already handled before it asks here.
bool knownCommand(const std::string& word) {
  for (const char* known : {"REM", "CATALOG", "CDTEXTFILE", "FLAGS", "ISRC", "PERFORMER", "SONGWRITER", "TITLE",
                            "COMPOSER", "ARRANGER", "MESSAGE", "DISC_ID", "GENRE", "UPC_EAN", "SIZE_INFO",
                            "TOC_INFO1", "TOC_INFO2"}) {
    if (same(word, known)) return true;
  }
  return false;
}

// Checks one line; on success a FILE line has its type in `type` and its name in `name`.
std::string checkLine(const std::vector<std::string>& words, bool& isFile, std::string& name, FileType& type) {
  isFile = false;
  const std::string& command = words[0];
  // words also holds the command itself, so a FILE line with 2 arguments has 3 words.
  auto arguments = [&](std::size_t count) { return words.size() == count + 1; };
  if (same(command, "FILE")) {
    if (!arguments(2)) return "FILE needs a name and a type";
    isFile = true;
    name = words[1];
    // Any type other than BINARY or MOTOROLA, such as WAVE or MP3, counts as encoded; whether it
    // can be played is found out when the file is opened.
    type = same(words[2], "BINARY") ? FileType::Binary : same(words[2], "MOTOROLA") ? FileType::Motorola
                                                                                    : FileType::Encoded;
    return {};
  }
  if (same(command, "TRACK")) {
    if (!arguments(2)) return "TRACK needs a number and a mode";
    int number = std::atoi(words[1].c_str());
    // atoi gives 0 for text that isn't a number, so such a track number is refused here too.
    if (number < 1 || number > 99) return "track number out of range";
    if (findMode(words[2]) == nullptr) return "unknown track mode \"" + words[2] + "\"";
    return {};
  }
  if (same(command, "INDEX")) {
    if (!arguments(2)) return "INDEX needs a number and a time";
    int number = std::atoi(words[1].c_str());
    if (number < 0 || number > 99) return "index number out of range";
    if (!validTime(words[2])) return "bad time \"" + words[2] + "\"";
    return {};
  }
  if (same(command, "PREGAP") || same(command, "POSTGAP")) {
    if (!arguments(1) || !validTime(words[1])) return "bad time in " + command;
    return {};
  }
  if (same(command, "CATALOG")) {
    if (!arguments(1) || words[1].size() != 13 || words[1].find_first_not_of("0123456789") != std::string::npos) {
      return "CATALOG needs 13 digits";
    }
    return {};
  }
  if (knownCommand(command)) return {};
  return "unknown command \"" + command + "\"";
}

// CD-Text is taken from the lines themselves: libcdio exports a cdtext_get of its own, which
// wins over libcue's in a program linked with both.
void noteText(const std::vector<std::string>& words, CdText& text) {
  // A bare TITLE or PERFORMER has no value to take and leaves the earlier text as it was.
  if (words.size() < 2) return;
  if (same(words[0], "TITLE")) text.title = words[1];
  if (same(words[0], "PERFORMER")) text.performer = words[1];
}

}  // namespace

bool parseCueSheet(const std::string& text, const std::string& sheetPath, CueSheet& sheet, std::string& reason) {
  sheet = CueSheet{};
  std::istringstream in(text);
  std::ostringstream forLibcue;
  std::vector<std::string> words;
  std::vector<const Mode*> modes;
  std::vector<CdText> texts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!splitWords(line, words)) {
      reason = "line " + std::to_string(number) + ": a quote is not closed";
      return false;
    }
    if (words.empty()) {
      // Blank lines are copied too, so the text for libcue has one line for each line of the
      // sheet.
      forLibcue << '\n';
      continue;
    }
    bool isFile = false;
    CueFile file;
    std::string error = checkLine(words, isFile, file.name, file.type);
    if (!error.empty()) {
      reason = "line " + std::to_string(number) + ": " + error;
      return false;
    }
    if (same(words[0], "TRACK")) {
      // checkLine has already refused unknown modes, so the pointer is never null. Both lists grow
      // together, one entry per TRACK line.
      modes.push_back(findMode(words[2]));
      texts.emplace_back();
    }
    // Names before the first TRACK belong to the disc, later ones to the latest track. The TRACK
    // line must therefore add its entry before this runs.
    noteText(words, texts.empty() ? sheet.text : texts.back());
    if (isFile) {
      // libcue knows fewer file types than sheets use, and names need no quoting care: it is
      // given the file's number under a type it knows.
      forLibcue << "FILE \"" << sheet.files.size() << "\" BINARY\n";
      // Pushed after its number was written, so the first file is called "0" and the number equals
      // its index in the list.
      sheet.files.push_back(file);
    } else {
      forLibcue << line << '\n';
    }
  }
  if (modes.empty()) {
    reason = "no tracks";
    return false;
  }
  const bool oneFile = sheet.files.size() == 1;
  for (CueFile& file : sheet.files) {
    file.path = findSheetFile(sheetPath, file.name, oneFile);
    if (file.path.empty()) {
      reason = "cannot find its data file \"" + file.name + "\"";
      return false;
    }
  }

  CdHandle cd(cue_parse_string(forLibcue.str().c_str()));
  // The lists are indexed by libcue's track numbers below; a differing count would pair tracks
  // with the wrong mode or run past the end.
  if (!cd || cd_get_ntrack(cd.get()) != static_cast<int>(modes.size())) {
    reason = "not a cue sheet libcue can read";
    return false;
  }
  for (int i = 1; i <= cd_get_ntrack(cd.get()); ++i) {
    // The leading :: picks libcue's Track, not the Track of platform::media.
    const ::Track* track = cd_get_track(cd.get(), i);
    const char* file = track_get_filename(track);
    if (file == nullptr) {
      reason = "track " + std::to_string(i) + " has no FILE before it";
      return false;
    }
    CueTrack entry;
    // The "file name" is the number written in the first pass, so this gives back the index into
    // sheet.files.
    entry.file = std::atoi(file);
    entry.audio = modes[static_cast<std::size_t>(i - 1)]->audio;
    entry.sectorBytes = modes[static_cast<std::size_t>(i - 1)]->sectorBytes;
    const long start = track_get_start(track);
    if (start < 0) {
      reason = "track " + std::to_string(i) + " has no INDEX 01";
      return false;
    }
    entry.start = static_cast<std::uint64_t>(start);
    // A negative length is kept as it is; CueImage::load then measures the track by what is left
    // of its file.
    entry.length = track_get_length(track);
    const long pregap = track_get_zero_pre(track);
    // libcue's negative value for an unset gap becomes 0.
    entry.pregap = pregap > 0 ? static_cast<std::uint32_t>(pregap) : 0;
    entry.pregapInFile = track_get_index(track, 0) >= 0;
    // CueImage::load subtracts the pregap from the unsigned start. A pregap of 150 with a start of
    // 100 would wrap to a huge position.
    if (entry.pregapInFile && entry.pregap > entry.start) {
      reason = "track " + std::to_string(i) + ": INDEX 00 after INDEX 01";
      return false;
    }
    const long postgap = track_get_zero_post(track);
    entry.postgap = postgap > 0 ? static_cast<std::uint32_t>(postgap) : 0;
    entry.text = texts[static_cast<std::size_t>(i - 1)];
    sheet.tracks.push_back(entry);
  }
  return true;
}

}  // namespace platform::media
