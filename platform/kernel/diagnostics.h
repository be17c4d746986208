#pragma once
// The platform's one way to tell the user's terminal about a problem it cannot show in a window:
// a line on standard error after the program's name, as in "<name>: CD drive /dev/sr0: no disc".
namespace platform {

[[gnu::format(printf, 1, 2)]] void report(const char* format, ...);

}  // namespace platform
