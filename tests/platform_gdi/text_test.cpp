// Fonts and text: the fixed metrics, crisp monochrome glyphs, colours and background modes,
// DrawText's prefixes, alignment and tabs, and font resources loaded from a file.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel.h"
#include "platform_gdi/canvas.h"
#include "support/temp_dir.h"

using platform::gdi::fontMetrics;

namespace {

// Checks fonts and text by measuring strings, drawing them and examining the resulting pixels.
// `makeFont` sets just the face, height and weight, and the caller owns the handle: tests that
// select a font put the stock system font back before deleting it. Measured widths and heights
// then serve as bounds for the drawn ink, which `inkBox` finds by scanning the whole surface.
// Packed extents carry the width in the low word and the height in the high word. The last tests
// load a small font from a file, so its glyphs can be compared pixel by pixel.
HFONT makeFont(const char* face, int height, int weight) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

// Bounding box of the pixels that are `ink` (left > right when there are none).
RECT inkBox(const Canvas& c, std::uint32_t ink) {
  // Starts inside out so that the first matching pixel sets all four sides. Right and bottom are
  // one past the ink: a single pixel at (4, 2) gives {4, 2, 5, 3}.
  RECT box{9999, 9999, -1, -1};
  for (int y = 0; y < c.surface.height; ++y)
    for (int x = 0; x < c.surface.width; ++x)
      if (c.at(x, y) == ink) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// A positive height is the height of the whole cell, a negative one that of the characters without
// internal leading. So -11 and 13 both give a cell of 13 for "Helv", 11 plus 2 rows of leading. An
// unknown face still has to yield usable metrics.
TEST(Metrics, FixedRulesWhateverTheGlyphs) {
  struct Case {
    const char* face;
    int height, weight;
    int tmHeight, externalLeading, aveCharWidth;  // -1: not checked
  } cases[] = {
      {"System", 0, FW_BOLD, 16, 0, 7},
      {"Helv", 8, FW_BOLD, 8, 2, -1},  // the label font: lineHeight 10
      {"Helv", 8, FW_NORMAL, 8, 2, -1},
      {"Helv", -11, FW_NORMAL, 13, 0, 6},  // the 8-point dialog font
      {"MS Sans Serif", -11, FW_NORMAL, 13, 0, 6},
      {"Helv", 13, FW_NORMAL, 13, 0, 6},
      {"Helv", 20, FW_NORMAL, 20, 0, -1},
      {"No Such Face", 12, FW_NORMAL, 12, 0, -1},
      {"CDFONT-not-loaded", 0, 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    HFONT f = makeFont(c.face, c.height, c.weight);
    TEXTMETRIC tm = fontMetrics(f);
    if (c.tmHeight >= 0) {
      EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.face << " " << c.height;
    }
    EXPECT_GT(tm.tmHeight, 0) << c.face;
    EXPECT_EQ(tm.tmExternalLeading, c.externalLeading) << c.face << " " << c.height;
    if (c.aveCharWidth >= 0) {
      EXPECT_EQ(tm.tmAveCharWidth, c.aveCharWidth) << c.face << " " << c.height;
    }
    EXPECT_GT(tm.tmAveCharWidth, 0) << c.face;
    // Ascent and descent share out the cell with nothing left over, so a baseline can be derived
    // from either.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.face;
    DeleteObject(f);
  }
}

TEST(Metrics, SystemFontOfAContextAndOfTheBridgeAgree) {
  Canvas canvas;
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_EQ(tm.tmHeight, 16);
  // Font 0 stands for the system font here, the same one a new context starts with.
  EXPECT_EQ(fontMetrics(0).tmHeight, 16);
  EXPECT_EQ(fontMetrics(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))).tmAveCharWidth, 7);
}

TEST(Text, LabelFontInkStaysWithinItsLineHeight) {
  // Statics and list rows of the label font are tmHeight + tmExternalLeading = 10 rows high.
  Canvas canvas(120, 30, kWhite);
  HFONT label = makeFont("Helv", 8, FW_BOLD);
  SelectObject(canvas.dc, label);
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOut(canvas.dc, 3, 5, "Tracks: jgpqy 12:07", -1);
  RECT box = inkBox(canvas, kBlack);
  EXPECT_GE(box.top, 5);
  // Text placed at y 5 may use rows 5 to 14, and `bottom` is exclusive, hence 15. The descenders
  // in "jgpqy" test the lower limit.
  EXPECT_LE(box.bottom, 15);
  // Also fails if nothing was drawn, since the empty box would give -1 - 9999; the two bounds
  // above would accept that.
  EXPECT_GE(box.bottom - box.top, 8) << "caps and descenders both drawn";
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(label);
}

TEST(Text, BoldDialogFontIsWiderThanRegular) {
  HFONT regular = makeFont("Helv", -11, FW_NORMAL), bold = makeFont("Helv", -11, FW_BOLD);
  int r = platform::gdi::textWidth(regular, "Artist", -1), b = platform::gdi::textWidth(bold, "Artist", -1);
  // "Artist" has six characters, each one pixel wider in bold.
  EXPECT_EQ(b, r + 6) << "one pixel of emboldening for each character";
  DeleteObject(regular);
  DeleteObject(bold);
}

TEST(Text, OpaqueAndTransparentModesUseOnlyTheirColours) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    // Grey differs from both the text and the background colour, so a pixel that stays grey was
    // not painted.
    Canvas canvas(80, 24, kGrey);
    SetTextColor(canvas.dc, RGB(0, 255, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 0));
    SetBkMode(canvas.dc, mode);
    TextOut(canvas.dc, 4, 2, "03:58", 5);
    DWORD extent = GetTextExtent(canvas.dc, "03:58", 5);
    int green = 0, black = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 80; ++x) {
        std::uint32_t p = canvas.at(x, y);
        // Glyphs must be drawn without blended edges: a pixel is text colour, background colour or
        // untouched.
        ASSERT_TRUE(p == 0x00FF00 || p == kBlack || p == kGrey) << "anti-aliased pixel " << std::hex << p;
        green += p == 0x00FF00;
        black += p == kBlack;
      }
    EXPECT_GT(green, 20);
    if (mode == OPAQUE) {
      // In OPAQUE mode the whole cell is painted, text width times the 16 rows of the system font,
      // so every pixel of it is either green or black.
      EXPECT_EQ(green + black, LOWORD(extent) * 16) << "the cell is filled behind the text";
      EXPECT_EQ(canvas.at(4, 2), kBlack);
    } else {
      EXPECT_EQ(black, 0);
    }
    RECT box = inkBox(canvas, 0x00FF00);
    EXPECT_GE(box.left, 4);
    EXPECT_LE(box.right, 4 + LOWORD(extent));
    EXPECT_GE(box.top, 2);
    EXPECT_LE(box.bottom, 2 + 16);
  }
}

