#pragma once
// Control numbers of the configuration dialog "CDCONFIG", shared by its template and procedure.
constexpr int IDC_TIMEGROUP = 102;  // the "Track display" group box
constexpr int IDC_REMAINING = 300;
constexpr int IDC_ELAPSED = 301;
constexpr int IDC_TITLE_TRACK = 302;
constexpr int IDC_TITLE_ARTIST = 303;
constexpr int IDC_TITLE_DISC = 304;
constexpr int IDC_SOUNDDEVICE = 305;
constexpr int IDC_BEEP = 306;
constexpr int IDC_DATAPATH = 307;
constexpr int IDC_LISTHEIGHT = 308;
constexpr int IDC_UPEXPAND = 310;
constexpr int IDC_AUTOPLAY = 311;
