// Global memory blocks: the clipboard's currency.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel.h"

namespace {

TEST(GlobalMemory, AllocLockUnlockFree) {
  // The count covers the whole process, so the test compares it with its own starting value
  // instead of 0.
  int before = platform::global::liveBlockCount();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 16u);
  auto* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0);
  std::strcpy(bytes, "text");
  // False is the normal result here: the single lock is released and the count reaches 0.
  EXPECT_FALSE(GlobalUnlock(block));  // no locks left
  // A movable block is locked again before its bytes are read, because a pointer from an earlier
  // lock need not hold after the unlock.
  EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "text");
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), 0);
  EXPECT_EQ(platform::global::liveBlockCount(), before);

  // A dead or never-made handle is refused everywhere.
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // GlobalFree returns 0 on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), 0);
}

TEST(GlobalMemory, HandlesAreNotReusedAtOnce) {
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 1);
  GlobalFree(first);
  HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 1);
  // With a fresh number, a stale copy of the first handle does not reach the second block's data.
  EXPECT_NE(first, second);
  GlobalFree(second);
}

}  // namespace
