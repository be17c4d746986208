// The help file format and the viewer's line wrapping.
#include <gtest/gtest.h>

#include "help_format.h"

namespace help = platform::user::help;

namespace {

TEST(HelpFormat, HeadingsParagraphsAndPreformattedBlocks) {
  // The indented "continues here." joins the open paragraph, while the indented key lines start a
  // block of their own after a blank line and keep their spacing. A leading tab does not make a
  // line preformatted, a line of blanks ends a block, and "#" without a space after it is plain
  // text.
  auto blocks = help::parseHelp(
      "# Vorn Help\r\n"
      "First line\r\n"
      "  continues here.\r\n"
      "\r\n"
      "\tSecond\tparagraph.\n"
      "# Keys\n"
      "\n"
      "  Shift+F1   Play\n"
      "  Shift+F2   Stop\n"
      "   \n"
      "#notaheading");
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[0].kind, help::BlockKind::Heading);
  EXPECT_EQ(blocks[0].text, "Vorn Help");
  EXPECT_EQ(blocks[1].text, "First line continues here.");
  EXPECT_EQ(blocks[2].kind, help::BlockKind::Paragraph);
  EXPECT_EQ(blocks[2].text, "Second paragraph.");
  EXPECT_EQ(blocks[3].text, "Keys");
  EXPECT_EQ(blocks[4].kind, help::BlockKind::Preformatted);
  EXPECT_EQ(blocks[4].text, "  Shift+F1   Play\n  Shift+F2   Stop");
  EXPECT_EQ(blocks[5].kind, help::BlockKind::Paragraph);
  EXPECT_EQ(blocks[5].text, "#notaheading");
  EXPECT_TRUE(help::parseHelp("").empty());
}

TEST(HelpFormat, WrapsAtSpacesAndBreaksOverlongWords) {
  // One unit per byte, so the widths below are character counts.
  auto width = [](std::string_view s) { return static_cast<int>(s.size()); };
  EXPECT_EQ(help::wrapText("the quick brown fox", 10, width),
            (std::vector<std::string>{"the quick", "brown fox"}));
  // The last piece of a broken word shares its line with the next word: "kl xy" is exactly 5 wide,
  // and a line may fill the width completely.
  EXPECT_EQ(help::wrapText("abcdefghijkl xy", 5, width),
            (std::vector<std::string>{"abcde", "fghij", "kl xy"}));
  // Even a width too small for one character makes progress.
  EXPECT_EQ(help::wrapText("abc", 0, width), (std::vector<std::string>{"a", "b", "c"}));
  // Blanks alone produce no lines, not one empty line.
  EXPECT_TRUE(help::wrapText("   ", 10, width).empty());
}

}  // namespace
