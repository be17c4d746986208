#include <cstring>

#include "platform/kernel.h"

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  buffer[0] = '\0';
  const platform::resources::Entry* entry =
      platform::resources::find(platform::resources::Type::String, MAKEINTRESOURCE(static_cast<WORD>(id)));
  if (entry == nullptr || entry->data == nullptr) return 0;
  // A registered text may carry its terminator in its size; it is not part of the string.
  std::size_t length = ::strnlen(static_cast<const char*>(entry->data), entry->size);
  if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
  std::memcpy(buffer, entry->data, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}
