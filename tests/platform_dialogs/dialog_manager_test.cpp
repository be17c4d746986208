// The dialog manager on the gallery template: layout in dialog units, the focus rule of
// WM_INITDIALOG, the dialog keyboard, modal dialogs and their nested loop.
#include "dialog_fixture.h"
#include "gdi/surface.h"
#include "platform/kernel.h"

namespace dialogtest {
namespace {

RECT rectInDialog(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT r;
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  return {corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
  HWND dialog = openGallery();
  ASSERT_NE(dialog, 0);
  LONG base = 0;
  {
    // The base units of 8-point Helv, taken from the font the dialog uses.
    HFONT font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, 0);
    TEXTMETRIC metrics = platform::gdi::fontMetrics(font);
    base = MAKELONG(static_cast<WORD>(metrics.tmAveCharWidth), static_cast<WORD>(metrics.tmHeight));
  }
  int bx = LOWORD(static_cast<DWORD>(base)), by = HIWORD(static_cast<DWORD>(base));
  ASSERT_GT(bx, 0);
  for (const DialogItemTemplate* item = galleryTemplate().items;
       item != galleryTemplate().items + galleryTemplate().itemCount; ++item) {
    if (item->id < 0 || std::string(item->className) == "combobox") continue;  // the combo is field-high
    RECT r = rectInDialog(dialog, item->id);
    EXPECT_EQ(r.left, item->x * bx / 4) << item->id;
    EXPECT_EQ(r.top, item->y * by / 8) << item->id;
    EXPECT_EQ(r.right - r.left, item->cx * bx / 4) << item->id;
    int height = item->cy * by / 8;
    if (std::string(item->className) == "listbox" && !(item->style & LBS_NOINTEGRALHEIGHT)) {
      // The list cuts its bordered client area down to whole rows.
      const int row = static_cast<int>(SendDlgItemMessage(dialog, item->id, LB_GETITEMHEIGHT, 0, 0));
      height = 2 + (height - 2) / row * row;
    }
    EXPECT_EQ(r.bottom - r.top, height) << item->id;
  }
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 256 * bx / 4);
  EXPECT_EQ(client.bottom, 122 * by / 8);
  RECT mapped{4, 8, 8, 16};
  MapDialogRect(dialog, &mapped);
  EXPECT_EQ(mapped.left, bx);
  EXPECT_EQ(mapped.bottom, 2 * by);

  // Grey face, white edit field, and a picture to look at.
  EXPECT_EQ(headless::pixel(dialog, client.right - 3, client.bottom - 3), RGB(192, 192, 192));
  RECT field = rectInDialog(dialog, kName);
  EXPECT_EQ(headless::pixel(dialog, field.right - 5, field.top + 5), RGB(255, 255, 255));
  EXPECT_TRUE(headless::savePng(dialog, artifact("dialog_gallery.png")));
}

TEST_F(DialogTest, InitDialogFocusesTheFirstTabStopAndTabCyclesThroughStops) {
  HWND dialog = openGallery();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
  // Tab stops in template order; the radio group is one stop (its first button), labels none.
  const int order[] = {kCode, kLoud, kSlow, kList, kCombo, kName2, IDOK, IDCANCEL, kApply, kName};
  for (int id : order) {
    headless::key(VK_TAB);
    headless::pumpUntilIdle();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, id)) << "tab to " << id;
  }
  headless::key(VK_TAB, headless::Shift);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kApply));
  // A push button with the focus wears the default frame; it returns to OK when the focus leaves.
  auto isDefault = [dialog](int id) { return (SendDlgItemMessage(dialog, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; };
  EXPECT_TRUE(isDefault(kApply));
  EXPECT_FALSE(isDefault(IDOK));
  headless::key(VK_TAB);
  headless::pumpUntilIdle();
  EXPECT_FALSE(isDefault(kApply));
  EXPECT_TRUE(isDefault(IDOK));
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  headless::key(VK_TAB, headless::Shift);
  headless::pumpUntilIdle();
  // Tabbing into an edit field selects its text.
  SetDlgItemText(dialog, kName, "hello");
  headless::key(VK_TAB);
  headless::pumpUntilIdle();
  EXPECT_EQ(SendDlgItemMessage(dialog, kName, EM_GETSEL, 0, 0), MAKELONG(0, 5));
}

TEST_F(DialogTest, EnterRunsTheDefaultButtonAndEscapeCancels) {
  struct Case {
    const char* what;
    int focus;
    UINT key;
    int command;
  };
  const Case cases[] = {
      {"Enter in a field", kName, VK_RETURN, IDOK},
      {"Enter on another push button", kApply, VK_RETURN, kApply},
      {"Escape", kName, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    commands().clear();
    HWND dialog = openGallery();
    SetFocus(GetDlgItem(dialog, c.focus));
    headless::key(c.key);
    headless::pumpUntilIdle();
    EXPECT_EQ(idsWithCode(BN_CLICKED), std::vector<int>{c.command}) << c.what;
    DestroyWindow(dialog);
  }
}

TEST_F(DialogTest, ArrowsMoveInsideARadioGroupAndChooseTheButton) {
  HWND dialog = openGallery();
  CheckRadioButton(dialog, kSlow, kFast, kSlow);
  SetFocus(GetDlgItem(dialog, kSlow));
  headless::key(VK_DOWN);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kMedium));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kMedium), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kSlow), 0u);
  headless::key(VK_DOWN);
  headless::pumpUntilIdle();
  headless::key(VK_DOWN);  // wraps to the group's first button
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSlow));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kSlow), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFast), 0u);
  headless::key(VK_UP);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFast));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFast), 1u);

  // Tabbing into the group lands on its checked button.
  SetFocus(GetDlgItem(dialog, kLoud));
  headless::key(VK_TAB);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFast));

  // Clicking a radio button with the mouse unchecks the others too.
  RECT medium = rectInDialog(dialog, kMedium);
  headless::click(GetDlgItem(dialog, kMedium), 5, (medium.bottom - medium.top) / 2);
  headless::pumpUntilIdle();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kMedium), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFast), 0u);
}

