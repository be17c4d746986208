#pragma once
// Control numbers of the database browser "VORNASE", shared by its template and procedure and
// by the dialogs that update an open browser.
constexpr int IDC_BROWSER_LIST = 700;
constexpr int IDC_BROWSER_EDIT = 701;
constexpr int IDC_BROWSER_PROGRAM = 702;
constexpr int IDC_BROWSER_DELETE = 703;
constexpr int IDC_BROWSER_COUNT = 704;  // shows discCount
constexpr int IDC_BROWSER_EXPORT = 705;
constexpr int IDC_BROWSER_IMPORT = 706;
