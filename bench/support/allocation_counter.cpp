/*
 * Replaces the global allocation operators so that each request made through them adds one to a
 * shared atomic total. The throwing forms go through the OrThrow helpers, the nothrow forms
 * straight to Allocate or AllocateAligned, and every delete ends in Release. Releasing never
 * lowers the total, so the difference of two readings is the number of requests between them.
 * Direct calls to malloc are not seen.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Relaxed: benchmarks read it from the thread that allocates; other threads only need their counts kept.
std::atomic<std::uint64_t> allocations{0};

// Kept out of line: inlined into callers, GCC pairs the malloc() and free() inside with the new and
// delete outside and warns of a mismatch that is none.
[[gnu::noinline]] void* Allocate(std::size_t size) noexcept {
  // Counted before the attempt, so a failed request counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  return std::malloc(size == 0 ? 1 : size);
}

// Rounds up to whole alignments: 100 bytes at alignment 64 become 163 / 64 * 64 = 128, and 0 bytes
// become 64.
[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}

// Serves both kinds of memory, since free() accepts what malloc and aligned_alloc return, and
// ignores null.
[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

// Plain new may not return null, so failure becomes an exception here.
void* AllocateOrThrow(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  if (void* memory = AllocateAligned(size, alignment)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace bench {

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// Callers of the nothrow forms test for null, so the result is passed on as it is.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Chosen by the compiler for types aligned beyond the default, such as alignas(64).
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
// The size is not needed, as free() finds the block from its address.
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
// Called when a constructor throws inside a nothrow new expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Release(memory); }
