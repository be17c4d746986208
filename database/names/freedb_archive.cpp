/*
 * Lists the category folders, sorts them, and parses the xmcd file that the disc's ID names in
 * each. File-system calls report through an error code instead of throwing, so a missing folder
 * simply yields no matches.
 */
#include "names/freedb_archive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "names/cddb.h"

namespace names {
namespace {

// Nobody's xmcd entry is this long; a bigger file is not one.
constexpr std::uintmax_t kFileLimit = 256 * 1024;

// The ID becomes a file name, so a separator or a dot must not get through. Upper-case digits are
// refused as well.
bool plainId(const std::string& id) {
  return id.size() == 8 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::vector<NameMatch> readFreedbArchive(const std::string& folder, const std::string& freedbId) {
  namespace fs = std::filesystem;
  std::vector<NameMatch> matches;
  if (folder.empty() || !plainId(freedbId)) return matches;
  std::error_code error;
  std::vector<fs::path> categories;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) categories.push_back(it->path());
  }
  // Directories are listed in no set order; sorting gives the same result each time.
  std::sort(categories.begin(), categories.end());
  for (const fs::path& category : categories) {
    fs::path file = category / freedbId;
    // On an error file_size returns the largest possible number, so a file whose size can't be
    // read is skipped too.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kFileLimit) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    NameMatch match = parseXmcd(text.str());
    match.source = "freedb";
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace names
