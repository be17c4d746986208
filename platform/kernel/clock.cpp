/*
 * Supplies the time either from the steady clock, counted from its first reading, or from a
 * virtual counter that moves only when it is set or advanced.
 */
#include <chrono>

#include "platform/kernel.h"

namespace platform::clock {
namespace {

bool virtualMode = false;
std::uint64_t virtualMicros = 0;

std::uint64_t realMicros() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now() - start).count());
}

}  // namespace

void useRealClock() { virtualMode = false; }

void useVirtualClock(std::uint64_t startMs) {
  virtualMode = true;
  virtualMicros = startMs * 1000;
}

bool isVirtual() { return virtualMode; }

std::uint64_t nowMicros() { return virtualMode ? virtualMicros : realMicros(); }

std::uint64_t nowMs() { return nowMicros() / 1000; }

void advance(std::uint64_t ms) {
  if (virtualMode) virtualMicros += ms * 1000;
}

}  // namespace platform::clock

// The cast keeps the low 32 bits, so the count wraps to 0 after 4294967296 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(platform::clock::nowMs()); }