TEST_F(DialogTest, CheckBoxesAndMnemonics) {
  HWND dialog = openGallery();
  // Alt+L toggles the check box "&Loud"; Space on it toggles it back.
  headless::key('L', headless::Alt);
  headless::pumpUntilIdle();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kLoud), 1u);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kLoud));
  headless::key(VK_SPACE);
  headless::pumpUntilIdle();
  EXPECT_EQ(IsDlgButtonChecked(dialog, kLoud), 0u);
  CheckDlgButton(dialog, kLoud, 1);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kLoud), 1u);

  // A label's mnemonic gives the focus to the control after it; a push button's clicks it.
  headless::key('B', headless::Alt);
  headless::pumpUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName2));
  commands().clear();
  headless::key('A', headless::Alt);
  headless::pumpUntilIdle();
  EXPECT_EQ(idsWithCode(BN_CLICKED), std::vector<int>{kApply});
}

TEST_F(DialogTest, ItemTextAndNumbers) {
  HWND dialog = openGallery();
  SetDlgItemInt(dialog, kName, 42, FALSE);
  EXPECT_EQ(text(dialog, kName), "42");
  BOOL ok = FALSE;
  EXPECT_EQ(GetDlgItemInt(dialog, kName, &ok, FALSE), 42u);
  EXPECT_TRUE(ok);
  SetDlgItemInt(dialog, kName, static_cast<UINT>(-7), TRUE);
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kName, &ok, TRUE)), -7);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
  };
  for (const Case& c : {Case{" 12", FALSE, TRUE}, Case{"12x", FALSE, FALSE}, Case{"", FALSE, FALSE},
                        Case{"-3", FALSE, FALSE}, Case{"70000", FALSE, FALSE}}) {
    SetDlgItemText(dialog, kName, c.text);
    GetDlgItemInt(dialog, kName, &ok, c.isSigned);
    EXPECT_EQ(ok, c.translated) << c.text;
  }
  EXPECT_EQ(GetDlgItem(dialog, 999), 0);
  char buffer[8] = "x";
  EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

// A timer on the owner keeps ticking while a modal dialog waits; the owner is disabled meanwhile.
int ticks = 0;
void countTick(HWND, UINT, UINT, DWORD) { ++ticks; }

TEST_F(DialogTest, ModalDialogDisablesItsOwnerKeepsTimersAndReturnsTheEndValue) {
  HWND owner = CreateWindow("static", "Owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
  ASSERT_NE(owner, 0);
  ticks = 0;
  SetTimer(owner, 1, 500, countTick);
  bool ownerDisabledInside = false;
  headless::whenIdle([&] {
    ownerDisabledInside = !IsWindowEnabled(owner);
    headless::advance(2000);
  });
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  int result = DialogBoxIndirect(0, &galleryTemplate(), owner, galleryProc);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_GE(ticks, 4);

  // Typing then Enter: the default button's command ends the dialog with IDOK.
  headless::whenIdle([] { headless::type("abc"); });
  headless::whenIdle([] { headless::key(VK_RETURN); });
  EXPECT_EQ(DialogBoxIndirect(0, &galleryTemplate(), owner, galleryProc), IDOK);
  KillTimer(owner, 1);
  DestroyWindow(owner);
}

TEST_F(DialogTest, DialogBoxByResourceNameAndMissingTemplates) {
  platform::resources::add(platform::resources::Type::Dialog, "GALLERY", &galleryTemplate(), sizeof(DialogTemplate));
  headless::whenIdle([] { headless::key(VK_RETURN); });
  EXPECT_EQ(DialogBox(0, "gallery", 0, galleryProc), IDOK);
  EXPECT_EQ(DialogBox(0, "NOSUCH", 0, galleryProc), -1);
  EXPECT_EQ(CreateDialog(0, "NOSUCH", 0, galleryProc), 0);
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

TEST_F(DialogTest, ClosedDialogsLeaveNoDrawingObjectsBehind) {
  auto cycle = [] {
    headless::whenIdle([] {
      SetFocus(GetDlgItem(GetActiveWindow(), kCombo));
      headless::key(VK_F4);  // the dropped list too
    });
    headless::whenIdle([] { headless::key(VK_ESCAPE); });
    headless::whenIdle([] { headless::key(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxIndirect(0, &galleryTemplate(), 0, galleryProc), IDCANCEL);
  };
  cycle();  // the controls keep a few brushes for the whole run
  int before = platform::gdi::liveObjectCount();
  cycle();
  headless::whenIdle([] { headless::key(VK_RETURN); });
  MessageBox(0, "text", "Vorn", MB_OK | MB_ICONQUESTION);
  EXPECT_EQ(platform::gdi::liveObjectCount(), before);
}

}  // namespace
}  // namespace dialogtest
