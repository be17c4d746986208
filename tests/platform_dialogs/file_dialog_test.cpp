// The Open and Save As dialogs, driven as a user would: type a name, pick a filter, press OK.
#include <fstream>

#include "dialog_fixture.h"
#include "platform/commdlg.h"
#include "support/temp_dir.h"

namespace dialogtest {
namespace {

// Each test queues its user actions with whenIdle and then calls the dialog function, which does
// not return until the dialog closes. The queued actions run inside that call, so they must be set
// up first, and locals they capture by reference are still alive.
class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // One file per export filter, so each filter has exactly one match in the top folder. The file
    // inside "sub" can be listed only after that folder has been entered.
    for (const char* name : {"a.csv", "b.txt", "c.vrn"}) std::ofstream(dir_.file(name)) << "x";
    std::filesystem::create_directory(dir_.file("sub"));
    std::ofstream(dir_.file("sub/inner.vrn")) << "x";
  }
  // The structure points into file_ and title_, so requests made in one test share these buffers,
  // and the result of an earlier dialog is lost when the next request is built.
  OPENFILENAME request(const char* filters, DWORD flags = OFN_HIDEREADONLY) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = filters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file_;
    ofn.nMaxFile = sizeof file_;
    ofn.lpstrFileTitle = title_;
    ofn.nMaxFileTitle = sizeof title_;
    ofn.lpstrInitialDir = dir_.path().c_str();
    ofn.lpstrTitle = "Export Database";
    ofn.Flags = flags;
    // lpstrFile is read as well as written: text left over from an earlier dialog would become the
    // proposed name.
    file_[0] = '\0';
    return ofn;
  }
  // Meaningful only inside a queued action, while the dialog is up and active.
  static HWND box() { return GetActiveWindow(); }
  // Reads the file list box of the open dialog row by row, in display order.
  static std::vector<std::string> files() {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(box(), lst1);
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      char row[256];
      // LB_GETTEXT takes no buffer size, so row must be large enough for the longest name a test
      // creates.
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      rows.push_back(row);
    }
    return rows;
  }
  TempDir dir_;
  char file_[256] = "";
  char title_[256] = "";
};

// The list ends at an empty string. The last written \0 closes the third pattern, and the
// terminator the compiler adds supplies the empty string.
const char kExportFilters[] = "CSV Files(*.csv)\0*.csv\0Text Files(*.txt)\0*.txt\0Vorn Files(*.vrn)\0*.vrn\0";

TEST_F(FileDialogTest, EachFilterListsItsFilesAndIsReturned) {
  const char* expected[] = {"a.csv", "b.txt", "c.vrn"};
  for (int filter = 1; filter <= 3; ++filter) {
    OPENFILENAME ofn = request(kExportFilters);
    std::vector<std::string> shown;
    // Queued apart from the next action, so the key presses can take effect before the list is
    // read.
    headless::whenIdle([filter] {
      // Choose the filter with the keyboard: focus the drop-down, then Down (filter - 1) times.
      SetFocus(GetDlgItem(box(), cmb1));
      // The request starts on filter 1, so filter 3 takes two presses and filter 1 none.
      for (int i = 1; i < filter; ++i) headless::key(VK_DOWN);
    });
    headless::whenIdle([&] {
      shown = files();
      SetFocus(GetDlgItem(box(), edt1));
      headless::type("out");
      headless::key(VK_RETURN);
    });
    ASSERT_TRUE(GetSaveFileName(&ofn)) << filter;
    EXPECT_EQ(shown, std::vector<std::string>{expected[filter - 1]}) << filter;
    EXPECT_EQ(ofn.nFilterIndex, static_cast<DWORD>(filter));
    EXPECT_EQ(std::string(file_), dir_.file("out"));  // no extension added without lpstrDefExt
    EXPECT_STREQ(title_, "out");
    // nFileOffset is the index in file_ at which the name without its folder begins.
    EXPECT_EQ(std::string(file_ + ofn.nFileOffset), "out");
  }
}

TEST_F(FileDialogTest, CancelReturnsFalse) {
  OPENFILENAME ofn = request(kExportFilters);
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  EXPECT_FALSE(GetSaveFileName(&ofn));
  // False alone does not tell a cancel from a failure. An extended error of 0 means the user
  // cancelled; the short buffer in ChecksOfTheFlags gives a nonzero code.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "");
}

