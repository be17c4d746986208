#pragma once
// The requests that travel over the single-instance socket, one line each. Only what is listed
// here is ever acted on: a later start of the program asks the running one to restore and raise
// its main window; any other line, and any other show command, is refused.
#include <optional>
#include <string>
#include <string_view>

namespace platform::instance {

enum class Verb { Show };

struct Request {
  Verb verb = Verb::Show;
  std::string className;  // Show: the class the sender asked FindWindow for
  int showCommand = 0;    // Show: one of the restoring commands
};

// Longest request line, its final newline included. A client that sends more is dropped.
constexpr std::size_t maxRequestLength = 256;
constexpr std::size_t maxClassNameLength = 127;

// The show commands a request may carry: they restore and raise, never hide or minimise.
bool isRestoringShowCommand(int command);

// One line without its newline: "show <class> <command>", with a class of 1 to 127 printable
// characters other than space and a decimal command that restores. Anything else gives nothing.
std::optional<Request> parseRequest(std::string_view line);
// The line (with its newline) that parseRequest reads back as request; nothing for a request it
// would refuse, so that nothing is sent that the running instance would not accept.
std::optional<std::string> formatRequest(const Request& request);

}  // namespace platform::instance
