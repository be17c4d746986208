// Font objects, their realisation with FreeType (monochrome, no anti-aliasing) and font resources.
#include "gdi/fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "gdi/face_table.h"
#include "gdi/objects.h"
#include "gdi/surface.h"
#include "kernel/codepage.h"
#include "platform/kernel.h"

namespace platform::gdi {
namespace {

// Turns font requests into rendered glyphs and metrics, and backs the font calls of the API.
// CreateFont and CreateFontIndirect only store the request; fontOf realises it at first use
// through realizeFont, which asks chooseFace for a file, renders 256 characters and works out the
// metrics. Instances are shared through a cache keyed by the chosen face and the request, so
// measuring text later only adds up stored advances. Characters are looked up by code point in a
// face with a Unicode charmap and by their raw byte in another.
FT_ULong charCode(FT_Face face, unsigned char c) {
  if (face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) return c;
  return platform::codepage::codePointOf(c);
}

// Returns an empty glyph, with no ink and no advance, for control characters, characters the face
// lacks and glyphs that fail to load. The face must already have its size selected.
Glyph renderGlyph(FT_Face face, unsigned char c, bool embolden) {
  Glyph g;
  if (c < 32) return g;
  FT_UInt index = FT_Get_Char_Index(face, charCode(face, c));
  // Index 0 is the face's missing-glyph entry. A space is let through even then, so that it still
  // gets an advance.
  if (index == 0 && c != ' ') return g;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  // FreeType counts in 1/64 pixel; adding 32 rounds to the nearest, so 480 (7.5 pixels) gives 8.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bm = slot->bitmap;
  int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  g.left = slot->bitmap_left;
  g.top = -slot->bitmap_top;  // made relative to the cell top by the caller
  // The extra column takes the shifted ink of the last column, which the loop writes at x + 1. A
  // glyph without ink needs none.
  g.width = w + (embolden && w > 0 ? 1 : 0);
  g.height = h;
  g.bits.assign(static_cast<std::size_t>(g.width) * h, 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < w; ++x) {
      // Monochrome rows hold eight pixels a byte, leftmost in the high bit: x = 10 is byte 1
      // shifted by 5. Grey pixels count as ink from 128 up, and other pixel modes give no ink.
      bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0
                 : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] >= 128
                                                       : false;
      if (!ink) continue;
      g.bits[static_cast<std::size_t>(y) * g.width + x] = 1;
      // Bold of a face that has none: the same ink again one pixel to the right.
      if (embolden) g.bits[static_cast<std::size_t>(y) * g.width + x + 1] = 1;
    }
  }
  if (embolden) g.advance += 1;
  return g;
}

// Weight counts only as bold or not, so requests for 400 and 500 can share an instance. The
// requested height is in the key beside the pixel size because a positive one is reported as
// tmHeight.
std::string cacheKey(const FaceChoice& c, const LOGFONT& f) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "|%ld|%d|%d|%d|%d|%d|%d|%d|%d|%d", c.faceIndex, c.strike, c.pixelSize,
                c.embolden ? 1 : 0, c.system ? 1 : 0, f.lfHeight, f.lfWeight >= FW_SEMIBOLD ? 1 : 0,
                f.lfItalic ? 1 : 0, f.lfUnderline ? 1 : 0, f.lfStrikeOut ? 1 : 0);
  return c.path + buf;
}

// A bare name goes through programFilePath, while one with a slash is used as given. Adding and
// removing both come through here, so the same argument leads to the same path. Null gives "".
std::string resourcePath(LPCSTR fileName) {
  std::string name = fileName != nullptr ? fileName : "";
  if (name.empty() || name.find('/') != std::string::npos) return name;
  return platform::programFilePath(name);
}

}  // namespace

int FontInstance::width(const char* text, int count) const {
  int w = 0;
  // The cast matters where char is signed: byte 0xE9 would otherwise index the glyphs with a
  // negative number.
  for (int i = 0; i < count; ++i) w += glyphs_[static_cast<unsigned char>(text[i])].advance;
  return w;
}