TEST_F(FileDialogTest, OpenPicksAFileAfterEnteringADirectory) {
  const char filters[] = "Vorn Files(*.vrn)\0*.vrn\0All Files(*.*)\0*.*\0";
  OPENFILENAME ofn = request(filters, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  std::string shownTitle;
  headless::whenIdle([&] {
    char caption[64];
    GetWindowText(box(), caption, sizeof caption);
    // Copied out because caption ends with the action, while the check runs after the dialog has
    // closed.
    shownTitle = caption;
    // "[..]" comes first, then "[sub]": double-click it.
    HWND dirs = GetDlgItem(box(), lst2);
    // LB_SETCURSEL does not notify the parent, so the double-click is reported by hand in the
    // WM_COMMAND that follows. The selection has to be set first, since the notification does not
    // say which row was meant.
    SendMessage(dirs, LB_SETCURSEL, 1, 0);
    // Win16 packing: the control id is in wParam, the list's handle in the low word of lParam and
    // the notification code in the high word.
    SendMessage(box(), WM_COMMAND, lst2, MAKELPARAM(dirs, LBN_DBLCLK));
  });
  headless::whenIdle([&] {
    // The listing now comes from "sub" and is still filtered by *.vrn.
    EXPECT_EQ(files(), std::vector<std::string>{"inner.vrn"});
    HWND list = GetDlgItem(box(), lst1);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SendMessage(box(), WM_COMMAND, lst1, MAKELPARAM(list, LBN_DBLCLK));
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(shownTitle, "Export Database");
  EXPECT_EQ(std::string(file_), dir_.file("sub/inner.vrn"));
  EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, NamesAreShownInTheProgramsSetAndOpenedByTheirRealBytes) {
  const std::string folder = dir_.file("\xC3\x84rger");  // Ärger, in UTF-8 on disk
  std::filesystem::create_directory(folder);
  // The literal is split before "e.vrn" because a hex escape takes in as many hex digits as follow
  // it, and "e" is one.
  const std::string real = folder + "/Gr\xC3\xBC\xC3\x9F" "e.vrn";  // Grüße.vrn
  std::ofstream(real) << "x";
  OPENFILENAME ofn = request(kExportFilters, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  ofn.lpstrInitialDir = folder.c_str();
  // Filter 3 is *.vrn; with the default *.csv the file would not be listed.
  ofn.nFilterIndex = 3;
  std::vector<std::string> shown;
  std::string directory;
  headless::whenIdle([&] {
    shown = files();
    char text[256] = "";
    GetDlgItemText(box(), stc1, text, sizeof text);
    directory = text;
    // The user types the name as the list shows it.
    SetFocus(GetDlgItem(box(), edt1));
    // The typed text is given in UTF-8, while the list returns the same letters as single bytes,
    // so the dialog has to map the shown name back to the one on disk.
    headless::type("Gr\xC3\xBC\xC3\x9F" "e.vrn");
    headless::key(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(shown, std::vector<std::string>{"Gr\xFC\xDF" "e.vrn"});
  // The folder label uses the single-byte set too: a slash, one byte for the umlaut and four
  // letters make the 6 bytes compared.
  EXPECT_EQ(directory.substr(directory.size() - 6), "/\xC4rger");
  // The returned path carries the UTF-8 bytes of the disk name, so the program can open it as it
  // stands.
  EXPECT_EQ(std::string(file_), real);
}

TEST_F(FileDialogTest, ChecksOfTheFlags) {
  // A missing file with OFN_FILEMUSTEXIST: a warning, the dialog stays; then Cancel.
  OPENFILENAME open = request(kExportFilters, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  headless::whenIdle([] {
    SetFocus(GetDlgItem(box(), edt1));
    headless::type("missing.vrn");
    headless::key(VK_RETURN);
  });
  // The answer has to be queued before the dialog starts, because the warning opens and closes
  // within the call below.
  headless::answerMessageBox(IDOK);
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileName(&open));
  ASSERT_EQ(headless::shownMessageBoxes().size(), 1u);
  EXPECT_NE(headless::shownMessageBoxes()[0].text.find("File not found"), std::string::npos);

  // Replacing a file with OFN_OVERWRITEPROMPT asks; No keeps the dialog open.
  headless::resetRecords();
  OPENFILENAME save = request(kExportFilters, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  // The extension turns the typed "a" into "a.csv", which SetUp created, and so brings up the
  // overwrite question.
  save.lpstrDefExt = "csv";
  headless::whenIdle([] {
    SetFocus(GetDlgItem(box(), edt1));
    headless::type("a");
    headless::key(VK_RETURN);
  });
  headless::answerMessageBox(IDNO);
  // After No the name is still in the field, so a second Enter asks again and this time gets Yes.
  // That makes the two boxes counted below.
  headless::whenIdle([] { headless::key(VK_RETURN); });
  headless::answerMessageBox(IDYES);
  ASSERT_TRUE(GetSaveFileName(&save));
  EXPECT_EQ(headless::shownMessageBoxes().size(), 2u);
  EXPECT_EQ(std::string(file_), dir_.file("a.csv"));

  // A path longer than the caller's buffer fails instead of being cut.
  OPENFILENAME tiny = request(kExportFilters);
  // Only the stated size shrinks; file_ itself stays 256 bytes. The full path of the temporary
  // folder plus "long-name" cannot fit in 4.
  tiny.nMaxFile = 4;
  headless::whenIdle([] {
    SetFocus(GetDlgItem(box(), edt1));
    headless::type("long-name");
    headless::key(VK_RETURN);
  });
  EXPECT_FALSE(GetSaveFileName(&tiny));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST_F(FileDialogTest, PictureOfTheDialog) {
  OPENFILENAME ofn = request(kExportFilters);
  headless::whenIdle([] {
    // The name field scrolls: a name longer than the field is taken whole.
    SetFocus(GetDlgItem(box(), edt1));
    headless::type("a-rather-long-file-name-that-does-not-fit.csv");
  });
  headless::whenIdle([] {
    char name[128];
    GetDlgItemText(box(), edt1, name, sizeof name);
    EXPECT_STREQ(name, "a-rather-long-file-name-that-does-not-fit.csv");
    // The picture has to be taken before Escape, while the dialog still exists.
    EXPECT_TRUE(headless::savePng(box(), artifact("file_dialog.png")));
    headless::key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetSaveFileName(&ofn));
}

}  // namespace
}  // namespace dialogtest
