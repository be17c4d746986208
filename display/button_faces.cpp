/*
 * Turns control ids and the state of the player and disc into bitmap resource numbers and copies
 * those bitmaps to the screen. Buttons are drawn into the context that comes with the draw
 * request, lights into one fetched from the main window. Either way the bitmap is loaded, selected
 * into a memory context, copied and deleted again, so no GDI object outlives a call.
 */
#include "display/button_faces.h"

#include "app/globals.h"
#include "app/layout.h"
#include "database/records.h"
#include "platform/gdi.h"
#include "resources/ids.h"
#include "transport/player_state.h"

namespace {

struct LightPlace {
  // Negative offsets, as the lights lie left of the panel's right edge: with ledRight 200, P
  // covers columns 103 to 108.
  int x;  // from ledRight
  int y;  // from ledTop
  int width;
  int height;
};

LightPlace placeOf(int light) {
  switch (light) {
    case LIGHT_P: return {-97, 9, 6, 9};
    case LIGHT_S: return {-90, 9, 6, 9};
    case LIGHT_A: return {-98, 0, 10, 8};
    default: return {-89, 0, 6, 8};
  }
}

bool isLit(int light) {
  switch (light) {
    case LIGHT_P: return (currentDisc.flags & Programmed) != 0;
    case LIGHT_S: return (currentDisc.flags & OrderShuffled) != 0;
    // A position of 0 counts as no point set, for A and B alike.
    case LIGHT_A: return player.pointAPosition != 0;
    default: return player.pointBPosition != 0;
  }
}

}  // namespace

int buttonFaceNumber(int control) {
  switch (control) {
    case IDC_PLAY: return player.showPlayFace != 0 ? 1100 : 1108;
    case IDC_STOP: return 1101;
    case IDC_PREVIOUS: return 1104;
    case IDC_NEXT: return 1105;
    case IDC_ABREPEAT: return 1106;
    case IDC_RANDOM: return 1103;
    case IDC_EJECT: return 1102;
    case IDC_EXPAND: return 1107;
    default: return 0;
  }
}

void drawButtonFace(const DRAWITEMSTRUCT* drawItem) {
  if (drawItem == nullptr || drawItem->CtlType != ODT_BUTTON) return;
  int face = buttonFaceNumber(static_cast<int>(drawItem->CtlID));
  if (face == 0) return;
  if ((drawItem->itemState & ODS_SELECTED) != 0) {
    // A pressed button usually has the focus too, so the pressed state is tested first: stop gives
    // 3101, not 2101.
    face += 2000;
  } else if ((drawItem->itemState & ODS_FOCUS) != 0) {
    face += 1000;
  }
  HBITMAP bitmap = LoadBitmap(appInstance, MAKEINTRESOURCE(static_cast<WORD>(face)));
  if (bitmap == 0) return;
  if ((drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0) {
    HDC memory = CreateCompatibleDC(drawItem->hDC);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (previous != 0) {
      const RECT& r = drawItem->rcItem;
      BitBlt(drawItem->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
      // The bitmap has to leave the memory context first, since GDI doesn't delete a bitmap that
      // is still selected.
      SelectObject(memory, previous);
    }
    DeleteDC(memory);
  }
  DeleteObject(bitmap);
}

void drawLight(int lightNumber) {
  if (mainWindow == 0 || lightNumber < LIGHT_P || lightNumber > LIGHT_B) return;
  // Relies on the light ids and bitmap numbers running in the same order: S is 4202 lit and 4102
  // unlit.
  int number = (isLit(lightNumber) ? 4201 : 4101) + (lightNumber - LIGHT_P);
  HBITMAP bitmap = LoadBitmap(appInstance, MAKEINTRESOURCE(static_cast<WORD>(number)));
  if (bitmap == 0) return;
  HDC dc = GetDC(mainWindow);
  if (dc != 0) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (previous != 0) {
      LightPlace place = placeOf(lightNumber);
      BitBlt(dc, ledRight + place.x, ledTop + place.y, place.width, place.height, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
    }
    ReleaseDC(mainWindow, dc);
    DeleteDC(memory);
  }
  DeleteObject(bitmap);
}
