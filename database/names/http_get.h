#pragma once
// One HTTP(S) GET through libcurl, for the worker thread that looks names up. Only http and https
// are spoken (also after a redirect), and https certificates are verified.
#include <atomic>
#include <string>

namespace names {

struct HttpReply {
  long status = 0;     // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;   // one line when no answer came (no route, time limit, bad certificate)
  bool answered() const { return status != 0; }
};

// Waits at most timeoutMs for the whole exchange; gives up soon after *cancelled turns true.
HttpReply httpGet(const std::string& url, const std::string& userAgent, long timeoutMs,
                  const std::atomic<bool>* cancelled = nullptr);

// The text with everything but letters, digits and "-._~" percent-encoded.
std::string urlEscape(const std::string& text);

}  // namespace names
