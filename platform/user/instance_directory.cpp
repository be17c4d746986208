/*
 * Chooses the directory for the instance files: first the session's runtime directory, then a
 * per-user one under /tmp. Either path is returned only after isPrivateDirectory has accepted it.
 */
#include "user/instance_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/diagnostics.h"
#include "platform/unique_fd.h"

namespace platform::instance {

bool isPrivateDirectory(const std::string& path) {
  // Opened without following a link, so the checks below are about the directory itself.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return false;
  // Mask 077 covers all group and other bits: mode 0700 passes, 0750 leaves 050 and fails.
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::optional<std::string> privateDirectory(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    if (isPrivateDirectory(runtime)) return std::string(runtime);
    platform::report("single instance: %s is not a private directory of this user", runtime);
  }
  std::string fallback = "/tmp/" + name + "-" + std::to_string(::getuid());
  // An existing directory is accepted here because an earlier start may have made it; its owner
  // and mode are still unknown, so the check below must follow.
  if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
    platform::report("single instance: cannot create %s: %s", fallback.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  if (!isPrivateDirectory(fallback)) {
    platform::report("single instance: %s is not a private directory of this user", fallback.c_str());
    return std::nullopt;
  }
  return fallback;
}

}  // namespace platform::instance
