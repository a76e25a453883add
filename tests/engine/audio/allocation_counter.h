#pragma once

#include <cstdint>

namespace audio_test {

// Heap allocations made through operator new on this thread so far (the test program replaces operator
// new to count them). Compare two readings around the code that must not allocate.
std::uint64_t AllocationCount();

}  // namespace audio_test
