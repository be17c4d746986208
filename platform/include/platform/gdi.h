#pragma once
// Drawing services (the classic GDI API): device contexts, pens, brushes, fonts, text, bitmaps,
// icons and blits.
//
// Every GDI object and device context is a 16-bit handle from one table. Stock objects
// (GetStockObject) belong to the platform: DeleteObject on one returns TRUE and does nothing.
// An object deleted while a device context has it selected becomes invalid at once (it can no
// longer be selected) and is freed when the last context lets go of it. Colours are COLORREF values made with RGB().
// Coordinates are logical pixels relative to the context's origin; everything drawn is clipped
// to the context's clip rectangle(s). Rectangles exclude their right and bottom edges.
#include "platform/types.h"

// --- Stock objects (GetStockObject) ---
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// --- Pens ---
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// --- Background modes ---
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// --- Binary raster operations for pens (SetROP2) ---
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// --- Ternary raster operations (BitBlt, PatBlt) ---
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// --- DrawText flags ---
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// --- Fonts ---
constexpr int LF_FACESIZE = 32;
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0x00;
constexpr BYTE FIXED_PITCH = 0x01;
constexpr BYTE VARIABLE_PITCH = 0x02;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// lfHeight > 0: cell height in pixels (the font reports exactly this tmHeight).
// lfHeight < 0: character height in pixels (cell height less internal leading); a point size p
//               at the screen's 96 pixels per inch is lfHeight = -(p * 96 + 36) / 72.
// lfHeight = 0: the face's default size.
// Unknown faces are substituted by a default face; CreateFontIndirect never fails for a valid
// LOGFONT.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
};

struct SIZE {
  int cx;
  int cy;
};

// --- Object descriptions (GetObject) ---
struct BITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;  // always null: the pixels are not exposed this way
};

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_PATTERN = 3;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int lbHatch;
};

// --- Device capabilities (GetDeviceCaps) ---
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// --- Stock icons (LoadIcon with a null instance) ---
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// ---------------------------------------------------------------------------------------------
// Objects
HGDIOBJ GetStockObject(int index);
// style PS_SOLID, PS_DOT, PS_DASH or PS_NULL; widths above 1 draw as 1.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
// A brush that tiles the bitmap's top-left 8 x 8 pixels, aligned to the surface. A monochrome
// bitmap (CreateBitmap with 1 bit per pixel) paints its 0 bits in the context's text colour and
// its 1 bits in the background colour. The brush keeps its own copy of the pattern.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// Selects a pen, brush, font or bitmap (memory contexts only) and returns the previous object of
// that kind; 0 when the handle is not a selectable object (or a bitmap into a window context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Fills buffer with LOGPEN, LOGBRUSH, LOGFONT or BITMAP; returns the bytes written (0 on error).
int GetObject(HGDIOBJ object, int size, void* buffer);

// Device contexts
// A memory context (of 1 x 1 monochrome bitmap until another is selected); dc may be 0.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// level > 0 restores that saved state, -1 the last one.
BOOL RestoreDC(HDC dc, int level);
int GetDeviceCaps(HDC dc, int index);

// Attributes; each Set returns the previous value.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
// Origins: logical point (0, 0) maps to the device point (viewport - window). Return the old
// origin packed as MAKELONG(x, y).
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetWindowOrg(HDC dc);
DWORD GetViewportOrg(HDC dc);

// Clipping (logical coordinates). Region results: 0 ERROR, 1 NULLREGION, 2 SIMPLEREGION,
// 3 COMPLEXREGION.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);

// Drawing
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// One-pixel frame of the brush's colour just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every pixel inside the rectangle.
void InvertRect(HDC dc, const RECT* rect);
// Dotted frame (every other pixel) inverted, so drawing it twice removes it.
void DrawFocusRect(HDC dc, const RECT* rect);
// Outline with the pen, inside filled with the brush; the right and bottom edges are excluded.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Moves the current position; returns the previous one packed as MAKELONG(x, y).
DWORD MoveTo(HDC dc, int x, int y);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
DWORD GetCurrentPosition(HDC dc);
// Draws from the current position to (x, y) with the selected pen, the start point drawn and the
// end point not; (x, y) becomes the current position.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Returns the colour set, or (COLORREF)-1 outside the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// Returns the colour at (x, y), or CLR_INVALID outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
COLORREF GetPixel(HDC dc, int x, int y);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Copies width x height pixels from (xSrc, ySrc) of the source context to (x, y). Supported rops:
// SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY, NOTSRCERASE, MERGEPAINT, PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS, WHITENESS. Source pixels outside the source surface are not
// copied. A monochrome source paints its black as the destination's text colour and its white
// as the background colour.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);

// Text. Strings are 8-bit (Windows-1252 order); count -1 means "up to the terminator" where noted.
// TextOut draws at (x, y) as the top-left corner of the text cell, in the text colour, on the
// background colour when the mode is OPAQUE. The current position is not used or changed.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// ETO_OPAQUE fills rect with the background colour first; ETO_CLIPPED clips the text to rect.
// dx (may be null) gives each character's advance in place of the font's.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx);
// Expands tabs to the given stops (pixels, relative to tabOrigin; none: every 8 average
// characters; one: every that many pixels). Returns the extent MAKELONG(cx, cy).
LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops,
                   int tabOrigin);
DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int count, int tabCount, const int* tabStops);
// count -1: up to the terminator. "&x" underlines x and "&&" draws "&" unless DT_NOPREFIX.
// DT_EXPANDTABS: tab stops every 8 average characters, or every (flags >> 8) & 0xFF characters
// with DT_TABSTOP (which therefore can't be combined with DT_NOCLIP, DT_CALCRECT, DT_NOPREFIX...). DT_CALCRECT: only measures, setting rect's right and bottom. DT_WORDBREAK
// breaks lines at spaces to fit the width. Returns the height of the text drawn.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT flags);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Extent of the string in the selected font: MAKELONG(cx, cy).
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size);
int GetTextFace(HDC dc, int size, LPSTR faceName);

// Fonts
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
// Loads a font file FreeType reads (.fon, .ttf, .bdf, .pcf...). A name without "/" lies in the
// program's directory. Its faces become available to CreateFont under their family names.
// Returns the number of faces added, 0 when the file can't be read. Adding the same file twice
// counts references.
int AddFontResource(LPCSTR fileName);
BOOL RemoveFontResource(LPCSTR fileName);

// Bitmaps
// The bitmap resource (PNG bytes registered with platform::resources, Type::Bitmap) decoded;
// 0 when there is none or it doesn't decode. The instance is not used.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// A colour bitmap of the context's kind, initially black. dc may be 0.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bitsPerPixel 1 (rows padded to 16 bits, most significant bit first, 1 = white) or 32
// (0x00RRGGBB per pixel); bits may be null (black).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Icons (32 x 32 with transparency). LoadIcon with a null instance gives the stock icons
// (IDI_...); otherwise the Type::Icon resource (PNG bytes with alpha). Icons from LoadIcon are
// shared and need no freeing.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DestroyIcon(HICON icon);
