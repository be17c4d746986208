// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace names {
namespace {

// The soname of libcurl's ABI, unchanged since 2006.
constexpr const char* kCurlSoname = "libcurl.so.4";

// Function is deduced from the pointer being filled, whose type comes from curl's own header. A
// missing symbol leaves out null.
template <typename Function>
bool bind(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  return out != nullptr;
}

// The reason doubles as the success flag: curlLibrary hands out the functions only while it is
// empty.
struct Loaded {
  CurlLibrary functions{};
  std::string reason;  // empty when loaded
};

Loaded load() {
  Loaded loaded;
  // Never closed: a look-up thread may still be inside libcurl while the program ends.
  void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    loaded.reason = std::string("libcurl cannot be loaded: ") + (why != nullptr ? why : kCurlSoname);
    return loaded;
  }
  CurlLibrary& f = loaded.functions;
  decltype(&::curl_global_init) globalInit = nullptr;
  // Stops at the first missing name and leaves the later pointers null, so the table is of no use
  // once a reason is set.
  if (!bind(library, "curl_global_init", globalInit) || !bind(library, "curl_easy_init", f.easyInit) ||
      !bind(library, "curl_easy_setopt", f.easySetopt) || !bind(library, "curl_easy_perform", f.easyPerform) ||
      !bind(library, "curl_easy_getinfo", f.easyGetinfo) || !bind(library, "curl_easy_strerror", f.easyStrerror) ||
      !bind(library, "curl_easy_cleanup", f.easyCleanup)) {
    loaded.reason = std::string(kCurlSoname) + " lacks a function the look-up needs";
    return loaded;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.reason = "libcurl could not start";
  return loaded;
}

}  // namespace

// Threads that arrive during the first load wait for it. A failed load is kept as well: later
// calls get the same reason without another try. On success reason is emptied, and the pointer
// stays valid because the table is static.
const CurlLibrary* curlLibrary(std::string& reason) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  reason = loaded.reason;
  return loaded.reason.empty() ? &loaded.functions : nullptr;
}

}  // namespace names
