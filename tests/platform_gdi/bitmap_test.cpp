// Bitmaps from PNG resources, memory contexts, block transfers, icons and PNG files.
#include <gtest/gtest.h>
#include <png.h>

#include "platform/kernel.h"
#include "platform_gdi/canvas.h"
#include "support/temp_dir.h"

using platform::gdi::decodePng;
using platform::gdi::liveObjectCount;
using platform::gdi::savePng;
using platform::gdi::Surface;
namespace resources = platform::resources;

namespace {

// PNG bytes of a w x h picture whose pixel (x, y) is colour(x, y).
template <class Fn>
std::string pngBytes(int w, int h, Fn colour) {
  // The picture goes through a real PNG file, so callers get the encoded bytes that a resource
  // would hold.
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, colour(x, y));
  TempDir dir;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and works only in void
  // functions.
  EXPECT_TRUE(savePng(s, dir.file("p.png")));
  return readFile(dir.file("p.png"));
}

// Red grows with x and green with y, so each pixel has its own colour and a shifted or swapped
// copy shows up. A factor of 9 keeps 27 * 9 = 243 within one byte for a 28-pixel side.
std::uint32_t gradient(int x, int y) { return static_cast<std::uint32_t>((x * 9) << 16 | (y * 9) << 8 | 0x40); }

class Resources : public ::testing::Test {
 protected:
  // Registered resources outlive a test body, so they are cleared to keep one test's names out of
  // the next.
  void TearDown() override { resources::clear(); }
};

TEST_F(Resources, LoadBitmapAndBlitItTheWayButtonFacesAreDrawn) {
  std::string face = pngBytes(28, 28, gradient);
  resources::add(resources::Type::Bitmap, MAKEINTRESOURCE(1100), face.data(), face.size());
  Canvas canvas(60, 40, kGrey);
  // Counted after the canvas is made, so that the canvas's own objects are part of the starting
  // value.
  int before = liveObjectCount();

  HBITMAP bm = LoadBitmap(0, MAKEINTRESOURCE(1100));
  ASSERT_NE(bm, 0);
  BITMAP info{};
  GetObject(bm, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 28);
  EXPECT_EQ(info.bmHeight, 28);
  HDC mem = CreateCompatibleDC(canvas.dc);
  // The memory context's previous bitmap is kept so it can be selected back before the clean-up; a
  // bitmap should not be deleted while a context still holds it.
  HGDIOBJ old = SelectObject(mem, bm);
  ASSERT_NE(old, 0);
  EXPECT_TRUE(BitBlt(canvas.dc, 8, 6, 28, 28, mem, 0, 0, SRCCOPY));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  EXPECT_EQ(liveObjectCount(), before) << "nothing kept after the pairs are released";

  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      // The copy covers x 8 to 35 and y 6 to 33. Pixel (8, 6) must be gradient(0, 0), and pixel
      // (35, 33) gradient(27, 27).
      bool inside = x >= 8 && x < 36 && y >= 6 && y < 34;
      // ASSERT stops at the first wrong pixel instead of reporting up to 2400 of them.
      ASSERT_EQ(canvas.at(x, y), inside ? gradient(x - 8, y - 6) : kGrey) << x << "," << y;
    }
}

TEST_F(Resources, MissingOrBrokenResourcesLoadNothing) {
  // It begins like a PNG file, so a check of the first few bytes alone would not be enough to
  // refuse it.
  const char junk[] = "\x89PNG not really";
  resources::add(resources::Type::Bitmap, "BROKEN", junk, sizeof junk);
  EXPECT_EQ(LoadBitmap(0, "BROKEN"), 0);
  EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(4242)), 0);
  EXPECT_EQ(LoadIcon(1, "NOICON"), 0);
}