TEST(Text, ExtTextOutFillsAndClipsToItsRectangle) {
  Canvas canvas(100, 20, kWhite);
  SetBkColor(canvas.dc, RGB(0, 0, 128));
  SetTextColor(canvas.dc, RGB(255, 255, 255));
  RECT r{10, 2, 40, 18};
  // ETO_OPAQUE fills the rectangle with the background colour even where no glyph falls, and
  // ETO_CLIPPED keeps the glyphs within it. The text starts at x 12, so columns 10 and 11 show the
  // fill alone.
  ExtTextOut(canvas.dc, 12, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr);
  EXPECT_EQ(canvas.inkIn({0, 0, 10, 20}, kWhite), 0);
  EXPECT_EQ(canvas.inkIn({40, 0, 100, 20}, kWhite), 0);
  EXPECT_EQ(canvas.at(10, 2), 0x000080u);
  // The last pixel inside, as right 40 and bottom 18 are excluded.
  EXPECT_EQ(canvas.at(39, 17), 0x000080u);
  // Counts pixels that are not the navy fill, which are the glyphs themselves.
  EXPECT_GT(canvas.inkIn({12, 2, 40, 18}, 0x000080), 10);
  EXPECT_EQ(canvas.at(10, 18), kWhite);
}

TEST(Text, ClippedTextDrawsOnlyInsideTheClip) {
  // Here the limit comes from the context's own clip. The text starts at x 0, left of the clip, so
  // its beginning must be cut off without shifting the rest.
  Canvas canvas(100, 20, kWhite, {0, 0}, {10, 0, 30, 20});
  TextOut(canvas.dc, 0, 2, "WWWWWWWWWW", -1);
  EXPECT_EQ(canvas.inkIn({0, 0, 10, 20}, kWhite), 0);
  EXPECT_EQ(canvas.inkIn({30, 0, 100, 20}, kWhite), 0);
  // Without this check, drawing nothing at all would pass.
  EXPECT_GT(canvas.inkIn({10, 0, 30, 20}, kWhite), 0);
}

