/*
 * Converts between a Request and its one-line text form, a verb followed by arguments separated by
 * single spaces. parseRequest looks the verb up in a table and hands the rest to that verb's
 * parser, which returns a Request only if every argument passes. formatRequest builds a line and
 * runs it through the same parser, so both directions obey one set of rules. The newline is added
 * after that check, and parsing expects it already removed.
 */
#include "user/instance_request.h"

#include <array>
#include <charconv>

#include "platform/user.h"

namespace platform::instance {
namespace {

// Each verb reads its own arguments (the text after the verb and one space).
using ArgumentParser = std::optional<Request> (*)(std::string_view arguments);

// Spaces and control characters are refused, so a name can neither split into two arguments nor
// end the line early.
bool isClassName(std::string_view text) {
  if (text.empty() || text.size() > maxClassNameLength) return false;
  for (char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// A decimal number in the only form formatRequest writes: no sign, no leading zeros.
template <typename Number>
std::optional<Number> numberIn(std::string_view text) {
  // Ten digits are enough for 4294967295; a value too large for the type is caught by from_chars.
  if (text.empty() || text.size() > 10) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Writing the value back exposes other spellings: "007" parses as 7, but "7" differs from the
  // text, so it is refused.
  if (error != std::errc() || end != text.data() + text.size() || text != std::to_string(value)) return std::nullopt;
  return value;
}

// Splits off the first word (up to a single space); nothing when there is no space.
std::optional<std::string_view> firstWord(std::string_view& text) {
  // The caller's view moves past the space, ready for the next argument. A doubled space yields an
  // empty word, which the later checks refuse.
  std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view word = text.substr(0, space);
  text.remove_prefix(space + 1);
  return word;
}

std::optional<Request> parseShow(std::string_view arguments) {
  auto className = firstWord(arguments);
  if (!className || !isClassName(*className) || arguments.size() > 3) return std::nullopt;
  auto command = numberIn<int>(arguments);
  if (!command || !isRestoringShowCommand(*command)) return std::nullopt;
  Request request{Verb::Show, std::string(*className)};
  request.showCommand = *command;
  return request;
}

std::optional<Request> parsePost(std::string_view arguments) {
  auto className = firstWord(arguments);
  if (!className || !isClassName(*className)) return std::nullopt;
  auto messageText = firstWord(arguments);
  if (!messageText) return std::nullopt;
  auto message = numberIn<UINT>(*messageText);
  // Everything left must be one number, so a surplus argument such as "5 6" fails here.
  auto wParam = numberIn<WPARAM>(arguments);
  if (!message || !wParam) return std::nullopt;
  Request request{Verb::Post, std::string(*className)};
  request.message = *message;
  request.wParam = *wParam;
  return request;
}

struct VerbEntry {
  std::string_view word;
  ArgumentParser parse;
};

// The allowlist. A verb that isn't here is refused whatever follows it.
constexpr std::array verbs{
    VerbEntry{"show", parseShow},
    VerbEntry{"post", parsePost},
};

}  // namespace

// Only commands that bring a window into view pass; SW_HIDE, for example, is refused both when
// sending and when receiving.
bool isRestoringShowCommand(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE;
}

std::optional<Request> parseRequest(std::string_view line) {
  // Strictly shorter than the limit, which leaves room for the newline.
  if (line.size() >= maxRequestLength) return std::nullopt;
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view word = line.substr(0, space);
  for (const VerbEntry& verb : verbs) {
    if (verb.word == word) return verb.parse(line.substr(space + 1));
  }
  return std::nullopt;
}

std::optional<std::string> formatRequest(const Request& request) {
  switch (request.verb) {
    case Verb::Show: {
      std::string line = "show " + request.className + " " + std::to_string(request.showCommand);
      if (!parseRequest(line)) return std::nullopt;
      return line + "\n";
    }
    case Verb::Post: {
      std::string line = "post " + request.className + " " + std::to_string(request.message) + " " +
                         std::to_string(request.wParam);
      if (!parseRequest(line)) return std::nullopt;
      return line + "\n";
    }
  }
  return std::nullopt;
}

}  // namespace platform::instance
