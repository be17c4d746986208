#pragma once
// The record holds 8-bit text (Windows-1252) in fields of 37 characters; the sources speak UTF-8.
#include <string>

namespace names {

// UTF-8 to Windows-1252: characters the code page lacks become "?", and so do bytes that are not
// UTF-8. Control characters become spaces.
std::string toWindows1252(const std::string& utf8);
// Text that is not valid UTF-8 is taken as Latin-1 (old freedb files) and returned as UTF-8.
std::string asUtf8(const std::string& text);
// At most width bytes, cut so that no trailing blank is left.
std::string fitField(const std::string& text, std::size_t width);

}  // namespace names
