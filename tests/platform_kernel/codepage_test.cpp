// The program's 8-bit character set against the desktop's UTF-8, both ways, and line ends.
#include "kernel/codepage.h"

#include <gtest/gtest.h>

namespace {

using platform::codepage::fromUtf8;
using platform::codepage::toCrLf;
using platform::codepage::toLf;
using platform::codepage::toUtf8;

struct Pair {
  const char* windows1252;
  const char* utf8;
};

TEST(Codepage, NamesOfAnyLanguageRoundTrip) {
  for (const Pair& p : {Pair{"Bj\xF6rk", "Bj\xC3\xB6rk"}, Pair{"Sigur R\xF3s", "Sigur R\xC3\xB3s"},
                        Pair{"Mot\xF6rhead", "Mot\xC3\xB6rhead"}, Pair{"Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
                        Pair{"\x80 \x99 \x9F \xFF", "\xE2\x82\xAC \xE2\x84\xA2 \xC5\xB8 \xC3\xBF"},
                        Pair{"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}}) {
    EXPECT_EQ(toUtf8(p.windows1252), p.utf8);
    EXPECT_EQ(fromUtf8(p.utf8), p.windows1252);
  }
}

TEST(Codepage, WhatTheSetLacksOrWhatIsNotUtf8BecomesAQuestionMark) {
  for (const Pair& p : {Pair{"?", "\xCE\xA9"},                 // Greek Omega
                        Pair{"a?b", "a\xF0\x9F\x8E\xB5" "b"},  // a musical note, four bytes
                        Pair{"?", "\xC2\x80"},                 // a C1 control the set has no place for
                        Pair{"?x", "\xE2\x82x"},               // cut short
                        Pair{"??", "\xC0\xAF"},                // overlong
                        Pair{"???", "\xED\xA0\x80"},           // a surrogate
                        Pair{"?", "\x80"},                     // a stray continuation byte
                        Pair{"?", "\xC3"}}) {                  // a lead byte at the end
    EXPECT_EQ(fromUtf8(p.utf8), p.windows1252) << p.utf8;
  }
}

TEST(Codepage, LineEnds) {
  EXPECT_EQ(toLf("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(toLf("a\rb\n"), "a\rb\n");
  EXPECT_EQ(toCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(toCrLf(toLf("x\r\n\r\ny\r\n")), "x\r\n\r\ny\r\n");
}

}  // namespace
