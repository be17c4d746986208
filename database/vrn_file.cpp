#include "database/vrn_file.h"

#include <cstring>

namespace {

constexpr int longestLine = nameWidth - 1;
constexpr int fewestLines = 3;                  // artist, title, one track
constexpr int mostLines = 2 + maxTracks;        // artist, title, 99 tracks

// One line of the reading pass: the bytes before the next LF, CRs left out (the check counted
// them out of the length too). Keeps at most longestLine bytes; length is the full count.
// False at the end of the file before an LF.
bool readLine(std::FILE* file, char (&text)[nameWidth], std::int64_t& length) {
  std::memset(text, 0, sizeof text);
  length = 0;
  for (;;) {
    const int c = std::fgetc(file);
    if (c == EOF) return false;
    if (c == '\n') return true;
    if (c == '\r') continue;
    if (length < longestLine) text[length] = static_cast<char>(c);
    ++length;
  }
}

}  // namespace

VrnCheck checkVrn(std::FILE* file) {
  VrnCheck check;
  std::int64_t group = 0;
  std::int64_t length = 0;
  bool sawCr = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\r') {
      sawCr = true;
    } else if (c == '\n') {
      if (!sawCr) {
        check.error = VrnUnexpectedEndOfLine;
        return check;
      }
      sawCr = false;
      if (length > longestLine) {
        check.error = VrnLineTooLong;
        return check;
      }
      if (length > 0) {
        ++group;
        length = 0;
        ++check.line;
      } else if (group >= fewestLines && group <= mostLines) {
        ++check.discs;
        group = 0;
        ++check.line;
      } else {
        check.error = VrnNoTracks;
        return check;
      }
    } else {
      ++length;
    }
  }
  return check;
}

const char* vrnErrorText(int error) {
  switch (error) {
    case VrnLineTooLong:
      return "Line too long";
    case VrnNoTracks:
      return "No tracks";
    case VrnUnexpectedEndOfLine:
      return "Unexpcted end of line";
    default:
      return "";
  }
}

bool readVrnDisc(std::FILE* file, DiscRecord& record) {
  std::memset(&record, 0, sizeof record);
  int lines = 0;
  for (;;) {
    char text[nameWidth];
    std::int64_t length = 0;
    if (!readLine(file, text, length) || length > longestLine) break;
    if (length == 0) {
      if (lines < fewestLines) break;
      record.trackCount = static_cast<std::int16_t>(lines - 2);
      record.orderCount = record.trackCount;
      return true;
    }
    if (lines == mostLines) break;
    char* field = lines == 0 ? record.artist : lines == 1 ? record.title : record.tracks[lines - 2].name;
    std::memcpy(field, text, nameWidth);
    ++lines;
  }
  std::memset(&record, 0, sizeof record);
  return false;
}