TEST(Text, TextExtentIsTheSumOfCharacterWidths) {
  Canvas canvas;
  HFONT label = makeFont("Helv", 8, FW_BOLD);
  SelectObject(canvas.dc, label);
  SIZE whole{}, a{}, b{};
  GetTextExtentPoint(canvas.dc, "Tracks:", 7, &whole);
  GetTextExtentPoint(canvas.dc, "Tra", 3, &a);
  GetTextExtentPoint(canvas.dc, "cks:", 4, &b);
  // Widths simply add up, with no kerning across the split, so a string can be measured in parts.
  EXPECT_EQ(whole.cx, a.cx + b.cx);
  // The height is that of the cell, 8, without the 2 rows of external leading. An empty string has
  // the same height.
  EXPECT_EQ(whole.cy, 8);
  EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc, "", 0)), 8);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(label);
}

// Each text is drawn twice with the same font, once by `DrawText` and once by `TextOut` with the
// expected result spelled out, and the surfaces are compared. A single & marks the next character,
// && shows one &, a trailing & disappears, and DT_NOPREFIX leaves them all alone.
TEST(DrawTextTest, PrefixUnderlinesTheMarkedCharacter) {
  struct Case {
    const char* text;
    UINT flags;
    const char* shownAs;  // the same text drawn without prefix processing
    bool underline;
  } cases[] = {
      {"&File", 0, "File", true},
      {"E&xit", 0, "Exit", true},
      {"A&&B", 0, "A&B", false},
      {"&File", DT_NOPREFIX, "&File", false},
      {"Trailing&", 0, "Trailing", false},
  };
  for (const Case& c : cases) {
    Canvas drawn(120, 20), plain(120, 20);
    HFONT dlg = makeFont("Helv", -11, FW_NORMAL);
    SelectObject(drawn.dc, dlg);
    SelectObject(plain.dc, dlg);
    RECT r{2, 2, 118, 18};
    DrawText(drawn.dc, c.text, -1, &r, DT_SINGLELINE | c.flags);
    TextOut(plain.dc, 2, 2, c.shownAs, -1);
    // Identical except for the underline row (baseline + 1 = row 2 + 11 + 1).
    int differ = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 120; ++x) differ += drawn.at(x, y) != plain.at(x, y);
    // Row 14 alone. The plain drawing's ink is subtracted because glyphs may reach into this row
    // too.
    int underline = drawn.inkIn({0, 14, 120, 15}, kWhite) - plain.inkIn({0, 14, 120, 15}, kWhite);
    if (c.underline) {
      EXPECT_GT(underline, 2) << c.text;
      // Every difference lies in the underline row, so removing the & has not moved any glyph.
      EXPECT_EQ(differ, underline) << c.text;
    } else {
      EXPECT_EQ(differ, 0) << c.text;
    }
    // Both contexts share the font, so both let go of it before it is deleted.
    SelectObject(drawn.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(plain.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(dlg);
  }
}

TEST(DrawTextTest, AlignmentAndCalcRect) {
  Canvas canvas(100, 40);
  // Starts empty, so the size found afterwards comes entirely from the text: bottom is 5 + 16 =
  // 21, and right is left plus the text width.
  RECT calc{10, 5, 10, 5};
  int h = DrawText(canvas.dc, "Ok", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(h, 16);
  EXPECT_EQ(calc.bottom, 21);
  EXPECT_EQ(calc.right - calc.left, LOWORD(GetTextExtent(canvas.dc, "Ok", 2)));
  EXPECT_EQ(canvas.inkIn({0, 0, 100, 40}, kWhite), 0) << "DT_CALCRECT draws nothing";

  SetBkMode(canvas.dc, TRANSPARENT);
  RECT r{0, 0, 100, 40};
  DrawText(canvas.dc, "Ok", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  RECT box = inkBox(canvas, kBlack);
  int width = calc.right - calc.left;
  EXPECT_GE(box.left, (100 - width) / 2);
  EXPECT_LE(box.right, (100 - width) / 2 + width);
  // Vertical centring puts the 16-row cell at (40 - 16) / 2 = 12. The ink may be smaller than the
  // cell, so the checks are bounds and not exact positions.
  EXPECT_GE(box.top, 12);
  EXPECT_LE(box.bottom, 12 + 16);

  Canvas right(100, 20);
  RECT rr{0, 0, 100, 20};
  DrawText(right.dc, "Ok", -1, &rr, DT_SINGLELINE | DT_RIGHT);
  EXPECT_GE(inkBox(right, kBlack).left, 100 - width);
}

TEST(DrawTextTest, MultipleLinesAndWordBreak) {
  Canvas canvas(200, 80);
  RECT calc{0, 0, 200, 0};
  // Three lines of 16 rows. The pair \r\n counts as one break, just like a lone \n.
  EXPECT_EQ(DrawText(canvas.dc, "one\r\ntwo\nthree", -1, &calc, DT_CALCRECT), 48);
  RECT narrow{0, 0, 60, 0};
  int h = DrawText(canvas.dc, "Unable to load the file", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  // At least two lines, so the text was wrapped to stay within the 60 pixels.
  EXPECT_GE(h, 32);
  EXPECT_LE(narrow.right, 60);
  RECT clip{0, 0, 200, 10};
  // The second line would start at row 16, below the rectangle, and the first is cut at row 10.
  DrawText(canvas.dc, "one\ntwo", -1, &clip, 0);
  EXPECT_EQ(canvas.inkIn({0, 10, 200, 80}, kWhite), 0) << "clipped to the rectangle";
}

TEST(Tabs, TabbedTextOutPutsColumnsAtTheStops) {
  Canvas canvas(240, 20);
  HFONT label = makeFont("Helv", 8, FW_BOLD);
  SelectObject(canvas.dc, label);
  SetBkMode(canvas.dc, TRANSPARENT);
  const int stops[] = {20, 159};
  // Stops are measured from the tab origin, the last argument, so with origin 10 the columns begin
  // at 10 + 20 = 30 and 10 + 159 = 169. The returned width also counts from 10, which gives 159
  // plus the width of the last column.
  LONG extent = TabbedTextOut(canvas.dc, 10, 2, "1\tTrack\t04:58", -1, 2, stops, 10);
  int timeWidth = LOWORD(GetTextExtent(canvas.dc, "04:58", 5));
  EXPECT_EQ(LOWORD(extent), 159 + timeWidth);
  EXPECT_EQ(HIWORD(extent), 8);
  // Nothing between the end of "1" and the second column, nor between "Track" and the third.
  int oneWidth = LOWORD(GetTextExtent(canvas.dc, "1", 1)), trackWidth = LOWORD(GetTextExtent(canvas.dc, "Track", 5));
  EXPECT_EQ(canvas.inkIn({10 + oneWidth, 0, 30, 20}, kWhite), 0);
  EXPECT_GT(canvas.inkIn({30, 0, 30 + trackWidth, 20}, kWhite), 0);
  EXPECT_EQ(canvas.inkIn({30 + trackWidth, 0, 169, 20}, kWhite), 0);
  EXPECT_GT(canvas.inkIn({169, 0, 169 + timeWidth, 20}, kWhite), 0);
  // Measuring without drawing must agree with the drawn result, so that callers can lay out
  // columns beforehand.
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(canvas.dc, "1\tTrack\t04:58", -1, 2, stops)), 159 + timeWidth);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(label);
}

TEST(Tabs, IntervalTabsInTabbedTextOutAndDrawText) {
  Canvas canvas;
  const int every = 30;
  // A single stop repeats as an interval: the first tab reaches 30 and the second 60.
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(canvas.dc, "\t\t", -1, 1, &every)), 60);
  // With no stops given, tabs fall every 8 average character widths, 8 x 7 = 56 pixels for the
  // system font.
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(canvas.dc, "\t", -1, 0, nullptr)), 8 * 7);
  // With DT_TABSTOP the high byte is the tab size (so DT_CALCRECT and friends can't go with it).
  RECT r{0, 0, 40, 30};
  SetBkMode(canvas.dc, TRANSPARENT);
  // 4 << 8 puts a tab size of 4 characters in the high byte, so the x starts at 4 x 7 = 28. Its
  // ink must begin before 35, the next character position.
  DrawText(canvas.dc, "\tx", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
  RECT box = inkBox(canvas, kBlack);
  EXPECT_GE(box.left, 4 * 7);
  EXPECT_LT(box.left, 5 * 7);
}

