// SPDX-License-Identifier: GPL-3.0-or-later
// Face files through a private fontconfig configuration.
#include "gdi/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "kernel/diagnostics.h"

namespace platform::gdi {
namespace {

// Owners of fontconfig's objects.
template <typename T, void (*Free)(T*)>
struct FcFree {
  // The release function is a template argument, so an owner stores nothing beside the pointer
  // itself.
  void operator()(T* object) const {
    if (object != nullptr) Free(object);
  }
};
template <typename T, void (*Free)(T*)>
using FcOwner = std::unique_ptr<T, FcFree<T, Free>>;
using ConfigOwner = FcOwner<FcConfig, FcConfigDestroy>;
using PatternOwner = FcOwner<FcPattern, FcPatternDestroy>;
using ObjectSetOwner = FcOwner<FcObjectSet, FcObjectSetDestroy>;
using FontSetOwner = FcOwner<FcFontSet, FcFontSetDestroy>;
using StrListOwner = FcOwner<FcStrList, FcStrListDone>;

// Takes ownership of the list and frees it on return, so a fontconfig result can be passed
// straight in; a null list gives an empty vector. The strings are copied because the pointers from
// FcStrListNext belong to the list.
std::vector<std::string> strings(FcStrList* list) {
  StrListOwner owner(list);
  std::vector<std::string> out;
  if (!owner) return out;
  while (FcChar8* s = FcStrListNext(owner.get())) out.emplace_back(reinterpret_cast<const char*>(s));
  return out;
}

// Folder names become XML text in makeConfig. A folder called A&B, left as it is, would make the
// whole document fail to parse and leave the process without fonts.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// The XDG data directories, each followed by the folder of the era's faces.
std::vector<std::string> eraFaceFolders() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  std::istringstream in(list);
  // Empty entries, as in "/a::/b", are dropped; otherwise they would add "/wine/fonts" at the root
  // of the file system.
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty()) out.push_back(dir + "/wine/fonts");
  return out;
}

// The system's folders without its rules. Null when fontconfig has no configuration at all.
ConfigOwner makeConfig() {
  // This configuration is only read for its font and cache folders; it is freed on return and no
  // search runs on it.
  ConfigOwner system(FcInitLoadConfig());
  if (!system) {
    platform::report("fontconfig has no configuration; text falls back to no face");
    return {};
  }
  std::vector<std::string> fontDirs = strings(FcConfigGetFontDirs(system.get()));
  for (std::string& dir : eraFaceFolders()) fontDirs.push_back(std::move(dir));
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const std::string& dir : fontDirs) xml += "<dir>" + xmlEscaped(dir) + "</dir>\n";
  // Sharing the system's cache folders lets fontconfig reuse scans that are already on disk.
  for (const std::string& dir : strings(FcConfigGetCacheDirs(system.get())))
    xml += "<cachedir>" + xmlEscaped(dir) + "</cachedir>\n";
  xml += "</fontconfig>\n";

  // FcConfigCreate starts blank, so only the folders in the XML count. Parsing must come before
  // FcConfigBuildFonts, which scans the folders that the parse added.
  ConfigOwner config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config.get())) {
    platform::report("fontconfig could not list the font folders");
    return {};
  }
  return config;
}

// The first call starts the thread and later calls return the same future, so prepareFontFiles is
// optional: without it the first lookup starts the work and waits for it.
std::future<ConfigOwner>& pendingConfig() {
  static std::future<ConfigOwner> pending = std::async(std::launch::async, makeConfig);
  return pending;
}

// A future's get() may be called only once, hence the static owner. The first caller blocks until
// makeConfig is done; a null result stays for the life of the process and makes lookUp return "".
FcConfig* config() {
  static ConfigOwner owner = pendingConfig().get();
  return owner.get();
}

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lookUp(const std::string& family, const std::string& fileName) {
  FcConfig* fonts = config();
  if (fonts == nullptr) return {};
  PatternOwner pattern(FcPatternCreate());
  // The list of names is variadic, so its end must be passed as a real null pointer and not as a
  // plain 0, which may be narrower.
  ObjectSetOwner objects(FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr)));
  if (!pattern || !objects ||
      !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())))
    return {};
  // The pattern holds just the family, which may match several files; the file name is compared in
  // the loop.
  FontSetOwner found(FcFontList(fonts, pattern.get(), objects.get()));
  if (!found) return {};
  // The same file may be listed from two folders (a link); the first path in order wins, so the
  // choice does not depend on the order fontconfig scanned them in.
  std::string best;
  for (int i = 0; i < found->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    // The text belongs to the pattern inside found, so it is copied before found is freed.
    std::string path = reinterpret_cast<const char*>(file);
    if (baseName(path) == fileName && (best.empty() || path < best)) best = path;
  }
  return best;
}

}  // namespace

void prepareFontFiles() { pendingConfig(); }

std::string findFontFile(const std::string& family, const std::string& fileName) {
  static std::map<std::pair<std::string, std::string>, std::string> known;
  auto key = std::make_pair(family, fileName);
  if (auto it = known.find(key); it != known.end()) return it->second;
  // A miss is stored as "" too, so a font installed while the program runs is not seen until the
  // next start.
  return known.emplace(key, lookUp(family, fileName)).first->second;
}

}  // namespace platform::gdi
