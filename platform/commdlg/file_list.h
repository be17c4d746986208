#pragma once
// What the Open and Save As dialogs show and decide, apart from their windows: the filter list,
// pattern matching, directory listings and turning what the user typed into a path.
#include <string>
#include <vector>

namespace platform::commdlg {

struct Filter {
  std::string description;  // "Text Files(*.txt)"
  std::string patterns;     // "*.txt" or several: "*.txt;*.csv"
};

// Parses the classic filter block: pairs of NUL-terminated strings, the block ended by an empty
// string. A description without a pattern ends the list. Null gives no filters.
std::vector<Filter> parseFilters(const char* block);

// Wildcard match of one file name against one pattern ('*' any run, '?' one character), without
// regard to case, as file names were matched on the original system. "*.*" matches every name,
// also one without a dot.
bool matchesPattern(const std::string& name, const std::string& pattern);
// True when name matches any of the ';'-separated patterns.
bool matchesAny(const std::string& name, const std::string& patterns);
bool hasWildcard(const std::string& text);

struct Listing {
  std::vector<std::string> files;        // regular files that match, sorted without case
  std::vector<std::string> directories;  // "[..]" (except at the root), then "[name]", sorted
  bool readable = false;                 // false when the directory could not be read
};
// Lists directory; names starting with '.' are hidden.
Listing listDirectory(const std::string& directory, const std::string& patterns);

// directory joined with name ("/" between), name kept when it is absolute; "." and ".." and
// duplicate separators are folded so the dialog shows a clean current directory.
std::string joinPath(const std::string& directory, const std::string& name);
std::string normalizePath(const std::string& path);
// The directory part and file part of a path.
std::string directoryOf(const std::string& path);
std::string fileNameOf(const std::string& path);
// Appends "." + extension when fileName has none (and extension is not empty).
std::string withDefaultExtension(const std::string& fileName, const char* extension);

bool isDirectory(const std::string& path);
bool isFile(const std::string& path);

}  // namespace platform::commdlg