std::shared_ptr<FontInstance> realizeFont(const LOGFONT& request) {
  static std::map<std::string, std::shared_ptr<FontInstance>> cache;
  // The choice is made before the cache is searched, since fonts added or removed in the meantime
  // can change which file a request gets.
  FaceChoice choice = chooseFace(request);
  std::string key = cacheKey(choice, request);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto inst = std::make_shared<FontInstance>();
  inst->underline_ = request.lfUnderline != 0;
  inst->strikeOut_ = request.lfStrikeOut != 0;
  inst->faceName_ = choice.faceName;
  int ascent = 0, descent = 0, leading = 0;
  // With no path, or a file that fails to open or size, this block leaves the glyphs blank and the
  // sums at zero; the metrics below are still filled in.
  if (FaceHandle face = choice.path.empty() ? FaceHandle() : openFace(choice.path, choice.faceIndex)) {
    FT_Face f = face.get();
    bool sized = choice.strike >= 0 ? FT_Select_Size(f, choice.strike) == 0
                                    : FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(choice.pixelSize)) == 0;
    if (sized) {
      // Both values round up so that no row is lost: 784/64 = 12.25 gives 13. FreeType's descender
      // is negative below the baseline, hence the minus sign.
      ascent = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
      descent = static_cast<int>((-f->size->metrics.descender + 63) >> 6);
      if (choice.strike >= 0) {
        const FT_Bitmap_Size& s = f->available_sizes[choice.strike];
        int ppem = static_cast<int>((s.y_ppem + 32) >> 6);
        // The strike's own cell height wins over the rounded sum: ascent 13 and descent 4 with a
        // height of 16 make the descent 3.
        if (s.height > 0 && ascent + descent != s.height) descent = std::max(0, s.height - ascent);
        // Leading is what the cell has beyond the em: cell 16 and ppem 13 give 3. When ppem tells
        // nothing, about 15% of the cell is used, which is 2 for a cell of 16.
        leading = ppem > 0 && ppem < ascent + descent ? ascent + descent - ppem : ((ascent + descent) * 15 + 50) / 100;
      } else {
        leading = std::max(0, ascent + descent - choice.pixelSize);
      }
      for (int c = 0; c < 256; ++c) {
        Glyph g = renderGlyph(f, static_cast<unsigned char>(c), choice.embolden);
        // renderGlyph left the top relative to the baseline, so -9 with an ascent of 13 becomes
        // row 4 of the cell.
        g.top += ascent;
        inst->glyphs_[c] = std::move(g);
      }
    }
  }

  int cell = ascent + descent;
  TEXTMETRIC& tm = inst->metrics_;
  tm.tmHeight = cell;
  // The order decides: a positive requested height overrides even the system font's 16, while zero
  // or a negative height keeps the value set before.
  if (choice.system) tm.tmHeight = 16;
  if (request.lfHeight > 0) tm.tmHeight = request.lfHeight;
  // Ascent and descent must add up to tmHeight, so a cell ascent of 12 in a height of 10 is
  // reported as 10 and 0. baseline_ below keeps the full 12, because the glyph tops were computed
  // from it.
  tm.tmAscent = std::min(ascent, tm.tmHeight);
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  tm.tmInternalLeading = std::clamp(leading, 0, tm.tmHeight);
  tm.tmExternalLeading = request.lfHeight == 8 ? 2 : 0;
  const auto& glyphs = inst->glyphs_;
  int alphabet = 0;
  for (int c = 'a'; c <= 'z'; ++c) alphabet += glyphs[c].advance + glyphs[c - 'a' + 'A'].advance;
  // A face counts as fixed pitch when its narrowest and widest typical letters advance equally.
  // That also holds for a blank instance, where both are 0.
  bool fixed = glyphs['i'].advance == glyphs['W'].advance;
  // The mean of the 52 letters; adding 26 rounds it to the nearest pixel.
  tm.tmAveCharWidth = fixed ? glyphs['x'].advance : (alphabet + 26) / 52;
  if (choice.system) tm.tmAveCharWidth = 7;
  tm.tmMaxCharWidth = 0;
  for (int c = 32; c < 256; ++c) tm.tmMaxCharWidth = std::max(tm.tmMaxCharWidth, glyphs[c].advance);
  tm.tmWeight = choice.system || request.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
  tm.tmItalic = request.lfItalic;
  tm.tmUnderlined = request.lfUnderline;
  tm.tmStruckOut = request.lfStrikeOut;
  tm.tmFirstChar = 32;
  tm.tmLastChar = 255;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 32;
  // The low bit set means variable pitch, as the classic API has it.
  tm.tmPitchAndFamily = fixed ? FF_MODERN : static_cast<BYTE>(FF_SWISS | 0x01);
  tm.tmCharSet = ANSI_CHARSET;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  inst->baseline_ = ascent;
  inst->inkHeight_ = std::max(tm.tmHeight, cell);

  cache.emplace(key, inst);
  return inst;
}

// Realises the font at first use and keeps the result in the Font. The cache in realizeFont holds
// the instance as well, so the reference stays valid after the font object is deleted.
const FontInstance& fontOf(HFONT handle) {
  Font* font = held<Font>(handle, Kind::Font);  // a context's font may be deleted while selected
  if (font == nullptr) font = findFont(stockObject(SYSTEM_FONT));
  if (!font->instance) font->instance = realizeFont(font->logFont);
  return *font->instance;
}

TEXTMETRIC fontMetrics(HFONT font) { return fontOf(font).metrics(); }

int textWidth(HFONT font, const char* text, int count) {
  if (text == nullptr) return 0;
  // A negative count means the text ends at its zero byte.
  if (count < 0) count = static_cast<int>(std::strlen(text));
  return fontOf(font).width(text, count);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return 0;
  auto f = std::make_unique<Font>();
  f->logFont = *font;
  // The caller's name may fill the whole array without a terminator.
  f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return addObject(std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // strncpy adds no terminator to a name this long or longer; CreateFontIndirect writes it.
  if (faceName != nullptr) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

int AddFontResource(LPCSTR fileName) {
  std::string path = resourcePath(fileName);
  if (path.empty()) return 0;
  return registerFontFile(path);
}

BOOL RemoveFontResource(LPCSTR fileName) {
  std::string path = resourcePath(fileName);
  return !path.empty() && unregisterFontFile(path) ? TRUE : FALSE;
}

// Returns the characters copied, without the terminator. "MS Sans Serif" into a buffer of 8 gives
// "MS Sans" and 7; a buffer of 1 gets only the terminator and returns 0.
int GetTextFace(HDC dc, int size, LPSTR faceName) {
  Dc* d = findDc(dc);
  if (d == nullptr || faceName == nullptr || size <= 0) return 0;
  const std::string& name = fontOf(d->state.font).faceName();
  int n = std::min(size - 1, static_cast<int>(name.size()));
  std::memcpy(faceName, name.data(), static_cast<std::size_t>(n));
  faceName[n] = 0;
  return n;
}
