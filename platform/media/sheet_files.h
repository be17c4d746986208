#pragma once
// Cue sheets and cdrdao TOC files name their audio files as written on another system: often in
// another letter case ("CDDA.BIN" for cdda.bin) or under the name the image had before it was
// renamed. A name is looked up:
//   1. as written, beside the sheet;
//   2. the same name in any letter case, beside the sheet;
//   3. for a sheet with one data file: the sheet's own name with that file's extension, in any case
//      ("p1.cue" naming "BOING.BIN" finds "p1.bin").
// Only regular files are found: a directory, FIFO or device of that name is no data file.
#include <string>

namespace platform::media {

// Where the file `name` named by sheet lies; "" when it can't be found.
std::string findSheetFile(const std::string& sheet, const std::string& name, bool onlyFile);

// libcdio reads a cdrdao sheet's names against the working directory, so a TOC sheet is copied into
// a private temporary directory with the found files' absolute paths. libcdio reads the sheet when
// it opens it and its data files later by those paths: the copy can go as soon as it is open.
class SheetCopy {
 public:
  SheetCopy() = default;
  ~SheetCopy();
  SheetCopy(const SheetCopy&) = delete;
  SheetCopy& operator=(const SheetCopy&) = delete;

  // The sheet libcdio should open: the original, or the corrected copy.
  const std::string& path() const { return path_; }

  // Prepares sheet; false (with a one-line reason) when it can't be read, names a data file that
  // can't be found, or the copy can't be written.
  bool prepare(const std::string& sheet, std::string& reason);

 private:
  std::string path_;
  std::string directory_;  // the private copy's directory, removed with it
};

}  // namespace platform::media
