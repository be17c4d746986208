#pragma once
// The help file format of our help viewer: plain text, one topic.
//
//   - A line starting with "# " is a heading; its text is what follows the mark.
//   - Other non-blank lines are paragraph text; consecutive ones join into one paragraph
//     (a line break inside a paragraph is a space).
//   - Blank lines (only spaces or tabs) separate paragraphs.
//   - A line starting with "  " (two spaces) after a blank line starts a preformatted block:
//     such lines are shown as they stand, without wrapping or joining.
//   - Carriage returns are ignored, so files with CR LF line ends read the same; tabs in text
//     become a space.
//
// The viewer wraps paragraphs to its window's width at spaces (a word longer than the width is
// broken where it must be), shows headings in bold with a gap above, and scrolls vertically.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user::help {

enum class BlockKind { Heading, Paragraph, Preformatted };

struct Block {
  BlockKind kind;
  std::string text;  // a preformatted block keeps its lines joined by '\n'
};

std::vector<Block> parseHelp(std::string_view source);

// Width of a piece of text in pixels.
using Measure = std::function<int(std::string_view)>;
// Breaks text into lines no wider than width (at least one character a line).
std::vector<std::string> wrapText(std::string_view text, int width, const Measure& measure);

}  // namespace platform::user::help
