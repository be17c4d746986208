#pragma once
// Drawing helpers of the grey three-dimensional control style shared by every control: light
// grey faces, white highlight at the top and left, dark grey shadow at the bottom and right, black
// frames and glyphs, a dotted focus rectangle. All take a device context and client coordinates;
// they leave the context's selected objects as they found them.
#include "platform/gdi.h"
#include "platform/types.h"

namespace platform::user::controls {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSelection = RGB(0, 0, 128);
constexpr COLORREF kSelectionText = RGB(255, 255, 255);
constexpr COLORREF kGrayText = RGB(128, 128, 128);

void fillSolid(HDC dc, const RECT& r, COLORREF color);
// Horizontal run [x0, x1) at y, vertical run [y0, y1) at x.
void hline(HDC dc, int x0, int x1, int y, COLORREF color);
void vline(HDC dc, int x, int y0, int y1, COLORREF color);

// A bevel `width` pixels wide just inside r: `topLeft` on the top and left, `bottomRight` on the
// bottom and right. Returns r shrunk by the bevel.
RECT drawBevel(HDC dc, RECT r, int width, COLORREF topLeft, COLORREF bottomRight);
// Raised face: highlight 1, shadow 1 (thumbs and arrow buttons also have a black outer edge, see
// drawScrollButton). Returns the inside.
RECT drawRaised(HDC dc, RECT r);
// Sunken well (check boxes, list boxes with the 3-D look): shadow over highlight, then black over
// face. Returns the inside.
RECT drawSunken(HDC dc, RECT r);

// Push button frame and face. A black outline with cut corners (thick, two pixels, for the default
// button), then a two-pixel white highlight and two-pixel shadow when up, or a one-pixel shadow on
// the top and left when pressed. The face is filled light grey. Returns the face rectangle in
// which the label goes (not yet shifted for the pressed look).
RECT drawPushButtonFrame(HDC dc, RECT r, bool isDefault, bool pressed);

// Scroll-bar arrow button or thumb: black outer edge, then a raised face; pressed buttons show a
// flat face with a shadow line. Returns the inside.
RECT drawScrollButton(HDC dc, RECT r, bool pressed);

enum class ArrowDir { Left, Right, Up, Down };
// A solid black triangle centred in r, sized to it; grey with a white etch when disabled.
void drawArrow(HDC dc, const RECT& r, ArrowDir dir, bool enabled);

// The scroll-bar track: white and light grey pixels in a checkerboard (`pressed` darkens it, as
// while a page area is held).
void drawTrack(HDC dc, const RECT& r, bool pressed);

// Dotted focus rectangle (every other pixel black), drawn over what is there.
void drawFocusFrame(HDC dc, const RECT& r);

// Shrinks r by dx, dy on each side.
RECT inset(RECT r, int dx, int dy);
bool isEmpty(const RECT& r);

}  // namespace platform::user::controls
