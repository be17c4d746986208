#pragma once
// Cue sheets and cdrdao TOC files name their audio files as written on another system: often in
// another letter case ("CDDA.BIN" for cdda.bin) or under the name the image had before it was
// renamed. Before libcdio reads a sheet, its FILE / DATAFILE names are looked up:
//   1. as written, beside the sheet;
//   2. the same name in any letter case, beside the sheet;
//   3. for a sheet with one data file: the sheet's own name with that file's extension, in any case
//      ("p1.cue" naming "BOING.BIN" finds "p1.bin").
// libcdio resolves cdrdao names against the working directory, and its cue driver also insists on a
// data file named like the sheet (disc.cue, disc.bin). So a sheet that names files is copied into a
// private temporary directory as "disc" plus its extension, with absolute paths, and for a cue sheet
// a link "disc.bin" to its first data file. libcdio opens its files lazily: the copy must outlive
// the libcdio handle opened from it.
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

  // Prepares sheet; false (with a one-line reason) when it can't be read, names a data file that
  // can't be found, or the copy can't be written.
  bool prepare(const std::string& sheet, std::string& reason);

 private:
  std::string path_;
  std::string directory_;  // the private copy's directory, removed with it
};

}  // namespace platform::media
