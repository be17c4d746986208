/*
 * Reads and writes single settings in INI-style text files. Each call resolves the file name with
 * profilePath and loads the whole file afresh through ProfileFile, so nothing is cached between
 * calls. A write edits the loaded lines in memory and then saves them all.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel.h"
#include "profile_file.h"

namespace {

int copyOut(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// A line break in a section, key or value would write lines (and keys) of its own into the file.
bool isOneLine(LPCSTR text) { return !text || std::strpbrk(text, "\r\n") == nullptr; }

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  std::string fallback = defaultValue ? defaultValue : "";
  if (!section || !key) return copyOut(fallback, buffer, size);
  auto file = platform::ProfileFile::load(platform::profilePath(fileName));
  auto value = file.value(section, key);
  // An empty value counts as missing, so "key=" yields the default.
  return copyOut(value && !value->empty() ? *value : fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  char text[64];
  if (GetPrivateProfileString(section, key, "", text, sizeof text, fileName) == 0) {
    return static_cast<UINT>(defaultValue);
  }
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // Parsing stops at the first character that is no digit: "12abc" gives 12, "abc" the default,
  // and "-1" wraps to 4294967295.
  return end == text ? static_cast<UINT>(defaultValue) : static_cast<UINT>(value);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section || !isOneLine(section) || !isOneLine(key) || !isOneLine(value)) return FALSE;
  std::string path = platform::profilePath(fileName);
  auto file = platform::ProfileFile::load(path);
  // A null key drops the whole section, a null value only the key; both still rewrite the file.
  if (!key) {
    file.removeSection(section);
  } else if (!value) {
    file.removeKey(section, key);
  } else {
    file.set(section, key, value);
  }
  return file.saveAtomically(path) ? TRUE : FALSE;
}
