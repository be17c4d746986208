// The digit font file as the platform will load it: a face FreeType reads, named "CDFONT",
// whose track number and time fit the digit panel.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace {

// One monochrome glyph as rows of 0/1 in the font's cell, origin at the top-left of the cell.
struct Glyph {
  int advance = 0;
  std::vector<std::vector<int>> ink;  // [row][column], cell height x advance
};

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FT_Init_FreeType(&library_), 0);
    ASSERT_EQ(FT_New_Face(library_, VORN_CDFONT_PATH, 0, &face_), 0) << VORN_CDFONT_PATH;
    ASSERT_GE(face_->num_fixed_sizes, 1);
    ASSERT_EQ(FT_Select_Size(face_, 0), 0);
    ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
    descent_ = static_cast<int>(-face_->size->metrics.descender >> 6);
  }
  void TearDown() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  Glyph glyph(char ch) {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face_, static_cast<unsigned char>(ch));
    EXPECT_NE(index, 0u) << "no glyph for '" << ch << "'";
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = static_cast<int>(slot->advance.x >> 6);
    g.ink.assign(ascent_ + descent_, std::vector<int>(g.advance, 0));
    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        if (!(bm.buffer[row * bm.pitch + col / 8] & (0x80 >> (col % 8)))) continue;
        int y = ascent_ - slot->bitmap_top + static_cast<int>(row);
        int x = slot->bitmap_left + static_cast<int>(col);
        // Ink outside the cell would spill over the panel's frame or the next character.
        EXPECT_TRUE(y >= 0 && y < ascent_ + descent_ && x >= 0 && x < g.advance)
            << "'" << ch << "' ink at " << x << "," << y;
        if (y >= 0 && y < ascent_ + descent_ && x >= 0 && x < g.advance) g.ink[y][x] = 1;
      }
    return g;
  }

  int width(const std::string& text) {
    int total = 0;
    for (char ch : text) total += glyph(ch).advance;
    return total;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int ascent_ = 0, descent_ = 0;
};

TEST_F(FontTest, FaceIsCdfontAndFitsThePanel) {
  EXPECT_STREQ(face_->family_name, "CDFONT");
  EXPECT_LE(ascent_ + descent_, 22);
  EXPECT_LE(face_->available_sizes[0].height, 22);
  EXPECT_LE(width("00:00"), 47);  // the time, from R - 48 to R - 2
  EXPECT_LE(width("88:88"), 47);
  EXPECT_LE(width("12"), 29);     // the track number, from R - 78 to R - 50
  EXPECT_LE(width("88"), 29);
  EXPECT_GE(width("0"), 8);       // and still big enough to read
  EXPECT_GE(ascent_, 14);
}

TEST_F(FontTest, DigitsAreSevenSegmentFigures) {
  // Every figure lights a subset of the segments of 8, and no two figures look alike.
  Glyph eight = glyph('8');
  std::vector<std::vector<std::vector<int>>> seen;
  for (char ch : std::string("0123456789-")) {
    SCOPED_TRACE(std::string(1, ch));
    Glyph g = glyph(ch);
    ASSERT_EQ(g.advance, eight.advance);  // digits keep their places as the time changes
    int inked = 0;
    for (std::size_t y = 0; y < g.ink.size(); ++y)
      for (std::size_t x = 0; x < g.ink[y].size(); ++x)
        if (g.ink[y][x]) {
          ++inked;
          EXPECT_EQ(eight.ink[y][x], 1) << x << "," << y;
        }
    EXPECT_GT(inked, 0);
    for (const auto& other : seen) EXPECT_NE(g.ink, other);
    seen.push_back(g.ink);
  }
  Glyph space = glyph(' ');
  EXPECT_EQ(space.advance, eight.advance);
  for (const auto& row : space.ink)
    for (int bit : row) EXPECT_EQ(bit, 0);
  Glyph colon = glyph(':');
  int dots = 0;
  for (const auto& row : colon.ink)
    for (int bit : row) dots += bit;
  EXPECT_GE(dots, 2);
}

}  // namespace
