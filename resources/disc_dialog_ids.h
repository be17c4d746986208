#pragma once
// Control numbers of the disc dialogs, shared by their templates and procedures.

// "CDADDNEW" (New Disc) and "CDNOTRKS" (Number of Tracks).
constexpr int IDC_NUMBEROFTRACKS = 501;
constexpr int IDC_NEWARTIST = 502;
constexpr int IDC_NEWTITLE = 503;
constexpr int IDC_NEWTRACK = 504;
constexpr int IDC_NEWLIST = 505;
constexpr int IDC_ASSIGN = 506;
constexpr int IDC_TRACKCOUNT = 510;

// "CDPROG" (Program Disc).
constexpr int IDC_AVAILABLE = 501;
constexpr int IDC_PROGRAMME = 502;
constexpr int IDC_SELECTALL = 3;
constexpr int IDC_CLEARALL = 4;

// "CDINPUT" (Edit Disc).
constexpr int IDC_EDITARTIST = 601;
constexpr int IDC_EDITTITLE = 602;
constexpr int IDC_EDITTRACK = 603;
constexpr int IDC_EDITLIST = 604;
constexpr int IDC_EDITCOPY = 605;
constexpr int IDC_EDITTRACKS = 607;
constexpr int IDC_EDITLENGTH = 608;
