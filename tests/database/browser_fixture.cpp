#include "database/browser_fixture.h"

#include <cstring>
#include <map>

#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "platform/commdlg.h"
#include "platform/kernel.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "support/list_rows.h"

void BrowserTest::TearDown() {
  // Both counters are read before the base class takes the program down, so a leftover fails the
  // test that caused it.
  EXPECT_EQ(headless::idleFaults(), 0);
  EXPECT_EQ(headless::unansweredMessageBoxes(), 0);
  ProgramTest::TearDown();
}

// Builds the disc in editDisc and saves it as the dialogs do, so any working copy there is lost.
// The tracks must fit the record's arrays, since their number is not checked. A new disc is
// appended, so its position is the new count less one: the first gets 0.
std::int32_t BrowserTest::addDisc(const TestDisc& disc) {
  // The zeros also supply the terminators: strncpy copies at most width - 1 characters and adds
  // none when the text fills that space.
  std::memset(&editDisc, 0, sizeof editDisc);
  std::strncpy(editDisc.artist, disc.artist.c_str(), nameWidth - 1);
  std::strncpy(editDisc.title, disc.title.c_str(), nameWidth - 1);
  std::strncpy(editDisc.lengthText, disc.length.c_str(), lengthTextWidth - 1);
  editDisc.discKey = disc.key;
  editDisc.flags = disc.flags;
  editDisc.trackCount = static_cast<std::int16_t>(disc.tracks.size());
  editDisc.orderCount = editDisc.trackCount;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    std::strncpy(editDisc.tracks[i].name, disc.tracks[i].name.c_str(), nameWidth - 1);
    editDisc.tracks[i].length = disc.tracks[i].frames;
    // The programme runs backwards, 3, 2, 1 for three tracks, so it can't be mistaken for the
    // plain track order.
    editDisc.programme[i] = static_cast<std::uint8_t>(disc.tracks.size() - i);
  }
  EXPECT_TRUE(saveEditDisc());
  std::memset(&editDisc, 0, sizeof editDisc);
  return static_cast<std::int32_t>(discCount) - 1;
}

void BrowserTest::openBrowser() {
  press('D', headless::Control);
  // A fatal failure leaves only this function; the calling test goes on.
  ASSERT_NE(browserDialog, 0);
}

std::vector<std::string> BrowserTest::rows() const { return listRows(GetDlgItem(browserDialog, IDC_BROWSER_LIST)); }

int BrowserTest::selectedRow() const {
  return static_cast<int>(SendDlgItemMessage(browserDialog, IDC_BROWSER_LIST, LB_GETCURSEL, 0, 0));
}

std::string BrowserTest::countText() const {
  char text[32] = "";
  GetDlgItemText(browserDialog, IDC_BROWSER_COUNT, text, sizeof text);
  return text;
}

