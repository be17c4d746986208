#pragma once
// Cue sheets and cdrdao TOC files name their audio files as written on another system: often in
// another letter case ("CDDA.BIN" for cdda.bin) or under the name the image had before it was
// renamed. Before libcdio reads a sheet, its FILE / DATAFILE names are looked up:
//   1. as written, beside the sheet;
//   2. the same name in any letter case, beside the sheet;
//   3. for a sheet with one data file: the sheet's own name with that file's extension, in any case
//      ("p1.cue" naming "BOING.BIN" finds "p1.bin").
// When a name needs a fallback, a corrected copy of the sheet (absolute paths) is written to a
// temporary file, which lives as long as the SheetCopy.
#include <string>

namespace platform::media {

class SheetCopy {
 public:
  SheetCopy() = default;
  ~SheetCopy();
  SheetCopy(const SheetCopy&) = delete;
  SheetCopy& operator=(const SheetCopy&) = delete;

  // The sheet libcdio should open: the original, or the corrected copy.
  const std::string& path() const { return path_; }

  // Prepares sheet; false (with a reason) when it can't be read or the copy can't be written.
  bool prepare(const std::string& sheet, std::string& reason);

 private:
  std::string path_;
  std::string temporary_;
};

}  // namespace platform::media
