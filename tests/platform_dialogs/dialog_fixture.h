#pragma once
// Headless fixture of the dialog tests: a fresh window system with the dialog classes, a record
// of the commands a dialog receives, and the gallery template with one control of every kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace dialogtest {

// Gallery control ids.
enum : int {
  kName = 101,      // edit, tab stop, group start
  kCode = 102,      // edit, limited to 4 characters by the test
  kLoud = 103,      // auto check box
  kSlow = 104,      // first of three auto radio buttons (group)
  kMedium = 105,
  kFast = 106,
  kList = 107,      // list box
  kCombo = 108,     // drop-down list combo box
  kApply = 109,     // push button "&Apply"
  kLabel = 110,     // static "&Label:" before kName2
  kName2 = 111,     // edit after the label
  kBar = 112,       // horizontal scroll bar (not a tab stop)
};

const DialogTemplate& galleryTemplate();

struct Command {
  int id;
  WORD code;
};

// Commands (WM_COMMAND) seen by galleryProc since the last reset, and whether WM_INITDIALOG set
// the focus itself.
std::vector<Command>& commands();
// The gallery's procedure: records commands; IDOK and IDCANCEL end (modal) or destroy (modeless).
BOOL galleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Commands with this code, in order.
std::vector<int> idsWithCode(WORD code);

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A modeless gallery with IsDialogMessage in the outer message step.
  HWND openGallery();
  // Text of a control.
  std::string text(HWND dialog, int id);
  // A path in the build directory for a picture.
  static std::string artifact(const std::string& name);

  HWND modeless_ = 0;
};

}  // namespace dialogtest
