/*
 * Converts names between UTF-8, Windows-1252 and Latin-1 and cuts them to a field's width. One
 * strict UTF-8 decoder serves both conversions: toWindows1252 turns each of its results into one
 * output byte, and asUtf8 first runs it over the whole text to tell UTF-8 from Latin-1. No
 * conversion reports an error; what has no counterpart becomes "?".
 */
#include "names/charset.h"

#include <cstdint>

namespace names {
namespace {

// Windows-1252 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at text[i]; advances i. Returns -1 for a malformed one.
std::int32_t decode(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  // A sequence cut off by the end of the text is malformed too. Only its first byte is passed, so
  // decoding resumes at the very next one.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return -1;
  }
  // The shifted mask keeps the lead byte's payload: 5 bits for one extra byte, 4 for two, 3 for
  // three. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  std::int32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    code = (code << 6) | (next & 0x3F);
  }
  constexpr std::int32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
  i += static_cast<std::size_t>(extra) + 1;
  // Refuses overlong forms (C0 80 for 0), surrogates and codes past the Unicode range. i is
  // already past the sequence, so it costs one "?" and not one per byte.
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

char fromCodePoint(std::int32_t code) {
  if (code < 0) return '?';
  if (code < 0x20 || code == 0x7F) return ' ';
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (int k = 0; k < 32; ++k) {
    if (kHighControls[k] != 0 && kHighControls[k] == code) return static_cast<char>(0x80 + k);
  }
  return '?';
}

bool validUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (decode(text, i) < 0) return false;
  }
  return true;
}

}  // namespace

std::string toWindows1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) out += fromCodePoint(decode(utf8, i));
  return out;
}

std::string asUtf8(const std::string& text) {
  if (validUtf8(text)) return text;
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A Latin-1 byte is its own code point, so two UTF-8 bytes are enough: E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Counts bytes, so it suits one-byte text; UTF-8 could be cut inside a character.
std::string fitField(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace names
