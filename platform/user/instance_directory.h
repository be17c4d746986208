#pragma once
// Where the single-instance lock and socket live: a directory that only the user can reach, so
// that no one else can plant, replace or pre-empt them.
#include <optional>
#include <string>

namespace platform::instance {

// $XDG_RUNTIME_DIR when it is a real directory owned by the user with no access for others; else
// "/tmp/<name>-<uid>", created with mode 0700 and then held to the same test. Nothing (and a
// line on standard error) when neither is safe: then the program runs without single instance.
// name holds only letters, digits, '-' and '_'. The result has no final "/".
std::optional<std::string> privateDirectory(const std::string& name);

// True when path is a directory, not a symbolic link, owned by this user, with no permission
// bits for group or others.
bool isPrivateDirectory(const std::string& path);

}  // namespace platform::instance