// A 6 x 10 cell font whose "A" is a solid 5 x 8 block standing on the baseline and whose "|" is
// a one-pixel bar through the whole cell.
const char* kTestFace =
    "STARTFONT 2.1\n"
    "FONT -test-TESTFACE-medium-r-normal--10-100-75-75-p-60-iso8859-1\n"
    "SIZE 10 75 75\n"
    "FONTBOUNDINGBOX 6 10 0 -2\n"
    "STARTPROPERTIES 7\n"
    "FAMILY_NAME \"TESTFACE\"\n"
    "WEIGHT_NAME \"Medium\"\n"
    "PIXEL_SIZE 10\n"
    "FONT_ASCENT 8\n"
    "FONT_DESCENT 2\n"
    "CHARSET_REGISTRY \"ISO8859\"\n"
    "CHARSET_ENCODING \"1\"\n"
    "ENDPROPERTIES\n"
    "CHARS 3\n"
    "STARTCHAR space\nENCODING 32\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 8 0 0\nBITMAP\n"
    "F8\nF8\nF8\nF8\nF8\nF8\nF8\nF8\nENDCHAR\n"
    "STARTCHAR bar\nENCODING 124\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 1 10 2 -2\nBITMAP\n"
    "80\n80\n80\n80\n80\n80\n80\n80\n80\n80\nENDCHAR\n"
    "ENDFONT\n";

