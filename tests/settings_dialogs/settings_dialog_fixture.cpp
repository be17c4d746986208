/*
 * Turns a list of scripted steps into input for a modal dialog, and stores discs for tests that
 * need a known one. Steps are queued as idle actions before the command that opens the dialog,
 * since that command returns only when the dialog has ended; each step then looks the dialog up by
 * its caption.
 */
#include "settings_dialog_fixture.h"

#include <cstring>

#include "database/records.h"
#include "database/store.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

SettingsDialogTest::Script& SettingsDialogTest::Script::click(int id) {
  return then([id](HWND dialog) { clickItem(dialog, id); });
}

SettingsDialogTest::Script& SettingsDialogTest::Script::type(int id, const std::string& text) {
  click(id);
  // The text is captured by value because the step runs long after type() has returned.
  return then([text](HWND) {
    headless::key(VK_HOME);
    headless::key(VK_END, headless::Shift);
    headless::key(VK_DELETE);
    headless::type(text);
  });
}

SettingsDialogTest::Script& SettingsDialogTest::Script::key(unsigned virtualKey) {
  return then([virtualKey](HWND) { headless::key(virtualKey); });
}

void SettingsDialogTest::runConfig(const Script& script) {
  for (const Step& step : script.steps) {
    headless::whenIdle([step] {
      HWND dialog = windowCaptioned("Configuration");
      if (dialog == 0) {
        ADD_FAILURE() << "no Configuration dialog";
        return;
      }
      step(dialog);
    });
  }
  command(IDM_CONFIG);
  // Steps left over mean the dialog closed early; idle faults mean the script ran out while it was
  // still open.
  EXPECT_EQ(headless::pendingIdleActions(), 0) << "the dialog ended before all its steps ran";
  EXPECT_EQ(headless::idleFaults(), 0) << "the dialog waited with nothing scripted";
}

HWND SettingsDialogTest::windowCaptioned(const std::string& caption) {
  for (const auto& w : headless::hostWindows()) {
    if (w.visible && w.title == caption && IsWindow(w.window)) return w.window;
  }
  return 0;
}

void SettingsDialogTest::clickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  RECT r{};
  GetClientRect(item, &r);
  headless::click(item, r.right / 2, r.bottom / 2);
}

std::string SettingsDialogTest::itemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void SettingsDialogTest::storeDiscInDrive(const std::string& disc, const char* artist, const char* title) {
  insertDisc(disc);
  tick(3);
  // Starting from a copy of the current disc keeps its track data; only the artist and title are
  // replaced before saving.
  std::memcpy(&editDisc, &currentDisc, sizeof editDisc);
  std::strcpy(editDisc.artist, artist);
  std::strcpy(editDisc.title, title);
  ASSERT_TRUE(saveEditDisc());
  // The ticks let the program notice the empty drive, so that the same disc counts as newly
  // inserted and is looked up.
  removeDisc();
  tick(2);
  insertDisc(disc);
  tick(3);
  ASSERT_EQ(windowTitle(), std::string("Vorn - ") + title);
}

std::string SettingsDialogTest::trackRow(int row) const {
  char text[256] = {};
  // LB_GETTEXT returns a negative value for a row that doesn't exist.
  if (SendMessage(control(IDC_TRACKLIST), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text)) < 0) {
    return "(none)";
  }
  return text;
}
