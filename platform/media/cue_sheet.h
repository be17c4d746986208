#pragma once
// Cue sheets, read with libcue: the files a sheet names (found as sheet_files.h describes) and its
// tracks with their places in those files, pregaps, postgaps and CD-Text names. libcue accepts much
// that no disc could hold (frames past 74, unknown modes, a missing FILE), so each line is checked
// first and a sheet with a bad one is refused with that line's number.
#include <cstdint>
#include <string>
#include <vector>

#include "media/audio_file.h"
#include "media/toc.h"

namespace platform::media {

struct CueFile {
  std::string name;  // as the sheet writes it
  std::string path;  // where it was found
  FileType type = FileType::Binary;
};

struct CueTrack {
  int file = 0;                  // index into CueSheet::files
  bool audio = true;
  std::uint32_t sectorBytes = 2352;  // of this track's sectors in a raw file
  std::uint64_t start = 0;       // INDEX 01, in frames from the file's start
  std::int64_t length = -1;      // frames from INDEX 01 on; -1 runs to the file's end
  std::uint32_t pregap = 0;      // frames before INDEX 01
  bool pregapInFile = false;     // INDEX 00: the pregap is in the file (PREGAP: silence)
  std::uint32_t postgap = 0;     // frames of silence after the track
  CdText text;
};

struct CueSheet {
  std::vector<CueFile> files;
  std::vector<CueTrack> tracks;
  CdText text;
};

// Parses the sheet's text; sheetPath places the files it names. False with a one-line reason.
bool parseCueSheet(const std::string& text, const std::string& sheetPath, CueSheet& sheet, std::string& reason);

}  // namespace platform::media
