#pragma once
// The window system keeps text in the program's 8-bit character set, Windows-1252 (the database
// format and the fonts hold it); the desktop speaks UTF-8. These convert at the boundary: keyboard
// text, the clipboard, window titles and file names.
#include <string>
#include <string_view>

namespace platform::codepage {

// A byte's Unicode code point; the five bytes the code page leaves undefined keep their C1 points.
char32_t codePointOf(unsigned char byte);

// Every Windows-1252 byte as UTF-8. The five bytes the code page leaves undefined keep their
// C1 code points, so nothing is lost on the way out.
std::string toUtf8(std::string_view windows1252);

// UTF-8 as Windows-1252: a character the set lacks, or a byte that is not valid UTF-8, becomes
// "?" (one for each character or stray byte).
std::string fromUtf8(std::string_view utf8);

// Line ends: the program writes CR LF, the desktop LF. toLf drops the CR of each CR LF;
// toCrLf makes every line end (LF, CR LF or a lone CR) CR LF.
std::string toLf(std::string_view text);
std::string toCrLf(std::string_view text);

}  // namespace platform::codepage
