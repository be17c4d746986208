#pragma once
// The program with the database browser open over a database that the test fills through the
// store, and the means to drive the browser, its file dialogs and the dialogs it runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "support/program_fixture.h"

struct TestTrack {
  std::string name;
  std::int32_t frames = 0;
};

struct TestDisc {
  std::string artist;
  std::string title;
  std::uint32_t key = 0;
  std::vector<TestTrack> tracks;
  std::string length;       // lengthText
  std::uint32_t flags = 0;
};

class BrowserTest : public ProgramTest {
 protected:
  void TearDown() override;

  // Appends the disc to the database through the store; returns its position.
  std::int32_t addDisc(const TestDisc& disc);
  // Ctrl+D; the browser is open afterwards.
  void openBrowser();

  std::vector<std::string> rows() const;
  int selectedRow() const;  // 0-based, -1 for none
  std::string countText() const;
  // The user's input on the browser: a click on a row, a double click, a click on a button.
  void clickRow(int row);
  void doubleClickRow(int row);
  void clickButton(int id);

  // Presses Export and answers the Save As dialog with path and the 1-based filter.
  void exportTo(const std::string& path, int filter);
  // Presses Import and answers the Open dialog with path.
  void importFrom(const std::string& path);
  // Presses Import and cancels the Open dialog.
  void cancelImport();

  // Texts of the message boxes shown since the last call, and clears the record.
  std::vector<std::string> takeMessages();

  std::string file(const std::string& name) const { return dataDirectory() + "/" + name; }
};

// The record at position, as the store loads it.
struct StoredDisc {
  std::string artist, title, length;
  std::uint32_t key = 0;
  std::vector<TestTrack> tracks;
};
StoredDisc storedDisc(std::int32_t position);

// A stand-in for a dialog the browser opens (the disc dialogs are tested on their own): an empty
// template under the dialog's name and a procedure that records what it was opened with. The
// test ends a modal stand-in from an idle action (endStandIn). Restores the real procedure at the
// end of its scope.
class StandInDialog {
 public:
  StandInDialog(const char* templateName, DLGPROC* slot);
  ~StandInDialog();
  StandInDialog(const StandInDialog&) = delete;
  StandInDialog& operator=(const StandInDialog&) = delete;

  int opened() const;                // times it was opened
  std::string artistAtOpening() const;  // editDisc.artist when it was last opened
  HWND ownerAtOpening() const;

 private:
  std::string name_;
  DLGPROC* slot_;
  DLGPROC saved_;
};
// Ends the modal dialog that is up (with result 0) once the nested loop is idle, after running
// work (which may change editDisc and save it, as the real dialog would).
void endStandIn(std::function<void()> work = nullptr);
