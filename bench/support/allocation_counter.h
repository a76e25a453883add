#pragma once

// Every benchmark program links the replacement global operator new/delete of allocation_counter.cpp,
// which count each heap allocation made through them (all forms: plain, array, nothrow, aligned). A
// benchmark reads the count before and after its loop to report allocations per iteration.
//
// bench/CMakeLists.txt links the library whole, so every benchmark program counts the same way whether
// or not it asks for the count.

#include <cstdint>

namespace bench {

// Allocations made through operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
