// The resources as the program uses them: LoadBitmap and LoadIcon on the registered data, and the
// digit font file through AddFontResource, measured and drawn by the drawing layer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "resources/resources.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128),
                   kSilver = RGB(192, 192, 192), kCyan = RGB(0, 255, 255);

// The registry is cleared before registering as well as after, so each test sees just what
// registerResources() puts in, whatever ran before it.
class GdiLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resources::clear();
    registerResources();
  }
  void TearDown() override { platform::resources::clear(); }
};

// A loaded bitmap selected into a memory context for reading pixels.
class Loaded {
 public:
  // A failed load returns early and leaves dc_ and previous_ at 0, so ok() is false and the
  // destructor has nothing to release. Check ok() before reading pixels.
  explicit Loaded(int number) : bitmap_(LoadBitmap(0, MAKEINTRESOURCE(static_cast<WORD>(number)))) {
    if (bitmap_ == 0) return;
    GetObject(bitmap_, sizeof info_, &info_);
    dc_ = CreateCompatibleDC(0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  // The order matters: GDI does not delete a bitmap that is still selected, so the old one goes
  // back in first, then the context goes, then the bitmap.
  ~Loaded() {
    if (dc_ != 0) {
      SelectObject(dc_, previous_);
      DeleteDC(dc_);
    }
    if (bitmap_ != 0) DeleteObject(bitmap_);
  }
  // A copy would release the same handles a second time.
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;

  bool ok() const { return bitmap_ != 0 && previous_ != 0; }
  int width() const { return info_.bmWidth; }
  int height() const { return info_.bmHeight; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HBITMAP bitmap_ = 0;
  HDC dc_ = 0;
  HGDIOBJ previous_ = 0;
  BITMAP info_{};
};

TEST_F(GdiLoadTest, EveryBitmapLoadsAtItsSize) {
  struct Expected {
    int first, last, width, height;
  };
  // Number ranges include both ends, so a single bitmap has first equal to last.
  const Expected table[] = {{1100, 1108, 28, 28}, {2100, 2108, 28, 28}, {3100, 3108, 28, 28},
                            {4101, 4102, 6, 9},   {4201, 4202, 6, 9},   {4103, 4103, 10, 8},
                            {4203, 4203, 10, 8},  {4104, 4104, 6, 8},   {4204, 4204, 6, 8}};
  for (const Expected& e : table)
    for (int number = e.first; number <= e.last; ++number) {
      SCOPED_TRACE(number);
      Loaded b(number);
      ASSERT_TRUE(b.ok());
      EXPECT_EQ(b.width(), e.width);
      EXPECT_EQ(b.height(), e.height);
    }
  // One past the last up face: an unregistered number has to give a null handle.
  EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(1109)), 0);
}

TEST_F(GdiLoadTest, LoadedFacesAndLightsShowTheirDescription) {
  struct Pixel {
    int number, x, y;
    COLORREF colour;
  };
  // The same spot is sampled in several states. Pixel (26, 26) is shadow grey on 1100 but plain
  // silver on 3100, and (0, 0) turns from grey on 4101 to cyan on 4201. Focus dots fall where x +
  // y is even: 4 + 4 is black, 5 + 4 is not.
  const Pixel table[] = {
      {1100, 0, 0, kBlack},  {1100, 1, 1, kWhite},  {1100, 26, 26, kGrey}, {1100, 24, 4, kSilver},
      {2100, 4, 4, kBlack},  {2100, 5, 4, kSilver}, {2100, 6, 4, kBlack},  {2100, 23, 23, kBlack},
      {3100, 0, 0, kBlack},  {3100, 1, 1, kGrey},   {3100, 1, 20, kGrey},  {3100, 20, 1, kGrey},
      {3100, 26, 26, kSilver}, {3100, 4, 4, kBlack},
      {4101, 0, 0, kGrey},   {4201, 0, 0, kCyan},   {4101, 1, 1, kBlack},  {4201, 1, 1, kBlack},
      {4103, 2, 0, kGrey},   {4203, 2, 0, kCyan},   {4104, 0, 0, kBlack},  {4204, 1, 0, kCyan},
  };
  for (const Pixel& p : table) {
    Loaded b(p.number);
    ASSERT_TRUE(b.ok()) << p.number;
    EXPECT_EQ(b.at(p.x, p.y), p.colour) << p.number << " at " << p.x << "," << p.y;
  }
}

TEST_F(GdiLoadTest, IconLoadsByName) {
  EXPECT_NE(LoadIcon(1, "CDICON"), 0);
  EXPECT_EQ(LoadIcon(1, "NOICON"), 0);
}

TEST(CdfontTest, FontFileGivesTheDigitFaceSizedForThePanel) {
  // The program adds "cdfont.fon" from its own directory, where the build puts it.
  std::string font = VORN_CDFONT_PATH;
  // The path needs a slash: "/out/cdfont.fon" is cut to "/out" and becomes "/out/vorn".
  platform::setModuleFileName(font.substr(0, font.rfind('/')) + "/vorn");
  ASSERT_GT(AddFontResource("cdfont.fon"), 0);

  LOGFONT request{};  // all zero but the face: the face's own size
  std::strcpy(request.lfFaceName, "CDFONT");
  HFONT led = CreateFontIndirect(&request);
  HDC dc = CreateCompatibleDC(0);
  // Larger than the 47 x 22 box, so ink that spills over lands on the canvas and is caught below.
  HBITMAP canvas = CreateCompatibleBitmap(dc, 60, 30);
  HGDIOBJ oldBitmap = SelectObject(dc, canvas);
  HGDIOBJ oldFont = SelectObject(dc, led);

  char face[LF_FACESIZE] = {};
  // Reports the face really in use, so a substitute font would show up here.
  GetTextFace(dc, sizeof face, face);
  EXPECT_STREQ(face, "CDFONT");
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_LE(tm.tmHeight, 22);
  EXPECT_GE(tm.tmHeight, 14);
  // The extent packs the width in the low word and the height in the high word.
  EXPECT_LE(LOWORD(GetTextExtent(dc, "00:00", 5)), 47);
  EXPECT_LE(LOWORD(GetTextExtent(dc, "12", 2)), 29);

  // Drawn green on black, as the panel does: ink only in green, and all of it within the
  // 47 x 22 box the time may use.
  RECT all{0, 0, 60, 30};
  HBRUSH black = CreateSolidBrush(kBlack);
  FillRect(dc, &all, black);
  DeleteObject(black);
  // Text is drawn opaque by default, so the cell background must be black too or it would count as
  // ink.
  SetBkColor(dc, kBlack);
  SetTextColor(dc, RGB(0, 255, 0));
  TextOut(dc, 0, 0, "88:88", 5);
  int ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      if (c == kBlack) continue;
      EXPECT_EQ(c, RGB(0, 255, 0)) << x << "," << y;
      EXPECT_TRUE(x < 47 && y < 22) << "ink outside the time's box at " << x << "," << y;
      ++ink;
    }
  EXPECT_GT(ink, 4 * 40);

  // The font and the canvas must be out of the context before they can be deleted.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(canvas);
  DeleteDC(dc);
  DeleteObject(led);
  // The added font and the module name outlast the test body, so both are undone for later tests.
  EXPECT_TRUE(RemoveFontResource("cdfont.fon"));
  platform::setModuleFileName("");
}

}  // namespace
