// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libcurl, loaded the first time a name is looked up on the network. With its TLS stack it is a
// quarter of the player's memory and a third of its start-up, and most sessions never go online.
#include <curl/curl.h>

#include <string>

namespace names {

struct CurlLibrary {
  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_perform) easyPerform;
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_easy_cleanup) easyCleanup;
};

// The loaded library, initialised once for the whole program; null with the reason when it
// cannot be loaded. It stays loaded until the program ends.
const CurlLibrary* curlLibrary(std::string& reason);

}  // namespace names
