// Text output: TextOut, TabbedTextOut, DrawText and the text measures.
#include <cstring>
#include <string>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/raster.h"

using namespace platform::gdi;

namespace {

// Where tabs go: every `interval` pixels, or at the listed stops (pixels from origin).
struct TabSpec {
  // Read when there is no list of stops; zero or less makes nextTab use eight average character
  // widths.
  int interval = 0;
  const int* stops = nullptr;
  int count = 0;
  int origin = 0;
};

// A run of characters at a pixel offset from the start of the line.
struct Piece {
  // Relative to the start of the line, so a line laid out from 0 can be drawn at any x.
  int x;
  int from;
  int length;
};

// Returns the position after a tab at x. Stops count from the origin and must lie strictly beyond
// x: with origin 10, stops 40 and 100 and x = 50, rel is 40, so the first stop is passed over and
// the result is 110.
int nextTab(const FontInstance& font, const TabSpec& tabs, int x) {
  int rel = x - tabs.origin;
  if (tabs.count > 0 && tabs.stops != nullptr) {
    for (int i = 0; i < tabs.count; ++i)
      if (tabs.stops[i] > rel) return tabs.origin + tabs.stops[i];
    // Past the last stop a tab is as wide as a space.
    return x + font.glyph(' ').advance;
  }
  int interval = tabs.interval > 0 ? tabs.interval : 8 * font.metrics().tmAveCharWidth;
  if (interval <= 0) return x;
  // The + 1 moves on even when x is exactly on a stop: with interval 56, rel 56 goes to 112. Left
  // of the origin, the tab goes to the origin itself.
  int steps = rel >= 0 ? rel / interval + 1 : 0;
  return tabs.origin + steps * interval;
}

// Lays the text out from x = start (tabs expanded when tabs is not null); returns the end x.
int layout(const FontInstance& font, const char* text, int count, int start, const TabSpec* tabs,
           std::vector<Piece>* pieces) {
  int x = start;
  int from = 0;
  // Runs one step past the end so that the last run is flushed like one ended by a tab. For
  // "ab\tc" the pieces start at characters 0 and 3; the tab itself belongs to no piece.
  for (int i = 0; i <= count; ++i) {
    bool tab = i < count && tabs != nullptr && text[i] == '\t';
    if (i < count && !tab) continue;
    if (i > from) {
      if (pieces != nullptr) pieces->push_back({x - start, from, i - from});
      x += font.width(text + from, i - from);
    }
    if (tab) x = nextTab(font, *tabs, x);
    from = i + 1;
  }
  return x;
}

// The row pointers are written without bounds checks, which relies on forEachVisible cutting r to
// the surface first.
void fillBox(const Dc& dc, Surface& s, RECT r, std::uint32_t color) {
  forEachVisible(dc, s, r, [&](RECT piece) {
    for (int y = piece.top; y < piece.bottom; ++y) std::fill(s.row(y) + piece.left, s.row(y) + piece.right, color);
  });
}

// Draws count characters with the cell's top-left at surface point (sx, sy); the character at
// underlineAt (if any) gets a mnemonic underline.
void drawGlyphs(const Dc& dc, Surface& s, const FontInstance& font, int sx, int sy, const char* text, int count,
                int underlineAt) {
  std::uint32_t ink = toPixel(dc.state.textColor);
  int width = font.width(text, count);
  RECT box{sx, sy, sx + width, sy + font.inkHeight()};
  // The whole run is walked again for each visible piece of the box, with every glyph cut to that
  // piece.
  forEachVisible(dc, s, box, [&](RECT clip) {
    int x = sx;
    for (int i = 0; i < count; ++i) {
      const Glyph& g = font.glyph(static_cast<unsigned char>(text[i]));
      int gx = x + g.left, gy = sy + g.top;
      int x0 = std::max(gx, clip.left), x1 = std::min(gx + g.width, clip.right);
      int y0 = std::max(gy, clip.top), y1 = std::min(gy + g.height, clip.bottom);
      for (int y = y0; y < y1; ++y) {
        // Glyph bits take one byte per pixel, g.width to a row; a nonzero byte is ink. The offset
        // y - gy skips the rows cut off at the top.
        const std::uint8_t* bits = g.bits.data() + static_cast<std::ptrdiff_t>(y - gy) * g.width;
        std::uint32_t* row = s.row(y);
        for (int px = x0; px < x1; ++px)
          if (bits[px - gx]) row[px] = ink;
      }
      if (i == underlineAt) {
        int uy = sy + font.baseline() + 1;
        if (uy >= clip.top && uy < clip.bottom)
          for (int px = std::max(x, clip.left); px < std::min(x + g.advance, clip.right); ++px) s.row(uy)[px] = ink;
      }
      x += g.advance;
    }
    auto rule = [&](int y) {
      if (y >= clip.top && y < clip.bottom)
        for (int px = std::max(sx, clip.left); px < std::min(sx + width, clip.right); ++px) s.row(y)[px] = ink;
    };
    if (font.underline()) rule(sy + font.baseline() + 1);
    if (font.strikeOut()) rule(sy + font.baseline() - font.metrics().tmAscent / 3);
  });
}

// Draws a laid-out line whose start is logical (x, y); OPAQUE fills [x, endX) behind it.
void drawLine(Dc& dc, const FontInstance& font, int x, int y, const char* text, const std::vector<Piece>& pieces,
              int endX, int underlineAt) {
  Surface* s = targetOf(dc);
  if (s == nullptr) return;
  POINT p = toSurface(dc, x, y);
  // The background is filled once for the whole line before any glyphs, so the gaps left by tabs
  // are covered too.
  if (dc.state.bkMode == OPAQUE && endX > x)
    fillBox(dc, *s, {p.x, p.y, p.x + (endX - x), p.y + font.inkHeight()}, toPixel(dc.state.bkColor));
  for (const Piece& piece : pieces) {
    // Turns an index into the line into one into the piece: 5 in a piece starting at 3 becomes 2.
    // Pieces without that character get -1, which matches no glyph.
    int u = underlineAt >= piece.from && underlineAt < piece.from + piece.length ? underlineAt - piece.from : -1;
    drawGlyphs(dc, *s, font, p.x + piece.x, p.y, text + piece.from, piece.length, u);
  }
}

// A negative count means the text is zero-terminated. Null text counts as empty whatever count
// says.
int lengthOf(LPCSTR text, int count) {
  if (text == nullptr) return 0;
  return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

TabSpec tabbedSpec(const FontInstance& font, int tabCount, const int* tabStops, int origin) {
  TabSpec t;
  t.origin = origin;
  // No stops means the default spacing, a single stop is repeated as an interval, and several are
  // used as a list.
  if (tabCount <= 0 || tabStops == nullptr)
    t.interval = 8 * font.metrics().tmAveCharWidth;
  else if (tabCount == 1)
    t.interval = tabStops[0];
  else {
    t.stops = tabStops;
    t.count = tabCount;
  }
  return t;
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  Dc* d = findDc(dc);
  if (d == nullptr) return FALSE;
  count = lengthOf(text, count);
  const FontInstance& font = fontOf(d->state.font);
  std::vector<Piece> pieces;
  int end = layout(font, text, count, x, nullptr, &pieces);
  drawLine(*d, font, x, y, text, pieces, end, -1);
  return TRUE;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx) {
  Dc* d = findDc(dc);
  if (d == nullptr) return FALSE;
  // Null text still goes on with no characters, so a call can fill just the rectangle.
  int n = text != nullptr ? static_cast<int>(count) : 0;
  const FontInstance& font = fontOf(d->state.font);
  Surface* s = targetOf(*d);
  if (s == nullptr) return TRUE;
  // The clip is copied because ETO_CLIPPED narrows the context's own clip; it is put back after
  // drawing.
  std::vector<RECT> savedClip = d->state.clip;
  if (rect != nullptr && (options & ETO_OPAQUE)) {
    POINT a = toSurface(*d, rect->left, rect->top);
    fillBox(*d, *s, {a.x, a.y, a.x + (rect->right - rect->left), a.y + (rect->bottom - rect->top)},
            toPixel(d->state.bkColor));
  }
  if (rect != nullptr && (options & ETO_CLIPPED)) IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  std::vector<Piece> pieces;
  int end = x;
  if (dx == nullptr) {
    end = layout(font, text, n, x, nullptr, &pieces);
  } else {
    // Each character becomes its own piece placed by the sum of the advances before it: dx of 8,
    // 8, 10 gives offsets 0, 8, 16 and an end of x + 26.
    for (int i = 0; i < n; ++i) {
      pieces.push_back({end - x, i, 1});
      end += dx[i];
    }
  }
  // With a rectangle given, OPAQUE mode paints only that rectangle, as the caller asked.
  int saveMode = d->state.bkMode;
  if (rect != nullptr && (options & ETO_OPAQUE)) d->state.bkMode = TRANSPARENT;
  drawLine(*d, font, x, y, text, pieces, end, -1);
  d->state.bkMode = saveMode;
  d->state.clip = std::move(savedClip);
  return TRUE;
}

LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops, int tabOrigin) {
  Dc* d = findDc(dc);
  if (d == nullptr) return 0;
  count = lengthOf(text, count);
  const FontInstance& font = fontOf(d->state.font);
  TabSpec tabs = tabbedSpec(font, tabCount, tabStops, tabOrigin);
  std::vector<Piece> pieces;
  int end = layout(font, text, count, x, &tabs, &pieces);
  drawLine(*d, font, x, y, text, pieces, end, -1);
  return MAKELONG(static_cast<WORD>(end - x), static_cast<WORD>(font.metrics().tmHeight));
}

DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int count, int tabCount, const int* tabStops) {
  Dc* d = findDc(dc);
  if (d == nullptr) return 0;
  count = lengthOf(text, count);
  const FontInstance& font = fontOf(d->state.font);
  TabSpec tabs = tabbedSpec(font, tabCount, tabStops, 0);
  // Measures from 0 with tab origin 0 and passes no piece list, since nothing is drawn.
  int end = layout(font, text, count, 0, &tabs, nullptr);
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(end), static_cast<WORD>(font.metrics().tmHeight)));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  Dc* d = findDc(dc);
  if (d == nullptr || metrics == nullptr) return FALSE;
  *metrics = fontOf(d->state.font).metrics();
  return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  Dc* d = findDc(dc);
  if (d == nullptr || size == nullptr) return FALSE;
  const FontInstance& font = fontOf(d->state.font);
  size->cx = font.width(text, lengthOf(text, count));
  size->cy = font.metrics().tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint(dc, text, count, &size)) return 0;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

