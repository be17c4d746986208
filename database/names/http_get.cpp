/*
 * Performs one blocking GET per call with the libcurl functions that curlLibrary supplies, and
 * percent-encodes text for URLs. While easyPerform runs, libcurl calls back into collect, which
 * fills the reply's body, and progress, which polls the cancel flag. A failed transfer leaves the
 * status at 0 and sets the error; an HTTP error such as 404 is an answer and keeps its body.
 */
#include "names/http_get.h"

#include <memory>

#include "names/curl_library.h"

namespace names {
namespace {

// Carries the clean-up function along, since libcurl is loaded at run time and there is no linked
// symbol to call.
struct CurlFree {
  decltype(&::curl_easy_cleanup) cleanup;
  void operator()(CURL* handle) const { cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlFree>;

// Larger answers are not names of one disc.
constexpr std::size_t kBodyLimit = 4 * 1024 * 1024;

// Called once for each piece that arrives. Returning less than bytes makes libcurl fail the
// transfer, and httpGet then drops what was gathered, so a caller never sees a truncated body.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
  auto* body = static_cast<std::string*>(target);
  std::size_t bytes = size * count;
  if (body->size() + bytes > kBodyLimit) return 0;  // ends the transfer with an error
  body->append(data, bytes);
  return bytes;
}

// libcurl calls this repeatedly, also while no data moves, so a stalled transfer can be cancelled.
// A null flag means the request can't be cancelled.
int progress(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* flag = static_cast<const std::atomic<bool>*>(cancelled);
  return flag != nullptr && flag->load() ? 1 : 0;  // non-zero aborts the transfer
}

}  // namespace

HttpReply httpGet(const std::string& url, const std::string& userAgent, long timeoutMs,
                  const std::atomic<bool>* cancelled) {
  HttpReply reply;
  const CurlLibrary* lib = curlLibrary(reply.error);
  if (lib == nullptr) return reply;
  CurlHandle curl(lib->easyInit(), CurlFree{lib->easyCleanup});
  if (!curl) {
    reply.error = "libcurl could not start";
    return reply;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  lib->easySetopt(h, CURLOPT_URL, url.c_str());
  lib->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easySetopt(h, CURLOPT_MAXREDIRS, 3L);
  lib->easySetopt(h, CURLOPT_USERAGENT, userAgent.c_str());
  lib->easySetopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  lib->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  lib->easySetopt(h, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not take signals for timeouts
  lib->easySetopt(h, CURLOPT_ERRORBUFFER, errorText);
  lib->easySetopt(h, CURLOPT_WRITEFUNCTION, collect);
  lib->easySetopt(h, CURLOPT_WRITEDATA, &reply.body);
  lib->easySetopt(h, CURLOPT_XFERINFOFUNCTION, progress);
  lib->easySetopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancelled));
  // libcurl calls the progress function only when this is 0; without it the cancel flag would go
  // unread.
  lib->easySetopt(h, CURLOPT_NOPROGRESS, 0L);
  CURLcode result = lib->easyPerform(h);
  if (result != CURLE_OK) {
    // The buffer holds the more detailed message when libcurl wrote one; otherwise the general
    // text for the code has to do.
    reply.error = errorText[0] != '\0' ? errorText : lib->easyStrerror(result);
    reply.body.clear();
    return reply;
  }
  lib->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

// Works byte by byte, so a space becomes %20 and a UTF-8 "é" becomes %C3%A9. The bytes must be
// unsigned, or c >> 4 could be a negative index.
std::string urlEscape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace names
