// Global memory blocks behind 16-bit handles.
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/kernel.h"

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> bytes;
  DWORD size = 0;
  int locks = 0;
};

struct Table {
  std::unordered_map<HGLOBAL, Block> blocks;
  HGLOBAL next = 1;
};

Table& table() {
  static Table t;
  return t;
}

Block* find(HGLOBAL handle) {
  auto it = table().blocks.find(handle);
  return it == table().blocks.end() ? nullptr : &it->second;
}

// Handles cycle through 1..0xFFFF, skipping live ones, so a freed handle is not reused at once.
HGLOBAL freeHandle() {
  Table& t = table();
  if (t.blocks.size() >= 0xFFFF) return 0;
  while (t.next == 0 || t.blocks.count(t.next)) ++t.next;
  return t.next++;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (bytes == 0) return 0;
  HGLOBAL handle = freeHandle();
  if (!handle) return 0;
  Block block;
  block.bytes.reset(new (std::nothrow) unsigned char[bytes]);
  if (!block.bytes) return 0;
  // Blocks are always cleared: reading an unwritten block must not be undefined behaviour.
  (void)flags;
  std::memset(block.bytes.get(), 0, bytes);
  block.size = bytes;
  table().blocks.emplace(handle, std::move(block));
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  return table().blocks.erase(handle) ? 0 : handle;
}

DWORD GlobalSize(HGLOBAL handle) {
  Block* block = find(handle);
  return block ? block->size : 0;
}

namespace platform::global {
int liveBlockCount() { return static_cast<int>(table().blocks.size()); }
}  // namespace platform::global
