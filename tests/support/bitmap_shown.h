#pragma once
// Which of some bitmaps a window shows at a place: compares every pixel of each candidate with the
// window's pixels, so a test sees a face as the user does.
#include <initializer_list>

#include "platform/gdi.h"
#include "platform/host/headless/headless.h"
#include "platform/user.h"

// The first of `candidates` (bitmap resource numbers) whose size x size pixels equal the window's
// client pixels from `topLeft`, or 0 when none does.
inline int bitmapShown(HWND window, POINT topLeft, int size, std::initializer_list<int> candidates) {
  for (int number : candidates) {
    HBITMAP bitmap = LoadBitmap(0, MAKEINTRESOURCE(static_cast<WORD>(number)));
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    int wrong = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) wrong += GetPixel(memory, x, y) != headless::pixel(window, topLeft.x + x, topLeft.y + y);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    DeleteObject(bitmap);
    if (wrong == 0) return number;
  }
  return 0;
}
