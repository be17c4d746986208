// The message box icons, drawn pixel by pixel: the exclamation's yellow triangle, the question's
// white speech bubble, the stop sign and the information bubble.
#include "message_box_dialog.h"
#include "user/controls/draw3d.h"

namespace platform::user::dialog {

namespace {

namespace controls = platform::user::controls;

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void span(HDC dc, int x0, int x1, int y, COLORREF color) { controls::hline(dc, x0, x1, y, color); }

// A filled disc of radius r centred at (cx, cy) with a one-pixel black rim.
void disc(HDC dc, int cx, int cy, int r, COLORREF fill) {
  for (int dy = -r; dy <= r; ++dy) {
    int w = 0;
    while ((w + 1) * (w + 1) + dy * dy <= r * r) ++w;
    int inner = 0;
    while ((inner + 1) * (inner + 1) + dy * dy <= (r - 1) * (r - 1)) ++inner;
    span(dc, cx - w, cx + w + 1, cy + dy, controls::kBlack);
    if (dy > -r && dy < r) span(dc, cx - inner, cx + inner + 1, cy + dy, fill);
  }
}

// A glyph from a 5-wide bitmap, each cell `scale` pixels.
void glyph(HDC dc, int x, int y, const char* const rows[], int count, int scale, COLORREF color) {
  for (int row = 0; row < count; ++row) {
    for (int col = 0; rows[row][col]; ++col) {
      if (rows[row][col] != '#') continue;
      RECT cell{x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale};
      controls::fillSolid(dc, cell, color);
    }
  }
}

const char* const kExclamation[] = {"##", "##", "##", "##", "##", "##", "  ", "##", "##"};
const char* const kQuestion[] = {" ### ", "#   #", "    #", "   # ", "  #  ", "  #  ", "     ", "  #  "};
const char* const kInfo[] = {"#", " ", "#", "#", "#", "#", "#"};

void exclamation(HDC dc, int x, int y) {
  // Triangle with its apex at the top centre: rows widen by one pixel each side every row.
  for (int row = 0; row < 30; ++row) {
    int half = row / 2 + 1;
    int cx = x + 16;
    span(dc, cx - half, cx + half, y + 1 + row, controls::kBlack);
    if (row > 1 && row < 29) span(dc, cx - half + 2, cx + half - 2, y + 1 + row, kYellow);
  }
  glyph(dc, x + 14, y + 9, kExclamation, 9, 2, controls::kBlack);
}

void question(HDC dc, int x, int y) {
  disc(dc, x + 16, y + 14, 13, controls::kWhite);
  // The bubble's tail, down and to the left.
  for (int i = 0; i < 6; ++i) span(dc, x + 8 - i / 2, x + 12 - i, y + 26 + i, controls::kBlack);
  glyph(dc, x + 11, y + 6, kQuestion, 8, 2, controls::kBlack);
}

void stop(HDC dc, int x, int y) {
  disc(dc, x + 16, y + 16, 14, kRed);
  for (int i = -6; i <= 6; ++i) {
    RECT a{x + 16 + i - 1, y + 16 + i - 1, x + 16 + i + 2, y + 16 + i + 2};
    RECT b{x + 16 - i - 1, y + 16 + i - 1, x + 16 - i + 2, y + 16 + i + 2};
    controls::fillSolid(dc, a, controls::kWhite);
    controls::fillSolid(dc, b, controls::kWhite);
  }
}

void information(HDC dc, int x, int y) {
  disc(dc, x + 16, y + 14, 13, controls::kWhite);
  for (int i = 0; i < 6; ++i) span(dc, x + 8 - i / 2, x + 12 - i, y + 26 + i, controls::kBlack);
  glyph(dc, x + 14, y + 5, kInfo, 7, 3, kBlue);
}

}  // namespace

void drawMessageIcon(HDC dc, int x, int y, UINT iconType) {
  switch (iconType) {
    case MB_ICONEXCLAMATION: exclamation(dc, x, y); break;
    case MB_ICONQUESTION: question(dc, x, y); break;
    case MB_ICONHAND: stop(dc, x, y); break;
    case MB_ICONASTERISK: information(dc, x, y); break;
    default: break;
  }
}

}  // namespace platform::user::dialog
