#include "kernel/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/kernel.h"

namespace platform {

void report(const char* format, ...) {
  char message[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // One write for the whole line, so that lines from two threads never interleave.
  std::string line = programName() + ": " + message + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace platform