namespace {
// The rectangle is in the list's client coordinates, the ones the click helpers pass on. The row
// should be in view, or its centre lies outside the list.
POINT rowCentre(HWND list, int row) {
  RECT rect{};
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The file dialog that is up: the path typed into "File Name:", the filter chosen with the
// keyboard in "List Files of Type:", then OK by Enter.
void answerFileDialog(const std::string& path, int filter) {
  headless::whenIdle([path, filter] {
    HWND box = GetActiveWindow();
    SetFocus(GetDlgItem(box, cmb1));
    // The filter counts from 1 and the first entry is taken as preselected, so filter 3 needs two
    // Down keys and filter 1 none.
    for (int i = 1; i < filter; ++i) headless::key(VK_DOWN);
  });
  // A separate idle action lets the loop handle the Down keys while the filter list still has the
  // focus.
  headless::whenIdle([path] {
    HWND box = GetActiveWindow();
    SetFocus(GetDlgItem(box, edt1));
    SetDlgItemText(box, edt1, path.c_str());
    headless::key(VK_RETURN);
  });
}
}  // namespace

void BrowserTest::clickRow(int row) {
  HWND list = GetDlgItem(browserDialog, IDC_BROWSER_LIST);
  const POINT at = rowCentre(list, row);
  headless::click(list, at.x, at.y);
  pump();
}

void BrowserTest::doubleClickRow(int row) {
  HWND list = GetDlgItem(browserDialog, IDC_BROWSER_LIST);
  const POINT at = rowCentre(list, row);
  headless::doubleClick(list, at.x, at.y);
  pump();
}

void BrowserTest::clickButton(int id) {
  headless::click(GetDlgItem(browserDialog, id), 4, 4);
  pump();
}

void BrowserTest::exportTo(const std::string& path, int filter) {
  // Registered first, because the click doesn't return until the file dialog is closed.
  answerFileDialog(path, filter);
  clickButton(IDC_BROWSER_EXPORT);
}

void BrowserTest::importFrom(const std::string& path) {
  answerFileDialog(path, 1);
  clickButton(IDC_BROWSER_IMPORT);
}

void BrowserTest::cancelImport() {
  headless::whenIdle([] { headless::key(VK_ESCAPE); });
  clickButton(IDC_BROWSER_IMPORT);
}

std::vector<std::string> BrowserTest::takeMessages() {
  std::vector<std::string> texts;
  for (const auto& box : headless::shownMessageBoxes()) texts.push_back(box.text);
  // Must come after the copy, as it empties the list of boxes. It clears the recorded beeps as
  // well.
  headless::resetRecords();
  return texts;
}

// loadDiscAt() always loads into editDisc, so the current contents are kept aside and restored. A
// test can thus look at the database while a dialog's working copy is in use.
StoredDisc storedDisc(std::int32_t position) {
  DiscRecord kept;
  std::memcpy(&kept, &editDisc, sizeof kept);
  loadDiscAt(position);
  StoredDisc disc{editDisc.artist, editDisc.title, editDisc.lengthText, editDisc.discKey, {}};
  for (int i = 0; i < editDisc.trackCount; ++i) disc.tracks.push_back({editDisc.tracks[i].name, editDisc.tracks[i].length});
  std::memcpy(&editDisc, &kept, sizeof kept);
  return disc;
}

namespace {
// Each stand-in's caption is its template name, by which the procedure finds its record.
struct StandInRecord {
  DialogTemplate templ{};
  int openings = 0;
  std::string artist;
  HWND owner = 0;
};
std::map<std::string, StandInRecord>& standIns() {
  static std::map<std::string, StandInRecord> records;
  return records;
}

BOOL standInProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  char caption[32] = "";
  GetWindowText(dialog, caption, sizeof caption);
  StandInRecord& record = standIns()[caption];
  ++record.openings;
  record.artist = editDisc.artist;
  // For a popup window GetParent gives the owner.
  record.owner = GetParent(dialog);
  return TRUE;
}
}  // namespace

// Must exist before the dialog is opened, as the browser picks up the procedure through the slot.
// The old procedure is remembered for the destructor.
StandInDialog::StandInDialog(const char* templateName, DLGPROC* slot) : name_(templateName), slot_(slot), saved_(*slot) {
  StandInRecord& record = standIns()[name_];
  record = StandInRecord{};
  record.templ = {name_.c_str(), "Helv", 8, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 60, 30, nullptr, 0};
  platform::resources::add(platform::resources::Type::Dialog, templateName, &record.templ, sizeof record.templ);
  *slot_ = standInProc;
}

// The record stays: the resource table keeps pointing at its template.
StandInDialog::~StandInDialog() { *slot_ = saved_; }

int StandInDialog::opened() const { return standIns()[name_].openings; }
std::string StandInDialog::artistAtOpening() const { return standIns()[name_].artist; }
HWND StandInDialog::ownerAtOpening() const { return standIns()[name_].owner; }

void endStandIn(std::function<void()> work) {
  // The action runs after this function has returned, so work is captured by value. It runs before
  // EndDialog, so that its changes to editDisc and the database are there when the browser carries
  // on.
  headless::whenIdle([work] {
    if (work) work();
    EndDialog(GetActiveWindow(), 0);
  });
}
