/*
 * Puts a dialog of mixed controls on the headless window system and keeps a list of the commands
 * it sends. Setup starts the window system and registers the dialog classes, which must happen
 * before the gallery is opened. From then on a message step passes input through the dialog
 * keyboard, and the dialog procedure appends each WM_COMMAND to one list that outlives a single
 * test, so setup clears it. Teardown checks the headless counters before resetting them.
 */
#include "dialog_fixture.h"

#include "platform/kernel.h"

namespace dialogtest {

namespace {

constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP;
// Order matters: it is the tab order, and each WS_GROUP starts a group that runs to the next one.
// Medium and Fast lack the flag, so the arrow keys stay among the three radio buttons. A label
// must stand just before the field its mnemonic leads to.
const DialogItemTemplate kGalleryItems[] = {
    {"static", "&Name:", -1, SS_LEFT, 6, 8, 30, 8},
    {"edit", "", kName, kEdit | WS_GROUP, 40, 6, 80, 12},
    {"edit", "", kCode, kEdit | WS_GROUP, 40, 22, 30, 12},
    {"button", "&Loud", kLoud, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 6, 40, 50, 12},
    {"button", "Options", -1, BS_GROUPBOX | WS_GROUP, 130, 4, 70, 52},
    {"button", "&Slow", kSlow, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 136, 14, 50, 12},
    {"button", "&Medium", kMedium, BS_AUTORADIOBUTTON, 136, 26, 50, 12},
    {"button", "&Fast", kFast, BS_AUTORADIOBUTTON, 136, 38, 50, 12},
    {"listbox", "", kList, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | WS_GROUP, 6, 58, 80, 40},
    {"combobox", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 96, 60, 70, 50},
    {"static", "La&bel:", kLabel, SS_LEFT | WS_GROUP, 6, 104, 30, 8},
    {"edit", "", kName2, kEdit | WS_GROUP, 40, 102, 80, 12},
    {"scrollbar", "", kBar, SBS_HORZ | WS_GROUP, 130, 104, 70, 10},
    {"button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 210, 6, 40, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 210, 24, 40, 14},
    {"button", "&Apply", kApply, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 210, 42, 40, 14},
};

const DialogTemplate kGallery{"Gallery", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                              20, 20, 256, 122, kGalleryItems,
                              static_cast<int>(sizeof kGalleryItems / sizeof kGalleryItems[0])};

std::vector<Command> recorded;

}  // namespace

const DialogTemplate& galleryTemplate() { return kGallery; }
std::vector<Command>& commands() { return recorded; }

// An id appears once per notification, so repeats from one control stay visible.
std::vector<int> idsWithCode(WORD code) {
  std::vector<int> ids;
  for (const Command& c : recorded) {
    if (c.code == code) ids.push_back(c.id);
  }
  return ids;
}

BOOL galleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessage(dialog, kCode, EM_LIMITTEXT, 4, 0);
      for (const char* item : {"Red", "Green", "Blue"}) {
        SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      // TRUE leaves the initial focus to the dialog manager.
      return TRUE;
    case WM_COMMAND:
      // wParam is the bare control id and the high word of lParam the notification code. Recording
      // comes before EndDialog, so the closing command is listed too.
      recorded.push_back({static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam))});
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}

void DialogTest::SetUp() {
  headless::start();
  platform::user::start();
  platform::user::registerDialogClasses();
  recorded.clear();
}

void DialogTest::TearDown() {
  EXPECT_EQ(headless::idleFaults(), 0);
  EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
  platform::user::setMessageStep({});
  platform::user::shutdown();
  headless::resetRecords();
}

HWND DialogTest::openGallery() {
  modeless_ = CreateDialogIndirect(0, &kGallery, 0, galleryProc);
  HWND dialog = modeless_;
  platform::user::setMessageStep([dialog](MSG& msg) {
    // The step stays installed after a test destroys the dialog, hence the IsWindow check. A
    // message the dialog has handled must not be dispatched a second time.
    if (IsWindow(dialog) && IsDialogMessage(dialog, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  });
  headless::pumpUntilIdle();
  return dialog;
}

std::string DialogTest::text(HWND dialog, int id) {
  char buffer[256];
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

std::string DialogTest::artifact(const std::string& name) { return std::string(VORN_TEST_ARTIFACTS) + "/" + name; }

}  // namespace dialogtest
