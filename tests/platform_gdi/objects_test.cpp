// The handle table: stock objects, selection, deletion while selected, saved states, leaks.
#include <gtest/gtest.h>

#include "platform_gdi/canvas.h"

using platform::gdi::liveObjectCount;

namespace {

// Follows graphics objects through creation, selection into a context and deletion, judged mostly
// by return values: `SelectObject` hands back the previous object or 0 for a refusal, and
// `GetObject` a byte count or 0 for a dead handle. Ordinary objects die on `DeleteObject`, whereas
// stock objects report success and keep the same handle. Two tests compare `liveObjectCount`
// before and after an inner scope, which must close first so that the canvas releases its context
// and whatever that still holds.
TEST(Objects, StockObjectsSurviveDeletion) {
  const int stocks[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                        WHITE_PEN,   BLACK_PEN,    NULL_PEN,   SYSTEM_FONT,  ANSI_VAR_FONT};
  for (int index : stocks) {
    HGDIOBJ h = GetStockObject(index);
    ASSERT_NE(h, 0) << index;
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetStockObject(index), h);
    EXPECT_GT(GetObject(h, 0, nullptr), 0) << index;
  }
  EXPECT_EQ(GetStockObject(99), 0);
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

// Pens and brushes occupy separate slots: selecting the brush returns the default white brush, not
// the pen selected just before. A zero object or a zero context yields 0.
TEST(Objects, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(canvas.dc, 0), 0);
  EXPECT_EQ(SelectObject(0, pen), 0);
  HBITMAP bm = CreateCompatibleBitmap(canvas.dc, 4, 4);
  EXPECT_EQ(SelectObject(canvas.dc, bm), 0) << "a bitmap goes only into a memory context";
  DeleteObject(bm);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Objects, DeletingASelectedObjectFreesItWhenTheContextLetsGo) {
  int before = liveObjectCount();
  {
    Canvas canvas(10, 10);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(canvas.dc, red);
    // Deletion has two stages: the handle stops working at once, but the pen itself lives on while
    // the context uses it. So the line below is still red, yet selecting the same handle again is
    // refused.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(GetObject(red, 0, nullptr), 0) << "the handle is dead at once";
    // Still drawing with it until something else is selected.
    MoveTo(canvas.dc, 0, 0);
    LineTo(canvas.dc, 5, 0);
    EXPECT_EQ(canvas.at(2, 0), 0xFF0000u);
    EXPECT_EQ(SelectObject(canvas.dc, red), 0);
  }
  EXPECT_EQ(liveObjectCount(), before);
}

TEST(Objects, DeleteObjectRejectsContextsAndDeadHandles) {
  HBRUSH b = CreateSolidBrush(RGB(1, 1, 1));
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_FALSE(DeleteObject(0));
  HDC mem = CreateCompatibleDC(0);
  // A context has to go through `DeleteDC`. The refused call leaves it intact, as the successful
  // `DeleteDC` after it shows.
  EXPECT_FALSE(DeleteObject(mem));
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_FALSE(DeleteDC(mem));
}

TEST(Objects, HandlesAreDistinctSixteenBitValuesAndNotReusedAtOnce) {
  HPEN a = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(a);
  HPEN b = CreatePen(PS_SOLID, 1, 0);
  // If the freed handle were given out again straight away, a stale copy of `a` would silently
  // name the new pen.
  EXPECT_NE(a, b);
  EXPECT_GE(b, 0x100);
  DeleteObject(b);
}

TEST(Objects, SaveAndRestoreContextState) {
  int before = liveObjectCount();
  {
    Canvas canvas;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SetTextColor(canvas.dc, RGB(1, 2, 3));
    int level = SaveDC(canvas.dc);
    EXPECT_EQ(level, 1);
    SelectObject(canvas.dc, pen);
    SetTextColor(canvas.dc, RGB(7, 7, 7));
    SetBkMode(canvas.dc, TRANSPARENT);
    IntersectClipRect(canvas.dc, 0, 0, 1, 1);
    // -1 restores the most recently saved state, undoing pen, text colour, background mode and
    // clip together.
    EXPECT_TRUE(RestoreDC(canvas.dc, -1));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    RECT box;
    GetClipBox(canvas.dc, &box);
    // The canvas was created with a clip reaching to 9999, but the box ends at the surface width
    // of 40.
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    // The one saved state has been used up by the restore above.
    EXPECT_FALSE(RestoreDC(canvas.dc, -1));
    // This state is never restored, so releasing the context has to drop it along with the deleted
    // pen that is still selected.
    SaveDC(canvas.dc);
    SelectObject(canvas.dc, pen);
    DeleteObject(pen);  // deferred: the saved state and the context still refer to other objects
  }
  EXPECT_EQ(liveObjectCount(), before);
}

TEST(Objects, GetObjectDescribesPensFontsAndBitmaps) {
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  DeleteObject(pen);

  HFONT font = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  LOGFONT lf;
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_STREQ(lf.lfFaceName, "Helv");
  EXPECT_EQ(lf.lfHeight, 8);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  DeleteObject(font);

  HBITMAP bm = CreateCompatibleBitmap(0, 28, 14);
  BITMAP info{};
  EXPECT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 28);
  EXPECT_EQ(info.bmHeight, 14);
  DeleteObject(bm);
  // A bitmap with zero width is refused.
  EXPECT_EQ(CreateCompatibleBitmap(0, 0, 5), 0);
}

TEST(Objects, ABitmapLivesInOneMemoryContextAtATime) {
  HDC a = CreateCompatibleDC(0);
  HDC b = CreateCompatibleDC(0);
  HBITMAP bm = CreateCompatibleBitmap(0, 4, 4);
  HGDIOBJ original = SelectObject(a, bm);
  EXPECT_NE(original, 0);
  EXPECT_EQ(SelectObject(b, bm), 0);
  // Putting the original bitmap back releases `bm`, after which the second context accepts it.
  SelectObject(a, original);
  EXPECT_NE(SelectObject(b, bm), 0);
  DeleteDC(b);  // lets go of the bitmap
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(a);
}

}  // namespace
