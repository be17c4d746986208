// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Face files found through fontconfig (inside the platform only).
//
// The window system asks for a face by family and file name ("MS Sans Serif" in
// "ms_sans_serif.ttf"), so that the same files are drawn wherever a distribution puts them. The
// search runs on a private fontconfig configuration: the system's font and cache folders plus the
// "wine/fonts" folder of every XDG data directory (where the era's faces are installed), and
// none of the system's rules that hide bitmap fonts, which are the faces the window system wants.
#include <string>

namespace platform::gdi {

// The full path of a font file named fileName whose family is family, or "" when fontconfig
// knows of none. Results are remembered for the life of the process.
std::string findFontFile(const std::string& family, const std::string& fileName);

// Starts reading the font configuration on a thread of its own (tens of milliseconds of parsing
// and cache loading), so that it is under way while the program reads its settings and data.
void prepareFontFiles();

}  // namespace platform::gdi
