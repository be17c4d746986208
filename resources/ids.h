#pragma once
// Numbers shared by the main window's layout, the menu, the shortcuts and the window procedure.

// Main window children.
constexpr int IDC_TRACKLIST = 100;
constexpr int IDC_POSITIONBAR = 101;
constexpr int IDC_PLAY = 102;  // Play / Pause
constexpr int IDC_STOP = 103;
constexpr int IDC_PREVIOUS = 104;
constexpr int IDC_NEXT = 105;
constexpr int IDC_ABREPEAT = 106;
constexpr int IDC_RANDOM = 107;
constexpr int IDC_EJECT = 108;
constexpr int IDC_EXPAND = 109;  // Expand / collapse
constexpr int IDC_ARTIST = 111;
constexpr int IDC_TITLE = 112;
constexpr int IDC_LENGTH = 113;
constexpr int IDC_TRACKS = 114;
constexpr int IDC_INFOFRAME = 115;

// Menu commands.
constexpr int IDM_CONTENTS = 900;
constexpr int IDM_EXIT = 901;
constexpr int IDM_EDITDISC = 902;
constexpr int IDM_DATABASE = 903;
constexpr int IDM_ABOUT = 904;
constexpr int IDM_PROGRAM = 905;
constexpr int IDM_CONFIG = 906;
constexpr int IDM_VOLUME = 907;
constexpr int IDM_COPY = 908;
constexpr int IDM_ONTOP = 909;
constexpr int IDM_ADDDISC = 910;
constexpr int IDM_AUTOREPLAY = 911;
constexpr int IDM_SHUFFLE = 912;
constexpr int IDM_LOOKUP = 913;

// The names choice dialog "CDNAMES": its list of matches (tab stops in dialog units).
constexpr int IDC_NAMESLIST = 801;
constexpr int namesListTabStops[] = {50, 130, 230};

// Indicator lights.
constexpr int LIGHT_P = 4001;
constexpr int LIGHT_S = 4002;
constexpr int LIGHT_A = 4003;
constexpr int LIGHT_B = 4004;
