/*
 * Converts text between Windows-1252 and UTF-8 and between the two line-end styles. Outgoing bytes
 * become code points and then UTF-8; incoming UTF-8 is decoded one sequence at a time and each
 * code point is looked up as a byte. One table serves both directions, so they agree with each
 * other. The functions keep no state.
 */
#include "kernel/codepage.h"

#include <array>
#include <cstdint>

namespace platform::codepage {
namespace {

constexpr char kReplacement = '?';

// Code points of bytes 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the longest form needed, since the largest code point codePointOf yields is
// 0x2122.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Searches the table backwards. The undefined bytes hold their own values there, so 0x81 comes
// back as 0x81, while U+0080 is not in the table and becomes the replacement.
char byteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return kReplacement;
}

// Decodes one UTF-8 sequence at text[at]; advances at past it. Returns false for anything
// malformed (a stray continuation, a sequence cut short, an overlong form, a surrogate), advancing
// past the bytes that make the one bad character.
bool decode(std::string_view text, std::size_t& at, char32_t& c) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    c = lead;
    ++at;
    return true;
  }
  // Counts the continuation bytes. Stray continuations, 0xC0, 0xC1 and leads above 0xF4 give 0,
  // which marks them as malformed.
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
  if (extra == 0 || text.size() - at <= static_cast<std::size_t>(extra)) {
    ++at;
    return false;
  }
  // Keeps the payload bits of the lead: 5, 4 or 3 for 1, 2 or 3 extra bytes. For E2 82 AC the
  // value goes 0x2, 0x82, 0x20AC, which byteOf then turns into 0x80.
  char32_t value = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      // Stops on the offending byte, not past it, so that it is decoded afresh: E2 41 42 gives
      // "?AB".
      at += static_cast<std::size_t>(i);  // a sequence cut short counts once
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Smallest value that needs each length, indexed by the number of extra bytes; anything lower is
  // an overlong form.
  constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return false;
  }
  at += static_cast<std::size_t>(extra) + 1;
  c = value;
  return true;
}

}  // namespace

char32_t codePointOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

std::string toUtf8(std::string_view windows1252) {
  std::string out;
  out.reserve(windows1252.size());
  for (char ch : windows1252) appendUtf8(out, codePointOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t c = 0;
    out += decode(utf8, at, c) ? byteOf(c) : kReplacement;
  }
  return out;
}

std::string toLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF goes, so CR CR LF becomes CR LF and a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string toCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // Steps over the LF of a pair, which would otherwise produce a second line end.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform::codepage
