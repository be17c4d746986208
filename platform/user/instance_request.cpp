#include "user/instance_request.h"

#include <array>
#include <charconv>

#include "platform/user.h"

namespace platform::instance {
namespace {

// Each verb reads its own arguments (the text after the verb and one space).
using ArgumentParser = std::optional<Request> (*)(std::string_view arguments);

bool isClassName(std::string_view text) {
  if (text.empty() || text.size() > maxClassNameLength) return false;
  for (char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

std::optional<Request> parseShow(std::string_view arguments) {
  std::size_t space = arguments.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view className = arguments.substr(0, space);
  std::string_view number = arguments.substr(space + 1);
  if (!isClassName(className) || number.empty() || number.size() > 3) return std::nullopt;
  int command = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), command);
  // Only the form formatRequest writes: no sign, no leading zeros.
  if (error != std::errc() || end != number.data() + number.size() || number != std::to_string(command) ||
      !isRestoringShowCommand(command)) {
    return std::nullopt;
  }
  return Request{Verb::Show, std::string(className), command};
}

struct VerbEntry {
  std::string_view word;
  ArgumentParser parse;
};

// The allowlist. A verb that isn't here is refused whatever follows it.
constexpr std::array verbs{
    VerbEntry{"show", parseShow},
};

}  // namespace

bool isRestoringShowCommand(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE;
}

std::optional<Request> parseRequest(std::string_view line) {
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
  }
  return std::nullopt;
}

}  // namespace platform::instance
