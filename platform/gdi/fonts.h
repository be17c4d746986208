#pragma once
// Realised fonts (inside platform/gdi only): a face file at one pixel size with every glyph of
// the 8-bit character set rendered once, monochrome, and the metrics the API reports.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace platform::gdi {

struct Glyph {
  int advance = 0;  // pixels to the next character
  int left = 0;     // bitmap's x offset from the pen position
  int top = 0;      // bitmap's y offset from the top of the text cell
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits;  // width * height, 1 = ink
};

class FontInstance {
 public:
  // Glyph of an 8-bit (Windows-1252) character; control characters have no ink and no width.
  const Glyph& glyph(unsigned char c) const { return glyphs_[c]; }
  const TEXTMETRIC& metrics() const { return metrics_; }
  // Rows from the top of the cell to the baseline, and the cell height that ink may cover
  // (at least tmHeight; a bitmap face may draw below a smaller reported height).
  int baseline() const { return baseline_; }
  int inkHeight() const { return inkHeight_; }
  bool underline() const { return underline_; }
  bool strikeOut() const { return strikeOut_; }
  const std::string& faceName() const { return faceName_; }
  // Width of count characters (no tab expansion).
  int width(const char* text, int count) const;

 private:
  friend std::shared_ptr<FontInstance> realizeFont(const LOGFONT& request);
  std::array<Glyph, 256> glyphs_{};
  TEXTMETRIC metrics_{};
  int baseline_ = 0;
  int inkHeight_ = 0;
  bool underline_ = false;
  bool strikeOut_ = false;
  std::string faceName_;
};

// Chooses a face file and size for the request and renders it; equal requests share one
// instance. Never fails: an unknown face or a missing file gives a substitute.
std::shared_ptr<FontInstance> realizeFont(const LOGFONT& request);
// The realised font of a font handle; the system font for 0 or a bad handle.
const FontInstance& fontOf(HFONT font);

}  // namespace platform::gdi
