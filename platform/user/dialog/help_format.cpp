/*
 * Turns help text into blocks and breaks text into lines that fit a width. parseHelp reads the
 * source line by line and either starts a block or extends the last one; wrapText then works on
 * one piece of text, with the caller's measure function deciding what fits. Neither keeps any
 * state between calls.
 */
#include "help_format.h"

namespace platform::user::help {

namespace {

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string cleaned(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\r') continue;
    out += c == '\t' ? ' ' : c;
  }
  return out;
}

}  // namespace

std::vector<Block> parseHelp(std::string_view source) {
  std::vector<Block> blocks;
  // Set only after a push, so blocks.back() is valid whenever it is true.
  bool open = false;  // the last block may still grow
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string line = cleaned(source.substr(start, end - start));
    start = end + 1;
    if (isBlank(line)) {
      open = false;
    } else if (line.rfind("# ", 0) == 0) {
      blocks.push_back({BlockKind::Heading, line.substr(2)});
      open = false;
    } else if (open && blocks.back().kind == BlockKind::Preformatted) {
      blocks.back().text += '\n' + line;
    } else if (open) {
      // The line is not blank, so a first character is always found. An indented line inside a
      // paragraph lands here and loses its indent.
      size_t first = line.find_first_not_of(' ');
      blocks.back().text += ' ' + line.substr(first);
    } else if (line.rfind("  ", 0) == 0) {
      blocks.push_back({BlockKind::Preformatted, line});
      open = true;
    } else {
      size_t first = line.find_first_not_of(' ');
      blocks.push_back({BlockKind::Paragraph, line.substr(first)});
      open = true;
    }
  }
  return blocks;
}

std::vector<std::string> wrapText(std::string_view text, int width, const Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t wordEnd = text.find(' ', pos);
    if (wordEnd == std::string_view::npos) wordEnd = text.size();
    std::string word(text.substr(pos, wordEnd - pos));
    pos = wordEnd + 1;
    // Runs of spaces give empty words, which are dropped, so they shrink to one space.
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + ' ' + word;
    if (measure(candidate) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // A word wider than the line is broken where it must be, one character at least a line.
    while (measure(word) > width && word.size() > 1) {
      size_t take = 1;
      while (take < word.size() && measure(std::string_view(word).substr(0, take + 1)) <= width) ++take;
      // At one pixel a character and width 5, "cdefghij" gives the line "cdefg", and "hij" stays
      // to start the next line.
      lines.push_back(word.substr(0, take));
      word.erase(0, take);
    }
    line = std::move(word);
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace platform::user::help