namespace {

struct TextLine {
  std::string text;
  int underlineAt = -1;
  int width = 0;
  std::vector<Piece> pieces;
};

// Removes the mnemonic markers: "&x" underlines x, "&&" is a literal "&".
TextLine stripPrefix(const std::string& raw, bool prefix) {
  TextLine line;
  if (!prefix) {
    line.text = raw;
    return line;
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&' && i + 1 < raw.size()) {
      ++i;
      // The index is into the stripped text, as drawLine expects: "&File" gives "File" with 0.
      // With several markers the last one wins.
      if (raw[i] != '&') line.underlineAt = static_cast<int>(line.text.size());
    } else if (raw[i] == '&') {
      continue;  // a lone "&" at the end shows nothing
    }
    line.text += raw[i];
  }
  return line;
}

// CR, LF and CR LF each end one line. The tail is added even when empty, so "a\n" gives two lines
// and empty text gives one. In single mode the break characters stay in the text.
std::vector<std::string> splitLines(const char* text, int count, bool single) {
  std::vector<std::string> lines;
  if (single) {
    lines.emplace_back(text, static_cast<std::size_t>(count));
    return lines;
  }
  std::string current;
  for (int i = 0; i < count; ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < count && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(current);
  return lines;
}

// Breaks a line at spaces so that each piece fits width (a single long word stays whole).
std::vector<std::string> wrap(const FontInstance& font, const std::string& line, int width, bool prefix,
                              const TabSpec* tabs) {
  std::vector<std::string> out;
  std::string rest = line;
  // Measures without the mnemonic markers, since they take no room when drawn, while the pieces
  // keep them for the later stripPrefix.
  auto measure = [&](const std::string& s) {
    TextLine t = stripPrefix(s, prefix);
    return layout(font, t.text.data(), static_cast<int>(t.text.size()), 0, tabs, nullptr);
  };
  while (!rest.empty()) {
    if (measure(rest) <= width) {
      out.push_back(rest);
      break;
    }
    std::size_t cut = std::string::npos;
    // Keeps the last space whose left part fits. At 7 pixels a character and width 50, "one two
    // three" is cut at 7 (49 pixels), leaving "three".
    for (std::size_t i = 1; i < rest.size(); ++i)
      if (rest[i] == ' ' && measure(rest.substr(0, i)) <= width) cut = i;
    if (cut == std::string::npos) {
      // Not even the first word fits, so it is cut at the first space and stands out past the
      // width.
      cut = rest.find(' ');
      if (cut == std::string::npos) {
        out.push_back(rest);
        break;
      }
    }
    out.push_back(rest.substr(0, cut));
    // The spaces at the break are dropped, so the next line doesn't begin with them.
    std::size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
  }
  // A blank line must still yield one entry, or it would lose its height in DrawText.
  if (out.empty()) out.emplace_back();
  return out;
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT flags) {
  Dc* d = findDc(dc);
  if (d == nullptr || rect == nullptr) return 0;
  count = lengthOf(text, count);
  const FontInstance& font = fontOf(d->state.font);
  const TEXTMETRIC& tm = font.metrics();

  // With DT_TABSTOP the high byte of the flags is the tab size in characters.
  int tabChars = 8;
  if (flags & DT_TABSTOP) {
    tabChars = static_cast<int>((flags >> 8) & 0xFF);
    // That byte also holds option bits, so it is cleared: a tab size of 4 would otherwise read as
    // DT_CALCRECT. Options stored there have no effect together with DT_TABSTOP.
    flags &= 0xFFu;
  }
  bool prefix = (flags & DT_NOPREFIX) == 0;
  bool single = (flags & DT_SINGLELINE) != 0;
  TabSpec tabSpec;
  tabSpec.interval = tabChars * tm.tmAveCharWidth;
  const TabSpec* tabs = (flags & DT_EXPANDTABS) ? &tabSpec : nullptr;
  int lineHeight = tm.tmHeight + ((flags & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  int boxWidth = rect->right - rect->left;

  std::vector<TextLine> lines;
  for (const std::string& raw : splitLines(text != nullptr ? text : "", count, single)) {
    std::vector<std::string> parts{raw};
    if ((flags & DT_WORDBREAK) && !single) parts = wrap(font, raw, boxWidth, prefix, tabs);
    for (const std::string& part : parts) {
      TextLine line = stripPrefix(part, prefix);
      // Laid out from 0, so tab stops count from the start of each line wherever alignment later
      // puts it.
      line.width = layout(font, line.text.data(), static_cast<int>(line.text.size()), 0, tabs, &line.pieces);
      lines.push_back(std::move(line));
    }
  }
  int total = lineHeight * static_cast<int>(lines.size());

  // Only right and bottom change, and nothing is drawn. The width becomes that of the widest line,
  // which may be more or less than the given box.
  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  // Vertical alignment applies to single lines only: a box 30 high with a line height of 16 starts
  // the text 7 pixels down.
  if (single && (flags & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (flags & DT_BOTTOM)) y = rect->bottom - lineHeight;

  std::vector<RECT> savedClip;
  bool clip = (flags & DT_NOCLIP) == 0;
  if (clip) {
    savedClip = d->state.clip;
    IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  }
  for (const TextLine& line : lines) {
    int x = rect->left;
    // A line wider than the box gets a negative offset and sticks out on both sides: width 70 in a
    // box of 50 starts 10 pixels to the left.
    if (flags & DT_CENTER) x = rect->left + (boxWidth - line.width) / 2;
    else if (flags & DT_RIGHT) x = rect->right - line.width;
    drawLine(*d, font, x, y, line.text.data(), line.pieces, x + line.width, line.underlineAt);
    y += lineHeight;
  }
  if (clip) d->state.clip = std::move(savedClip);
  return total;
}
