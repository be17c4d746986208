#pragma once
// The requests that travel over the single-instance socket, one line each. Only what is listed
// here is ever acted on: a later start of the program asks the running one to restore and raise
// its main window, or posts its main window one of the messages the program allowed
// (allowRemoteMessage); any other line, show command or message is refused.
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::instance {

enum class Verb { Show, Post };

struct Request {
  Verb verb = Verb::Show;
  std::string className;  // the class the sender asked FindWindow for
  int showCommand = 0;    // Show: one of the restoring commands
  UINT message = 0;       // Post: the message and its wParam (lParam is always 0)
  WPARAM wParam = 0;
};

// Longest request line, its final newline included. A client that sends more is dropped.
constexpr std::size_t maxRequestLength = 256;
constexpr std::size_t maxClassNameLength = 127;

// The show commands a request may carry: they restore and raise, never hide or minimise.
bool isRestoringShowCommand(int command);

// One line without its newline: "show <class> <command>" or "post <class> <message> <wParam>",
// with a class of 1 to 127 printable characters other than space, a decimal command that
// restores, and decimal numbers without sign or leading zeros. Anything else gives nothing.
// Whether a posted message is allowed is the receiver's decision, not the parser's.
std::optional<Request> parseRequest(std::string_view line);
// The line (with its newline) that parseRequest reads back as request; nothing for a request it
// would refuse, so that nothing is sent that the running instance would not accept.
std::optional<std::string> formatRequest(const Request& request);

}  // namespace platform::instance
