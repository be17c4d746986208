// Feeds arbitrary bytes to the single-instance request parser, as any local process could.
// Whatever it accepts must be a request the program itself would send: one that formats back to
// the very same line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "user/instance_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  auto request = platform::instance::parseRequest(line);
  if (!request) return 0;
  if (!platform::instance::isRestoringShowCommand(request->showCommand)) std::abort();
  auto again = platform::instance::formatRequest(*request);
  if (!again || *again != std::string(line) + "\n") std::abort();
  return 0;
}
