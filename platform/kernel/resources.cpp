/*
 * Keeps a process-wide table of resource data. Both add and find build their key with keyOf, so a
 * name matches whatever its case, and adding a key again replaces its entry.
 */
#include <map>
#include <string>
#include <strings.h>
#include <tuple>

#include "platform/kernel.h"

namespace platform::resources {
namespace {

// A resource is known by its type and either its integer id or its upper-cased name.
struct Key {
  Type type;
  WORD id;
  std::string name;
  bool operator<(const Key& other) const {
    return std::tie(type, id, name) < std::tie(other.type, other.id, other.name);
  }
};

Key keyOf(Type type, LPCSTR name) {
  // An integer id travels in the pointer itself, so this test must come before the name is read as
  // text.
  if (IS_INTRESOURCE(name)) return {type, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)), {}};
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return {type, 0, upper};
}

std::map<Key, Entry>& table() {
  static std::map<Key, Entry> entries;
  return entries;
}

}  // namespace

void add(Type type, LPCSTR name, const void* data, std::size_t size) { table()[keyOf(type, name)] = Entry{data, size}; }

const Entry* find(Type type, LPCSTR name) {
  if (!name) return nullptr;
  auto it = table().find(keyOf(type, name));
  // The pointer survives later calls to add, as map nodes don't move, but not clear().
  return it == table().end() ? nullptr : &it->second;
}

void clear() { table().clear(); }

}  // namespace platform::resources