// Makes a fresh directory look like the program's own: the module name is pointed into it, so a
// bare font name is looked up there. GoogleTest builds a new fixture for each test, so each one
// writes its own copy of the font. The module name is shared state outside the fixture, which is
// why `TearDown` sets it again.
class FontResource : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setModuleFileName(dir.file("vorn"));
    writeFile(dir.file("testface.bdf"), kTestFace);
  }
  void TearDown() override { platform::setModuleFileName(""); }
  TempDir dir;
};

TEST_F(FontResource, AddedFaceIsFoundByFamilyAndDrawnPixelExact) {
  char face[LF_FACESIZE];
  {
    Canvas before;
    HFONT substitute = makeFont("TESTFACE", 0, 0);
    SelectObject(before.dc, substitute);
    GetTextFace(before.dc, sizeof face, face);
    // Establishes that the face is unknown at first; otherwise the match after loading would prove
    // nothing.
    EXPECT_STRNE(face, "TESTFACE") << "an unknown face is substituted";
    SelectObject(before.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(substitute);
  }

  ASSERT_EQ(AddFontResource("testface.bdf"), 1) << "a bare name lies beside the program";
  // Lower case on purpose of the lookup: the family is found regardless of case. Height 0 accepts
  // the font's own size, 8 rows of ascent plus 2 of descent.
  HFONT font = makeFont("testface", 0, 0);
  Canvas canvas(30, 14, kWhite);
  SelectObject(canvas.dc, font);
  GetTextFace(canvas.dc, sizeof face, face);
  EXPECT_STREQ(face, "TESTFACE");
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 10);
  EXPECT_EQ(tm.tmAscent, 8);
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOut(canvas.dc, 2, 1, "A|", 2);
  // The text starts at (2, 1). The block fills columns 2 to 6 and rows 1 to 8, ending at the
  // baseline. The next cell begins 6 pixels on, at column 8, and the bar sits 2 pixels into it, at
  // column 10, running through all 10 rows.
  EXPECT_EQ(canvas.picture({0, 0, 14, 12}, kBlack),
            "..............\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..#####...#...\n"
            "..........#...\n"
            "..........#...\n"
            "..............\n");
  // The font is released and deleted before its resource is removed.
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);

  EXPECT_TRUE(RemoveFontResource("testface.bdf"));
  // One add allows one removal, so the second call fails.
  EXPECT_FALSE(RemoveFontResource("testface.bdf"));
  // A font created after the removal gets a substitute again.
  HFONT after = makeFont("TESTFACE", 0, 0);
  Canvas gone;
  SelectObject(gone.dc, after);
  GetTextFace(gone.dc, sizeof face, face);
  EXPECT_STRNE(face, "TESTFACE");
  SelectObject(gone.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(after);
}

// Unusable content, a missing file and an empty name each report 0 fonts added, and a file that
// was never added cannot be removed.
TEST_F(FontResource, UnreadableFilesAreRefused) {
  writeFile(dir.file("garbage.fon"), "this is not a font");
  EXPECT_EQ(AddFontResource("garbage.fon"), 0);
  EXPECT_EQ(AddFontResource("missing.fon"), 0);
  EXPECT_EQ(AddFontResource(""), 0);
  EXPECT_FALSE(RemoveFontResource("missing.fon"));
  // Full paths are used as they stand.
  EXPECT_EQ(AddFontResource(dir.file("testface.bdf").c_str()), 1);
  // Removal takes the same full path as the add. A face left loaded would break the other test of
  // this fixture, which expects it to be unknown at the start.
  EXPECT_TRUE(RemoveFontResource(dir.file("testface.bdf").c_str()));
}

}  // namespace
