#pragma once
// Which face file draws a font request (inside platform/gdi only).
//
// First the font files added with AddFontResource, by family name; then a small built-in table
// of the era's faces ("System", "Helv" / "MS Sans Serif", "Fixedsys", "Courier", "Small Fonts"),
// each a family and file name that fontconfig finds (gdi/font_files.h); then outline fonts
// (Liberation Sans, DejaVu Sans) rendered monochrome. An unknown name gets the "MS Sans Serif"
// treatment.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace platform::gdi {

// Owns one FT_Face.
class FaceHandle {
 public:
  FaceHandle() = default;
  explicit FaceHandle(FT_Face face) : face_(face) {}
  FaceHandle(FaceHandle&& other) noexcept : face_(other.face_) { other.face_ = nullptr; }
  FaceHandle& operator=(FaceHandle&& other) noexcept;
  FaceHandle(const FaceHandle&) = delete;
  FaceHandle& operator=(const FaceHandle&) = delete;
  ~FaceHandle();
  FT_Face get() const { return face_; }
  explicit operator bool() const { return face_ != nullptr; }

 private:
  FT_Face face_ = nullptr;
};

// Opens face index of a font file and selects its charmap (the first one when it has no
// Unicode map, as a Windows .fon has). Empty on failure.
FaceHandle openFace(const std::string& path, long index);

struct FaceChoice {
  std::string path;
  long faceIndex = 0;
  int strike = -1;      // bitmap strike to select, or -1 for an outline at pixelSize
  int pixelSize = 0;    // outline ppem
  bool embolden = false;  // bold asked of a face that has no bold of its own
  bool system = false;    // the system font, whose metrics are fixed
  std::string faceName;   // family name the font reports
};

FaceChoice chooseFace(const LOGFONT& request);

// Font resources (AddFontResource). register returns the number of faces added (0 when the
// file can't be read); unregister returns false when the file was not registered.
int registerFontFile(const std::string& path);
bool unregisterFontFile(const std::string& path);

}  // namespace platform::gdi
