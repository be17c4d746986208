#pragma once
// The text of one private profile file as lines, with lookups and edits that keep every line
// they don't touch.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ProfileFile {
 public:
  // An unreadable or missing file loads as empty.
  static ProfileFile load(const std::string& path);

  std::optional<std::string> value(const std::string& section, const std::string& key) const;
  void set(const std::string& section, const std::string& key, const std::string& value);
  void removeKey(const std::string& section, const std::string& key);
  void removeSection(const std::string& section);

  // Writes a temporary file beside path, flushes it to disk and renames it over path,
  // so a reader sees the old file or the new one, never a part. Creates the directory.
  bool saveAtomically(const std::string& path) const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Range {
    std::size_t header;  // line of "[section]"
    std::size_t end;     // one past the section's last line
  };
  std::optional<Range> findSection(const std::string& section) const;
  std::optional<std::size_t> findKey(const Range& range, const std::string& key) const;

  std::vector<std::string> lines_;
  bool endsWithNewline_ = true;
};

}  // namespace platform