TEST_F(Resources, IconsDrawWithTransparency) {
  // Left half opaque red, right half fully transparent, a half-transparent white row at the top.
  std::string png;
  {
    TempDir dir;
    Surface rgb(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) rgb.setPixel(x, y, x < 16 ? 0xFF0000 : 0x00FF00);
    // libpng writes RGBA from a buffer we build by hand.
    std::vector<std::uint8_t> rgba(32 * 32 * 4);
    // i runs through the pixels row by row with 4 bytes each: i = 33 is x 1, y 1, stored from byte
    // 132.
    for (int i = 0; i < 32 * 32; ++i) {
      int x = i % 32, y = i / 32;
      bool half = y == 0;
      rgba[i * 4 + 0] = half ? 255 : (x < 16 ? 255 : 0);
      rgba[i * 4 + 1] = half ? 255 : (x < 16 ? 0 : 255);
      rgba[i * 4 + 2] = half ? 255 : 0;
      rgba[i * 4 + 3] = half ? 128 : (x < 16 ? 255 : 0);
    }
    // libpng's simplified interface needs a zeroed structure with the version filled in. The row
    // stride of 0 in the write call means tightly packed rows.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 32;
    image.height = 32;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, dir.file("i.png").c_str(), 0, rgba.data(), 0, nullptr));
    png = readFile(dir.file("i.png"));
  }
  resources::add(resources::Type::Icon, "CDICON", png.data(), png.size());
  HICON icon = LoadIcon(1, "CDICON");
  ASSERT_NE(icon, 0);
  // Names are matched without regard to case, and a second load returns the same handle.
  EXPECT_EQ(LoadIcon(1, "cdicon"), icon) << "loaded once, shared";
  Canvas canvas(40, 40, 0x000080);
  EXPECT_TRUE(DrawIcon(canvas.dc, 4, 4, icon));
  // The icon is drawn at (4, 4), so this is icon pixel (1, 6), in the opaque red half.
  EXPECT_EQ(canvas.at(5, 10), 0xFF0000u);
  // This is icon pixel (26, 6). Its stored colour is green with alpha 0, so a draw that ignored
  // alpha would show green here.
  EXPECT_EQ(canvas.at(30, 10), 0x000080u) << "transparent pixels keep the background";
  std::uint32_t blend = canvas.at(10, 4);
  // Icon row 0 is white with alpha 128. Red is 255 * 128 / 255 = 128 over a background of 0; blue
  // adds about half of the background's 128, giving about 192. The tolerance of 2 allows for
  // rounding.
  EXPECT_NEAR(static_cast<int>(blend >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>(blend & 0xFF), 128 + 64, 2);
}

TEST(Icons, StockMessageBoxIconsExist) {
  for (LPCSTR id : {IDI_EXCLAMATION, IDI_QUESTION, IDI_HAND, IDI_ASTERISK, IDI_APPLICATION}) {
    HICON icon = LoadIcon(0, id);
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(0, id), icon);
    Canvas canvas(32, 32, kGrey);
    DrawIcon(canvas.dc, 0, 0, icon);
    // More than 200 of the 1024 pixels must differ from the background, which rules out an empty
    // icon without fixing its exact drawing.
    EXPECT_GT(canvas.inkIn({0, 0, 32, 32}, kGrey), 200);
    EXPECT_EQ(canvas.at(0, 0), kGrey) << "the corners are transparent";
  }
}

TEST(Blit, RasterOperationsOnOnePixel) {
  // Bit by bit, S and D cover all four combinations of 0 and 1, so the operations on these two
  // give different results: in each byte, SRCINVERT gives CC and SRCERASE gives C0. The 0xFFFFFF
  // masks below remove the top byte that ~ sets, since a pixel has 24 bits.
  const std::uint32_t S = 0xF0F0F0, D = 0x3C3C3C, P = 0x0F0F0F;
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & 0xFFFFFF},
      {"MERGEPAINT", MERGEPAINT, (~S | D) & 0xFFFFFF},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Canvas dst(2, 2, D), src(2, 2, S);
    HBRUSH brush = CreateSolidBrush(platform::gdi::toColorref(P));
    SelectObject(dst.dc, brush);
    // Only one pixel of the 2 x 2 canvas is copied, so (1, 1) shows whether the operation stayed
    // within its rectangle.
    BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
    EXPECT_EQ(dst.at(0, 0), c.expected) << c.name;
    EXPECT_EQ(dst.at(1, 1), D) << c.name;
    // A stock brush takes the place of the solid one, so that the solid brush is no longer
    // selected when it is deleted.
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

TEST(Blit, OverlappingCopyWithinOneSurface) {
  Canvas canvas(10, 1);
  for (int x = 0; x < 10; ++x) canvas.surface.setPixel(x, 0, static_cast<std::uint32_t>(x));
  // Source x 0 to 5 goes to x 2 to 7 of the same row. A plain left-to-right copy would read pixels
  // it had already overwritten and repeat 0, 1; the expected row shows the source as it was before
  // the copy.
  BitBlt(canvas.dc, 2, 0, 6, 1, canvas.dc, 0, 0, SRCCOPY);
  const std::uint32_t expected[10] = {0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.at(x, 0), expected[x]) << x;
}

