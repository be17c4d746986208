// UTF-8 from the sources into the record's 8-bit text.
#include <gtest/gtest.h>

#include "names/charset.h"

namespace {

TEST(Charset, Utf8BecomesWindows1252) {
  struct Case {
    const char* utf8;
    const char* expected;
  };
  const Case cases[] = {
      {"Plain", "Plain"},
      {"Caf\xC3\xA9 \xC3\x98rjan", "Caf\xE9 \xD8rjan"},         // Latin-1 letters keep their bytes
      {"A \xE2\x80\x94 B \xE2\x82\xAC", "A \x97 B \x80"},         // dash and euro from the 0x80 row
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "??"},                         // not in the code page
      {"\xF0\x9F\x8E\xB5!", "?!"},                                // four-byte sequence
      {"bad \xC3 end", "bad ? end"},                              // broken sequence
      {"\xC0\xAF", "?"},                                          // overlong form
      {"tab\there", "tab here"},
  };
  for (const Case& c : cases) EXPECT_EQ(names::toWindows1252(c.utf8), c.expected) << c.utf8;
}

TEST(Charset, Latin1TextIsReadAsSuch) {
  EXPECT_EQ(names::asUtf8("Byr\xF0i"), "Byr\xC3\xB0i");
  EXPECT_EQ(names::asUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");  // already UTF-8
}

TEST(Charset, FieldsAreCutTo37Bytes) {
  EXPECT_EQ(names::fitField(std::string(40, 'x'), 37), std::string(37, 'x'));
  EXPECT_EQ(names::fitField("A Title Far Too Long To Fit In Thirty-Seven Bytes", 37),
            "A Title Far Too Long To Fit In Thirty");
  EXPECT_EQ(names::fitField("ends in a blank after the cut here  XY", 35), "ends in a blank after the cut here");
}

}  // namespace
