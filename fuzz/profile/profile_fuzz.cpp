// Feeds arbitrary bytes to the private profile reader and writer.
//
// Input: one byte that splits off a value (its length, at most 31), then the file's bytes. The
// file is read for a few keys, then a key is written and must read back as written (or, holding a
// line break, be refused) while every key that was readable before still reads the same.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel.h"

namespace {

// In memory where the system has it: every write of a profile file is flushed to disk.
std::string fileName() {
  char pattern[] = "/dev/shm/vorn-profile-fuzz-XXXXXX";
  if (mkdtemp(pattern)) return std::string(pattern) + "/fuzz.ini";
  std::strcpy(pattern, "/tmp/vorn-profile-fuzz-XXXXXX");
  if (!mkdtemp(pattern)) std::abort();
  return std::string(pattern) + "/fuzz.ini";
}

std::string read(const std::string& file, const char* section, const char* key) {
  char buffer[256];
  int n = GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file.c_str());
  return std::string(buffer, static_cast<std::size_t>(n));
}

// A value that reads back as written: no line breaks, no blanks at its ends, not empty.
bool keepsItsForm(const std::string& value) {
  if (value.empty() || value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos) {
    return false;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(value.front()) && !blank(value.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = fileName();
  if (size < 1) return 0;
  std::size_t valueLength = std::min<std::size_t>(data[0] % 32, size - 1);
  std::string value(reinterpret_cast<const char*>(data) + 1, valueLength);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  std::fwrite(data + 1 + valueLength, 1, size - 1 - valueLength, out);
  std::fclose(out);

  const char* keys[] = {"xpos", "listheight", "datafile", "device"};
  std::string before[4];
  for (int i = 0; i < 4; ++i) before[i] = read(file, "config", keys[i]);
  GetPrivateProfileInt("mci", "cdaudio", 0, file.c_str());

  std::string value_c = value.c_str();  // what a C string of it holds
  bool oneLine = value_c.find_first_of("\r\n") == std::string::npos;
  // A value with a line break is refused: it would write keys of its own.
  if ((WritePrivateProfileString("config", "fuzzed", value_c.c_str(), file.c_str()) != FALSE) != oneLine) std::abort();
  if (keepsItsForm(value_c) && read(file, "config", "fuzzed") != value_c) std::abort();
  for (int i = 0; i < 4; ++i) {
    if (read(file, "config", keys[i]) != before[i]) std::abort();
  }
  return 0;
}