TEST(Blit, SourceOutsideItsSurfaceAndDestinationClipAreSkipped) {
  HDC mem = CreateCompatibleDC(0);
  HBITMAP bm = CreateCompatibleBitmap(0, 4, 4);
  HGDIOBJ old = SelectObject(mem, bm);
  RECT all{0, 0, 4, 4};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Canvas canvas(20, 20, kWhite, {0, 0}, {0, 0, 6, 20});
  BitBlt(canvas.dc, 2, 2, 10, 10, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.inkIn({0, 0, 20, 20}, kWhite), 4 * 4);  // x 2..5, y 2..5: source size and clip agree
  // Source columns -2 and -1 do not exist, so destination columns 0 and 1 stay white. Columns 2
  // and 3 take source columns 0 and 1 over 4 rows, which makes 8 pixels.
  BitBlt(canvas.dc, 0, 10, 4, 4, mem, -2, 0, SRCCOPY);
  EXPECT_EQ(canvas.inkIn({0, 10, 20, 14}, kWhite), 2 * 4);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

TEST(Blit, MonochromeBitmapsTakeTheTextAndBackgroundColours) {
  // 8 x 2: first row alternating bits (1 = white), second row all black.
  const BYTE bits[] = {0xAA, 0x00, 0x00, 0x00};
  // Rows of a monochrome bitmap are padded to 16 bits, so 8 pixels take 2 bytes and the second row
  // begins at the third byte. The highest bit is the leftmost pixel.
  HBITMAP mono = CreateBitmap(8, 2, 1, 1, bits);
  ASSERT_NE(mono, 0);
  HDC mem = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(mem, mono);
  Canvas canvas(8, 2, kGrey);
  // When a monochrome source is copied to a colour surface, 0 bits take the destination's text
  // colour and 1 bits its background colour. Pixel (0, 0) is a 1 and turns blue; pixel (1, 0) is a
  // 0 and turns red.
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  BitBlt(canvas.dc, 0, 0, 8, 2, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.at(0, 0), 0x0000FFu);
  EXPECT_EQ(canvas.at(1, 0), 0xFF0000u);
  EXPECT_EQ(canvas.at(5, 1), 0xFF0000u);

  // The same bitmap as a pattern brush: the grey dither of the era.
  HBRUSH dither = CreatePatternBrush(mono);
  SelectObject(mem, old);
  // The brush must hold its own pattern, because the bitmap is deleted here, before the brush is
  // used.
  DeleteObject(mono);
  RECT r{0, 0, 8, 1};
  // The brush stores no colours: the ones set here, after it was created, decide the fill, so even
  // pixels come out white and odd ones grey.
  SetTextColor(canvas.dc, RGB(192, 192, 192));
  SetBkColor(canvas.dc, RGB(255, 255, 255));
  FillRect(canvas.dc, &r, dither);
  EXPECT_EQ(canvas.at(0, 0), kWhite);
  EXPECT_EQ(canvas.at(1, 0), kGrey);
  DeleteObject(dither);
  DeleteDC(mem);
}

TEST(Png, SaveAndDecodeRoundTrip) {
  TempDir dir;
  Surface s(5, 3);
  // The largest value, 14 * 0x0A0B0C = 0x8C9AA8, fits in 24 bits with no carry between channels,
  // so a swapped channel would be noticed.
  for (int i = 0; i < 15; ++i) s.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 0x0A0B0C);
  ASSERT_TRUE(savePng(s, dir.file("s.png")));
  std::string bytes = readFile(dir.file("s.png"));
  Surface back;
  std::vector<std::uint8_t> alpha;
  ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), back, &alpha));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(back.pixels[i], s.pixels[i] & 0xFFFFFF) << i;
  // A surface has no alpha of its own, so each of the 15 decoded pixels must come back opaque.
  EXPECT_EQ(alpha, std::vector<std::uint8_t>(15, 255));
  EXPECT_FALSE(savePng(s, dir.file("no/such/dir/s.png")));
  // Twenty bytes end inside the PNG header chunk, so decoding has to fail before there is any
  // picture data.
  EXPECT_FALSE(decodePng(bytes.data(), 20, back));
  EXPECT_FALSE(savePng(Surface(), dir.file("empty.png")));
}

}  // namespace
