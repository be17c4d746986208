#pragma once
// The program fixture with what the settings dialogs' tests share: the Configuration dialog run
// modally by input queued for its loop, and the controls of a dialog reached by input.
#include <functional>
#include <string>
#include <vector>

#include "support/program_fixture.h"

class SettingsDialogTest : public ProgramTest {
 protected:
  using Step = std::function<void(HWND dialog)>;

  // Input for a dialog, one step per idle moment of its loop. Keys go to the control that has the
  // focus when they are injected, so a click that moves the focus and the keys after it are two
  // steps.
  struct Script {
    std::vector<Step> steps;
    Script& then(Step step) {
      steps.push_back(std::move(step));
      return *this;
    }
    Script& click(int id);
    // Replaces the text of an edit field by typing: a click into it, then Home, Shift+End,
    // Delete and the text.
    Script& type(int id, const std::string& text);
    Script& key(unsigned virtualKey);
  };

  // Queues the script's steps, then gives command 906 and returns once the dialog has ended. A
  // step that finds no dialog fails, and so does a dialog that ends before its script does.
  void runConfig(const Script& script);
  // The open top-level window with this caption, or 0.
  static HWND windowCaptioned(const std::string& caption);

  // A click in the middle of a dialog's control, and the text of a control.
  static void clickItem(HWND dialog, int id);
  static std::string itemText(HWND dialog, int id);

  // The disc in the drive stored with this artist and title, then taken out and put in again, so
  // that it is recognised from the database.
  void storeDiscInDrive(const std::string& disc, const char* artist, const char* title);
  // Row `row` of the main window's track list.
  std::string trackRow(int row) const;
};
